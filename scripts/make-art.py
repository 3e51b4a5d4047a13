#!/usr/bin/env python3
"""Writes the game's pictures (SVG) into data/art and its index data/art/README.md.

Standard library only. Every picture is built from rects, circles, ellipses,
paths and polygons with solid fills, so SDL2_image's small SVG rasteriser
draws it the same way a browser would.

    scripts/make-art.py            write every file
    scripts/make-art.py --check    also rasterise each file through SDL2_image
                                   (the loader the game uses) and fail on any
                                   file it cannot load; --png DIR keeps the PNGs
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "data", "art")

# ---------------------------------------------------------------- palette
INK = "#2E3A59"        # outlines, dark details
INK2 = "#46557A"
WHITE = "#FFFFFF"
CREAM = "#FFF8EC"
YELLOW = "#FFC83D"
YELLOW_D = "#E9AE1F"
TEAL = "#34C3AE"
TEAL_D = "#229C8A"
CORAL = "#FF7A6B"
CORAL_D = "#E35D4F"
SKY = "#6CB8FF"
SKY_D = "#4A98E6"
LAVENDER = "#A68CF0"
LAVENDER_D = "#8569D9"
MINT = "#7ED9A0"
MINT_D = "#55BD7D"
PEACH = "#FFB38A"
PINK = "#FF9EC4"
GREY = "#C9D1DC"
GREY_D = "#9AA6B8"
GLASS = "#3D4C6B"
SKIN = ["#F6D2B8", "#EBC09E", "#D9A57E", "#C68C64", "#F2C9A6"]
HAIR = ["#2E2A33", "#4A3A30", "#6B4A32", "#8D6A4B", "#2B3447", "#C9A06B", "#5A5A66"]
CLOTHES = [CORAL, SKY, TEAL, LAVENDER, YELLOW, MINT, PEACH, "#5C6F99", "#8FA3BF",
           "#E2847F", "#6FC2D9", "#B58FD6", "#F2A65A", "#7A8B6E", PINK, "#4E5D7D"]
PANTS = ["#3F4A66", "#2F3A52", "#5B6B8C", "#6E5E52", "#49505E", "#7C8799"]

# ---------------------------------------------------------------- svg helpers


def n(v):
    """Short number text: 12, 12.5, -3.25."""
    if isinstance(v, int):
        return str(v)
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, (int, float)):
            v = n(v)
        out.append('%s="%s"' % (k, v))
    return (" " + " ".join(out)) if out else ""


def rect(x, y, w, h, fill, rx=0, **kw):
    kw = dict(kw)
    if rx:
        kw["rx"] = rx
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (
        n(x), n(y), n(w), n(h), fill, attrs(kw))


def circle(cx, cy, r, fill, **kw):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (n(cx), n(cy), n(r), fill, attrs(kw))


def ellipse(cx, cy, rx, ry, fill, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
        n(cx), n(cy), n(rx), n(ry), fill, attrs(kw))


def path(d, fill="none", **kw):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, attrs(kw))


def poly(points, fill, **kw):
    pts = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
    return '<polygon points="%s" fill="%s"%s/>' % (pts, fill, attrs(kw))


def polyline(points, stroke, width, **kw):
    pts = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
    kw.setdefault("stroke_linecap", "round")
    kw.setdefault("stroke_linejoin", "round")
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (
        pts, stroke, n(width), attrs(kw))


def line(x1, y1, x2, y2, stroke, width, **kw):
    kw.setdefault("stroke_linecap", "round")
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s/>' % (
        n(x1), n(y1), n(x2), n(y2), stroke, n(width), attrs(kw))


def g(children, **kw):
    if isinstance(children, str):
        children = [children]
    return "<g%s>%s</g>" % (attrs(kw), "".join(children))


def tr(x, y, s=None, rot=None):
    t = "translate(%s %s)" % (n(x), n(y))
    if rot:
        t += " rotate(%s)" % n(rot)
    if s is not None and s != 1:
        t += " scale(%s)" % n(s)
    return t


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, "\n".join(body) if isinstance(body, list) else body))


def shadow(shape):
    """A soft drop shadow: the same shape, darker and see-through, drawn first."""
    return g(shape, opacity=0.16)


def star_points(cx, cy, r_out, r_in, count=5, rot=-90):
    pts = []
    for i in range(count * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill=WHITE, **kw):
    """Four-point twinkle."""
    k = r * 0.22
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ" % (
        n(cx), n(cy - r), n(cx + k), n(cy - k), n(cx + r), n(cy),
        n(cx + k), n(cy + k), n(cx), n(cy + r),
        n(cx - k), n(cy + k), n(cx - r), n(cy),
        n(cx - k), n(cy - k), n(cx), n(cy - r))
    return path(d, fill, **kw)


def rounded_poly(points, r):
    """Path of a closed polygon with rounded corners (quadratic corners)."""
    m = len(points)
    parts = []
    for i in range(m):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % m]

        def toward(a, b, d):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            d = min(d, L / 2)
            return (a[0] + dx / L * d, a[1] + dy / L * d)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        parts.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (n(a[0]), n(a[1]), n(p1[0]), n(p1[1]), n(b[0]), n(b[1])))
    return " ".join(parts) + " Z"


# ---------------------------------------------------------------- registry
EXTRA = []    # more makers, run after the station ones
ASSETS = []   # (file, w, h, group, shows, layering)


def put(name, w, h, body, group, shows, layering=""):
    full = os.path.join(ART, name)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(svg(w, h, body))
    ASSETS.append((name, w, h, group, shows, layering))


# ================================================================= station scene
W, H = 1280, 720
EDGE_Y = 540          # platform edge: top of the platform floor
TRAIN_Y = 250         # top of the train picture on screen, both looks
TRAIN_H = 310
CAR_W = 1280
DOOR_CX = [160, 480, 800, 1120]   # door centres inside one car == on screen when stopped
DOOR_W = 104
DOOR_TOP = 64         # inside the train picture
DOOR_BOTTOM = 290     # train floor: EDGE_Y - TRAIN_Y
WIN_TOP, WIN_BOTTOM = 84, 196
PSD_TOP = 318         # screen-door opening, on screen
PSD_OPEN_W = 128
PSD_SLIDE = 60

CEIL = "#3A4660"
WALL = "#EEF2F6"
WALL_LINE = "#DEE5ED"
PIT = "#2F3748"
FLOOR = "#D9D4CC"
FLOOR_LINE = "#CBC5BB"


def station_back(look):
    b = []
    # back wall with tiles
    b.append(rect(0, 0, W, 430, WALL))
    for x in range(0, W + 1, 80):
        b.append(rect(x - 1, 70, 2, 360, WALL_LINE))
    for y in range(110, 430, 40):
        b.append(rect(0, y - 1, W, 2, WALL_LINE))
    # accent band (our company colour) and a thin navy line
    b.append(rect(0, 196, W, 18, TEAL))
    b.append(rect(0, 214, W, 6, INK2))
    # station name boards (text is drawn by the game)
    for cx in (320, 960):
        b.append(shadow(rect(cx - 182, 104 + 5, 364, 74, "#000", rx=16)))
        b.append(rect(cx - 182, 104, 364, 74, INK, rx=16))
        b.append(rect(cx - 170, 114, 340, 54, WHITE, rx=11))
        b.append(circle(cx - 138, 141, 19, TEAL))
        b.append(circle(cx - 138, 141, 11, WHITE))
        b.append(rect(cx - 100, 136, 250, 10, "#E4E9F0", rx=5))
    # small arrows board in the middle
    b.append(rect(598, 116, 84, 52, INK2, rx=12))
    b.append(poly([(612, 142), (628, 128), (628, 136), (646, 136), (646, 148), (628, 148), (628, 156)], WHITE))
    b.append(poly([(668, 142), (652, 128), (652, 136), (650, 136), (650, 148), (652, 148), (652, 156)], WHITE, opacity=0.5))
    # advertising frames (pictures only)
    ads = [(70, CORAL, "sun"), (390, SKY, "cup"), (710, MINT, "phone"), (1030, LAVENDER, "star")]
    if look == 1:
        ads = [(70, SKY, "cup"), (390, MINT, "sun"), (710, YELLOW, "star"), (1030, CORAL, "phone")]
    for x, col, pic in ads:
        y = 292
        b.append(shadow(rect(x, y + 5, 180, 120, "#000", rx=14)))
        b.append(rect(x, y, 180, 120, "#FFFFFF", rx=14))
        b.append(rect(x + 10, y + 10, 160, 100, col, rx=9))
        cx, cy = x + 90, y + 60
        if pic == "sun":
            b.append(circle(cx + 30, cy - 22, 18, YELLOW))
            b.append(poly([(x + 10, y + 110), (cx - 20, cy - 10), (cx + 20, y + 90), (cx + 40, cy + 5), (x + 170, y + 110)], WHITE, opacity=0.7))
        elif pic == "cup":
            b.append(rect(cx - 28, cy - 20, 48, 52, WHITE, rx=10))
            b.append(path("M%d %d q22 0 22 14 q0 14 -22 14" % (cx + 18, cy - 10), "none", stroke=WHITE, stroke_width=7))
            b.append(path("M%d %d q6 -10 0 -20 M%d %d q6 -10 0 -20" % (cx - 14, cy - 28, cx + 4, cy - 28), "none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.7))
        elif pic == "phone":
            b.append(rect(cx - 22, cy - 40, 44, 80, WHITE, rx=10))
            b.append(rect(cx - 16, cy - 30, 32, 56, col, rx=4, opacity=0.6))
            b.append(circle(cx, cy + 33, 4, col))
        else:
            b.append(poly(star_points(cx, cy, 40, 17), WHITE))
            b.append(sparkle(cx + 52, cy - 30, 12))
    # pit behind the track
    b.append(rect(0, 420, W, 120, PIT))
    b.append(rect(0, 420, W, 8, "#262D3B"))
    for x in range(30, W, 240):   # cable hangers
        b.append(rect(x, 440, 6, 20, "#3F4A5E", rx=2))
    b.append(rect(0, 452, W, 5, "#505C73", rx=2))
    b.append(rect(0, 466, W, 4, "#505C73", rx=2))
    b.append(rect(0, 500, W, 40, "#474F5F"))
    for x in range(-20, W, 44):   # sleepers seen over the edge
        b.append(rect(x, 512, 30, 10, "#6A6255", rx=2))
    b.append(rect(0, 506, W, 6, "#A9B2C2", rx=2))
    b.append(rect(0, 524, W, 5, "#8C96A8", rx=2))
    # ceiling with light strips
    b.append(rect(0, 0, W, 70, CEIL))
    b.append(rect(0, 62, W, 8, "#2D374C"))
    for x in range(40, W, 320):
        b.append(rect(x, 22, 240, 18, "#FFF3C4", rx=9))
        b.append(rect(x + 10, 26, 220, 6, WHITE, rx=3, opacity=0.8))
    return b


def platform_floor():
    b = []
    b.append(rect(0, EDGE_Y, W, H - EDGE_Y, FLOOR))
    # tile rows get taller toward the viewer
    for y in (604, 648, 700):
        b.append(rect(0, y, W, 3, FLOOR_LINE))
    for i, x in enumerate(range(-40, W + 80, 160)):
        # gently converging joints for a little depth
        b.append(poly([(x - 1, 574), (x + 1, 574), (x + 1 + (x - 640) * 0.12, H), (x - 1 + (x - 640) * 0.12, H)], FLOOR_LINE))
    # edge stone and yellow safety line with studs
    b.append(rect(0, EDGE_Y, W, 10, "#F3F0EA"))
    b.append(rect(0, EDGE_Y + 10, W, 3, "#BDB6AA"))
    b.append(rect(0, 554, W, 22, YELLOW))
    b.append(rect(0, 574, W, 3, YELLOW_D))
    for x in range(8, W, 16):
        b.append(circle(x, 560, 2.4, YELLOW_D))
        b.append(circle(x + 8, 569, 2.4, YELLOW_D))
    return b


def psd_wall():
    """Screen-door wall along the edge: header, pocket housings and fixed glass.
    The door openings stay empty so the train shows through and the leaves
    slide behind the housings."""
    b = []
    b.append(shadow(rect(0, 284, W, 40, "#000")))
    b.append(rect(0, 280, W, 40, "#3A4660"))
    b.append(rect(0, 312, W, 6, "#2A3346"))
    for cx in DOOR_CX:
        b.append(rect(cx - 44, 290, 88, 14, "#26303F", rx=7))
        b.append(circle(cx - 26, 297, 4, MINT))
        b.append(rect(cx - 14, 294, 40, 6, "#5C6B86", rx=3))
    edges = [0] + [x for cx in DOOR_CX for x in (cx - PSD_OPEN_W // 2, cx + PSD_OPEN_W // 2)] + [W]
    for i in range(0, len(edges), 2):
        x0, x1 = edges[i], edges[i + 1]
        if x1 <= x0:
            continue
        # housings: the first and last 64 px next to each opening hide the leaves
        b.append(rect(x0, PSD_TOP, x1 - x0, EDGE_Y - PSD_TOP, "#C7D1DD"))
        b.append(rect(x0, PSD_TOP, x1 - x0, 6, "#AEBACA"))
        inner0 = x0 + (64 if x0 > 0 else 0)
        inner1 = x1 - (64 if x1 < W else 0)
        for hx0, hx1 in ((x0, inner0), (inner1, x1)):
            if hx1 - hx0 >= 32:
                b.append(rect(hx0 + 8, PSD_TOP + 16, hx1 - hx0 - 16, 150, "#D8E0EA", rx=6))
                b.append(rect(hx0 + 8, PSD_TOP + 176, hx1 - hx0 - 16, 30, TEAL, rx=6, opacity=0.85))
        if inner1 - inner0 > 10:
            b.append(rect(inner0, PSD_TOP + 6, inner1 - inner0, EDGE_Y - PSD_TOP - 16, "#BFE6F2", opacity=0.45))
            b.append(poly([(inner0 + 10, PSD_TOP + 150), (inner0 + 40, PSD_TOP + 20), (inner0 + 52, PSD_TOP + 20), (inner0 + 22, PSD_TOP + 150)], WHITE, opacity=0.35))
        b.append(rect(x0, PSD_TOP, 4, EDGE_Y - PSD_TOP, "#93A1B5"))
        b.append(rect(x1 - 4, PSD_TOP, 4, EDGE_Y - PSD_TOP, "#93A1B5"))
    b.append(rect(0, EDGE_Y - 10, W, 10, "#5B6780"))
    return b


def psd_leaf(side):
    """One screen-door leaf, 64 x 222. side 'l' or 'r' (which half of the opening)."""
    w, h = PSD_OPEN_W // 2, EDGE_Y - PSD_TOP
    b = [rect(6, 6, w - 12, h - 20, "#BFE6F2", opacity=0.38)]
    for fx, fy, fw, fh in ((0, 0, w, 6), (0, 0, 6, h), (w - 6, 0, 6, h)):
        b.append(rect(fx, fy, fw, fh, "#9FB0C4"))
    b.append(poly([(12, 120), (36, 14), (46, 14), (22, 120)], WHITE, opacity=0.45))
    b.append(rect(6, 118, w - 12, 10, YELLOW, opacity=0.9))
    b.append(rect(0, h - 14, w, 14, "#7E8DA3"))
    # rubber edge where the two leaves meet
    b.append(rect(w - 4 if side == "l" else 0, 0, 4, h, "#2E3A59"))
    return b


# ---------------------------------------------------------------- people
def person_back(x, feet, s, rnd, frame):
    """A person seen from behind, feet at (x, feet), scale s; rnd gives the look."""
    skin = rnd["skin"]
    hair = rnd["hair"]
    shirt = rnd["shirt"]
    pants = rnd["pants"]
    hair_style = rnd["style"]
    acc = rnd["acc"]
    bob = rnd["bob"] if frame else 0
    tilt = rnd["tilt"] if frame else 0
    arm_up = rnd["phone"] and frame == 1
    parts = []
    # ground shadow
    parts.append(ellipse(0, -2, 34, 8, "#000", opacity=0.12))
    # legs and shoes
    step = rnd["step"] if frame else 0
    parts.append(rect(-18, -82, 15, 80 - step, pants, rx=6))
    parts.append(rect(3, -82, 15, 80, pants, rx=6))
    parts.append(ellipse(-10, -4 - step, 12, 6, "#3A3A44"))
    parts.append(ellipse(11, -4, 12, 6, "#3A3A44"))
    top = [-152 + bob]
    body = []
    coat = rnd["coat"]
    if hair_style == "long":
        body.append(rect(-20, -188 + bob, 40, 56, hair, rx=16))
    # arms
    if arm_up:
        body.append(g(rect(-6.5, -6, 13, 60, coat or shirt, rx=6), transform=tr(-30, -142 + bob, rot=6)))
        body.append(circle(-35.5, -82 + bob, 6.5, skin))
        phone_arm = g([rect(-6.5, -40, 13, 46, coat or shirt, rx=6), circle(0, -42, 6.5, skin),
                       rect(-5, -58, 10, 18, INK, rx=3)], transform=tr(27, -140 + bob, rot=-12))
    else:
        for side in (-1, 1):
            body.append(g(rect(-6, -6, 13, 60, coat or shirt, rx=6), transform=tr(side * 30, -142 + bob, rot=side * -6)))
            body.append(circle(side * 35.5, -82 + bob, 6.5, skin))
    # torso
    body.append(rect(-29, -152 + bob, 58, 82, coat or shirt, rx=18))
    if coat:
        body.append(rect(-29, -152 + bob, 58, 14, shirt, rx=7))
    if acc == "backpack":
        body.append(rect(-23, -144 + bob, 46, 54, rnd["accc"], rx=13))
        body.append(rect(-16, -112 + bob, 32, 16, "#000", rx=7, opacity=0.12))
        body.append(rect(-8, -152 + bob, 16, 10, rnd["accc"], rx=5))
    elif acc == "bag":
        body.append(polyline([(-24, -150 + bob), (24, -96 + bob)], rnd["accc"], 6))
        body.append(rect(22, -104 + bob, 26, 30, rnd["accc"], rx=7))
    # neck, head, hair
    head = []
    head.append(rect(-7, -166, 14, 18, skin, rx=4))
    head.append(circle(-21, -180, 5.5, skin))
    head.append(circle(21, -180, 5.5, skin))
    head.append(circle(0, -182, 22, skin))
    if hair_style == "cap":
        head.append(path("M-23 -180 A23 23 0 0 1 23 -180 Z", rnd["accc"]))
        head.append(rect(-23, -184, 46, 8, "#000", opacity=0.12))
        head.append(path("M-21 -178 Q0 -168 21 -178 L21 -172 Q0 -160 -21 -172 Z", hair))
    else:
        head.append(path("M-22.5 -178 A22.5 22.5 0 1 1 22.5 -178 Q22 -166 14 -162 Q0 -158 -14 -162 Q-22 -166 -22.5 -178 Z", hair))
        if hair_style == "bun":
            head.append(circle(0, -208, 10, hair))
        elif hair_style == "tail":
            head.append(ellipse(0, -156, 8, 14, hair))
    head.append(ellipse(-9, -196, 7, 4, WHITE, opacity=0.14))
    body.append(g(head, transform="translate(0 %s) rotate(%s 0 -160)" % (n(bob), n(tilt))))
    if arm_up:
        body.append(phone_arm)
    parts.append(g(body))
    return g(parts, transform=tr(x, feet, s))


def person_look(rng):
    return {
        "skin": rng.choice(SKIN), "hair": rng.choice(HAIR), "shirt": rng.choice(CLOTHES),
        "pants": rng.choice(PANTS),
        "style": rng.choice(["short", "short", "long", "bun", "cap", "tail"]),
        "acc": rng.choice(["none", "none", "backpack", "bag"]),
        "accc": rng.choice(["#5C6F99", CORAL_D, TEAL_D, "#8A6E5A", LAVENDER_D, "#3F4A66", YELLOW_D]),
        "coat": rng.choice([None, None, None, "#7A8DAE", "#B08D6E", "#5E6B84", "#A3B18A"]),
        "bob": rng.choice([-3, -2, 2, 3]), "tilt": rng.choice([-5, -3, 3, 5]),
        "phone": rng.random() < 0.3, "step": rng.choice([0, 0, 3]),
    }


def crowd(count, seed, frame):
    rng = random.Random(seed)
    people = []
    # rows from the back (small) to the front (big); x spread with jitter
    rows = [(612, 0.80), (650, 0.88), (690, 0.97), (716, 1.04)]
    per_row = {6: [2, 2, 1, 1], 18: [5, 5, 4, 4]}[count]
    phases = [0.15, 0.62, 0.38, 0.85] if count == 6 else [0.1, 0.55, 0.3, 0.78]
    for r, ((feet, s), k) in enumerate(zip(rows, per_row)):
        # spread each row evenly, each row shifted, so nobody hides behind another
        step = 1280 / k
        for j in range(k):
            x = int((j + phases[r]) * step) % 1240 + 20 + rng.randint(-22, 22)
            people.append((feet + rng.randint(-4, 4), x, s + rng.uniform(-0.03, 0.03), person_look(rng)))
    people.sort(key=lambda p: p[0])
    b = []
    for feet, x, s, look in people:
        sway = (rng.choice([-3, 3]) if frame else 0)
        b.append(person_back(x + sway, feet, s, look, frame))
    return b


def person_front(cx, bottom, s, look, frame, clip_top):
    """Head and shoulders seen through a window, bottom edge at `bottom`."""
    b = []
    sway = look["bob"] if frame else 0
    hx = cx + sway * 0.7
    shoulder_top = bottom - 44 * s
    b.append(rect(cx - 32 * s, shoulder_top, 64 * s, 44 * s, look["shirt"], rx=18 * s))
    b.append(rect(hx - 6 * s, shoulder_top - 10 * s, 12 * s, 14 * s, look["skin"], rx=3))
    hy = shoulder_top - 28 * s
    hy = max(hy, clip_top + 24 * s)
    if look["style"] == "long":
        b.append(rect(hx - 22 * s, hy - 14 * s, 44 * s, 46 * s, look["hair"], rx=14 * s))
    b.append(circle(hx, hy, 21 * s, look["skin"]))
    b.append(path("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        n(hx - 21.5 * s), n(hy - 2 * s), n(21.5 * s), n(21.5 * s), n(hx + 21.5 * s), n(hy - 2 * s),
        n(hx + 10 * s), n(hy - 14 * s), n(hx), n(hy - 10 * s),
        n(hx - 12 * s), n(hy - 16 * s), n(hx - 21.5 * s), n(hy - 2 * s)), look["hair"]))
    if look["style"] == "bun":
        b.append(circle(hx, hy - 24 * s, 8 * s, look["hair"]))
    eye_dx = 1.5 * s if frame else 0
    b.append(circle(hx - 7 * s + eye_dx, hy + 2 * s, 2.4 * s, INK))
    b.append(circle(hx + 7 * s + eye_dx, hy + 2 * s, 2.4 * s, INK))
    b.append(path("M%s %s Q%s %s %s %s" % (n(hx - 6 * s), n(hy + 9 * s), n(hx), n(hy + 14 * s), n(hx + 6 * s), n(hy + 9 * s)),
                  "none", stroke=INK, stroke_width=2 * s, stroke_linecap="round"))
    b.append(circle(hx - 12 * s, hy + 8 * s, 3.5 * s, CORAL, opacity=0.35))
    b.append(circle(hx + 12 * s, hy + 8 * s, 3.5 * s, CORAL, opacity=0.35))
    if look["phone"] and frame:
        b.append(rect(cx + 14 * s, shoulder_top - 6 * s, 12 * s, 20 * s, INK2, rx=3))
    return b


# ---------------------------------------------------------------- train
BODY = "#F2F5F9"
BODY_D = "#D5DCE6"
BAND = TEAL
SKIRT = "#5A6478"


def window_rects():
    """Windows of one car: (x, w)."""
    wins = [(8, 86)]
    for i in range(3):
        cx = (DOOR_CX[i] + DOOR_CX[i + 1]) / 2
        wins.append((cx - 88, 176))
    wins.append((CAR_W - 94, 86))
    return wins


def train_door_closed(x0):
    """Closed door painted on the car body (doors object covers it when shown)."""
    b = []
    for cx in DOOR_CX:
        dx = x0 + cx - DOOR_W / 2
        b.append(rect(dx - 4, DOOR_TOP - 4, DOOR_W + 8, DOOR_BOTTOM - DOOR_TOP + 4, BODY_D, rx=8))
        b.append(g(door_leaf_body("l"), transform=tr(dx, DOOR_TOP)))
        b.append(g(door_leaf_body("r"), transform=tr(dx + DOOR_W / 2, DOOR_TOP)))
    return b


def door_leaf_body(side):
    w, h = DOOR_W // 2, DOOR_BOTTOM - DOOR_TOP
    b = [rect(0, 0, w, h, "#E6EBF2")]
    wx = 10 if side == "l" else 10
    b.append(rect(wx, 22, w - 20, 104, GLASS, rx=8))
    b.append(poly([(wx + 4, 70), (wx + 18, 26), (wx + 26, 26), (wx + 12, 70)], WHITE, opacity=0.22))
    b.append(rect(0, WIN_BOTTOM + 10 - DOOR_TOP, w, 16, BAND))
    b.append(rect(0, h - 8, w, 8, "#C3CCD8"))
    edge = w - 3 if side == "l" else 0
    b.append(rect(edge, 0, 3, h, "#8E9AAE"))
    return b


def car(x0, kind):
    """kind: 'head' (nose at the left), 'mid', 'tail' (nose at the right)."""
    b = []
    top, bottom = 18, 300
    if kind == "head":
        body = "M%d %d L%d %d Q%d %d %d %d L%d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
            x0 + 96, top, x0 + CAR_W - 6, top, x0 + CAR_W, top, x0 + CAR_W, top + 8,
            x0 + CAR_W, bottom, x0 + 16, bottom, x0 + 2, bottom, x0 + 2, 270,
            x0 + 2, 130, x0 + 6, 30, x0 + 96, top)
    elif kind == "tail":
        body = "M%d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d L%d %d Q%d %d %d %d Z" % (
            x0 + 6, top, x0 + CAR_W - 96, top, x0 + CAR_W - 6, 30, x0 + CAR_W - 2, 130,
            x0 + CAR_W - 2, 270, x0 + CAR_W - 2, bottom, x0 + CAR_W - 16, bottom,
            x0, bottom, x0, top + 8, x0, top, x0 + 6, top)
    else:
        body = "M%d %d L%d %d Q%d %d %d %d L%d %d L%d %d L%d %d Q%d %d %d %d Z" % (
            x0 + 6, top, x0 + CAR_W - 6, top, x0 + CAR_W, top, x0 + CAR_W, top + 8,
            x0 + CAR_W, bottom, x0, bottom, x0, top + 8, x0, top, x0 + 6, top)
    # roof equipment
    for ex in (260, 640, 1020):
        b.append(rect(x0 + ex - 70, 2, 140, 20, "#B8C2D1", rx=8))
        b.append(rect(x0 + ex - 60, 6, 120, 4, WHITE, rx=2, opacity=0.6))
    b.append(path(body, BODY))
    hl0 = 70 if kind == "head" else 4
    hl1 = 70 if kind == "tail" else 4
    b.append(rect(x0 + hl0, top + 2, CAR_W - hl0 - hl1, 8, WHITE, rx=4, opacity=0.7))
    # skirt below the floor
    b.append(rect(x0 + 14, 286, CAR_W - 28, 22, SKIRT, rx=4))
    # band under the windows
    b.append(rect(x0 + (20 if kind == "head" else 0), WIN_BOTTOM + 10, CAR_W - (20 if kind != "mid" else 0), 16, BAND))
    b.append(rect(x0 + (20 if kind == "head" else 0), WIN_BOTTOM + 28, CAR_W - (20 if kind != "mid" else 0), 4, INK2))
    # windows
    for wx, ww in window_rects():
        if kind == "head" and wx < 100:
            continue
        if kind == "tail" and wx > CAR_W - 100:
            continue
        b.append(rect(x0 + wx, WIN_TOP, ww, WIN_BOTTOM - WIN_TOP, GLASS, rx=10))
        b.append(rect(x0 + wx, WIN_TOP, ww, 10, "#2A3550", rx=5))
        b.append(poly([(x0 + wx + 14, WIN_BOTTOM - 8), (x0 + wx + 44, WIN_TOP + 12), (x0 + wx + 60, WIN_TOP + 12), (x0 + wx + 30, WIN_BOTTOM - 8)], WHITE, opacity=0.16))
    b.extend(train_door_closed(x0))
    if kind == "head":
        b.append(path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
            x0 + 10, 170, x0 + 12, 66, x0 + 70, 58, x0 + 92, 58, x0 + 100, 58, x0 + 100, 66,
            x0 + 100, 162, x0 + 100, 170, x0 + 92, 170), GLASS))
        b.append(poly([(x0 + 26, 160), (x0 + 56, 70), (x0 + 70, 70), (x0 + 40, 160)], WHITE, opacity=0.18))
        b.append(rect(x0 + 6, 254, 90, 30, "#3B4456", rx=10))
        b.append(rect(x0 + 10, 226, 34, 16, "#FFF3C4", rx=8))
        b.append(rect(x0 + 12, 229, 12, 10, WHITE, rx=5))
    if kind == "tail":
        x1 = x0 + CAR_W
        b.append(path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
            x1 - 10, 170, x1 - 12, 66, x1 - 70, 58, x1 - 92, 58, x1 - 100, 58, x1 - 100, 66,
            x1 - 100, 162, x1 - 100, 170, x1 - 92, 170), GLASS))
        b.append(rect(x1 - 96, 254, 90, 30, "#3B4456", rx=10))
        b.append(rect(x1 - 44, 226, 34, 16, CORAL, rx=8))
    # gangway
    if kind != "head":
        b.append(rect(x0 - 6, 40, 12, 240, "#3B4456", rx=4))
    # bogies hint
    for bx in (180, CAR_W - 180):
        b.append(rect(x0 + bx - 90, 296, 180, 14, "#3B4456", rx=6))
    return b


def train_doorway():
    w, h = DOOR_W, DOOR_BOTTOM - DOOR_TOP
    b = [rect(0, 0, w, h, "#55607A")]
    b.append(rect(0, 0, w, 26, "#6C7893"))
    b.append(rect(0, h - 40, w, 40, "#7D879C"))
    b.append(rect(w / 2 - 3, 0, 6, h - 40, "#C9D1DC"))
    b.append(rect(w / 2 - 3, 0, 6, h - 40, WHITE, opacity=0.3))
    for sx in (22, 82):
        b.append(line(sx, 20, sx, 46, "#C9D1DC", 2))
        b.append(path("M%d 46 a6 6 0 1 0 0.1 0" % sx, "none", stroke="#F4F6F9", stroke_width=3))
    b.append(rect(0, h - 8, w, 8, "#9AA6B8"))
    return b


def train_doors_frame(open_amount):
    """All four doors of the stopped middle car, 1280 x 226, leaves moved by open_amount 0..1."""
    b = []
    slide = int(round((DOOR_W / 2 - 6) * open_amount))
    for cx in DOOR_CX:
        dx = cx - DOOR_W / 2
        if open_amount > 0:
            b.append(g(train_doorway(), transform=tr(dx, 0)))
        b.append(g(door_leaf_body("l"), transform=tr(dx - slide, 0)))
        b.append(g(door_leaf_body("r"), transform=tr(dx + DOOR_W / 2 + slide, 0)))
    return b


def train_crowd(seed, frame):
    rng = random.Random(seed)
    b = []
    looks = []
    for wx, ww in window_rects():
        count = 1 if ww < 100 else rng.choice([2, 3, 3])
        slots = [wx + ww * (i + 0.5) / count for i in range(count)]
        for cx in slots:
            look = person_look(rng)
            s = rng.uniform(0.78, 0.95)
            cx = min(max(cx + rng.randint(-8, 8), wx + 30 * s + 4), wx + ww - 30 * s - 4)
            looks.append((cx, s, look))
    for cx, s, look in looks:
        b.extend(person_front(cx, WIN_BOTTOM, s, look, frame, WIN_TOP))
    # glass shine over the people
    for wx, ww in window_rects():
        b.append(poly([(wx + 14, WIN_BOTTOM - 8), (wx + 44, WIN_TOP + 12), (wx + 60, WIN_TOP + 12), (wx + 30, WIN_BOTTOM - 8)], WHITE, opacity=0.14))
        b.append(rect(wx, WIN_TOP, ww, WIN_BOTTOM - WIN_TOP, "#9FB8E0", rx=10, opacity=0.10))
    return b


def make_station():
    G = "station"
    put("station/station_back_plain.svg", W, H, station_back(0), G,
        "Back layer of the plain platform: ceiling lights, tiled far wall with the company band, two station-name boards (blank, the game writes the name), poster frames, the track pit with rails.",
        "Bottom layer (backgroundBackImage, look 0). Train, doors and crowds go above it.")
    put("station/station_back_screendoor.svg", W, H, station_back(1), G,
        "Back layer of the screen-door platform: same wall with other posters.",
        "Bottom layer (backgroundBackImage, look 1).")
    put("station/station_front_plain.svg", W, H, platform_floor(), G,
        "Front layer of the plain platform: the platform floor from the edge (y 540) down, white edge stone and yellow safety line with studs. Transparent above y 540.",
        "Above the train and its doors (backgroundFrontImage, look 0); hides the train's underframe.")
    put("station/station_front_screendoor.svg", W, H, platform_floor() + psd_wall(), G,
        "Front layer of the screen-door platform: floor plus the screen-door wall (header with door lamps, pocket housings, fixed glass). The four door openings (x = 96-224, 416-544, 736-864, 1056-1184; y 318-540) are transparent.",
        "Above the train, the train doors and the screen-door leaves (backgroundFrontImage, look 1); the housings hide the leaves when they slide open.")
    put("station/station_preview_plain.svg", W, H,
        station_back(0) + [g(car(0, "mid"), transform=tr(0, TRAIN_Y))] + platform_floor(), G,
        "Preview only: plain platform with the train standing (not used by the game).", "")
    leafw, leafh = PSD_OPEN_W // 2, EDGE_Y - PSD_TOP
    put("station/screendoor_leaf_left.svg", leafw, leafh, psd_leaf("l"), G,
        "Left leaf of a screen door (glass with frame and yellow bar).",
        "Closed: top-left at (door centre - 64, 318). Open: slide %d px left. Draw above the train doors and below station_front_screendoor." % PSD_SLIDE)
    put("station/screendoor_leaf_right.svg", leafw, leafh, psd_leaf("r"), G,
        "Right leaf of a screen door.",
        "Closed: top-left at (door centre, 318). Open: slide %d px right. Same layer as the left leaf." % PSD_SLIDE)
    for name, amt in (("closed", 0.0), ("open", 1.0)):
        frame = []
        for cx in DOOR_CX:
            d = int(PSD_SLIDE * amt)
            frame.append(g(psd_leaf("l"), transform=tr(cx - leafw - d, 0)))
            frame.append(g(psd_leaf("r"), transform=tr(cx + d, 0)))
        put("station/screendoors_%s.svg" % name, W, leafh, frame, G,
            "All eight screen-door leaves %s, as one frame." % name,
            "Place at (0, 318); same layer as the single leaves (below the front layer).")


def make_train():
    G = "train"
    body = car(0, "head") + car(CAR_W, "mid") + car(2 * CAR_W, "tail")
    put("train/train.svg", 3 * CAR_W, TRAIN_H, body, G,
        "The train, side view: three cars (nose on the left, tail light on the right), doors painted closed. Door centres at x = car*1280 + 160/480/800/1120; train floor at y 290.",
        "Above the back layer, below the front layer. y = %d on both looks (top of picture). Standing in the station: x = -1280 (middle car fills the screen). Arrival: x from 1280 to -1280 (moving left); departure: -1280 to -3840." % TRAIN_Y)
    dh = DOOR_BOTTOM - DOOR_TOP
    put("train/train_doorway.svg", DOOR_W, dh, train_doorway(), G,
        "The inside seen through an open train door: pole, straps, floor.",
        "Doors object: top-left at (door centre - 52, %d) on screen; below the door leaves." % (TRAIN_Y + DOOR_TOP))
    put("train/train_door_leaf_left.svg", DOOR_W // 2, dh, door_leaf_body("l"), G,
        "Left leaf of a train door (52 x 226).",
        "Closed: top-left at (door centre - 52, %d). Open: slide 46 px left (clip to the doorway, or let it pass over the body)." % (TRAIN_Y + DOOR_TOP))
    put("train/train_door_leaf_right.svg", DOOR_W // 2, dh, door_leaf_body("r"), G,
        "Right leaf of a train door.",
        "Closed: top-left at (door centre, %d). Open: slide 46 px right." % (TRAIN_Y + DOOR_TOP))
    for name, amt in (("closed", 0.0), ("half", 0.5), ("open", 1.0)):
        put("train/train_doors_%s.svg" % name, W, dh, train_doors_frame(amt), G,
            "The four doors of the standing car, %s, as one frame (doorways included when not closed)." % name,
            "Doors object frame: place at (0, %d), above the train and the train crowd." % (TRAIN_Y + DOOR_TOP))
    for f in (0, 1):
        put("train/train_crowd_%d.svg" % f, W, TRAIN_H, train_crowd(77, f), G,
            "People in the train's windows (frame %d of 2; faces and phones shift between frames), transparent outside the windows." % f,
            "Over the standing middle car: screen (0, %d), or x = +1280 inside the train. Above the train, below the doors object." % TRAIN_Y)


def make_crowds():
    G = "crowd"
    for label, count, seed in (("few", 6, 11), ("many", 18, 23)):
        for f in (0, 1):
            put("crowd/crowd_%s_%d.svg" % (label, f), W, H, crowd(count, seed, f), G,
                "%s people waiting on the platform, seen from behind (frame %d; heads tilt, arms and phones move between frames). Transparent elsewhere." % (
                    "A few (6)" if count == 6 else "Many (18)", f),
                "Full screen at (0, 0), above the front layer and the clean/dirty overlay.")



# ================================================================= overlays and signs
def litter(kind, x, y, rot, rng):
    if kind == "paper":
        pts = []
        for i in range(9):
            a = math.radians(i * 40 + rng.randint(-12, 12))
            r = rng.uniform(9, 15)
            pts.append((r * math.cos(a), r * 0.8 * math.sin(a)))
        parts = [poly(pts, "#F4F1EA"), polyline([pts[1], (0, 0), pts[5]], "#C9C2B4", 2), polyline([pts[3], (2, 2), pts[7]], "#C9C2B4", 1.6)]
    elif kind == "can":
        col = rng.choice([CORAL_D, SKY_D, MINT_D])
        parts = [rect(-16, -8, 32, 16, col, rx=6), rect(-16, -8, 6, 16, "#C9D1DC", rx=3), rect(-4, -8, 8, 16, WHITE, opacity=0.5)]
    elif kind == "peel":
        parts = [path("M0 0 Q-14 -4 -20 -14 Q-8 -8 0 -6 Q4 -18 16 -20 Q10 -8 6 -2 Q18 0 22 8 Q8 6 0 0 Z", YELLOW), circle(0, -2, 4, "#8D6A4B")]
    elif kind == "cup":
        parts = [ellipse(14, 6, 22, 7, "#B08D6E", opacity=0.45), poly([(-12, -8), (10, -11), (12, 3), (-10, 6)], WHITE), rect(-14, -10, 6, 18, "#E9E2D6", rx=2), rect(-2, -9, 6, 15, CORAL, opacity=0.7)]
    elif kind == "bag":
        parts = [path("M-14 8 Q-18 -6 -8 -12 Q0 -16 8 -12 Q18 -6 14 8 Z", "#E6E1D6", opacity=0.9), path("M-6 -12 Q0 -22 6 -12", "none", stroke="#E6E1D6", stroke_width=3)]
    else:  # gum
        parts = [ellipse(0, 0, 7, 4, "#6E6A72"), ellipse(-1, -1, 3, 1.6, "#8E8A92")]
    return g(parts, transform=tr(x, y, 1.5, rot=rot))


def fly(x, y, frame):
    wing = 12 if frame else -12
    return g([ellipse(-5, -4, 6, 3.2, WHITE, opacity=0.7, transform="rotate(%d -5 -4)" % (-30 + wing)),
              ellipse(5, -4, 6, 3.2, WHITE, opacity=0.7, transform="rotate(%d 5 -4)" % (30 - wing)),
              ellipse(0, 0, 5, 4, "#2B2B33")], transform=tr(x, y))


def stink(x, y, frame):
    d = 4 if frame else -4
    b = []
    for i, dx in enumerate((-14, 0, 14)):
        sx = x + dx
        b.append(path("M%s %s q%s -10 0 -20 q%s -10 0 -20" % (n(sx), n(y), n(8 + d * (1 if i % 2 else -1)), n(-8 - d)),
                      "none", stroke="#8DB36A", stroke_width=4, stroke_linecap="round", opacity=0.65))
    return b


def dirty_overlay(frame):
    rng = random.Random(5)
    b = []
    # grime on the far wall and the ceiling edge
    for x, y, rx, ry in ((140, 90, 60, 16), (520, 240, 80, 18), (880, 86, 70, 14), (1180, 236, 60, 16), (300, 232, 44, 12)):
        b.append(ellipse(x, y, rx, ry, "#8C7E66", opacity=0.22))
        b.append(ellipse(x + 20, y + 4, rx * 0.5, ry * 0.6, "#7A6C55", opacity=0.18))
    for x in (420, 1010):   # drips from the band
        b.append(rect(x, 220, 8, 40, "#8C7E66", rx=4, opacity=0.25))
        b.append(circle(x + 4, 262, 6, "#8C7E66", opacity=0.25))
    # stains on the floor
    for x, y, rx, ry in ((180, 640, 70, 16), (470, 700, 90, 14), (760, 620, 60, 12), (1040, 690, 80, 15), (1210, 610, 50, 10)):
        b.append(ellipse(x, y, rx, ry, "#8C7A5E", opacity=0.28))
        b.append(ellipse(x - rx * 0.3, y + 2, rx * 0.45, ry * 0.6, "#7A6A50", opacity=0.25))
    spots = [(rng.randint(20, 1260), rng.randint(588, 712)) for _ in range(22)]
    for x, y in spots:
        b.append(litter("gum", x, y, 0, rng))
    items = [("paper", 90, 600), ("can", 250, 690), ("peel", 380, 618), ("cup", 560, 660), ("paper", 700, 705),
             ("bag", 860, 640), ("can", 990, 600), ("paper", 1120, 672), ("peel", 1230, 700), ("paper", 330, 590),
             ("cup", 1180, 596), ("paper", 620, 596)]
    for kind, x, y in items:
        b.append(litter(kind, x, y, rng.randint(-40, 40), rng))
    for x, y in ((560, 640), (250, 668), (1120, 652)):
        b.extend(stink(x, y, frame))
    flies = [((590, 600), (612, 590)), ((600, 624), (578, 610)), ((270, 640), (246, 632)), ((1140, 626), (1162, 612)), ((1110, 600), (1098, 620))]
    for a, c in flies:
        b.append(fly(*(c if frame else a), frame))
    return b


def clean_overlay(frame):
    b = []
    # shine on the floor tiles
    for x in (120, 420, 760, 1080):
        ox = 30 if frame else 0
        b.append(poly([(x + ox, 700), (x + 40 + ox, 600), (x + 64 + ox, 600), (x + 24 + ox, 700)], WHITE, opacity=0.28))
        b.append(poly([(x + 80 + ox, 700), (x + 110 + ox, 620), (x + 120 + ox, 620), (x + 90 + ox, 700)], WHITE, opacity=0.22))
    spots = [(210, 620, 18), (520, 690, 14), (690, 600, 20), (930, 660, 16), (1190, 630, 19), (60, 690, 12),
             (380, 600, 12), (1040, 598, 11), (140, 96, 14), (560, 240, 16), (1000, 88, 13), (1220, 250, 15), (760, 96, 10)]
    for i, (x, y, r) in enumerate(spots):
        big = (i % 2 == 0) != bool(frame)
        rr = (r if big else r * 0.55) * 1.4
        b.append(sparkle(x, y + 1, rr * 1.25, "#7CCBEA", opacity=0.55))
        b.append(sparkle(x, y, rr, WHITE))
        b.append(sparkle(x, y, rr * 0.45, "#FFE89A"))
        if big:
            b.append(circle(x + r * 1.1, y - r * 0.9, 2.6, WHITE, opacity=0.9))
    return b


def sign(kind):
    b = []
    if kind == "caution":
        tri = rounded_poly([(80, 18), (150, 140), (10, 140)], 18)
        b.append(g(path(tri, "#000"), opacity=0.16, transform="translate(0 6)"))
        b.append(path(tri, YELLOW))
        b.append(path(rounded_poly([(80, 36), (135, 131), (25, 131)], 12), "none", stroke=INK, stroke_width=5))
        b.append(rect(72, 62, 16, 42, INK, rx=8))
        b.append(circle(80, 117, 8.5, INK))
    else:
        oct_pts = [(80 + 70 * math.cos(math.radians(22.5 + 45 * i)), 78 + 70 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
        b.append(g(path(rounded_poly(oct_pts, 10), "#000"), opacity=0.16, transform="translate(0 6)"))
        b.append(path(rounded_poly(oct_pts, 10), "#F04E4E"))
        inner = [(80 + 58 * math.cos(math.radians(22.5 + 45 * i)), 78 + 58 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
        b.append(path(rounded_poly(inner, 8), "none", stroke=WHITE, stroke_width=5))
        b.append(rect(71, 36, 18, 58, WHITE, rx=9))
        b.append(circle(80, 112, 10, WHITE))
    return b


def make_overlays():
    G = "overlay"
    for f in (0, 1):
        put("overlay/station_dirty_%d.svg" % f, W, H, dirty_overlay(f), G,
            "Dirty station, frame %d: litter, gum spots and stains on the floor, grime on the wall, flies and smell lines that move between frames. Transparent elsewhere." % f,
            "Full screen at (0, 0), above the front layer, below the waiting crowd. Alternate frames 0/1.")
        put("overlay/station_clean_%d.svg" % f, W, H, clean_overlay(f), G,
            "Clean station, frame %d: twinkles on floor and wall and shine streaks on the floor tiles (they swap size and shift between frames)." % f,
            "Same place and layer as the dirty overlay.")
    put("signs/caution.svg", 160, 160, sign("caution"), "sign",
        "Caution sign: rounded yellow triangle with an exclamation mark.",
        "Free placement over the station scene (e.g. top-right under the money texts).")
    put("signs/warning.svg", 160, 160, sign("warning"), "sign",
        "Warning sign: red octagon with a white exclamation mark (stronger than caution).",
        "Same place as the caution sign; only one of the two is shown.")


# ================================================================= icons
ICON_COLOURS = {
    "train": SKY, "driver": "#5C6F99", "vehicle_base": TEAL, "station": MINT_D, "expansion_ticket": "#F5A623",
    "connection": LAVENDER, "train_expansion": SKY_D, "screen_door": "#4FB3CF", "rent": CORAL, "bank": "#E8944A",
    "ad": "#F07AAE", "reputation": "#F0A81E", "condition": MINT_D, "sanitation": "#4FB3CF", "settings": "#8C98AD",
    "help": LAVENDER, "save": TEAL_D, "status_board": SKY_D, "map": MINT_D, "exit": CORAL_D, "back": "#8C98AD",
    "close": CORAL, "cards": "#B06FE0", "level": "#F0A81E", "event": CORAL, "peddler": "#E8944A",
}


def darker(hexcol, k=0.78):
    r, g_, b = int(hexcol[1:3], 16), int(hexcol[3:5], 16), int(hexcol[5:7], 16)
    return "#%02X%02X%02X" % (int(r * k), int(g_ * k), int(b * k))


def glyph(name, fg, dk):
    """White (fg) glyph with details in dk, drawn in a 128 box."""
    S = dict(stroke_linecap="round", stroke_linejoin="round")
    b = []
    if name == "train":
        b += [rect(36, 24, 56, 66, fg, rx=16), rect(43, 34, 42, 24, dk, rx=7), circle(48, 74, 5.5, dk), circle(80, 74, 5.5, dk),
              rect(56, 68, 16, 5, dk, rx=2.5), line(46, 92, 36, 106, fg, 7), line(82, 92, 92, 106, fg, 7), rect(40, 98, 48, 6, fg, rx=3)]
    elif name == "driver":
        b += [rect(32, 90, 64, 22, fg, rx=11), circle(64, 70, 20, fg),
              path("M36 56 Q36 30 64 28 Q92 30 92 56 Z", fg), rect(34, 52, 60, 10, dk, rx=5),
              poly(star_points(64, 41, 8, 3.5), dk), rect(56, 88, 16, 10, dk, rx=3)]
    elif name == "vehicle_base":
        b += [poly([(26, 60), (64, 30), (102, 60), (102, 102), (26, 102)], fg), rect(36, 64, 24, 38, dk, rx=9), rect(68, 64, 24, 38, dk, rx=9),
              rect(40, 74, 16, 16, fg, rx=4), rect(43, 77, 10, 6, dk, rx=2), rect(22, 100, 84, 6, fg, rx=3)]
    elif name == "station":
        b += [circle(64, 46, 24, fg), circle(64, 46, 15, dk), rect(54, 43, 20, 6, fg, rx=3), rect(60, 68, 8, 30, fg, rx=3), rect(42, 96, 44, 9, fg, rx=4.5)]
    elif name == "expansion_ticket":
        b += [rect(22, 38, 84, 52, fg, rx=10), circle(22, 64, 9, dk), circle(106, 64, 9, dk)]
        b += [line(80, 44, 80, 84, dk, 3, stroke_dasharray="5 5"), rect(40, 61, 26, 6, dk, rx=3), rect(50, 51, 6, 26, dk, rx=3)]
    elif name == "connection":
        b += [polyline([(30, 90), (50, 70), (78, 70), (98, 50)], fg, 10), circle(30, 90, 11, fg), circle(30, 90, 5, dk),
              circle(98, 50, 11, fg), circle(98, 50, 5, dk), circle(64, 70, 9, dk), circle(64, 70, 5, fg)]
    elif name == "train_expansion":
        for x0 in (16, 62):
            b += [rect(x0, 50, 44, 36, fg, rx=8), rect(x0 + 6, 56, 14, 12, dk, rx=3), rect(x0 + 24, 56, 14, 12, dk, rx=3), rect(x0 + 4, 86, 36, 5, fg, rx=2)]
        b += [circle(98, 36, 15, fg), rect(90, 33.5, 16, 5, dk, rx=2.5), rect(95.5, 28, 5, 16, dk, rx=2.5)]
    elif name == "screen_door":
        b += [rect(26, 26, 76, 8, fg, rx=4), rect(26, 30, 6, 72, fg, rx=3), rect(96, 30, 6, 72, fg, rx=3),
              rect(36, 38, 24, 64, fg, rx=4, opacity=0.9), rect(68, 38, 24, 64, fg, rx=4, opacity=0.9),
              rect(40, 44, 16, 34, dk, rx=3, opacity=0.45), rect(72, 44, 16, 34, dk, rx=3, opacity=0.45),
              poly([(52, 86), (42, 92), (52, 98)], dk), poly([(76, 86), (86, 92), (76, 98)], dk)]
    elif name == "rent":
        b += [rect(32, 54, 64, 48, fg, rx=4), rect(56, 70, 18, 32, dk, rx=3), rect(38, 66, 12, 14, dk, rx=2),
              poly([(28, 30), (100, 30), (106, 50), (22, 50)], fg)]
        for i in range(4):
            x = 32.5 + i * 21
            b.append(circle(x, 50, 10.5, dk if i % 2 else fg))
            b.append(poly([(x - 10.5, 50), (x - 7, 30), (x + 7, 30), (x + 10.5, 50)], dk if i % 2 else fg))
    elif name == "bank":
        b += [poly([(24, 50), (64, 26), (104, 50)], fg), rect(24, 48, 80, 6, fg), circle(64, 40, 5, dk)]
        for x in (32, 50, 70, 88):
            b.append(rect(x, 58, 10, 32, fg, rx=2))
        b += [rect(26, 92, 76, 8, fg, rx=3), rect(20, 100, 88, 6, fg, rx=3)]
    elif name == "ad":
        b += [rect(22, 32, 84, 58, fg, rx=12), poly([(56, 46), (56, 76), (80, 61)], dk), rect(50, 92, 28, 6, fg, rx=3), rect(40, 98, 48, 6, fg, rx=3),
              sparkle(102, 28, 12, fg)]
    elif name == "reputation":
        b += [poly([(44, 70), (34, 104), (48, 98), (56, 110), (62, 78)], dk), poly([(84, 70), (94, 104), (80, 98), (72, 110), (66, 78)], dk),
              circle(64, 56, 32, fg), poly(star_points(64, 57, 20, 9), dk)]
    elif name == "condition":
        b += [path("M64 22 L98 34 Q98 84 64 106 Q30 84 30 34 Z", fg), polyline([(48, 64), (60, 76), (82, 52)], dk, 9)]
    elif name == "sanitation":
        b += [line(86, 22, 62, 68, fg, 8), poly([(50, 62), (76, 74), (70, 104), (34, 88)], fg)]
        for k in range(3):
            b.append(line(44 + k * 10, 82 + k * 4.5, 40 + k * 10, 92 + k * 4.5, dk, 3))
        b += [rect(48, 62, 30, 10, dk, rx=4, transform="rotate(24 63 67)"), sparkle(94, 80, 10, fg), sparkle(30, 46, 8, fg)]
    elif name == "settings":
        pts = []
        for i in range(16):
            r = 40 if i % 2 == 0 else 30
            for da in (-9, 9):
                a = math.radians(i * 22.5 + da * (0.55 if i % 2 == 0 else 1.0))
                pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        b += [poly(pts, fg), circle(64, 64, 13, dk)]
    elif name == "help":
        b += [path("M46 48 Q46 28 64 28 Q84 28 84 46 Q84 58 70 64 Q64 67 64 76", "none", stroke=fg, stroke_width=13, **S), circle(64, 96, 8.5, fg)]
    elif name == "save":
        b += [path(rounded_poly([(28, 28), (88, 28), (100, 40), (100, 100), (28, 100)], 8), fg), rect(42, 28, 40, 24, dk, rx=3), rect(68, 32, 8, 16, fg, rx=2),
              rect(40, 66, 48, 28, dk, rx=4), rect(46, 74, 36, 4, fg, rx=2, opacity=0.6), rect(46, 82, 26, 4, fg, rx=2, opacity=0.6)]
    elif name == "status_board":
        b += [rect(32, 26, 64, 80, fg, rx=10), rect(48, 20, 32, 14, dk, rx=5), rect(44, 72, 9, 22, dk, rx=3), rect(59.5, 60, 9, 34, dk, rx=3),
              rect(75, 48, 9, 46, dk, rx=3)]
    elif name == "map":
        b += [poly([(20, 36), (48, 28), (80, 38), (108, 30), (108, 92), (80, 100), (48, 90), (20, 98)], fg),
              line(48, 30, 48, 90, dk, 3, opacity=0.5), line(80, 38, 80, 100, dk, 3, opacity=0.5),
              path("M64 80 Q48 60 48 50 A16 16 0 0 1 80 50 Q80 60 64 80 Z", dk), circle(64, 50, 6, fg)]
    elif name == "exit":
        b += [rect(30, 22, 46, 84, fg, rx=6), rect(38, 30, 30, 68, dk, rx=3), circle(60, 66, 4, fg),
              line(70, 64, 104, 64, fg, 10), polyline([(92, 50), (106, 64), (92, 78)], fg, 10)]
    elif name == "back":
        b += [polyline([(64, 34), (34, 64), (64, 94)], fg, 14), line(38, 64, 96, 64, fg, 14)]
    elif name == "close":
        b += [line(40, 40, 88, 88, fg, 15), line(88, 40, 40, 88, fg, 15)]
    elif name == "cards":
        b += [g([rect(-22, -30, 44, 60, dk, rx=7), rect(-20, -28, 40, 56, fg, rx=6, opacity=0.75)], transform=tr(50, 66, rot=-14)),
              g([rect(-22, -30, 44, 60, fg, rx=7), poly(star_points(0, 0, 14, 6), dk)], transform=tr(76, 64, rot=10))]
    elif name == "level":
        b += [poly([(64, 20), (100, 58), (78, 58), (78, 100), (50, 100), (50, 58), (28, 58)], fg), poly(star_points(64, 74, 12, 5), dk)]
    elif name == "event":
        b += [rect(28, 56, 72, 48, fg, rx=6), rect(22, 42, 84, 18, fg, rx=5), rect(58, 42, 12, 62, dk),
              path("M64 42 Q44 20 38 34 Q36 44 64 42 Z", fg), path("M64 42 Q84 20 90 34 Q92 44 64 42 Z", fg)]
    elif name == "peddler":
        b += [rect(30, 52, 68, 50, fg, rx=10), path("M48 54 Q48 30 64 30 Q80 30 80 54", "none", stroke=fg, stroke_width=8),
              rect(40, 66, 48, 8, dk, rx=4), circle(64, 86, 7, dk)]
    else:
        raise KeyError(name)
    return b


def make_icons():
    for name, col in ICON_COLOURS.items():
        dk = darker(col)
        body = [rect(4, 10, 120, 114, darker(col, 0.7), rx=30), rect(4, 4, 120, 114, col, rx=30)]
        body += glyph(name, WHITE, dk)
        put("icons/icon_%s.svg" % name, 128, 128, body, "icon",
            "Menu icon '%s': white glyph on a %s rounded badge with a bottom lip." % (name.replace("_", " "), col), "")
        put("icons/glyph_%s.svg" % name, 128, 128, glyph(name, WHITE, "#AEB8C8"), "glyph",
            "The same '%s' glyph alone, white with light grey details, for tinting." % name.replace("_", " "), "")


# ================================================================= UI pieces
def coin(cx, cy, r):
    return [circle(cx, cy + r * 0.08, r, "#D99A16"), circle(cx, cy, r, YELLOW), circle(cx, cy, r * 0.74, "#FFD76A"),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s" % (
                n(cx + r * 0.28), n(cy - r * 0.30), n(cx + r * 0.18), n(cy - r * 0.44), n(cx), n(cy - r * 0.42),
                n(cx - r * 0.30), n(cy - r * 0.40), n(cx - r * 0.28), n(cy - r * 0.16),
                n(cx - r * 0.24), n(cy + r * 0.02), n(cx + r * 0.02), n(cy + r * 0.04),
                n(cx + r * 0.32), n(cy + r * 0.10), n(cx + r * 0.28), n(cy + r * 0.30)) +
                 " Q%s %s %s %s Q%s %s %s %s" % (n(cx + r * 0.22), n(cy + r * 0.46), n(cx), n(cy + r * 0.44),
                                                   n(cx - r * 0.2), n(cy + r * 0.44), n(cx - r * 0.3), n(cy + r * 0.3)),
                 "none", stroke="#B7801A", stroke_width=r * 0.13, stroke_linecap="round"),
            line(cx, cy - r * 0.56, cx, cy + r * 0.56, "#B7801A", r * 0.11),
            ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.12, WHITE, opacity=0.6, transform="rotate(-35 %s %s)" % (n(cx - r * 0.35), n(cy - r * 0.45)))]


def make_ui():
    G = "ui"
    put("ui/panel.svg", 256, 256, [rect(0, 8, 256, 248, "#000", rx=32, opacity=0.14), rect(0, 0, 256, 248, WHITE, rx=32)], G,
        "Rounded panel background, white (tint it).", "Nine-slice: keep 40 px at every edge (corner radius 32, shadow 8 px at the bottom).")
    put("ui/panel_dark.svg", 256, 256, [rect(0, 0, 256, 256, INK, rx=32, opacity=0.86), rect(3, 3, 250, 250, "none", rx=29, stroke=WHITE, stroke_width=2, stroke_opacity=0.12)], G,
        "Dark see-through rounded panel for texts over the station (money, passengers, income).", "Nine-slice: keep 40 px at every edge.")
    put("ui/button.svg", 240, 88, [rect(0, 8, 240, 80, "#BCC5D2", rx=24), rect(0, 0, 240, 80, WHITE, rx=24), rect(14, 8, 212, 18, WHITE, rx=9)], G,
        "Button, normal: white face with a grey lip below (tint with the button colour).", "Nine-slice: keep 32 px left/right, 30 px top/bottom. Label centre y = 40.")
    put("ui/button_pressed.svg", 240, 88, [rect(0, 8, 240, 80, "#BCC5D2", rx=24), rect(0, 6, 240, 80, "#F1F3F7", rx=24)], G,
        "Button, pressed: face pushed down 6 px onto the lip.", "Same nine-slice; label centre y = 46.")
    put("ui/button_disabled.svg", 240, 88, [rect(0, 8, 240, 80, "#A9B1BD", rx=24), rect(0, 0, 240, 80, "#D5DAE2", rx=24)], G,
        "Button, disabled: flat grey.", "Same nine-slice.")
    put("ui/button_round.svg", 112, 112, [circle(56, 60, 52, "#BCC5D2"), circle(56, 54, 52, WHITE)], G,
        "Round button (for icon buttons), white face with lip.", "Icon centre (56, 54).")
    put("ui/levelbar_frame.svg", 640, 44, [rect(0, 0, 640, 44, INK, rx=22, opacity=0.88), rect(6, 6, 628, 32, "#1D2538", rx=16)], G,
        "Level bar frame: dark pill with an inner track.", "The fill goes at (6, 6) inside it.")
    put("ui/levelbar_fill.svg", 628, 32, [rect(0, 0, 628, 32, YELLOW, rx=16), rect(0, 18, 628, 14, YELLOW_D, rx=7, opacity=0.6), rect(10, 5, 608, 7, WHITE, rx=3.5, opacity=0.45)], G,
        "Level bar fill (gold).", "Draw at (6, 6) in the frame, cropped from the left to the fill amount.")
    put("ui/toast.svg", 720, 96, [rect(0, 6, 720, 90, "#000", rx=45, opacity=0.15), rect(0, 0, 720, 90, INK, rx=45, opacity=0.92), rect(4, 4, 712, 82, "none", rx=41, stroke=WHITE, stroke_width=2, stroke_opacity=0.15)], G,
        "Toast background: dark navy pill.", "Nine-slice: keep 48 px left/right; text centre y = 45.")
    put("ui/coin.svg", 64, 64, coin(32, 30, 28), G, "Coin with a dollar sign.", "Beside money texts and on floating added-money texts.")
    put("ui/passenger.svg", 64, 64, [circle(32, 33, 30, SKY_D), circle(32, 30, 30, SKY), circle(32, 24, 10, WHITE), path("M14 50 Q16 34 32 34 Q48 34 50 50 Z", WHITE)], G,
        "Passenger icon: white person on a blue disc.", "Beside the passenger count.")
    put("ui/lock.svg", 96, 96, [path("M30 44 L30 32 A18 18 0 0 1 66 32 L66 44", "none", stroke="#8C98AD", stroke_width=10),
                                 rect(18, 42, 60, 46, "#7A869B", rx=12), rect(18, 40, 60, 44, "#A3AEC0", rx=12), circle(48, 58, 7, INK2), rect(45, 60, 6, 14, INK2, rx=3)], G,
        "Padlock (locked train lines, the locked screen-door look).", "Centre it over the locked button.")
    put("ui/slider_track.svg", 400, 24, [rect(0, 0, 400, 24, "#1D2538", rx=12, opacity=0.35), rect(3, 3, 394, 18, WHITE, rx=9, opacity=0.9)], G,
        "Slider track (white inside, tint for the fill).", "Nine-slice 12 px left/right.")
    put("ui/slider_knob.svg", 48, 48, [circle(24, 26, 21, "#BCC5D2"), circle(24, 23, 21, WHITE), circle(24, 23, 9, TEAL)], G,
        "Slider knob.", "Centre on the value.")
    put("ui/circle.svg", 128, 128, [circle(64, 64, 64, WHITE)], G,
        "Plain white disc (timer fills, dots, highlights).", "Tint freely.")
    put("ui/star.svg", 64, 64, [poly(star_points(32, 34, 30, 13), YELLOW_D), poly(star_points(32, 32, 30, 13), YELLOW)], G,
        "Gold star (level up, rewards).", "")
    put("ui/check.svg", 64, 64, [circle(32, 32, 30, MINT_D), polyline([(18, 33), (28, 43), (47, 22)], WHITE, 8)], G,
        "Green check disc (done, installed).", "")


# ================================================================= cards
CARD_W, CARD_H = 200, 280
COLOR_CARDS = [("red", "#F25F5C"), ("orange", "#FF9F43"), ("yellow", "#FFC83D"), ("green", "#3DBE74"), ("blue", "#4A90E2")]
RARE_CARDS = [("violet", "#7B5CE0"), ("magenta", "#D65DB1"), ("teal", "#1FA99A"), ("indigo", "#3F51B5"), ("gold", "#D9A021"), ("rainbow", None)]


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex clockwise polygon."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p1, p2, a, b):
        x1, y1 = p1
        x2, y2 = p2
        x3, y3 = a
        x4, y4 = b
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
    out = subject
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s_ = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s_, a, b):
                    out.append(cross(s_, e, a, b))
                out.append(e)
            elif inside(s_, a, b):
                out.append(cross(s_, e, a, b))
            s_ = e
    return out


def rounded_rect_poly(x, y, w, h, r, steps=8):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def card_frame(fill, frame_col, stripes=None):
    b = [rect(0, 6, CARD_W, CARD_H - 6, "#000", rx=20, opacity=0.18), rect(0, 0, CARD_W, CARD_H - 6, fill, rx=20)]
    if stripes:
        w = 60
        card = rounded_rect_poly(0, 0, CARD_W, CARD_H - 6, 20)
        for i, c in enumerate(stripes):
            x = -120 + i * w
            piece = clip_convex([(x, 0), (x + w, 0), (x + w + 140, 274), (x + 140, 274)], card)
            if len(piece) >= 3:
                b.append(poly(piece, c))
    b.append(rect(10, 10, CARD_W - 20, CARD_H - 26, "none", rx=14, stroke=frame_col, stroke_width=5, stroke_opacity=0.9))
    b.append(poly([(10, 150), (80, 10), (120, 10), (50, 150)], WHITE, opacity=0.10))
    return b


def color_card(col):
    b = card_frame(col, WHITE)
    b.append(circle(100, 116, 62, WHITE, opacity=0.95))
    b.append(circle(100, 116, 54, col, opacity=0.16))
    b += coin(94, 122, 32)
    b.append(poly([(132, 84), (150, 104), (140, 104), (140, 124), (124, 124), (124, 104), (114, 104)], col))
    b.append(poly([(132, 84), (150, 104), (140, 104), (140, 124), (124, 124), (124, 104), (114, 104)], "none", stroke=WHITE, stroke_width=3, stroke_linejoin="round"))
    b.append(sparkle(48, 44, 12, WHITE))
    b.append(sparkle(160, 176, 9, WHITE))
    return b


def rare_card(i, col):
    stripes = None
    fill = col or "#7B5CE0"
    if col is None:
        stripes = ["#F25F5C", "#FF9F43", "#FFC83D", "#3DBE74", "#4A90E2", "#7B5CE0", "#D65DB1", "#F25F5C"]
        fill = "#F25F5C"
    b = card_frame(fill, "#FFD86B", stripes)
    b.append(circle(100, 120, 60, "#1D2538", opacity=0.35))
    b.append(circle(100, 120, 60, "none", stroke="#FFD86B", stroke_width=4))
    for rr, op in ((30, 0.9), (44, 0.5)):
        b.append(circle(112, 98, rr, "none", stroke=WHITE, stroke_width=4, stroke_opacity=op))
    # tapping hand
    hand = [rect(-9, -40, 18, 52, WHITE, rx=9), rect(-9, 0, 44, 46, WHITE, rx=16), rect(9, -6, 14, 24, WHITE, rx=7),
            rect(22, -2, 14, 22, WHITE, rx=7), line(-2, 22, 28, 22, "#D5DCE6", 3)]
    b.append(g(hand, transform=tr(112, 98, rot=-10) + " translate(0 40)"))
    # power stars along the top
    k = i + 1
    for j in range(k):
        x = 100 + (j - (k - 1) / 2) * 24
        b.append(poly(star_points(x, 34, 11, 5), "#FFD86B"))
    b.append(sparkle(34, 170, 10, "#FFD86B"))
    b.append(sparkle(170, 70, 8, WHITE))
    return b


def card_back():
    b = [rect(0, 6, CARD_W, CARD_H - 6, "#000", rx=20, opacity=0.18), rect(0, 0, CARD_W, CARD_H - 6, INK, rx=20)]
    for y in range(26, 260, 26):
        for x in range(26 if (y // 26) % 2 else 39, 180, 26):
            b.append(poly([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)], INK2))
    b.append(rect(10, 10, CARD_W - 20, CARD_H - 26, "none", rx=14, stroke=TEAL, stroke_width=5))
    b.append(circle(100, 137, 50, TEAL))
    b.append(circle(100, 137, 42, INK))
    b += [rect(78, 108, 44, 48, WHITE, rx=12), rect(84, 116, 32, 16, INK, rx=4), circle(88, 144, 3.5, INK), circle(112, 144, 3.5, INK),
          line(86, 158, 78, 170, WHITE, 4), line(114, 158, 122, 170, WHITE, 4)]
    return b


def pack(kind, opened):
    """Foil card pack, 240 x 320. kind 'color' (silver) or 'rare' (violet and gold)."""
    body_col = "#D3DAE4" if kind == "color" else "#6A4FD0"
    edge_col = "#AEB8C8" if kind == "color" else "#FFD86B"
    b = []
    if opened:
        for i in range(10):
            a = math.radians(i * 36)
            a2 = math.radians(i * 36 + 14)
            b.append(poly([(120, 110), (120 + 200 * math.cos(a), 110 + 200 * math.sin(a)), (120 + 200 * math.cos(a2), 110 + 200 * math.sin(a2))], "#FFE9A0", opacity=0.55))
    top_y = 64 if opened else 30

    def zig(y0, up):
        pts = []
        for i in range(13):
            pts.append((40 + i * 160 / 12, y0 + (0 if i % 2 == 0 else (-8 if up else 8))))
        return pts
    body = [(40, top_y)] + [(200, top_y), (200, 290)] + list(reversed(zig(290, False)))[1:-1] + [(40, 290)]
    b.append(g(poly([(x, y + 6) for x, y in body], "#000"), opacity=0.18))
    if opened:
        # a card slides out of the open top
        b.append(g([rect(-42, -60, 84, 118, "#000", rx=10, opacity=0.15), rect(-42, -64, 84, 118, WHITE, rx=10),
                    rect(-34, -56, 68, 102, "#FFC83D" if kind == "color" else "#7B5CE0", rx=7),
                    sparkle(0, -8, 16, WHITE)], transform=tr(120, 72, rot=-6)))
    b.append(poly(body, body_col))
    b.append(poly([(40, top_y), (200, top_y), (200, top_y + 16), (40, top_y + 16)], edge_col))
    b.append(poly([(40, 274), (200, 274), (200, 290), (40, 290)], edge_col))
    b.append(poly([(60, top_y + 16), (110, top_y + 16), (60, 250)], WHITE, opacity=0.28))
    b.append(poly([(150, top_y + 16), (175, top_y + 16), (110, 274), (86, 274)], WHITE, opacity=0.18))
    cy = 178
    b.append(circle(120, cy, 46, WHITE, opacity=0.9))
    if kind == "color":
        for j, (_, c) in enumerate(COLOR_CARDS):
            a = math.radians(-90 + j * 72)
            b.append(circle(120 + 24 * math.cos(a), cy + 24 * math.sin(a), 12, c))
        b.append(sparkle(120, cy, 10, YELLOW))
    else:
        b.append(poly(star_points(120, cy + 2, 34, 15), "#FFD86B"))
        b.append(poly(star_points(120, cy + 2, 20, 9), "#FFF3C4"))
    if opened:
        # the torn strip, flying off to the upper left
        tear = [(40, 46), (200, 46)] + list(reversed(zig(46, True)))
        strip = [(x, y) for x, y in zig(0, True)] + [(200, -18), (40, -18)]
        b.append(g([poly(strip, body_col), poly([(40, -18), (200, -18), (200, -4), (40, -4)], edge_col)],
                   transform="translate(10 40) rotate(-18 120 0)"))
        b.append(sparkle(46, 40, 14, WHITE))
        b.append(sparkle(206, 84, 10, WHITE))
        del tear
    else:
        top = [(40, 30)] + zig(14, True)[1:-1] + [(200, 30)]
        b.append(poly([(40, 14)] + zig(14, True) + [(200, 30), (40, 30)], body_col))
        b.append(poly([(40, 18), (200, 18), (200, 30), (40, 30)], edge_col))
        del top
    return b


def make_cards():
    G = "card"
    for name, col in COLOR_CARDS:
        put("cards/card_color_%s.svg" % name, CARD_W, CARD_H, color_card(col), G,
            "Colour card, %s: coin with an up arrow (income boost) on a %s card; the name is shown beside the card, not on it." % (name, col), "")
    for i, (name, col) in enumerate(RARE_CARDS):
        put("cards/card_rare_%d_%s.svg" % (i + 1, name), CARD_W, CARD_H, rare_card(i, col), G,
            "Rare card %d (%s): tapping hand with ripples (automatic touches), gold frame, %d power star(s) at the top." % (i + 1, name, i + 1), "")
    put("cards/card_back.svg", CARD_W, CARD_H, card_back(), G, "Card back: navy with a diamond pattern and a train-face emblem.", "Shown before the reveal.")
    for kind in ("color", "rare"):
        put("cards/pack_%s.svg" % kind, 240, 320, pack(kind, False), G,
            "%s card pack, closed (foil with crimped ends)." % ("Colour (silver)" if kind == "color" else "Rare (violet and gold)"),
            "Closed-pack picture [0] of the pack-opening panel.")
        put("cards/pack_%s_open.svg" % kind, 240, 320, pack(kind, True), G,
            "%s card pack, torn open: strip flying off, rays and a card sliding out." % ("Colour" if kind == "color" else "Rare"),
            "Opening picture [1]; same size and centre as the closed pack, so they can be swapped.")


# ================================================================= peddler, depot
def peddler():
    b = [ellipse(160, 404, 90, 12, "#000", opacity=0.14)]
    # legs
    b += [rect(128, 320, 26, 80, "#5B6B8C", rx=10), rect(166, 320, 26, 80, "#5B6B8C", rx=10),
          ellipse(138, 400, 20, 9, "#3A3A44"), ellipse(182, 400, 20, 9, "#3A3A44")]
    # body: shirt and vest
    b += [rect(98, 186, 124, 150, CREAM, rx=44), path("M98 230 Q98 186 140 186 L150 336 L98 336 Z", "#B08D6E"),
          path("M222 230 Q222 186 180 186 L170 336 L222 336 Z", "#B08D6E"), rect(96, 300, 128, 36, "#B08D6E", rx=10)]
    # waving arm holding up a small box
    b.append(g([rect(-12, -70, 24, 80, CREAM, rx=12), circle(0, -76, 13, SKIN[1]), rect(-16, -112, 32, 30, CORAL, rx=6), rect(-16, -100, 32, 6, WHITE, opacity=0.8)],
               transform=tr(218, 214, rot=24)))
    b.append(g([rect(-12, 0, 24, 78, CREAM, rx=12), circle(0, 82, 13, SKIN[1])], transform=tr(104, 208, rot=14)))
    # neck strap
    b += [line(132, 190, 84, 278, "#8A6E5A", 6), line(188, 190, 236, 278, "#8A6E5A", 6)]
    # tray of goods
    goods = [(92, 246, 22, 34, SKY), (118, 252, 20, 28, YELLOW), (142, 240, 18, 40, MINT), (164, 250, 24, 30, LAVENDER),
             (192, 244, 20, 36, CORAL), (216, 254, 16, 26, TEAL)]
    for x, y, w, h, c in goods:
        b.append(rect(x, y, w, h, c, rx=4))
        b.append(rect(x + 3, y + 5, w - 6, 5, WHITE, rx=2, opacity=0.7))
    b.append(line(238, 232, 214, 280, "#5C6F99", 6))  # a folded umbrella
    b.append(circle(239, 230, 5, "#5C6F99"))
    b += [rect(74, 270, 172, 56, "#C98F5A", rx=10), rect(74, 270, 172, 12, "#E0A872", rx=6), rect(86, 292, 148, 22, "#B57A45", rx=6)]
    # head
    b += [rect(148, 160, 24, 30, SKIN[1], rx=8), circle(160, 132, 48, SKIN[1]), circle(112, 136, 10, SKIN[1]), circle(208, 136, 10, SKIN[1])]
    b += [path("M110 118 Q112 74 160 72 Q208 74 210 118 Z", CORAL), rect(104, 110, 112, 14, CORAL_D, rx=7), path("M150 112 Q200 104 234 120 Q204 126 150 122 Z", CORAL_D),
          circle(160, 92, 8, WHITE, opacity=0.9)]
    b += [circle(142, 146, 5, INK), circle(178, 146, 5, INK), path("M134 134 Q142 130 150 134", "none", stroke=INK, stroke_width=3.5, stroke_linecap="round"),
          path("M170 134 Q178 130 186 134", "none", stroke=INK, stroke_width=3.5, stroke_linecap="round"),
          path("M144 168 Q160 182 176 168", "none", stroke=INK, stroke_width=4.5, stroke_linecap="round"),
          path("M150 162 Q160 157 170 162 Q165 166 160 164 Q155 166 150 162 Z", "#4A3A30"),
          circle(128, 160, 8, CORAL, opacity=0.35), circle(192, 160, 8, CORAL, opacity=0.35)]
    return b


def train_face():
    b = [ellipse(120, 224, 86, 10, "#000", opacity=0.14)]
    b += [rect(34, 22, 172, 198, BODY_D, rx=40), rect(34, 16, 172, 196, BODY, rx=40), rect(52, 40, 136, 76, GLASS, rx=18),
          poly([(70, 108), (98, 48), (114, 48), (86, 108)], WHITE, opacity=0.18), rect(34, 132, 172, 16, BAND), rect(34, 150, 172, 5, INK2),
          circle(70, 178, 12, "#FFF3C4"), circle(170, 178, 12, "#FFF3C4"), rect(100, 170, 40, 16, INK2, rx=8), rect(84, 24, 72, 10, "#B8C2D1", rx=5)]
    return b


def depot(bays):
    w = 120 + bays * 120
    b = [rect(0, 250, w, 50, "#9BC48A"), rect(0, 250, w, 8, "#86B476")]
    # building
    b.append(rect(30, 96, w - 60, 160, "#000", rx=10, opacity=0.12))
    b.append(rect(30, 90, w - 60, 160, "#DDE4EE", rx=10))
    b.append(path("M20 100 Q%d 30 %d 100 Z" % (w / 2, w - 20), "#7E8FAE"))
    b.append(path("M36 96 Q%d 44 %d 96 Z" % (w / 2, w - 36), "#98A8C4"))
    for i in range(bays):
        x = 60 + i * 120
        b.append(path("M%d 250 L%d 160 A40 40 0 0 1 %d 160 L%d 250 Z" % (x + 10, x + 10, x + 90, x + 90), "#3A4660"))
        b.append(rect(x + 20, 172, 60, 78, BODY, rx=16))
        b.append(rect(x + 28, 182, 44, 24, GLASS, rx=6))
        b.append(rect(x + 20, 214, 60, 7, BAND))
        b.append(circle(x + 32, 234, 5, "#FFF3C4"))
        b.append(circle(x + 68, 234, 5, "#FFF3C4"))
        # rails in front of the bay
        b.append(poly([(x + 28, 250), (x + 34, 250), (x + 20, 300), (x + 10, 300)], "#7B8494"))
        b.append(poly([(x + 66, 250), (x + 72, 250), (x + 90, 300), (x + 80, 300)], "#7B8494"))
        for k, yy in enumerate((262, 280, 296)):
            b.append(rect(x + 22 - k * 5, yy, 56 + k * 10, 4, "#8C7A5E", rx=2))
    b.append(rect(30, 120, w - 60, 10, TEAL))
    b.append(circle(w / 2, 74, 14, WHITE))
    b.append(circle(w / 2, 74, 8, TEAL))
    return w, b


def make_misc():
    put("characters/peddler.svg", 320, 420, peddler(), "character",
        "The peddler: smiling seller with a red cap, vest and a tray of small goods on a neck strap, holding one up.",
        "Feet at (160, 404). Shown at each train of the choice screen (scale about 0.4).")
    put("characters/train_face.svg", 240, 240, train_face(), "character",
        "A train seen from the front (the three train buttons of the peddler hunt).", "")
    w, body = depot(3)
    put("depot/vehicle_base.svg", w, 300, body, "depot",
        "Vehicle base: depot hall with three arched bays, train faces inside, rails running out, grass strip.", "")
    w, body = depot(5)
    put("depot/vehicle_base_large.svg", w, 300, body, "depot",
        "Large vehicle base (extension): the same hall with five bays.", "")



# ================================================================= rent: facilities and shops
RENT = 200  # every rent picture is 200 x 200


def ground(w=150):
    return ellipse(100, 186, w / 2, 9, "#000", opacity=0.13)


def vending_machine():
    b = [ground(120)]
    b.append(shadow(rect(48, 22, 108, 164, INK, rx=14)))
    b += [rect(44, 16, 108, 164, CORAL, rx=14), rect(44, 16, 108, 20, CORAL_D, rx=14), rect(44, 28, 108, 8, CORAL_D)]
    b.append(rect(54, 44, 62, 96, GLASS, rx=6))
    cols = [SKY, YELLOW, MINT, PEACH, LAVENDER, TEAL]
    for r in range(3):
        for c in range(3):
            x, y = 59 + c * 19, 50 + r * 30
            b.append(rect(x, y + 4, 13, 20, cols[(r * 3 + c) % len(cols)], rx=4))
            b.append(rect(x + 3, y, 7, 6, WHITE, rx=2, opacity=0.8))
        b.append(rect(56, 76 + r * 30, 58, 3, "#5A6A8A"))
    b.append(poly([(58, 132), (74, 48), (82, 48), (66, 132)], WHITE, opacity=0.12))
    b += [rect(122, 48, 22, 40, CREAM, rx=5), circle(133, 58, 4, INK2), rect(127, 70, 12, 4, INK2, rx=2), rect(127, 78, 12, 4, INK2, rx=2)]
    b += [rect(122, 96, 22, 10, INK2, rx=3), rect(130, 98, 6, 6, YELLOW, rx=1)]
    b += [rect(56, 148, 88, 22, INK2, rx=6), rect(62, 152, 76, 12, "#1E2638", rx=4)]
    return b


def lockers():
    b = [ground(150)]
    b.append(shadow(rect(30, 34, 146, 150, INK, rx=12)))
    b += [rect(26, 28, 146, 152, "#C9D1DC", rx=12), rect(26, 28, 146, 14, "#9AA6B8", rx=12), rect(26, 36, 146, 6, "#9AA6B8")]
    doors = [SKY, SKY_D, SKY, SKY_D]
    for r in range(3):
        for c in range(3):
            x, y = 34 + c * 46, 48 + r * 42
            if (r, c) == (1, 1):
                b += [rect(x, y, 40, 36, INK2, rx=5), rect(x + 6, y + 5, 28, 10, "#7ED9A0", rx=2)]
                for k in range(3):
                    b.append(circle(x + 10 + k * 10, y + 25, 3, "#DDE4EE"))
                continue
            b.append(rect(x, y, 40, 36, doors[(r + c) % 4], rx=5))
            b.append(rect(x + 4, y + 4, 32, 4, WHITE, rx=2, opacity=0.35))
            b.append(rect(x + 29, y + 15, 5, 10, "#DDE4EE", rx=2))
            b.append(circle(x + 10, y + 12, 3, YELLOW_D if (r + c) % 2 else MINT_D))
    return b


def ad_board():
    b = [ground(150)]
    b += [rect(94, 150, 12, 32, INK2), rect(70, 178, 60, 8, INK2, rx=4)]
    b.append(shadow(rect(22, 36, 164, 118, INK, rx=12)))
    b += [rect(18, 30, 164, 118, INK2, rx=12), rect(28, 40, 144, 98, "#FFE9B8", rx=6)]
    b += [rect(28, 40, 144, 60, SKY, rx=6), rect(28, 90, 144, 10, SKY)]
    b += [circle(140, 66, 14, YELLOW), poly([(28, 112), (70, 70), (104, 104), (124, 86), (172, 124), (172, 138), (28, 138)], MINT_D),
          poly([(28, 122), (62, 96), (96, 128), (28, 138)], MINT)]
    b += [rect(40, 48, 50, 10, WHITE, rx=5, opacity=0.9), rect(40, 62, 34, 7, WHITE, rx=3, opacity=0.7)]
    for x in (50, 100, 150):
        b += [rect(x - 9, 18, 18, 14, "#8C98AD", rx=4), poly([(x - 12, 30), (x + 12, 30), (x + 18, 40), (x - 18, 40)], "#FFF3C4", opacity=0.85)]
    return b


def arcade():
    b = [ground(176)]
    b.append(shadow(path("M16 184 L16 74 Q100 14 184 74 L184 184 Z", INK)))
    b.append(path("M12 180 L12 70 Q100 10 188 70 L188 180 Z", "#DDE4EE"))
    b.append(path("M24 180 L24 76 Q100 26 176 76 L176 180 Z", "#EEF2F6"))
    for i, x in enumerate((60, 100, 140)):
        b.append(circle(x, 52 if i == 1 else 60, 5, "#FFF3C4"))
    awn = [CORAL, TEAL, LAVENDER]
    for i in range(3):
        x = 28 + i * 50
        b += [rect(x, 96, 44, 84, WHITE, rx=4), rect(x + 5, 118, 34, 34, GLASS, rx=3),
              rect(x + 8, 138, 10, 12, awn[(i + 1) % 3], rx=2), rect(x + 22, 132, 12, 18, YELLOW, rx=2)]
        for k in range(4):
            b.append(rect(x + k * 11, 96, 11, 14, awn[i] if k % 2 == 0 else WHITE))
        b.append(path("M%d 110 Q%d 118 %d 110 Z" % (x, x + 5.5, x + 11), awn[i]))
        b.append(rect(x + 30, 156, 10, 24, "#C9D1DC", rx=2))
    b += [rect(12, 176, 176, 8, FLOOR_LINE, rx=2)]
    return b


def storefront(awning, awning2, sign, window_goods, emblem):
    """A small shop: sign band, striped awning, display window with goods, door."""
    b = [ground(160)]
    b.append(shadow(rect(28, 40, 152, 144, INK, rx=10)))
    b += [rect(24, 34, 152, 146, CREAM, rx=10), rect(24, 34, 152, 40, sign, rx=10), rect(24, 60, 152, 14, sign)]
    b += emblem
    for k in range(8):
        b.append(rect(24 + k * 19, 74, 19, 18, awning if k % 2 == 0 else awning2))
    for k in range(8):
        cx = 24 + k * 19 + 9.5
        b.append(path("M%s 92 Q%s 102 %s 92 Z" % (n(cx - 9.5), n(cx), n(cx + 9.5)), awning if k % 2 == 0 else awning2))
    b += [rect(34, 106, 84, 60, GLASS, rx=5)] + window_goods + [poly([(40, 164), (62, 108), (72, 108), (50, 164)], WHITE, opacity=0.12)]
    b += [rect(126, 106, 40, 74, "#8C6A4B", rx=4), rect(131, 112, 30, 30, GLASS, rx=3), circle(156, 150, 3, YELLOW)]
    b.append(rect(24, 176, 152, 6, "#C9BFB0", rx=2))
    return b


def goods_bottles():
    return [rect(44, 132, 10, 28, PINK, rx=3), rect(46, 126, 6, 8, WHITE), rect(60, 138, 12, 22, LAVENDER, rx=4),
            rect(78, 128, 9, 32, CORAL, rx=3), rect(79, 122, 7, 8, YELLOW_D, rx=2), rect(94, 140, 16, 20, PEACH, rx=6)]


def goods_accessories(c1, c2):
    return [circle(56, 136, 12, "none", stroke=YELLOW, stroke_width=4), circle(56, 148, 4, c1),
            rect(78, 126, 30, 30, c2, rx=6), circle(93, 141, 7, WHITE, opacity=0.8), rect(40, 156, 72, 5, "#5A6A8A")]


def goods_shelves():
    b = [rect(38, 124, 76, 3, "#5A6A8A"), rect(38, 146, 76, 3, "#5A6A8A")]
    cols = [CORAL, YELLOW, SKY, MINT, PEACH, LAVENDER]
    for r, y in enumerate((110, 132, 152)):
        for c in range(6):
            b.append(rect(41 + c * 12, y + 2, 9, 12, cols[(c + r) % 6], rx=2))
    return b


def fox_face(cx, cy):
    return [poly([(cx - 16, cy - 4), (cx - 12, cy - 20), (cx - 4, cy - 8)], "#F2A65A"), poly([(cx + 16, cy - 4), (cx + 12, cy - 20), (cx + 4, cy - 8)], "#F2A65A"),
            path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (cx - 17, cy - 6, cx - 14, cy + 14, cx, cy + 16, cx + 14, cy + 14, cx + 17, cy - 6), "#F2A65A"),
            path("M%d %d Q%d %d %d %d Z" % (cx - 8, cy + 6, cx, cy + 20, cx + 8, cy + 6), WHITE),
            circle(cx - 6, cy + 1, 2.2, INK), circle(cx + 6, cy + 1, 2.2, INK), circle(cx, cy + 10, 2.4, INK)]


def cat_face(cx, cy):
    return [poly([(cx - 15, cy - 2), (cx - 13, cy - 18), (cx - 3, cy - 9)], WHITE), poly([(cx + 15, cy - 2), (cx + 13, cy - 18), (cx + 3, cy - 9)], WHITE),
            ellipse(cx, cy + 3, 16, 13, WHITE), circle(cx - 6, cy + 1, 2.2, INK), circle(cx + 6, cy + 1, 2.2, INK),
            poly([(cx - 2, cy + 6), (cx + 2, cy + 6), (cx, cy + 8)], PINK),
            line(cx - 18, cy + 6, cx - 9, cy + 7, INK2, 1.2), line(cx + 18, cy + 6, cx + 9, cy + 7, INK2, 1.2)]


def beat_box(cx, cy):
    return [rect(cx - 16, cy - 12, 32, 26, YELLOW, rx=3), rect(cx - 16, cy - 12, 32, 7, YELLOW_D, rx=3), rect(cx - 3, cy - 12, 6, 26, CORAL),
            circle(cx + 22, cy + 6, 4, WHITE), rect(cx + 24, cy - 12, 2.5, 18, WHITE), path("M%d %d Q%d %d %d %d" % (cx + 26, cy - 12, cx + 32, cy - 8, cx + 30, cy - 2), "none", stroke=WHITE, stroke_width=2.5)]


def lipstick(cx, cy):
    return [rect(cx - 6, cy - 2, 12, 18, YELLOW, rx=2), rect(cx - 4, cy - 14, 8, 13, CORAL_D, rx=2),
            rect(cx + 12, cy - 8, 14, 24, WHITE, rx=5), rect(cx + 15, cy - 14, 8, 7, LAVENDER, rx=2), circle(cx - 22, cy + 2, 9, WHITE, opacity=0.9), circle(cx - 22, cy + 2, 5, PINK)]


def stripes_sign(cols):
    b = []
    for i, c in enumerate(cols):
        b.append(rect(44 + i * 30, 44, 24, 8, c, rx=4))
    b.append(rect(60, 56, 80, 10, WHITE, rx=5, opacity=0.9))
    return b


def icu_sign():
    return [circle(70, 54, 12, WHITE), circle(70, 54, 6, SKY_D), rect(90, 46, 14, 16, WHITE, rx=4), rect(110, 46, 24, 16, WHITE, rx=8), rect(116, 50, 12, 8, SKY_D, rx=4)]


def saw_sign(cx, cy):
    teeth = [(cx - 26 + k * 6, cy + 6) for k in range(8)]
    pts = [(cx - 28, cy - 4), (cx + 22, cy - 4), (cx + 22, cy + 4)]
    for x, y in reversed(teeth):
        pts += [(x + 3, y + 5), (x, y)]
    return [poly(pts, "#DDE4EE"), rect(cx + 20, cy - 9, 16, 18, "#8C6A4B", rx=6), circle(cx + 28, cy, 3, CREAM)]


def shop_empty():
    b = [ground(160)]
    b.append(shadow(rect(28, 40, 152, 144, INK, rx=10)))
    b += [rect(24, 34, 152, 146, "#DDE4EE", rx=10), rect(24, 34, 152, 40, "#9AA6B8", rx=10), rect(24, 60, 152, 14, "#9AA6B8")]
    b += [rect(56, 44, 88, 20, WHITE, rx=6, opacity=0.85), rect(66, 51, 68, 6, "#C9D1DC", rx=3)]
    b += [rect(34, 80, 132, 96, "#B8C2D1", rx=4)]
    for k in range(9):
        b.append(rect(34, 84 + k * 10, 132, 3, "#9AA6B8"))
    b += [rect(92, 166, 16, 6, INK2, rx=2), rect(70, 112, 60, 34, WHITE, rx=4), rect(76, 118, 48, 5, CORAL, rx=2),
          rect(76, 128, 36, 4, "#C9D1DC", rx=2), rect(76, 136, 40, 4, "#C9D1DC", rx=2), line(84, 112, 100, 92, INK2, 2), line(116, 112, 100, 92, INK2, 2), circle(100, 92, 3, INK2)]
    b.append(rect(24, 176, 152, 6, "#C9BFB0", rx=2))
    return b


def rent_space():
    b = [ground(170)]
    b.append(shadow(poly([(100, 40), (186, 92), (100, 144), (14, 92)], INK)))
    b.append(poly([(100, 34), (182, 84), (100, 134), (18, 84)], "#EEF2F6"))
    for k in range(1, 4):
        t = k / 4.0
        b.append(line(18 + 82 * t, 84 - 50 * t, 100 + 82 * t, 134 - 50 * t, "#DDE4EE", 2))
        b.append(line(18 + 82 * t, 84 + 50 * t, 100 + 82 * t, 34 + 50 * t, "#DDE4EE", 2))
    b += [poly([(18, 84), (100, 134), (100, 150), (18, 100)], "#C9D1DC"), poly([(100, 134), (182, 84), (182, 100), (100, 150)], "#B8C2D1")]
    b += [polyline([(38, 84), (100, 46), (162, 84), (100, 122), (38, 84)], TEAL, 4, stroke_dasharray="10 8")]
    # a key on top: the space is ready to let
    b += [circle(132, 56, 16, YELLOW), circle(132, 56, 7, "#EEF2F6"), rect(100, 52, 22, 8, YELLOW, rx=3), rect(102, 58, 6, 10, YELLOW_D, rx=2), rect(111, 58, 5, 7, YELLOW_D, rx=2)]
    return b


def make_rent():
    fac = [("facility_vending", vending_machine(), "Vending machine: red body, glass front with rows of colourful cans, coin panel, pickup slot."),
           ("facility_lockers", lockers(), "Coin lockers: a wall of blue locker doors with handles and a keypad in the middle."),
           ("facility_adboard", ad_board(), "Lit advertising board on a post: a sunny landscape poster under three lamps."),
           ("facility_arcade", arcade(), "Underground shopping arcade: an arched hall with three little shop fronts under striped awnings.")]
    for name, body, shows in fac:
        put("rent/%s.svg" % name, RENT, RENT, body, "rent", shows, "Rent menu facility cards and the rent status panel.")
    shops = [("shop_lazer", storefront(PINK, WHITE, CORAL, goods_bottles(), lipstick(100, 54)), "Cosmetics shop 레이저: pink awning, lipstick and compact on the sign, bottles in the window."),
             ("shop_fox", storefront("#F2A65A", WHITE, INK2, goods_accessories(CORAL, SKY), fox_face(100, 54)), "Accessory shop 불낸여우: orange awning, fox face on the sign, rings and a bag in the window."),
             ("shop_cat", storefront(LAVENDER, WHITE, LAVENDER_D, goods_accessories(MINT, PINK), cat_face(100, 54)), "Accessory shop 착한고양이: lavender awning, white cat face on the sign."),
             ("shop_box", storefront(TEAL, WHITE, TEAL_D, goods_accessories(YELLOW, LAVENDER), beat_box(94, 54)), "Accessory shop 비트박스: teal awning, a gift box with a music note on the sign."),
             ("shop_cs25", storefront(MINT_D, WHITE, "#6A4FB3", goods_shelves(), stripes_sign([MINT, SKY, "#FFFFFF", CORAL])), "Convenience store CS25개: purple sign with coloured stripes, shelves of goods."),
             ("shop_icu", storefront(SKY_D, WHITE, SKY, goods_shelves(), icu_sign()), "Convenience store ICU: blue sign with round badges, shelves of goods."),
             ("shop_minitop", storefront(YELLOW, WHITE, "#E8944A", goods_shelves(), saw_sign(98, 54)), "Convenience store 작은톱: orange sign with a little saw, shelves of goods.")]
    for name, body, shows in shops:
        put("rent/%s.svg" % name, RENT, RENT, body, "rent", shows, "Tenant list slots, the application dialog and the rent status panel.")
    put("rent/shop_empty.svg", RENT, RENT, shop_empty(), "rent", "A free shop unit: shutter down, a blank sign and a hanging 'to let' card.",
        "A free slot of the tenant list.")
    put("rent/rent_space.svg", RENT, RENT, rent_space(), "rent", "Rent space: an empty floor tile marked out with a dashed line, a golden key on it.",
        "The rent-space dialog.")


# ================================================================= network map
MAP_W, MAP_H = 2400, 1600
# (enum name, colour, [polylines]); a polyline ending in "loop" is closed.
LINES = [
    ("Line1", "#0052A4", [[(1440, 160), (1160, 440), (1160, 560), (1080, 640), (720, 640), (720, 880), (600, 1000), (80, 1000)],
                          [(440, 1000), (440, 1240), (560, 1360), (560, 1560)]]),
    ("Line2", "#00A84D", [[(640, 680), (1080, 680), (1160, 760), (1160, 1040), (1080, 1120), (640, 1120), (520, 1000), (520, 800), "loop"]]),
    ("Line3", "#EF7C1C", [[(80, 240), (400, 240), (640, 480), (880, 480), (880, 800), (1000, 920), (1000, 1240), (1120, 1360), (1400, 1360)]]),
    ("Line4", "#00A5DE", [[(1040, 80), (1040, 440), (640, 840), (640, 1280), (480, 1440), (200, 1440)]]),
    ("Line5", "#996CAC", [[(80, 760), (400, 760), (480, 840), (560, 840), (800, 600), (1080, 600), (1240, 760), (1520, 760)],
                          [(1440, 760), (1440, 960), (1360, 1040)]]),
    ("Line6", "#CD7C2F", [[(320, 480), (240, 480), (240, 400), (320, 400), (320, 480), (640, 800), (960, 800), (1120, 640), (1120, 360), (1400, 360)]]),
    ("Line7", "#747F00", [[(1280, 80), (1280, 680), (920, 1040), (360, 1040), (240, 1160), (80, 1160)]]),
    ("Line8", "#E6186C", [[(1320, 560), (1320, 880), (1160, 1040), (1160, 1400)]]),
    ("Line9", "#BDB092", [[(80, 920), (760, 920), (840, 1000), (1400, 1000), (1480, 920)]]),
    ("Busan1", "#F06A00", [[(2040, 820), (2040, 1240), (1920, 1360), (1920, 1440), (1840, 1520)]]),
    ("Busan2", "#81BF48", [[(1700, 840), (1700, 1000), (1820, 1120), (2200, 1120), (2280, 1040)]]),
    ("Busan3", "#BB8C00", [[(2160, 1120), (2040, 1000), (1740, 1000), (1660, 920)]]),
    ("Busan4", "#217DCB", [[(2100, 1060), (2100, 900), (2180, 820)]]),
    ("BusanKH", "#8652A1", [[(1760, 1060), (1660, 1160), (1660, 1320)]]),
    ("BusanDH", "#0054A6", [[(2040, 1240), (2240, 1240), (2240, 900), (2320, 820)]]),
    ("Daegu1", "#D93F5C", [[(1700, 560), (1860, 400), (2060, 400), (2300, 160)]]),
    ("Daegu2", "#00AA80", [[(1680, 240), (1840, 240), (2120, 520), (2320, 520)]]),
    ("Daegu3", "#FFB100", [[(1840, 80), (1920, 160), (1920, 560), (2040, 680)]]),
    ("Bundang", "#FABE00", [[(1040, 520), (1040, 1360), (880, 1520), (560, 1520)]]),
    ("SinBundang", "#D4003B", [[(920, 960), (920, 1560)]]),
    ("SuinBundang", "#F5A200", [[(80, 1200), (200, 1320), (200, 1520), (560, 1520)]]),
    ("Incheon1", "#7CA8D5", [[(280, 640), (280, 1280), (120, 1440)]]),
    ("Incheon2", "#ED8B00", [[(120, 560), (120, 880), (360, 1120), (360, 1240)]]),
    ("GyeonguiJungang", "#77C4A3", [[(80, 80), (440, 440), (440, 680), (600, 840), (1560, 840)]]),
    ("Gyeongchun", "#0C8E72", [[(1160, 500), (1400, 500), (1520, 380), (1520, 120)]]),
    ("Gyeonggang", "#0054A6", [[(920, 1440), (1240, 1440), (1320, 1520), (1520, 1520)]]),
]
REGIONS = [("capital", (24, 24, 1552, 1552)), ("daegu", (1624, 24, 752, 712)), ("busan", (1624, 764, 752, 812))]


def line_points(pl):
    pts = [p for p in pl if p != "loop"]
    if pl[-1] == "loop":
        pts = pts + [pts[0]]
    return pts


def segments():
    for name, col, pls in LINES:
        for pl in pls:
            pts = line_points(pl)
            for a, b in zip(pts, pts[1:]):
                yield name, a, b


def check_map():
    for name, a, b in segments():
        dx, dy = b[0] - a[0], b[1] - a[1]
        if not (dx == 0 or dy == 0 or abs(dx) == abs(dy)) or (dx, dy) == (0, 0):
            raise SystemExit("map: %s segment %s-%s is not straight or 45 degrees" % (name, a, b))
    assert len(LINES) == 26


def seg_cross(a, b, c, d):
    """Intersection point of two segments, or None (parallel overlaps ignored)."""
    x1, y1 = a
    x2, y2 = b
    x3, y3 = c
    x4, y4 = d
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if den == 0:
        return None
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    u = -((x1 - x2) * (y1 - y3) - (y1 - y2) * (x1 - x3)) / den
    if -1e-9 <= t <= 1 + 1e-9 and -1e-9 <= u <= 1 + 1e-9:
        return (round(x1 + t * (x2 - x1), 1), round(y1 + t * (y2 - y1), 1))
    return None


def interchanges():
    segs = list(segments())
    found = {}
    for i in range(len(segs)):
        for j in range(i + 1, len(segs)):
            if segs[i][0] == segs[j][0]:
                continue
            p = seg_cross(segs[i][1], segs[i][2], segs[j][1], segs[j][2])
            if p:
                key = (round(p[0] / 8), round(p[1] / 8))
                found.setdefault(key, [p, set()])[1].update((segs[i][0], segs[j][0]))
    return [(v[0], sorted(v[1])) for v in found.values()]


def network_map():
    check_map()
    b = [rect(0, 0, MAP_W, MAP_H, "#E9EEF3")]
    for _, (x, y, w, h) in REGIONS:
        b.append(rect(x, y + 6, w, h, "#000", rx=36, opacity=0.06))
        b.append(rect(x, y, w, h, "#FBFAF6", rx=36))
    # water: the river through the capital, the sea off Busan
    b.append(polyline([(24, 860), (600, 860), (680, 940), (1160, 940), (1280, 820), (1576, 820)], "#D3E8F6", 56))
    b.append(poly([(2376, 1300), (2280, 1300), (2160, 1420), (2000, 1420), (1960, 1460), (1960, 1576), (2376, 1576)], "#D3E8F6"))
    b.append(rect(1960, 1520, 416, 56, "#D3E8F6"))
    # parks, a little colour in the empty land
    for cx, cy, r in ((760, 400, 70), (1380, 1200, 60), (300, 1380, 50), (2200, 300, 60), (1800, 1300, 50)):
        b.append(circle(cx, cy, r, "#E3F1DC"))
    # lines: white casing first so crossings read clearly
    for name, col, pls in LINES:
        for pl in pls:
            pts = line_points(pl)
            b.append(polyline(pts, WHITE, 26))
            b.append(polyline(pts, col, 16))
    # station ticks every 80 px along each line
    inter = interchanges()
    ipts = [p for p, _ in inter]
    for name, a, c in segments():
        L = math.hypot(c[0] - a[0], c[1] - a[1])
        steps = int(L // 80)
        for k in range(1, steps):
            t = k / steps
            p = (a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t)
            if all(math.hypot(p[0] - q[0], p[1] - q[1]) > 34 for q in ipts):
                b.append(circle(p[0], p[1], 4.5, WHITE))
    # terminals
    for name, col, pls in LINES:
        for pl in pls:
            if pl[-1] == "loop":
                continue
            for p in (pl[0], pl[-1]):
                b.append(circle(p[0], p[1], 13, WHITE, stroke=col, stroke_width=6))
    # interchanges
    for p, names in inter:
        b.append(circle(p[0], p[1], 13, WHITE, stroke=INK, stroke_width=5))
    return b, inter


def make_map():
    body, inter = network_map()
    put("map/network_map.svg", MAP_W, MAP_H, body, "map",
        "Schematic network map of the 26 lines in their colours (straight and 45-degree runs, white casing, station ticks, ringed interchanges, terminals in the line colour) over three areas: the capital region (left), Daegu (top right), Busan (bottom right). No text.",
        "Pan/zoom it as one picture; label positions and line geometry are in map/network_map.json (same pixel coordinates).")
    out = {
        "size": [MAP_W, MAP_H],
        "regions": {name: list(r) for name, r in REGIONS},
        "lines": [{"line": name, "index": i, "color": col,
                   "paths": [[list(p) for p in line_points(pl)] for pl in pls],
                   "terminals": [list(pl[0]) for pl in pls if pl[-1] != "loop"] + [list(pl[-1]) for pl in pls if pl[-1] != "loop"]}
                  for i, (name, col, pls) in enumerate(LINES)],
        "interchanges": [{"at": list(p), "lines": names} for p, names in sorted(inter, key=lambda v: (v[0][1], v[0][0]))],
    }
    with open(os.path.join(ART, "map", "network_map.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
        f.write("\n")
    ASSETS_DATA.append(("map/network_map.json", "Line colours (enum order), paths, terminals and interchange points of the map, in map pixels."))


ASSETS_DATA = []
EXTRA.extend([make_overlays, make_icons, make_ui, make_cards, make_misc, make_map])
EXTRA.append(make_rent)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--png", default=None)
    args = ap.parse_args()
    make_station()
    make_train()
    make_crowds()
    for fn in EXTRA:
        fn()
    write_readme()
    if args.check or args.png:
        sys.exit(check(args.png))



README_HEAD = """# Game art

Every picture here is made by `scripts/make-art.py` (run it again after changing it; it rewrites
this file too). `scripts/make-art.py --check` loads each SVG through SDL2_image, the loader the game
uses, and fails when one does not load at its stated size; `--png DIR` also writes the rasterised PNGs.

Style: flat shapes, soft palette, rounded corners, shadows as darker see-through copies of a shape.
Only rect, circle, ellipse, line, polyline, polygon and path with solid fills, strokes and opacity
are used (no text, filters, masks, clip paths, CSS or gradients), so the rasteriser inside
SDL2_image draws them exactly. Each SVG's width and height are its size in pixels on the
1280 x 720 design canvas; load it at that size (or scale uniformly).

Coordinates below are pixels on the 1280 x 720 canvas, origin top-left, y down.

## The station scene

Layers, bottom to top:

1. `station/station_back_plain.svg` or `station/station_back_screendoor.svg` (look 0 / 1), at (0, 0).
2. `train/train.svg` at (x, %(TRAIN_Y)d). Standing: x = -1280 (its middle car covers the screen).
   Arrival clip: x from +1280 to -1280, easing out (brakes); departure: -1280 to -3840, easing in.
   The train faces left (nose at its left end), so it enters from the right. It is 3840 px wide;
   where a texture that wide is a problem, load it with IMG_LoadSizedSVG_RW at half size and draw it doubled.
   `normalPlatformTrainY` = `screendoorTrainY` = %(TRAIN_Y)d: both looks share one platform height.
3. `train/train_crowd_0.svg` / `_1.svg` (people in the windows) at (0, %(TRAIN_Y)d) while the train stands
   (x = +1280 if parented to the train).
4. The doors object at (0, %(DOOR_Y)d): either the frames `train/train_doors_closed|half|open.svg`, or per
   door (centres x = %(DOORS)s) a `train/train_doorway.svg` at (centre - 52, %(DOOR_Y)d) with the leaves
   `train_door_leaf_left.svg` at (centre - 52 - s, %(DOOR_Y)d) and `train_door_leaf_right.svg` at
   (centre + s, %(DOOR_Y)d), s from 0 (closed) to 46 (open). The closed doors are also painted on
   the train, so the doors object can be hidden while the train moves, as the train cycle does.
5. Screen doors (look 1 only): leaves `station/screendoor_leaf_left.svg` at (centre - 64 - s, %(PSD_TOP)d)
   and `screendoor_leaf_right.svg` at (centre + s, %(PSD_TOP)d), s from 0 to %(PSD_SLIDE)d; or the frames
   `station/screendoors_closed|open.svg` at (0, %(PSD_TOP)d).
6. `station/station_front_plain.svg` or `station/station_front_screendoor.svg` at (0, 0). The platform
   edge is y = %(EDGE_Y)d; it hides the train's underframe. On the screen-door look the pocket housings
   hide the open leaves; the four openings are transparent.
7. `overlay/station_dirty_0|1.svg` or `overlay/station_clean_0|1.svg` at (0, 0) (alternate every 0.8 s).
8. `crowd/crowd_few_0|1.svg` or `crowd/crowd_many_0|1.svg` at (0, 0): the people waiting, the touch picture.
9. `signs/caution.svg` or `signs/warning.svg`, then the interface.

The blank station-name boards on the back wall are at x 138-502 and 778-1142, y 104-178; their white
insides (x 150-490 / 790-1130, y 114-168) take the station name, with a round line-badge spot at
x = 182 / 822, y = 141.

## Nine-slice pieces

`ui/panel.svg`, `ui/panel_dark.svg`: keep 40 px at each edge. `ui/button*.svg`: 32 px left/right,
30 px top/bottom. `ui/toast.svg`: 48 px left/right. `ui/slider_track.svg`: 12 px left/right.
White pieces are meant to be tinted (multiply) with the colour the game wants.

## Map

`map/network_map.svg` is %(MAP_W)d x %(MAP_H)d. `map/network_map.json` has, for each line in `Line` order,
its colour, its paths and terminals, and every interchange point, all in map pixels, so the game can
place names and highlight lines. Line colours:

%(COLOURS)s

## Index
"""


def write_readme():
    colours = "\n".join("- `%s` %s" % (name, col) for name, col, _ in LINES)
    head = README_HEAD % dict(TRAIN_Y=TRAIN_Y, DOOR_Y=TRAIN_Y + DOOR_TOP, DOORS=", ".join(map(str, DOOR_CX)),
                              PSD_TOP=PSD_TOP, PSD_SLIDE=PSD_SLIDE, EDGE_Y=EDGE_Y, MAP_W=MAP_W, MAP_H=MAP_H,
                              COLOURS=colours)
    rows = []
    folder = None
    for name, w, h, group, shows, layering in sorted(ASSETS, key=lambda a: a[0]):
        d = name.split("/")[0]
        if d != folder:
            folder = d
            rows.append("\n### %s/\n\n| file | px | shows | layering |\n|---|---|---|---|" % d)
        rows.append("| `%s` | %d x %d | %s | %s |" % (name, w, h, shows, layering or "-"))
    for name, what in ASSETS_DATA:
        rows.append("\n`%s`: %s" % (name, what))
    with open(os.path.join(ART, "README.md"), "w", encoding="utf-8") as f:
        f.write(head + "\n".join(rows) + "\n")


def check(png_dir):
    import ctypes
    try:
        img = ctypes.CDLL("libSDL2_image-2.0.so.0")
        sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    except OSError as e:
        print("check: SDL2_image not found (%s)" % e)
        return 1
    img.IMG_Load.restype = ctypes.c_void_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]

    class Surface(ctypes.Structure):
        _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p),
                    ("w", ctypes.c_int), ("h", ctypes.c_int)]
    bad = 0
    for name, w, h, *_ in ASSETS:
        p = os.path.join(ART, name)
        s = img.IMG_Load(p.encode())
        if not s:
            print("check: cannot load", name)
            bad += 1
            continue
        surf = Surface.from_address(s)
        if (surf.w, surf.h) != (w, h):
            print("check: %s is %dx%d, expected %dx%d" % (name, surf.w, surf.h, w, h))
            bad += 1
        if png_dir:
            out = os.path.join(png_dir, name.replace("/", "__").replace(".svg", ".png"))
            os.makedirs(png_dir, exist_ok=True)
            img.IMG_SavePNG(s, out.encode())
        sdl.SDL_FreeSurface(s)
    print("check: %d files, %d bad" % (len(ASSETS), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    main()
