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
    for (feet, s), k in zip(rows, per_row):
        slots = sorted(rng.sample(range(0, 12), k))
        for slot in slots:
            x = 60 + slot * 105 + rng.randint(-20, 20)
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


EXTRA = []


def write_readme():
    pass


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
