#!/usr/bin/env python3
"""Writes the layouts of the station scene and the network panels (connections, screen doors,
train lengthening, their dialogs, the map with the line status list, the section help) from the
line data, so 26 lines x their sections stay in step with data/lines:

    python3 scripts/gen-network2-layouts.py [--out DIR]
"""
import json
import os
import sys

import metro_lines

ROOT = metro_lines.ROOT
LAY = metro_lines.out_dir(sys.argv, os.path.join(ROOT, "data", "layouts"))
ENUM = metro_lines.ENUMS
LINES = [metro_lines.line_file(e) for e in ENUM]
GENERATED = "python3 scripts/gen-network2-layouts.py"
INK, MUTED = "#2E3A59FF", "#6B7894FF"


def write(name, about, parent, nodes):
    os.makedirs(LAY, exist_ok=True)
    with open(os.path.join(LAY, name), "w", encoding="utf-8") as f:
        f.write(Compact({"_generated": GENERATED, "_about": about, "parent": parent, "nodes": nodes}) + "\n")


def Compact(doc, indent=0):
    """Readable but short: anything that fits in 110 characters stays on one line."""
    flat = json.dumps(doc, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 110 or not isinstance(doc, (dict, list)) or not doc:
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(doc, dict):
        items = [inner + json.dumps(k, ensure_ascii=False) + ": " + Compact(v, indent + 1) for k, v in doc.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return "[\n" + ",\n".join(inner + Compact(v, indent + 1) for v in doc) + "\n" + pad + "]"


def tl(x, y, w, h):
    """Top-left placement in picture coordinates (y down) inside a parent of the same origin."""
    return {"anchor": "topleft", "pivot": [0, 1], "pos": [x, -y], "size": [w, h]}


def short_name(name):
    """A line's name as its badge shows it: the number alone for numbered lines of a city's own
    network (their area on the map tells the city), else the name without 선 / 경전철."""
    for city in ("부산 ", "대구 "):
        if name.startswith(city):
            name = name[len(city):]
    name = name.replace(" ", "")
    if name.endswith("호선"):
        return name[:-2]
    if name.endswith("경전철"):
        return name[2:-3]
    return name[:-1] if name.endswith("선") else name


def at(x, y, w, h, anchor="center"):
    return {"anchor": anchor, "pos": [x, y], "size": [w, h]}


def text(t, size=22, color=INK, align="center", bold=False, **kw):
    d = {"text": t, "size": size, "color": color, "align": align, "bold": bold}
    d.update(kw)
    return d


def window(name, title, close_call, children, size=(1040, 600), bind=None, behaviours=None, active=False):
    win = {"prefab": "window", "rect": {"size": list(size)}, "children": [
        {"prefab": "title_bar", "children": [{"prefab": "title", "text": {"text": title}}]},
        {"prefab": "close_button", "button": {"onClick": close_call}}] + children}
    if behaviours:
        win["behaviours"] = behaviours
    node = {"name": name, "active": active, "rect": {"anchor": "stretch", "size": [0, 0]},
            "children": [{"prefab": "dim"}, win]}
    if bind:
        node["bind"] = bind
    return node


# ------------------------------------------------------------------ station scene
def station():
    cx = [160, 480, 800, 1120]
    doors = []
    for k, c in enumerate(cx):
        doors.append({"name": "Door%d" % k, "rect": tl(c - 52, 64, 104, 226),
                      "image": {"sprite": "train/train_doorway.svg", "raycast": False},
                      "children": [{"name": "LeafL", "rect": tl(0, 0, 52, 226), "image": {"sprite": "train/train_door_leaf_left.svg", "raycast": False}},
                                   {"name": "LeafR", "rect": tl(52, 0, 52, 226), "image": {"sprite": "train/train_door_leaf_right.svg", "raycast": False}}]})
    psd = []
    for k, c in enumerate(cx):
        psd.append({"name": "Door%d" % k, "rect": tl(c - 64, 0, 128, 222),
                    "children": [{"name": "LeafL", "rect": tl(0, 0, 64, 222), "image": {"sprite": "station/screendoor_leaf_left.svg", "raycast": False}},
                                 {"name": "LeafR", "rect": tl(64, 0, 64, 222), "image": {"sprite": "station/screendoor_leaf_right.svg", "raycast": False}}]})
    full = {"anchor": "stretch", "size": [0, 0]}
    nodes = [
        {"name": "Back", "bind": "BackgroundImageManager.backgroundBackImage", "rect": full,
         "image": {"sprite": "station/station_back_plain.svg", "raycast": False},
         "children": [
             {"name": "BoardLeft", "rect": tl(214, 120, 272, 42), "text": text("시청  City Hall", 24, "#2A3550FF", "MiddleLeft", True)},
             {"name": "BoardRight", "rect": tl(854, 120, 272, 42), "text": text("종각  Jonggak", 24, "#2A3550FF", "MiddleLeft", True)}]},
        {"name": "Train", "rect": full, "children": [
            {"name": "Car", "active": False, "bind": "TrainBackgroundManager.trainAnimation", "rect": tl(1280, 250, 3840, 310),
             "image": {"sprite": "train/train.svg", "raycast": False}, "animation": {"clips": ["TrainArrive", "TrainDepart"]},
             "children": [{"name": "MassPeople", "active": False, "bind": "TrainBackgroundManager.massPeople", "rect": tl(1280, 0, 1280, 310),
                           "children": [{"name": "PeopleInTrain", "bind": "TrainBackgroundManager.peopleInTrainImgs[0]", "rect": full,
                                         "image": {"sprite": "train/train_crowd_0.svg", "raycast": False}}]}]},
            {"name": "Doors", "active": False, "bind": ["TrainBackgroundManager.doors", "TrainBackgroundManager.trainDoorAnimations[0]"],
             "rect": tl(0, 250, 1280, 310), "animation": {"clips": ["TrainDoorOpen", "TrainDoorClose"]}, "children": doors},
            {"name": "ScreenDoors", "active": False, "bind": "TrainBackgroundManager.trainDoorAnimations[1]",
             "rect": tl(0, 318, 1280, 222), "animation": {"clips": ["ScreenDoorOpen", "ScreenDoorClose"]}, "children": psd}]},
        {"name": "Front", "bind": "BackgroundImageManager.backgroundFrontImage", "rect": full,
         "image": {"sprite": "station/station_front_plain.svg", "raycast": False}},
        # Sanitation comes first so the station's dirt lies under the waiting crowd.
        {"name": "Overlay", "rect": full, "children": [{"name": "Sanitation", "rect": full}]},
    ]
    write("01_station.json", "The station platform, back to front: far wall, the train with its doors and the screen doors, platform floor, and Overlay for what lies on the platform (clean/dirty overlay, waiting crowd, signs).", "Station", nodes)


# ------------------------------------------------------------------ per-line section panels
# One window per line, written once: the loader repeats it over the lines ({i}: the line, {i.key}:
# its entry) and, inside, repeats the section cards over the line's sections ({s}, {s.key}).
def section_entries(line):
    entries = []
    for s, sec in enumerate(line["priceData"]["sections"]):
        r, c = divmod(s, 3)
        entries.append({"name": sec["name"], "range": "구간 %d · 역 %d개" % (s + 1, sec["to"] - sec["from"] + 1),
                        "x": -320 + 320 * c, "y": 136 - 142 * r})
    return entries


def section_cards(kind):
    """kind: 'connect' or 'door'."""
    if kind == "connect":
        img_bind = "ButtonColorManager[{i}].connectImgs[{s}]"
        price_bind = "LineConnection[{i}].sectionPriceTexts[{s}]"
        call = "LineConnection[{i}].OpenConnectionCheck({s})"
        label = "연결"
        hl_bind = "LineConnection[{i}].sectionImages[{s}]"
    else:
        img_bind = "ButtonColorManager[{i}].screendoorImgs[{s}]"
        price_bind = "SetupScreenDoor[{i}].sectionPriceTexts[{s}]"
        call = "SetupScreenDoor[{i}].OpenCheck({s})"
        label = "설치"
        hl_bind = "SetupScreenDoor[{i}].sectionImgs[{s}]"
    card = {"repeat": "{i.sections}", "index": "s", "prefab": "panel", "name": "Section{s}",
            "rect": at("{s.x}", "{s.y}", 300, 126), "children": [
        {"name": "Stripe", "rect": {"anchor": "left", "pivot": [0, 0.5], "pos": [0, 0], "size": [10, 126]},
         "image": {"color": "{i.color}", "radius": 5, "raycast": False}},
        {"name": "Name", "rect": at(8, 38, 272, 34), "text": text("{s.name}", 22, INK, "MiddleLeft", True, wrap=False)},
        {"name": "Range", "rect": at(8, 8, 272, 26), "text": text("{s.range}", 18, MUTED, "MiddleLeft", wrap=False)},
        {"name": "Price", "bind": price_bind, "rect": at(-40, -36, 172, 30), "text": text("", 18, INK, "MiddleLeft", wrap=False)},
        {"prefab": "button_buy", "name": "Buy", "bind": img_bind, "rect": at(80, -34, 116, 44),
         "image": {"sprite": "ui/button.svg"}, "text": {"text": label, "size": 20, "color": "#FFFFFFFF", "outline": True}, "button": {"onClick": call}}]}
    if kind == "connect":
        # What the connection adds to the income per second, written beside the section's size.
        card["children"][2]["bind"] = "LineConnection[{i}].sectionGainTexts[{s}]"
    highlight = {"repeat": "{i.sections}", "index": "s", "name": "Highlight{s}", "active": False, "bind": hl_bind,
                 "rect": at("{s.x}", "{s.y}", 312, 138), "image": {"color": "#FFC83D80", "radius": 22, "raycast": False}}
    return card, highlight


def line_windows(kind):
    if kind == "connect":
        cls, title, note = "LineConnection", "{i.name} 구간 연결", "모든 역을 산 구간을 연결하면 초당 수익이 늘어납니다."
        disp = ["LineConnection[{i}].connectionUpdateDisplay", "ButtonColorManager[{i}].connectionUpdateDisplay"]
        group = "LineConnection[{i}].sectionGroup"
    else:
        cls, title, note = "SetupScreenDoor", "{i.name} 스크린도어", "모든 역을 산 구간에 스크린도어를 설치하면 고객 만족도가 오릅니다."
        disp = ["SetupScreenDoor[{i}].screenDoorUpdateDisplay", "ButtonColorManager[{i}].screenDoorUpdateDisplay"]
        group = "SetupScreenDoor[{i}].sectionGroup"
    card, highlight = section_cards(kind)
    children = [{"name": "Highlights", "active": False, "bind": group, "rect": at(0, 0, 1040, 600), "children": [highlight]},
                card,
                {"name": "Note", "rect": at(-120, -262, 700, 30), "text": text(note, 18, MUTED, "MiddleLeft")},
                {"prefab": "button_secondary", "name": "Help", "rect": at(390, -262, 200, 48), "text": {"text": "구간 도움말", "size": 20},
                 "button": {"onClick": "LineSectionHelpController.OpenHelp()"}}]
    node = window("%sLine{i}" % ("Connection" if kind == "connect" else "ScreenDoor"), title,
                  "%s[{i}].SetLineMenu(false)" % cls, children, bind="%s[{i}].lineMenu" % cls)
    # The panel's refresh hooks sit on the window, shown and hidden with the panel.
    node["children"][1]["behaviours"] = ["UpdateDisplay"]
    node["children"][1]["bind"] = disp
    entries = [{"name": l["lineName"], "color": l["lineColor"] + "FF", "sections": section_entries(l)} for l in LINES]
    return dict({"repeat": entries}, **node)


def expand_windows():
    types = [(4, 6), (4, 8), (4, 10), (6, 8), (6, 10), (8, 10)]
    entries = []
    for t, (a, b) in enumerate(types):
        r, c = divmod(t, 3)
        entries.append({"length": "%d량 ▶ %d량" % (a, b), "steps": "열차당 %d단계" % ((b - a) // 2),
                        "x": -360 + 236 * c, "y": 100 - 170 * r})
    children = [{"repeat": entries, "index": "t", "prefab": "panel", "name": "Type{t}", "rect": at("{t.x}", "{t.y}", 216, 150),
                 "button": {"onClick": "ExpandTrain[{i}].SetUpgradeType({t})"}, "children": [
        {"name": "Length", "rect": at(0, 22, 200, 44), "text": text("{t.length}", 26, INK, "center", True)},
        {"name": "Steps", "rect": at(0, -26, 200, 30), "text": text("{t.steps}", 18, MUTED)}]}]
    children.append({"prefab": "panel", "name": "Lengths", "rect": at(370, 15, 240, 320), "children": [
        {"name": "Heading", "rect": at(0, 125, 200, 36), "text": text("차량 현황", 22, INK, "center", True)},
        {"name": "List", "bind": "ExpandTrain[{i}].trainExpandStatusText", "rect": at(10, -20, 190, 220),
         "text": text("", 22, INK, "UpperLeft")}]})
    children.append({"name": "Note", "rect": at(-80, -240, 820, 56),
                     "text": text("열차를 2량씩 늘려 10량까지 만들 수 있습니다. 늘린 만큼 승객이 늘어나며, 승객 제한을 넘을 수는 없습니다.", 18, MUTED, "MiddleLeft")})
    node = window("ExpandTrainLine{i}", "{i.name} 객차 증설", "ExpandTrain[{i}].SetLineMenu(false)", children,
                  bind="ExpandTrain[{i}].lineMenu")
    return dict({"repeat": [{"name": l["lineName"]} for l in LINES]}, **node)


def dialogs():
    every = range(len(ENUM))
    def binds(cls, field):
        return ["%s[%d].%s" % (cls, i, field) for i in every]
    def dlg(name, title, bind_menu, rows, buttons, size=(640, 380), extra=None):
        children = []
        for j, (bind, size_, bold) in enumerate(rows):
            children.append({"name": "Row%d" % j, "bind": bind, "rect": at(0, 90 - 52 * j, 580, 44),
                             "text": text("", size_, INK, "center", bold)})
        for j, (label, prefab, call) in enumerate(buttons):
            children.append({"prefab": prefab, "name": "Button%d" % j, "rect": at(-130 + 260 * j, -130, 220, 64),
                             "text": {"text": label}, "button": {"onClick": call}})
        if extra:
            children += extra
        node = window(name, title, buttons[-1][2], children, size=size, bind=bind_menu)
        return node
    conn = dlg("ConnectionCheck", "구간 연결", binds("LineConnection", "checkMenu"),
               [(binds("LineConnection", "section_text"), 26, True), (binds("LineConnection", "price_text"), 22, False),
                (binds("LineConnection", "passenger_text"), 22, False)],
               [("연결하기", "button_success", "LineManager.LineConnectConfirm()"), ("취소", "button_secondary", "LineManager.LineConnectCancel()")])
    door = dlg("ScreenDoorCheck", "스크린도어 설치", binds("SetupScreenDoor", "CheckMenu"),
               [(binds("SetupScreenDoor", "sectionText"), 26, True), (binds("SetupScreenDoor", "priceText"), 22, False),
                (binds("SetupScreenDoor", "pointText"), 22, False)],
               [("설치하기", "button_success", "LineManager.ScreenDoorConfirm()"), ("취소", "button_secondary", "LineManager.ScreenDoorCancel()")])
    expand_extra = [
        {"prefab": "input", "name": "Amount", "bind": binds("ExpandTrain", "expandAmountInputField"), "rect": at(-70, 48, 300, 56),
         "input": {"content": "integer", "text": "0", "placeholder": "대수", "limit": 9, "onEndEdit": "LineManager.ExpandTrainSetAmount"}},
        {"prefab": "button", "name": "All", "rect": at(170, 48, 140, 56), "text": {"text": "전체", "size": 22},
         "button": {"onClick": "LineManager.ExpandTrainAmountAll()"}},
        {"name": "Guide", "active": False, "bind": binds("ExpandTrain", "guide"), "rect": at(0, -102, 580, 28),
         "text": text("확장할 열차 수를 입력하고 확장하기를 누르세요.", 18, MUTED)},
    ]
    expand = dlg("ExpandTrainCheck", "객차 증설", binds("ExpandTrain", "CheckMenu"),
                 [(binds("ExpandTrain", "lengthText"), 24, True)],
                 [("확장하기", "button_success", "LineManager.ExpandTrainConfirm()"), ("취소", "button_secondary", "LineManager.ExpandTrainCancel()")],
                 size=(640, 480), extra=expand_extra)
    # price and passengers under the amount field
    win = expand["children"][1]["children"]
    win.append({"name": "Price", "bind": binds("ExpandTrain", "priceText"), "rect": at(0, -12, 580, 40), "text": text("가격: 0$", 22)})
    win.append({"name": "Passengers", "bind": binds("ExpandTrain", "passengerText"), "rect": at(0, -56, 580, 40), "text": text("승객 수+ 0명", 22)})
    for n in win:
        if n.get("name") == "Row0":
            n["rect"] = at(0, 120, 580, 44)
        if n.get("name", "").startswith("Button"):
            n["rect"]["pos"][1] = -170
    sound = {"name": "PurchaseSound", "rect": at(0, 0, 1, 1), "audio": {"clip": "purchase.wav"},
             "bind": binds("LineConnection", "purchaseSound") + binds("SetupScreenDoor", "purchaseSound") + binds("ExpandTrain", "purchaseSound")}
    return [conn, door, expand, sound]


# ------------------------------------------------------------------ map and line status
def map_window():
    # One status row written once, repeated over the lines ({i}: the line, {i.key}: its entry),
    # with its five counts repeated inside ({k}).
    st = "LineStatus[{i}].statusTexts"
    counts = [{"cap": cap, "x": -156 + 78 * k + 4, "text": 2 + k} for k, cap in enumerate(["열차", "구간", "연결", "증차", "도어"])]
    rows = [{"repeat": [{"name": l["lineName"], "color": l["lineColor"] + "FF", "y": -8 - 122 * i} for i, l in enumerate(LINES)],
             "name": "Row{i}", "rect": {"anchor": "top", "pivot": [0.5, 1], "pos": [0, "{i.y}"], "size": [400, 114]},
             "image": {"color": "#F2F5FAFF", "radius": 16}, "behaviours": ["UpdateDisplay"],
             "bind": "LineStatus[{i}].statusUpdateDisplay", "children": [
        {"name": "Badge", "rect": at(-176, 36, 24, 24), "image": {"color": "{i.color}", "radius": 12, "raycast": False}},
        {"name": "Name", "rect": at(-70, 36, 180, 32), "text": text("{i.name}", 22, INK, "MiddleLeft", True, wrap=False)},
        {"prefab": "progress_bar", "name": "Progress", "bind": ["LineStatus[{i}].progressSlider", "LineStatus[{i}].progressSliderFillImg"],
         "rect": at(112, 36, 150, 18)},
        {"name": "IncomeLabel", "rect": at(-150, 6, 80, 26), "text": text("연결 수익", 16, MUTED, "MiddleLeft")},
        {"name": "Income", "bind": st + "[0]", "rect": at(-40, 6, 140, 26), "text": text("", 17, INK, "MiddleLeft", True, wrap=False)},
        {"name": "PassengerLabel", "rect": at(60, 6, 60, 26), "text": text("승객", 16, MUTED, "MiddleLeft")},
        {"name": "Passengers", "bind": st + "[1]", "rect": at(140, 6, 110, 26), "text": text("", 17, INK, "MiddleLeft", True, wrap=False)},
        {"repeat": counts, "index": "k", "name": "Cap{k}", "rect": at("{k.x}", -22, 70, 22), "text": text("{k.cap}", 15, MUTED)},
        {"repeat": counts, "index": "k", "name": "Val{k}", "bind": st + "[{k.text}]", "rect": at("{k.x}", -44, 70, 24),
         "text": text("", 18, INK, "center", True)},
    ]}]
    content_h = 16 + 122 * len(LINES)
    status = {"name": "Status", "rect": at(300, -38, 420, 500), "image": {"color": "#E6EBF2FF", "radius": 18},
              "children": [{"name": "List", "rect": {"anchor": "stretch", "size": [-12, -12]}, "image": {"color": "#00000000"},
                            "scroll": {"vertical": True},
                            "children": [{"name": "Content", "rect": {"anchor": "top", "pivot": [0.5, 1], "pos": [0, 0], "size": [408, content_h]},
                                          "children": rows}]}]}
    # Each line's short name in a badge of its colour at its ends, so no line is told by colour
    # alone; the badges move and zoom with the picture and take no touches (the drag is the map's).
    art = json.load(open(os.path.join(ROOT, "data", "art", "map", "network_map.json"), encoding="utf-8"))
    mw, mh = art["size"]
    unit = 240 / mw  # map pixels to the Map node's units
    badges = []
    for entry in art["lines"]:
        line = LINES[entry["index"]]
        label = short_name(line["lineName"])
        ends = entry["terminals"] or [entry["paths"][0][0]]
        placed = []
        for e in ends:  # one badge for ends close together (a branch's two tips)
            if all(abs(e[0] - q[0]) + abs(e[1] - q[1]) > 160 for q in placed):
                placed.append(e)
        for k, (x, y) in enumerate(placed):
            # Drawn at a tenth of the map's units, so the text size stays a whole number.
            badges.append({"name": "Badge%s_%d" % (entry["line"], k),
                           "rect": {"anchor": "bottomleft", "pos": [round(x * unit, 2), round((mh - y) * unit + 5.6, 2)],
                                    "size": [40 + 40 * len(label), 64], "scale": [0.1, 0.1]},
                           "image": {"color": line["lineColor"] + "FF", "radius": 32, "raycast": False},
                           "text": text(label, 44, "#FFFFFFFF", "center", True, wrap=False)})
    view = {"name": "MapView", "rect": at(-212, -38, 580, 500), "image": {"color": "#F7F8FBFF", "radius": 18},
            "scroll": {"vertical": False, "horizontal": False},
            "children": [{"name": "Content", "rect": {"anchor": "center", "size": [580, 500]}, "children": [
                {"name": "Map", "bind": "MapController.imageTransform", "rect": {"anchor": "center", "size": [240, 160], "scale": [2.5, 2.5]},
                 "image": {"sprite": "map/network_map.svg", "preserveAspect": True},
                 "button": {"onDown": "MapController.StartMove()", "onUp": "MapController.EndMove()"},
                 "children": badges}]}]}
    tools = [
        {"prefab": "button", "name": "ZoomIn", "rect": at(-470, 180, 56, 56), "text": {"text": "+", "size": 30}, "button": {"onClick": "MapController.WheelZoom(1)"}},
        {"prefab": "button", "name": "ZoomOut", "rect": at(-470, 116, 56, 56), "text": {"text": "−", "size": 30}, "button": {"onClick": "MapController.WheelZoom(-1)"}},
        {"prefab": "button_secondary", "name": "Reset", "rect": at(-362, -262, 200, 46), "text": {"text": "처음으로", "size": 20}, "button": {"onClick": "MapController.ResetMap()"}},
        {"prefab": "button_secondary", "name": "Help", "rect": at(-140, -262, 200, 46), "text": {"text": "구간 도움말", "size": 20}, "button": {"onClick": "LineSectionHelpController.OpenHelp()"}},
    ]
    return window("NetworkMap", "노선도와 노선 현황", "MapController.SetMapMenu(false)", [view, status] + tools, bind="MapController.mapMenu")


def help_pages():
    data = json.load(open(os.path.join(ROOT, "data", "help", "sections.json"), encoding="utf-8"))
    buttons = []
    for k, p in enumerate(data["pages"]):
        r, c = divmod(k, 3)
        buttons.append({"prefab": "button", "name": "Topic%d" % (k + 1), "rect": at(-300 + 300 * c, 90 - 96 * r, 260, 72),
                        "text": {"text": p["button"]}, "button": {"onClick": "LineSectionHelpController.PressKey(%d)" % (k + 1)}})
    menu = window("SectionHelp", data["title"], "LineSectionHelpController.PressKey(0)",
                  [{"name": "Intro", "rect": at(0, 182, 900, 64), "text": text(data["intro"], 20, MUTED)}] + buttons,
                  size=(1000, 560), bind="LineSectionHelpController.LinesectionHelp_Menu")
    pages = []
    for k, p in enumerate(data["pages"]):
        key = k + 1
        body = p["text"]
        rows = []
        for e in p["lines"]:
            line = LINES[ENUM.index(e)]
            secs = line["priceData"]["sections"]
            rows.append("<color=%s>●</color> %s: " % (line["lineColor"], line["lineName"]) +
                        ", ".join("%d) %s" % (s + 1, sec["name"]) for s, sec in enumerate(secs)))
        size = 18 if len(rows) > 3 else 20
        bind = ("LineSectionHelpController.Line%d_Menu" % key) if key <= 4 else ("LineSectionHelpController.Line_Menu[%d]" % (key - 5))
        children = [{"name": "Text", "rect": at(0, 136, 920, 100), "text": text(body, 20, INK, "UpperLeft")},
                    {"name": "Sections", "rect": at(0, -76, 920, 340), "text": text("\n\n".join(rows) if len(rows) <= 3 else "\n".join(rows), size, INK, "UpperLeft")}]
        pages.append(window("SectionHelpPage%d" % key, p["title"], "LineSectionHelpController.PressKey_Back(%d)" % key, children,
                            size=(1000, 560), bind=bind))
    return [menu] + pages


REGIONS = [members for _, members in metro_lines.REGIONS]


def region_rows(kind, r):
    cls, frame, what = {"connect": ("LineConnection", "LineConnectRegion", "구간 연결"),
                        "expand": ("ExpandTrain", "TrainExpandRegion", "객차 증설"),
                        "door": ("SetupScreenDoor", "ScreendoorRegion", "스크린도어")}[kind]
    entries = []
    for k, i in enumerate(REGIONS[r]):
        line = LINES[i]
        secs = len(line["priceData"]["sections"])
        note = {"connect": "구간 %d개 · 모든 역을 산 구간을 연결합니다" % secs,
                "expand": "열차를 2량씩 늘려 승객을 늘립니다",
                "door": "구간 %d개 · 설치하면 고객 만족도가 오릅니다" % secs}[kind]
        entries.append({"line": i, "y": -124 * k, "color": line["lineColor"] + "FF", "name": line["lineName"], "note": note})
    # One row written once, repeated over the region's lines ({r}: the row, {r.key}: its line).
    rows = [{"repeat": entries, "index": "r", "prefab": "row", "name": "Line{r.line}", "rect": {"pos": [0, "{r.y}"]}, "children": [
        {"name": "Badge", "rect": at(-450, 0, 40, 40), "image": {"color": "{r.color}", "radius": 20, "raycast": False}},
        {"prefab": "heading", "name": "Name", "rect": at(-200, 16, 440, 40), "text": {"text": "{r.name}"}},
        {"prefab": "label_small", "name": "Note", "rect": at(-200, -22, 440, 28), "text": {"text": "{r.note}"}},
        {"prefab": "button", "name": "Open", "rect": at(370, 0, 200, 64), "text": {"text": what},
         "behaviours": ["EventTriggerEx"], "button": {"onClick": "%s[{r.line}].SetLineMenu(true)" % cls}}]}]
    return frame + "%d/Window/List/Content" % r, rows


def shortcuts():
    def round_button(name, x, icon, label, call):
        return {"name": name, "rect": {"anchor": "right", "pivot": [0.5, 0.5], "pos": [x, 0], "size": [84, 84]},
                "image": {"sprite": "ui/button_round.svg"}, "button": {"onClick": call}, "children": [
                    {"prefab": "icon", "name": "Icon", "rect": at(0, 10, 44, 44), "image": {"sprite": icon}},
                    {"name": "Label", "rect": at(0, -26, 84, 24), "text": text(label, 16, INK, "center", True)}]}
    write("61_station_button.json", "Round shortcut buttons of the network map and of the platform look menu.", "Menus/Shortcuts",
          [round_button("Map", 14, "icons/icon_map.svg", "노선도", "MapController.SetMapMenu(true)"),
           round_button("Background", -630, "icons/icon_station.svg", "배경", "BackgroundImageManager.SetChangeMenu(true)")])


def background_menu():
    def card(name, x, look, label, lock):
        back = "station/station_back_%s.svg" % look
        front = "station/station_front_%s.svg" % look
        n = {"prefab": "panel", "name": name, "rect": at(x, -20, 400, 300),
             "button": {"onClick": "BackgroundImageManager.ChangeBackground(%d)" % (0 if look == "plain" else 1)},
             "children": [
                 {"name": "Preview", "rect": at(0, 28, 368, 207), "image": {"sprite": back, "raycast": False},
                  "children": [{"name": "Front", "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"sprite": front, "raycast": False}}]},
                 {"prefab": "heading", "name": "Label", "rect": at(0, -112, 368, 40), "text": {"text": label, "align": "center"}}]}
        if lock:
            n["bind"] = "BackgroundImageManager.screenDoorButton"
            n["children"].append({"name": "Lock", "bind": "BackgroundImageManager.screenDoorLock", "rect": {"anchor": "stretch", "size": [0, 0]},
                                  "image": {"color": "#1B2335B3", "radius": 18, "raycast": False}, "children": [
                {"name": "Padlock", "rect": at(0, 50, 72, 72), "image": {"sprite": "ui/lock.svg", "raycast": False, "preserveAspect": True}},
                {"name": "Hint", "rect": at(0, -40, 370, 64), "text": text("4호선 1~3구간에 스크린도어를\n설치하면 고를 수 있습니다", 20, "#FFFFFFFF", "center", True)}]})
        return n
    node = window("ChangeBackgroundMenu", "역 배경 변경", "BackgroundImageManager.SetChangeMenu(false)",
                  [card("PlainLook", -220, "plain", "일반 승강장", False),
                   card("ScreenDoorLook", 220, "screendoor", "스크린도어 승강장", True)],
                  size=(940, 480), bind="BackgroundImageManager.changeBackgroundMenu")
    write("62_background_menu.json", "The platform look menu: plain platform or screen-door platform (locked until line 4 has screen doors on one of its first three sections).", "Popups", [node])


def main():
    station()
    shortcuts()
    background_menu()
    files = [60, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79]
    n = 0
    for kind in ("connect", "expand", "door"):
        for r in range(4):
            parent, rows = region_rows(kind, r)
            write("%02d_%s_rows_%d.json" % (files[n], kind, r), "The line rows of a region menu; each opens the line's panel.", "Panels/" + parent, rows)
            n += 1
    write("63_connection_lines.json", "Each line's connection panel: its sections with their price and a connect button the colouring tints.",
          "Popups", [line_windows("connect")])
    write("64_screendoor_lines.json", "Each line's screen-door panel: its sections with their price and an install button the colouring tints.",
          "Popups", [line_windows("door")])
    write("65_train_expand_lines.json", "Each line's train lengthening panel: the six upgrade types and the car-length counts.",
          "Popups", [expand_windows()])
    write("66_network_dialogs.json", "The shared confirmation dialogs of connections, screen doors and train lengthening; every line's controller fills them and the buttons go through the line registry.",
          "Popups", dialogs())
    write("67_network_map.json", "The network map (drag to pan, pinch, wheel or buttons to zoom) with the build status of every line.",
          "Popups", [map_window()])
    write("68_section_help.json", "The help pages about lines and sections (texts in data/help/sections.json).", "Popups", help_pages())


if __name__ == "__main__":
    main()
