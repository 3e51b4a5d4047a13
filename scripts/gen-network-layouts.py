#!/usr/bin/env python3
"""Writes the layouts of the network's and the drivers' panels from the line data.

Every line has its own rows in the region menus and its own station map, station list and
ticket cards, so these files follow the lines' station and section tables: run this after
changing data/lines or data/Json and commit the JSON it writes.

    python3 scripts/gen-network-layouts.py [--out DIR]

Output (data/layouts):
  40-43  train purchase rows of regions 0-3      (Panels/BuyTrainRegionR/Window/List/Content)
  44-47  vehicle base rows of regions 0-3        (Panels/BuyVehicleBaseRegionR/...)
  48-51  station purchase rows of regions 0-3    (Panels/BuyStationRegionR/...)
  52-55  expansion ticket rows of regions 0-3    (Panels/BuyExpandRegionR/...)
  56     every line's station map and list, ticket panel, and the shared dialogs (Popups)
  57     driver hire panel                       (Panels/HireDriver/Window/Content)
  58     driver status panel                     (Panels/DriverCondition/Window/Content)
  59     train status panel by region            (Panels/ConditionVehicleBase/Window/Content)
"""
import json
import os
import sys

import metro_lines

ROOT = metro_lines.ROOT
DATA = metro_lines.DATA
OUT = metro_lines.out_dir(sys.argv, os.path.join(DATA, "layouts"))

ENUMS = metro_lines.ENUMS
REGIONS = metro_lines.REGIONS
GENERATED = "python3 scripts/gen-network-layouts.py"

INK = "#2E3A59FF"
# Labels of buttons the colouring tints (white, grey or the line's colour): white with a dark
# outline reads on all three.
TINTED_LABEL = {"color": "#FFFFFFFF", "outline": True, "bold": True}
MUTED = "#6B7894FF"
CARD = "#F2F5FAFF"
WHITE = "#FFFFFFFF"


load_lines = metro_lines.load_lines


def text(t, size=22, color=INK, align="MiddleLeft", bold=False, wrap=True, outline=False):
    j = {"text": t, "size": size, "color": color, "align": align}
    if bold:
        j["bold"] = True
    if not wrap:
        j["wrap"] = False
    if outline:
        j["outline"] = True
    return j


def node(name, rect, **kw):
    n = {"name": name, "rect": rect}
    n.update(kw)
    return n


def write(file, about, parent, nodes, compact=False):
    path = os.path.join(OUT, file)
    with open(path, "w", encoding="utf-8") as f:
        doc = {"_generated": GENERATED, "_about": about, "parent": parent, "nodes": nodes}
        if compact:
            # One node a line: the file is large, and read at every start.
            f.write('{"_generated": %s,\n "_about": %s,\n "parent": %s,\n "nodes": [\n'
                    % (json.dumps(GENERATED), json.dumps(about, ensure_ascii=False), json.dumps(parent)))
            f.write(",\n".join(json.dumps(n, ensure_ascii=False, separators=(",", ":")) for n in nodes))
            f.write("\n]}\n")
        else:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def stripe(color):
    return node("Stripe", {"anchor": "left", "pos": [0, 0], "size": [14, 112]}, image={"color": color, "radius": 7, "raycast": False})


def row(children):
    """A region menu's row of one line, written once and repeated over the region's lines
    ({r}: the row, {r.key}: its line's entry)."""
    return {"prefab": "row", "name": "Row{r.enum}", "rect": {"pos": [0, "{r.y}"]},
            "children": [stripe("{r.color}")] + children}


def region_entries(lines, region, extra=None):
    entries = []
    for k, i in enumerate(REGIONS[region][1]):
        line = lines[i]
        e = {"line": i, "enum": line["enum"], "name": line["name"], "color": line["color"], "y": -124 * k}
        if extra:
            e.update(extra(line))
        entries.append(e)
    return entries


def line_name(y=16):
    return node("Name", {"anchor": "left", "pos": [34, y], "size": [210, 40]}, text=text("{r.name}", 26, bold=True, wrap=False))


def hint(t, x=34, y=-22, w=220):
    return node("Hint", {"anchor": "left", "pos": [x, y], "size": [w, 28]}, text=text(t, 16, MUTED))


def previous_name(lines, line):
    return lines[line["index"] - 1]["name"] if line["index"] > 0 else ""


# ------------------------------------------------------------------ the ×N switch

COUNT_CHOICES = ["×1", "×10", "최대"]


def count_switch(lst, copy, rect, slots=None):
    """The ×1 / ×10 / 최대 switch of purchase list `lst` (BuyMultiplier[lst]); `copy` numbers the
    switch when the list shows in several windows (its buttons are choiceImgs[3 * copy + k]);
    in a repeated node `slots` gives the three indices as the repeat's keys instead."""
    buttons = [node("Choice%d" % k, {"anchor": "left", "pivot": [0, 0.5], "pos": [k * 78, 0], "size": [72, 44]},
                    bind="BuyMultiplier[%d].choiceImgs[%s]" % (lst, slots[k] if slots else 3 * copy + k),
                    image={"color": WHITE, "radius": 12}, text=text(c, 20, INK, "center", bold=True, wrap=False),
                    button={"onClick": "BuyMultiplier[%d].Choose(%d)" % (lst, k)})
               for k, c in enumerate(COUNT_CHOICES)]
    return node("BuyCount", rect, children=buttons)


# ------------------------------------------------------------------ region rows


def train_rows(lines, region):
    p = "PurchaseTrainManager[{r.line}]"
    r = row([
        line_name(),
        # While the button is grey this line says what is missing.
        dict(hint("길게 누르면 연속 구매", w=236), bind="ButtonColorManager[{r.line}].buyTrainReasonText"),
        node("Price", {"anchor": "left", "pos": [270, 18], "size": [440, 34]}, bind=p + ".trainPrice_text", text=text("", 22)),
        node("Passengers", {"anchor": "left", "pos": [270, -20], "size": [440, 34]}, bind=p + ".trainPassenger_text",
             text=text("", 20, MUTED)),
        {"prefab": "button_buy", "name": "Buy", "rect": {"anchor": "right", "pos": [-24, 0], "size": [200, 72]},
         "bind": "ButtonColorManager[{r.line}].buyTrainImg", "text": dict(TINTED_LABEL, text="열차 구매"),
         "button": {"onDown": p + ".StartPurchase()", "onUp": p + ".StopPurchase()"}, "behaviours": ["EventTriggerEx"]},
        node("Lock", {"anchor": "right", "pos": [0, 0], "size": [720, 112]}, active=False, bind=p + ".trainImgLockObj",
             image={"color": "#2E3A59FF", "radius": 18},
             children=[
                 node("Icon", {"anchor": "left", "pos": [40, 0], "size": [44, 44]},
                      image={"sprite": "ui/lock.svg", "preserveAspect": True, "raycast": False}),
                 node("Text", {"anchor": "left", "pos": [100, 0], "size": [580, 40]},
                      text=text("{r.name} 확장권을 구입하면 열차를 살 수 있습니다.", 20, WHITE, bold=True)),
             ]),
    ])
    r["behaviours"] = ["UpdateDisplay"]
    r["bind"] = [p + ".trainPurchaseUpdateDisplay", "ButtonColorManager[{r.line}].buyTrainUpdateDisplay"]
    return [dict({"repeat": region_entries(lines, region), "index": "r"}, **r)]


def base_rows(lines, region):
    p = "PurchaseTrainManager[{r.line}]"
    c = "ButtonColorManager[{r.line}]"
    children = [line_name(), hint("기지마다 확장 3회까지")]
    for y, label, field, img, arg, verb in [(26, "차량기지 · 열차 +10대", "basePrice_text", "vehicleBaseImg", "false", "기지 구매"),
                                             (-26, "기지 확장 · 열차 +5대", "baseExPrice_text", "vehicleBaseExImg", "true", "기지 확장")]:
        tag = "Base" if arg == "false" else "Expansion"
        children += [
            node(tag + "Label", {"anchor": "left", "pos": [250, y], "size": [220, 34]}, text=text(label, 18, MUTED)),
            node(tag + "Price", {"anchor": "left", "pos": [470, y], "size": [320, 34]}, bind=p + "." + field, text=text("", 20)),
            {"prefab": "button_buy", "name": tag + "Buy", "rect": {"anchor": "right", "pos": [-24, y], "size": [160, 46]},
             "bind": c + "." + img, "text": dict(TINTED_LABEL, text=verb, size=20),
             "button": {"onClick": "%s.PurchaseVehicleBase(%s)" % (p, arg)}, "behaviours": ["EventTriggerEx"]},
        ]
    r = row(children)
    r["behaviours"] = ["UpdateDisplay"]
    r["bind"] = [p + ".vehicleBaseUpdateDisplay", c + ".vehicleBaseUpdateDiaplay"]
    return [dict({"repeat": region_entries(lines, region), "index": "r"}, **r)]


def station_rows(lines, region):
    def extra(line):
        return {"hint": "역 %d개 · 구간 %d개" % (line["slots"], len(line["sections"])),
                "ends": "%s ↔ %s" % (line["stations"][0], line["stations"][-1]) if line["stations"] else ""}
    r = row([
        line_name(),
        hint("{r.hint}"),
        node("Ends", {"anchor": "left", "pos": [270, 0], "size": [440, 34]}, text=text("{r.ends}", 22)),
        {"prefab": "button", "name": "Open", "rect": {"anchor": "right", "pos": [-24, 0], "size": [200, 64]},
         "text": {"text": "노선도 열기"}, "button": {"onClick": "PurchaseStation[{r.line}].SetLineMenu(true)"},
         "behaviours": ["EventTriggerEx"]},
    ])
    return [dict({"repeat": region_entries(lines, region, extra), "index": "r"}, **r)]


def ticket_rows(lines, region):
    def extra(line):
        i = line["index"]
        if i == 0:
            note = "구간을 열면 그 구간의 역을 살 수 있습니다."
        elif i == 1:
            note = "확장권 한 장으로 모든 구간이 열립니다. %s 열차 100대부터 판매" % previous_name(lines, line)
        else:
            note = "%s 열차가 100대 이상이면 판매합니다." % previous_name(lines, line)
        return {"hint": "구간 %d개" % len(line["sections"]), "note": note}
    r = row([
        line_name(),
        hint("{r.hint}"),
        node("Note", {"anchor": "left", "pos": [270, 0], "size": [460, 60]}, text=text("{r.note}", 20)),
        {"prefab": "button", "name": "Open", "rect": {"anchor": "right", "pos": [-24, 0], "size": [200, 64]},
         "text": {"text": "확장권 보기"}, "button": {"onClick": "ExpandPurchase[{r.line}].SetLineMenu(true)"},
         "behaviours": ["EventTriggerEx"]},
    ])
    return [dict({"repeat": region_entries(lines, region, extra), "index": "r"}, **r)]


# ------------------------------------------------------------------ station map and list

MAP_W = 660          # map frame
MAP_COLS = 6
CELL_W = 106
ROW_H = 86
LIST_ROW = 70        # the station list's spacing, which PurchaseStation lays out


def map_position(k):
    r, c = divmod(k, MAP_COLS)
    if r % 2 == 1:
        c = MAP_COLS - 1 - c
    return 56 + c * CELL_W, -(46 + r * ROW_H)


def section_of(line, k):
    for s, sec in enumerate(line["sections"]):
        if sec["from"] <= k <= sec["to"]:
            return s
    return -1


# Each line's station panel and ticket panel are written once: the loader repeats them over the
# lines ({l}: the line, {l.key}: its entry) and, inside, over the stations and sections.
def station_map_entry(line):
    """What the station map of one line places: track bars, station marks, section labels."""
    n = line["slots"]
    rows = (n + MAP_COLS - 1) // MAP_COLS
    links, marks, labels = [], [], []
    def bar(name, x0, y0, x1, y1):
        links.append({"n": name, "x": (x0 + x1) / 2, "y": (y0 + y1) / 2,
                      "w": max(abs(x1 - x0), 8), "h": max(abs(y1 - y0), 8)})
    for k in range(n - 1):
        x0, y0 = map_position(k)
        x1, y1 = map_position(k + 1)
        if y0 == y1:
            bar("L%d" % k, x0, y0, x1, y1)
        else:
            # The turn runs outside the column, clear of the station names below the marks.
            out = x0 + (CELL_W // 2 - 6) * (1 if x0 > MAP_W / 2 else -1)
            bar("L%da" % k, x0, y0, out, y0)
            bar("L%db" % k, out, y0, out, y1)
            bar("L%dc" % k, out, y1, x1, y1)
    for k in range(n):
        x, y = map_position(k)
        marks.append({"x": x, "y": y, "ny": y - 20, "name": line["stations"][k] if k < len(line["stations"]) else ""})
        s = section_of(line, k)
        if s >= 0 and line["sections"][s]["from"] == k:
            labels.append({"k": k, "x": x, "y": y + 18, "label": "%d구간" % (s + 1)})
    return {"height": 46 + (rows - 1) * ROW_H + 60, "track": line["color"][:7] + "99",
            "links": links, "marks": marks, "labels": labels}


def station_panels(lines):
    p = "PurchaseStation[{l}]"
    map_nodes = [
        {"repeat": "{l.links}", "index": "b", "name": "{b.n}",
         "rect": {"anchor": "topleft", "pivot": [0.5, 0.5], "pos": ["{b.x}", "{b.y}"], "size": ["{b.w}", "{b.h}"]},
         "image": {"color": "{l.track}", "raycast": False}},
        # The ring in the line's colour takes the press; the dot inside shows ownership.
        {"repeat": "{l.marks}", "index": "k", "name": "S{k}",
         "rect": {"anchor": "topleft", "pivot": [0.5, 0.5], "pos": ["{k.x}", "{k.y}"], "size": [34, 34]},
         "image": {"sprite": "ui/circle.svg", "color": "{l.color}"},
         "children": [node("Mark", {"anchor": "center", "size": [24, 24]}, bind=p + ".stationImgs[{k}]",
                           image={"sprite": "ui/circle.svg", "color": WHITE, "raycast": False})],
         "button": {"onClick": p + ".IDVOpenCheck({k})"}, "behaviours": ["EventTriggerEx"]},
        {"repeat": "{l.marks}", "index": "k", "name": "N{k}",
         "rect": {"anchor": "topleft", "pivot": [0.5, 1], "pos": ["{k.x}", "{k.ny}"], "size": [CELL_W - 4, 44]},
         "text": text("{k.name}", 15, INK, "UpperCenter")},
        {"repeat": "{l.labels}", "index": "t", "name": "T{t.k}",
         "rect": {"anchor": "topleft", "pivot": [0.5, 0], "pos": ["{t.x}", "{t.y}"], "size": [CELL_W, 22]},
         "text": text("{t.label}", 14, MUTED, "LowerCenter", bold=True)},
    ]
    sections = [{"repeat": "{l.sections}", "index": "s", "name": "Section{s}",
                 "rect": {"anchor": "top", "pos": [0, "{s.y}"], "size": [234, 50]},
                 "image": {"color": WHITE, "radius": 12},
                 "button": {"onClick": p + ".OpenCheck({s})"},
                 "children": [
                     node("Stripe", {"anchor": "left", "pos": [0, 0], "size": [8, 50]},
                          image={"color": "{l.color}", "radius": 4, "raycast": False}),
                     node("Name", {"anchor": "left", "pos": [16, 9], "size": [212, 26]},
                          text=text("{s.name}", 16, INK, bold=True, wrap=False)),
                     node("Count", {"anchor": "left", "pos": [16, -13], "size": [212, 22]},
                          bind=p + ".sectionCountTexts[{s}]", text=text("{s.count}", 14, MUTED, wrap=False)),
                 ]}]
    # The list's buttons all start at the top; PurchaseStation spaces them when first shown.
    buttons = [{"repeat": "{l.slots}", "name": "B{i}", "rect": {"anchor": "top", "pos": [0, -6], "size": [196, 60]},
                "bind": "%s.idvEasyPurchaseButtons[{i}]" % p,
                "image": {"color": "#9AA6B8FF", "radius": 14},
                "button": {"onClick": "%s.IDVOpenCheck({i})" % p}, "behaviours": ["EventTriggerEx"],
                "children": [node("Name", {"anchor": "stretch", "size": [-16, 0]}, bind="%s.idvEasyPurchaseNameTexts[{i}]" % p,
                                  text=text("", 19, WHITE, "center", bold=True, outline=True))]}]
    entries = []
    for i, line in enumerate(lines):
        e = {"name": line["name"], "color": line["color"], "slots": line["slots"], "c0": 3 * i, "c1": 3 * i + 1, "c2": 3 * i + 2,
             "sections": [{"name": "%d. %s" % (s + 1, sec["name"]), "y": -46 - s * 56,
                           "count": "역 %d개 · 누르면 구간 구매" % (sec["to"] - sec["from"] + 1)}
                          for s, sec in enumerate(line["sections"])]}
        e.update(station_map_entry(line))
        entries.append(e)
    return {
        "repeat": entries, "index": "l",
        "name": "StationLine{l}", "active": False, "bind": p + ".lineMenu",
        "rect": {"anchor": "stretch", "size": [0, 0]},
        "children": [
            {"prefab": "dim"},
            {"prefab": "window", "rect": {"size": [1220, 680]}, "children": [
                {"prefab": "title_bar_base", "image": {"color": "{l.color}"}},
                {"prefab": "title_bar", "image": {"color": "{l.color}"},
                 "children": [{"prefab": "title", "text": {"text": "{l.name} 역 구매", "outline": True}}]},
                {"prefab": "close_button", "button": {"onClick": p + ".SetLineMenu(false)"}},
                # The next stations of the opened sections, one or ten or as many as the money allows.
                count_switch(3, 0, {"anchor": "topleft", "pivot": [0, 0.5], "pos": [24, -38], "size": [228, 44]},
                             slots=["{l.c0}", "{l.c1}", "{l.c2}"]),
                {"prefab": "button_buy", "name": "BuyNext", "rect": {"anchor": "topleft", "pivot": [0, 0.5], "pos": [264, -38], "size": [220, 56]},
                 "bind": [p + ".nextBuyImg", p + ".nextUpdateDisplay"], "text": text("다음 역 구매", 20, INK, "center", bold=True),
                 "button": {"onClick": p + ".BuyChosen()"}, "behaviours": ["UpdateDisplay"]},
                node("MapFrame", {"anchor": "topleft", "pos": [20, -92], "size": [MAP_W + 20, 572]},
                     image={"color": CARD, "radius": 18}, children=[
                         node("Map", {"anchor": "stretch", "pos": [0, 16], "size": [-12, -44]}, image={"color": "#00000000"},
                              scroll={"vertical": True},
                              children=[node("Content", {"anchor": "topstretch", "pivot": [0.5, 1], "size": [0, "{l.height}"]},
                                             children=map_nodes)]),
                         node("Legend", {"anchor": "bottom", "pos": [0, 16], "size": [MAP_W, 26]}, bind=p + ".mapPriceText",
                              text=text("색칠된 역은 보유한 역 · 역을 누르면 한 역씩 구매", 16, MUTED, "center")),
                     ]),
                node("Sections", {"anchor": "topleft", "pos": [702, -92], "size": [250, 572]},
                     image={"color": CARD, "radius": 18}, children=[
                         node("Heading", {"anchor": "top", "pos": [0, -8], "size": [230, 32]}, text=text("구간 구매", 22, INK, "center", bold=True)),
                     ] + sections),
                node("StationList", {"anchor": "topleft", "pos": [966, -92], "size": [234, 572]},
                     image={"color": CARD, "radius": 18}, children=[
                         node("Heading", {"anchor": "top", "pos": [0, -8], "size": [214, 32]}, text=text("역 목록", 22, INK, "center", bold=True)),
                         node("List", {"anchor": "stretch", "pos": [0, -22], "size": [-12, -56]}, image={"color": "#00000000"},
                              scroll={"vertical": True},
                              children=[node("Content", {"anchor": "top", "pivot": [0.5, 1], "size": [206, 10]},
                                             bind=p + ".idvContents", children=buttons)]),
                     ]),
            ]},
        ],
    }


def many(cls, field):
    return ["%s[%d].%s" % (cls, i, field) for i in range(len(ENUMS))]


def station_dialogs():
    def dialog(name, holder, title, name_field, price_field, note, confirm, cancel, buy_field, note_field=None):
        return {"name": name, "active": False, "bind": many("PurchaseStation", holder),
                "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [
                    {"prefab": "dim"},
                    {"prefab": "window_small", "rect": {"size": [640, 380]}, "children": [
                        {"prefab": "title_bar_base"},
                        {"prefab": "title_bar", "children": [{"prefab": "title", "text": {"text": title}}]},
                        {"prefab": "close_button", "button": {"onClick": cancel}},
                        node("Name", {"anchor": "center", "pos": [0, 72], "size": [580, 48]}, bind=many("PurchaseStation", name_field),
                             text=text("", 28, INK, "center", bold=True)),
                        node("Price", {"anchor": "center", "pos": [0, 22], "size": [580, 40]}, bind=many("PurchaseStation", price_field),
                             text=text("", 24, INK, "center")),
                        node("Note", {"anchor": "center", "pos": [0, -22], "size": [580, 32]}, text=text(note, 18, MUTED, "center"),
                             **({"bind": many("PurchaseStation", note_field)} if note_field else {})),
                        {"prefab": "button_success", "name": "Buy", "rect": {"anchor": "bottom", "pos": [-124, 56]},
                         "bind": many("PurchaseStation", buy_field), "text": {"text": "구매"}, "button": {"onClick": confirm}},
                        {"prefab": "button_secondary", "name": "Cancel", "rect": {"anchor": "bottom", "pos": [124, 56]},
                         "text": {"text": "취소"}, "button": {"onClick": cancel}},
                    ]},
                ]}
    return [
        dialog("StationCheck", "checkPurchase", "구간 역 구매", "stationName_text", "stationPrice_text",
               "이 구간에서 아직 없는 역을 모두 삽니다.", "LineManager.StationPurchaseConfirm()", "LineManager.StationPurchaseCancel()",
               "checkBuyImg", "checkNote_text"),
        dialog("StationIdvCheck", "idvCheckPurchase", "역 구매", "idvStationNameText", "idvStationPriceText",
               "확장권으로 열린 구간의 역만 살 수 있습니다.", "LineManager.IDVStationPurchaseConfirm()",
               "LineManager.IDVStationPUrchaseCancel()", "idvCheckBuyImg"),
    ]


# ------------------------------------------------------------------ expansion tickets

CARD_X = [-330, 0, 330]
CARD_Y = [115, -15, -145]


def ticket_panels(lines):
    e = "ExpandPurchase[{l}]"
    entries = []
    for line in lines:
        i = line["index"]
        if i == 0:
            note = "확장권으로 구간을 열면 그 구간의 역을 살 수 있습니다."
        elif i == 1:
            note = "2호선은 확장권 한 장으로 모든 구간이 열립니다. (%s 열차 100대 이상)" % previous_name(lines, line)
        else:
            note = "%s 열차가 100대 이상이어야 확장권을 살 수 있습니다." % previous_name(lines, line)
        sections = []
        for s, sec in enumerate(line["sections"]):
            first = line["stations"][sec["from"]] if line["stations"] else ""
            last = line["stations"][sec["to"]] if line["stations"] else ""
            sections.append({"name": sec["name"], "x": CARD_X[s % 3], "y": CARD_Y[s // 3],
                             "range": "%s~%s · 역 %d개" % (first, last, sec["to"] - sec["from"] + 1)})
        # Line 1 waits for no other line's trains: its cards have no lock (a repeat of nothing).
        lock = [{"text": "%s 열차 100대가\n되면 살 수 있습니다" % previous_name(lines, line)}] if i > 0 else []
        entries.append({"name": line["name"], "color": line["color"], "note": note, "sections": sections, "lock": lock})
    highlight = {"repeat": "{l.sections}", "index": "s", "name": "Highlight{s}",
                 "rect": {"anchor": "center", "pos": ["{s.x}", "{s.y}"], "size": [322, 130]}, "active": False,
                 "bind": e + ".sectionImgs[{s}]", "image": {"color": "#FFC83DFF", "radius": 22, "raycast": False}}
    card = {"repeat": "{l.sections}", "index": "s", "prefab": "panel", "name": "Section{s}",
            "rect": {"anchor": "center", "pos": ["{s.x}", "{s.y}"], "size": [312, 120]}, "children": [
        node("Stripe", {"anchor": "left", "pos": [0, 0], "size": [10, 120]}, image={"color": "{l.color}", "radius": 5, "raycast": False}),
        node("Name", {"anchor": "topleft", "pos": [22, -8], "size": [280, 30]}, text=text("{s.name}", 20, INK, bold=True, wrap=False)),
        node("Range", {"anchor": "topleft", "pos": [22, -38], "size": [280, 24]}, text=text("{s.range}", 15, MUTED, wrap=False)),
        node("Price", {"anchor": "bottomleft", "pos": [22, 16], "size": [160, 40]}, bind=e + ".sectionPriceTexts[{s}]",
             text=text("", 17)),
        {"prefab": "button_buy", "name": "Buy", "rect": {"anchor": "bottomright", "pos": [-10, 10], "size": [110, 48]},
         "bind": ["ButtonColorManager[{l}].expandImgs[{s}]", e + ".purchaseButtons[{s}]"],
         "image": {"sprite": "ui/button.svg"}, "text": dict(TINTED_LABEL, text="구입", size=20),
         "button": {"onClick": e + ".OpenSection({s})"}},
        {"repeat": "{l.lock}", "index": "lock", "name": "LessTrain", "rect": {"anchor": "stretch", "size": [0, 0]}, "active": False,
         "bind": e + ".LessTrainImages[{s}]", "image": {"color": "#2E3A59FF", "radius": 18},
         "children": [node("Icon", {"anchor": "left", "pos": [18, 0], "size": [40, 40]},
                           image={"sprite": "ui/lock.svg", "preserveAspect": True, "raycast": False}),
                      node("Text", {"anchor": "stretch", "pos": [28, 0], "size": [-80, 0]},
                           text=text("{lock.text}", 18, WHITE, "center", bold=True))]},
    ]}
    group = node("Confirm", {"anchor": "bottom", "pos": [0, 12], "size": [1000, 76]}, active=False, bind=e + ".sectionGroup",
                 image={"color": INK, "radius": 18}, children=[
                     node("Question", {"anchor": "left", "pos": [28, 0], "size": [560, 40]},
                          text=text("선택한 구간의 확장권을 구입하시겠습니까?", 22, WHITE, bold=True)),
                     {"prefab": "button_success", "name": "Yes", "rect": {"anchor": "right", "pos": [-196, 0], "size": [160, 56]},
                      "text": {"text": "구입"}, "button": {"onClick": e + ".CheckConfirm(true)"}},
                     {"prefab": "button_secondary", "name": "No", "rect": {"anchor": "right", "pos": [-20, 0], "size": [160, 56]},
                      "text": {"text": "취소"}, "button": {"onClick": e + ".CheckConfirm(false)"}},
                 ])
    return {
        "repeat": entries, "index": "l",
        "name": "ExpandLine{l}", "active": False, "bind": e + ".lineMenu",
        "rect": {"anchor": "stretch", "size": [0, 0]},
        "children": [
            {"prefab": "dim"},
            {"prefab": "window", "behaviours": ["UpdateDisplay"],
             "bind": [e + ".expandUpdateDisplay", "ButtonColorManager[{l}].expandUpdateDisplay"],
             "children": [
                 {"prefab": "title_bar_base", "image": {"color": "{l.color}"}},
                 {"prefab": "title_bar", "image": {"color": "{l.color}"},
                  "children": [{"prefab": "title", "text": {"text": "{l.name} 노선 확장권", "outline": True}}]},
                 {"prefab": "close_button", "button": {"onClick": e + ".SetLineMenu(false)"}},
                 node("Note", {"anchor": "center", "pos": [0, 200], "size": [980, 30]}, text=text("{l.note}", 18, MUTED, "center")),
                 highlight, card, group]},
        ],
    }


# ------------------------------------------------------------------ drivers

GRADES = 11


def hire_panel():
    cards = []
    for g in range(GRADES):
        c, r = g % 4, g // 4
        cards.append({"prefab": "panel", "name": "Grade%d" % g,
                      "rect": {"anchor": "topleft", "pivot": [0, 1], "pos": [4 + c * 248, -34 - r * 148], "size": [236, 140]},
                      "children": [
                          node("Name", {"anchor": "topleft", "pos": [14, -6], "size": [210, 30]}, bind="DriversManager.gradeName_text[%d]" % g,
                               text=text("", 21, INK, bold=True, wrap=False)),
                          node("Price", {"anchor": "topleft", "pos": [14, -36], "size": [214, 26]}, bind="DriversManager.price_text[%d]" % g,
                               text=text("", 17, INK, wrap=False)),
                          node("Bonus", {"anchor": "topleft", "pos": [14, -62], "size": [214, 24]}, bind="DriversManager.passenger_text[%d]" % g,
                               text=text("", 15, MUTED, wrap=False)),
                          {"prefab": "button_buy", "name": "Hire", "rect": {"anchor": "bottom", "pos": [0, 8], "size": [208, 44]},
                           "bind": "ButtonColor_Controller.drivers[%d]" % g, "text": dict(TINTED_LABEL, text="고용", size=20),
                           "button": {"onDown": "DriversManager.StartPurchase(%d)" % g, "onUp": "DriversManager.StopPurchase()"}},
                      ]})
    return [node("Hire", {"anchor": "stretch", "size": [0, 0]}, behaviours=["UpdateDisplay"], bind="DriversManager.hireUpdateDisplay",
                 children=[node("Hint", {"anchor": "top", "pos": [0, 0], "size": [980, 28]},
                                text=text("기관사를 고용하면 최대 승객 수가 늘어납니다. 길게 누르면 연속 고용 · 5분마다 월급을 지급합니다.", 17, MUTED, "center"))]
                 + cards)]


def status_panel():
    rows = []
    for g in range(GRADES):
        c, r = divmod(g, 6)
        children = [
            node("Name", {"anchor": "left", "pos": [16, 0], "size": [130, 34]}, bind="DriversManager.statusName_text[%d]" % g,
                 text=text("", 20, INK, bold=True, wrap=False)),
            node("Count", {"anchor": "left", "pos": [146, 0], "size": [90, 34]}, bind="DriversManager.numofDrivers_text[%d]" % g,
                 text=text("", 20, INK, "MiddleRight", wrap=False)),
            node("Pay", {"anchor": "left", "pos": [250, 0], "size": [120, 30]}, bind="DriversManager.pay_text[%d]" % g,
                 text=text("", 15, MUTED, wrap=False)),
        ]
        if g < GRADES - 1:
            children.append({"prefab": "button", "name": "Promote", "rect": {"anchor": "right", "pos": [-10, 0], "size": [96, 44]},
                             "bind": "DriversElevateManager.elevateButtons[%d]" % g, "text": {"text": "승진", "size": 20},
                             "button": {"onClick": "DriversElevateManager.PressKey(%d)" % g}})
        rows.append({"prefab": "panel", "name": "Grade%d" % g,
                     "rect": {"anchor": "topleft", "pivot": [0, 1], "pos": [4 + c * 496, -64 - r * 68], "size": [484, 60]},
                     "children": children})
    header = [
        node("TotalLabel", {"anchor": "topleft", "pos": [8, -4], "size": [180, 40]}, text=text("월급 합계", 20, MUTED)),
        node("Total", {"anchor": "topleft", "pos": [120, -4], "size": [360, 40]}, bind="DriversManager.Salary_text",
             text=text("", 24, INK, bold=True, wrap=False)),
        node("Timer", {"anchor": "topright", "pos": [-8, -4], "size": [420, 40]}, bind="SalaryPay_Controller.timeleft_Text",
             text=text("", 20, INK, "MiddleRight", wrap=False)),
    ]
    return header + rows


def promotion_dialog():
    d = "DriversElevateManager"
    return [{
        "name": "ElevateCheck", "active": False, "bind": d + ".ElevateDriversCheck_Menu",
        "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [
            {"prefab": "dim"},
            {"prefab": "window_small", "rect": {"size": [700, 460]}, "children": [
                {"prefab": "title_bar_base"},
                {"prefab": "title_bar", "children": [{"prefab": "title", "text": {"text": "기관사 승진"}}]},
                {"prefab": "close_button", "button": {"onClick": d + ".PressKey_CheckMenu(0)"}},
                node("Rank", {"anchor": "center", "pos": [0, 120], "size": [640, 40]}, bind=d + ".driverRank_text",
                     text=text("", 28, INK, "center", bold=True)),
                node("RankNote", {"anchor": "center", "pos": [0, 86], "size": [640, 26]},
                     text=text("승진할 기관사 수를 고르세요 (다음 등급으로 올라갑니다)", 17, MUTED, "center")),
                {"prefab": "button_secondary", "name": "Less", "rect": {"anchor": "center", "pos": [-170, 36], "size": [72, 56]},
                 "text": {"text": "−"}, "button": {"onClick": d + ".PressKey_Num(1)"}},
                node("Count", {"anchor": "center", "pos": [-40, 36], "size": [160, 56]}, bind=d + ".numOfElevate_text",
                     image={"color": CARD, "radius": 14}, text=text("0명", 26, INK, "center", bold=True)),
                {"prefab": "button_secondary", "name": "More", "rect": {"anchor": "center", "pos": [90, 36], "size": [72, 56]},
                 "text": {"text": "+"}, "button": {"onClick": d + ".PressKey_Num(0)"}},
                {"prefab": "button", "name": "All", "rect": {"anchor": "center", "pos": [210, 36], "size": [120, 56]},
                 "text": {"text": "전체"}, "button": {"onClick": d + ".PressKey_Num(2)"}},
                node("Price", {"anchor": "center", "pos": [0, -24], "size": [640, 32]}, bind=d + ".elevatePrice_text",
                     text=text("승진 비용: 0$", 22, INK, "center")),
                node("Pay", {"anchor": "center", "pos": [0, -56], "size": [640, 30]}, bind=d + ".addPay_text",
                     text=text("추가 월급: 0$", 20, MUTED, "center")),
                node("Passengers", {"anchor": "center", "pos": [0, -86], "size": [640, 30]}, bind=d + ".addPS_text",
                     text=text("추가 최대 승객 수: 0명", 20, MUTED, "center")),
                {"prefab": "button_success", "name": "Confirm", "rect": {"anchor": "bottom", "pos": [-124, 50]},
                 "text": {"text": "승진"}, "button": {"onClick": d + ".PressKey_CheckMenu(1)"}},
                {"prefab": "button_secondary", "name": "Cancel", "rect": {"anchor": "bottom", "pos": [124, 50]},
                 "text": {"text": "취소"}, "button": {"onClick": d + ".PressKey_CheckMenu(0)"}},
            ]},
        ]}]


# ------------------------------------------------------------------ train status


def status_cards(lines, region, top):
    """The region's train status cards, written once and repeated over its lines."""
    entries = []
    for k, i in enumerate(REGIONS[region][1]):
        c, r = k % 3, k // 3
        entries.append({"line": i, "enum": lines[i]["enum"], "color": lines[i]["color"], "x": 4 + c * 330, "y": top - r * 84})
    return [{"repeat": entries, "index": "c", "prefab": "panel", "name": "Line{c.enum}",
             "rect": {"anchor": "topleft", "pivot": [0, 1], "pos": ["{c.x}", "{c.y}"], "size": [318, 74]},
             "children": [
                 node("Stripe", {"anchor": "left", "pos": [0, 0], "size": [12, 74]},
                      image={"color": "{c.color}", "radius": 6, "raycast": False}),
                 node("Status", {"anchor": "left", "pos": [26, 0], "size": [284, 40]},
                      bind="PurchaseTrainManager[{c.line}].trainStatus_text", text=text("", 22, INK, bold=True, wrap=False)),
             ]}]


def train_status(lines):
    n = "condition_VehicleBase_button"
    pages = [node("Seoul", {"anchor": "stretch", "size": [0, 0]}, behaviours=["UpdateDisplay"],
                  bind=["PurchaseTrainManager[%d].trainConditionUpdateDisplay" % i for i in REGIONS[0][1]],
                  children=[node("Heading", {"anchor": "topleft", "pos": [8, 0], "size": [600, 36]},
                                 text=text("서울 노선 · 운행 열차 / 보관 가능", 22, INK, bold=True))]
                  + status_cards(lines, 0, -44))]
    drawer = node("DrawerHost", {"anchor": "bottom", "pos": [0, 0], "size": [992, 150]}, bind=n + ".OtherLines_ani",
                  animation={"clips": ["condition_VehicleBase"]}, children=[
                      node("Drawer", {"anchor": "bottom", "pivot": [0.5, 0], "pos": [0, 62], "size": [660, 72], "scale": [1, 0]},
                           image={"color": CARD, "radius": 18}, children=[
                               {"prefab": "button", "name": "Busan", "rect": {"anchor": "center", "pos": [-214, 0], "size": [196, 56]},
                                "text": {"text": "부산"}, "button": {"onClick": n + ".PressKey(0)"}},
                               {"prefab": "button", "name": "Daegu", "rect": {"anchor": "center", "pos": [0, 0], "size": [196, 56]},
                                "text": {"text": "대구"}, "button": {"onClick": n + ".PressKey(3)"}},
                               {"prefab": "button", "name": "Metro", "rect": {"anchor": "center", "pos": [214, 0], "size": [196, 56]},
                                "text": {"text": "수도권"}, "button": {"onClick": n + ".PressKey(5)"}},
                           ]),
                      {"prefab": "button_secondary", "name": "Others", "rect": {"anchor": "bottom", "pos": [0, 4], "size": [260, 52]},
                       "bind": n + ".other_text", "text": {"text": "▼다른노선▼", "size": 22}, "button": {"onClick": n + ".DownMenu()"}},
                  ])
    subpages = []
    for region, field, back in [(1, "Busan_Menu", 1), (2, "Daegu_Menu", 4), (3, "MP2_Menu", 6)]:
        name, members = REGIONS[region]
        subpages.append(node(field, {"anchor": "stretch", "size": [0, 0]}, active=False, bind=[n + "." + field] +
                             ["PurchaseTrainManager[%d].trainConditionUpdateDisplay" % i for i in members],
                             behaviours=["UpdateDisplay"], image={"color": WHITE},
                             children=[node("Heading", {"anchor": "topleft", "pos": [8, 0], "size": [600, 36]},
                                            text=text(name + " 노선 · 운행 열차 / 보관 가능", 22, INK, bold=True)),
                                       {"prefab": "button_secondary", "name": "Back", "rect": {"anchor": "bottom", "pos": [0, 4], "size": [200, 52]},
                                        "text": {"text": "돌아가기"}, "button": {"onClick": "%s.PressKey(%d)" % (n, back)}}]
                             + status_cards(lines, region, -44)))
    return pages + [drawer] + subpages


def main():
    os.makedirs(OUT, exist_ok=True)
    lines = load_lines()
    for r, (name, _) in enumerate(REGIONS):
        write("%d_train_rows_%d.json" % (40 + r, r), "Train purchase rows of the %s region: price, passengers and the hold-to-buy button of each line." % name,
              "Panels/BuyTrainRegion%d/Window/List/Content" % r, train_rows(lines, r))
        write("%d_train_rows_%d_count.json" % (40 + r, r), "The ×1 / ×10 / 최대 switch of the %s region's train list." % name,
              "Panels/BuyTrainRegion%d/Window" % r,
              [count_switch(0, r, {"anchor": "topleft", "pivot": [0, 0.5], "pos": [24, -38], "size": [228, 44]})])
        write("%d_base_rows_%d.json" % (44 + r, r), "Vehicle base rows of the %s region: a base (+10 trains) and a base expansion (+5)." % name,
              "Panels/BuyVehicleBaseRegion%d/Window/List/Content" % r, base_rows(lines, r))
        write("%d_station_rows_%d.json" % (48 + r, r), "Station purchase rows of the %s region: each opens its line's map." % name,
              "Panels/BuyStationRegion%d/Window/List/Content" % r, station_rows(lines, r))
        write("%d_ticket_rows_%d.json" % (52 + r, r), "Expansion ticket rows of the %s region: each opens its line's tickets." % name,
              "Panels/BuyExpandRegion%d/Window/List/Content" % r, ticket_rows(lines, r))
    sound = node("PurchaseSound", {"anchor": "center", "size": [0, 0]}, audio={"clip": "purchase.wav"},
                 bind=many("PurchaseStation", "purchaseSound") + many("ExpandPurchase", "purchaseSound"))
    popups = [sound, station_panels(lines), ticket_panels(lines)] + station_dialogs() + promotion_dialog()
    write("56_network_popups.json", "Every line's station map with its section buttons and station list, every line's expansion tickets, "
          "the shared station purchase dialogs and the driver promotion dialog. Written by scripts/gen-network-layouts.py.",
          "Popups", popups, compact=True)
    write("57_driver_hire.json", "Driver hire cards of the eleven grades: price, passenger bonus, hold-to-hire button.",
          "Panels/HireDriver/Window/Content", hire_panel())
    write("57_driver_hire_count.json", "The ×1 / ×10 / 최대 switch of the driver hire cards.", "Panels/HireDriver/Window",
          [count_switch(1, 0, {"anchor": "topleft", "pivot": [0, 0.5], "pos": [24, -38], "size": [228, 44]})])
    write("58_driver_status.json", "Drivers held per grade, their salary, promotion buttons, the salary total and its countdown.",
          "Panels/DriverCondition/Window/Content", status_panel())
    write("59_train_status.json", "Trains and vehicle-base room of every line, Seoul first and the other regions behind the drawer.",
          "Panels/ConditionVehicleBase/Window/Content", train_status(lines))


if __name__ == "__main__":
    main()
