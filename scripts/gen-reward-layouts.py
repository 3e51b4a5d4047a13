#!/usr/bin/env python3
"""Writes the layouts of the item cards, the events, the peddler and the advertisements
(data/layouts/91_*.json ... 97_*.json). Run it again after changing the panels here.

    python3 scripts/gen-reward-layouts.py [--out DIR]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--out" else os.path.join(ROOT, "data", "layouts")
COMMAND = "python3 scripts/gen-reward-layouts.py"

INK = "#2E3A59FF"
MUTED = "#6B7894FF"
CARD = "#F2F5FAFF"


def tl(x, y, w, h):
    """A rect placed by its top-left corner, y measured down from the parent's top."""
    return {"anchor": "topleft", "pivot": [0, 1], "pos": [x, -y], "size": [w, h]}


def centre(x, y, w, h):
    return {"anchor": "center", "pos": [x, y], "size": [w, h]}


def text(s, size=22, color=INK, align="center", bold=False, wrap=True):
    t = {"text": s, "size": size, "color": color, "align": align}
    if bold:
        t["bold"] = True
    if not wrap:
        t["wrap"] = False
    return t


def label(name, rect, s, bind=None, **kw):
    n = {"name": name, "rect": rect, "text": text(s, **kw)}
    if bind:
        n["bind"] = bind
    return n


def button(name, rect, s, on_click, prefab="button", bind=None, size=22):
    n = {"prefab": prefab, "name": name, "rect": rect, "text": {"text": s, "size": size},
         "button": {"onClick": on_click}}
    if bind:
        n["bind"] = bind
    return n


def window(name, title, close, children, size=(1040, 600), bind=None, active=False, shade=True,
           title_color=None):
    """A modal window with its title bar; `close` None leaves out the close button."""
    bar = {"prefab": "title_bar", "children": [{"prefab": "title", "text": {"text": title}}]}
    base = {"prefab": "title_bar_base"}
    if title_color:
        bar["image"] = {"color": title_color, "radius": 28, "raycast": False}
        base["image"] = {"color": title_color, "raycast": False}
    top = [base, bar] + ([{"prefab": "close_button", "button": {"onClick": close}}] if close else [])
    win = {"prefab": "window", "name": "Window", "rect": {"size": list(size)}, "children": top + children}
    n = {"name": name, "active": active, "rect": {"anchor": "stretch", "size": [0, 0]},
         "image": {"color": "#101828B3" if shade else "#10182800"}, "children": [win]}
    if bind:
        n["bind"] = bind
    return n


def write(file, about, parent, nodes):
    doc = {"_generated": COMMAND, "_about": about, "parent": parent, "nodes": nodes}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, file), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- item cards

def card_tile(family, i, x, y):
    """One card of the card panel: picture, name, count held and the use button."""
    fam = "color" if family == 0 else "rare"
    use = "UseColorCard" if family == 0 else "UseRareCard"
    return {"name": f"{fam.capitalize()}Card{i}", "rect": tl(x, y, 150, 184),
            "image": {"color": CARD, "radius": 16},
            "children": [
                {"name": "Picture", "bind": f"ItemManager.{fam}CardImgs[{i}]", "rect": tl(41, 6, 68, 92),
                 "image": {"sprite": "cards/card_back.svg", "preserveAspect": True, "raycast": False}},
                label("Name", tl(4, 100, 142, 24), "", bind=f"ItemManager.{fam}CardNameTexts[{i}]",
                      size=18, bold=True, wrap=False),
                label("Amount", tl(4, 123, 142, 22), "0개", bind=f"ItemManager.{fam}CardAmountTexts[{i}]",
                      size=18, color=MUTED, wrap=False),
                button("Use", tl(25, 148, 100, 30), "사용", f"ItemManager.{use}({i})",
                       bind=f"ItemManager.{fam}CardButtons[{i}]", size=18),
            ]}


def pack_strip(family, x):
    fam = "color" if family == 0 else "rare"
    name = "컬러 카드팩" if family == 0 else "레어 카드팩"
    sprite = "cards/pack_color.svg" if family == 0 else "cards/pack_rare.svg"
    return {"name": f"{fam.capitalize()}Packs", "rect": tl(x, 536, 470, 56),
            "image": {"color": CARD, "radius": 16},
            "children": [
                {"name": "Icon", "rect": tl(10, 4, 36, 48),
                 "image": {"sprite": sprite, "preserveAspect": True, "raycast": False}},
                label("Name", tl(56, 8, 150, 40), name, size=20, bold=True, align="MiddleLeft", wrap=False),
                label("Amount", tl(206, 8, 110, 40), "0개", bind=f"ItemManager.{fam}PackAmountText[0]",
                      size=20, align="MiddleLeft", wrap=False),
                button("Open", tl(330, 8, 130, 40), "열기", f"ItemManager.SetMenuOn({3 + family})",
                       prefab="button_success", size=20),
            ]}


def card_menu():
    kids = [
        label("PointTitle", tl(40, 92, 200, 40), "카드 포인트", size=22, bold=True, align="MiddleLeft"),
        label("Points", tl(190, 92, 260, 40), "0P", bind="ItemManager.cardPointText", size=26, bold=True,
              color="#229C8AFF", align="MiddleLeft", wrap=False),
        button("Shop", tl(620, 90, 180, 46), "카드 상점", "ItemManager.SetMenuOn(1)", prefab="button_accent",
               size=20),
        button("Help", tl(816, 90, 180, 46), "카드 설명", "ItemManager.SetMenuOn(5)", prefab="button_secondary",
               size=20),
        label("ColorLabel", tl(22, 150, 60, 184), "컬러\n카드", size=20, bold=True, color="#E8944AFF"),
        label("RareLabel", tl(22, 344, 60, 184), "레어\n카드", size=20, bold=True, color="#B06FE0FF"),
    ]
    kids += [card_tile(0, i, 90 + i * 156, 150) for i in range(5)]
    kids += [card_tile(1, i, 90 + i * 156, 344) for i in range(6)]
    kids += [pack_strip(0, 40), pack_strip(1, 530)]
    menu = window("CardPack", "아이템 카드", "ItemManager.SetMenuOff(0)", kids, bind="ItemManager.cardPackMenu")
    timer = {"name": "CardTimer", "active": False, "rect": tl(18, 106, 64, 90),
             "bind": "ItemManager.cardTimer",
             "image": {"sprite": "cards/card_back.svg", "color": "#FFFFFF99", "preserveAspect": True,
                       "raycast": False},
             "children": [{"name": "Fill", "bind": "ItemManager.cardTimerImg", "rect": tl(0, 0, 64, 90),
                           "image": {"sprite": "cards/card_back.svg", "preserveAspect": True, "raycast": False,
                                     "fillMethod": "radial", "fill": 0}},
                          # The time left, readable over the picture.
                          {"name": "TimeLeft", "bind": "ItemManager.cardTimeLeftText", "rect": tl(-8, 62, 80, 24),
                           "image": {"color": "#1B2335D9", "radius": 8, "raycast": False},
                           "text": text("", size=15, color="#FFFFFFFF", bold=True, wrap=False)}]}
    # Beside the map button at the row's right end, clear of most of the crowd.
    shortcut = {"name": "Cards", "rect": {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-78, 0], "size": [84, 84]},
                "image": {"sprite": "icons/icon_cards.svg", "preserveAspect": True},
                "button": {"onClick": "ItemManager.SetMenuOn(0)"},
                "children": [label("Label", {"anchor": "bottom", "pivot": [0.5, 1], "pos": [0, 8], "size": [100, 26]},
                                   "카드", size=18, bold=True, color="#FFFFFFFF", wrap=False)]}
    shortcut["children"][0]["text"]["outline"] = True
    write("91_cards.json", "The item card panel.", "Panels", [menu])
    HUD.append(timer)
    SHORTCUTS.append(shortcut)


def offer(family, i, x):
    fam = "Color" if family == 0 else "Rare"
    sprite = "cards/pack_color.svg" if family == 0 else "cards/pack_rare.svg"
    return {"name": f"Offer{i}", "rect": tl(x, 150, 300, 300), "image": {"color": CARD, "radius": 18},
            "children": [
                {"name": "Pack", "rect": tl(95, 14, 110, 146),
                 "image": {"sprite": sprite, "preserveAspect": True, "raycast": False}},
                label("Amount", tl(0, 166, 300, 34), "", bind=f"ItemManager.{fam.lower()}OfferAmountTexts[{i}]",
                      size=24, bold=True),
                label("Price", tl(0, 202, 300, 30), "", bind=f"ItemManager.{fam.lower()}OfferPriceTexts[{i}]",
                      size=20, color=MUTED),
                button("Buy", tl(50, 240, 200, 48), "구매", f"ItemManager.Open{fam}PackPurchaseCheck({i})",
                       prefab="button_accent", size=20),
            ]}


def shop():
    pages = []
    for family in (0, 1):
        fam = "color" if family == 0 else "rare"
        page = {"name": "ColorPage" if family == 0 else "RarePage", "active": False,
                "bind": f"ItemManager.purchaseTypeObjs[{family}]", "rect": {"anchor": "stretch", "size": [0, 0]},
                "children": [offer(family, i, 40 + i * 330) for i in range(3)] + [
                    label("Held", tl(40, 470, 960, 34), "", bind=f"ItemManager.{fam}PackAmountText[1]", size=22,
                          color=MUTED)]}
        pages.append(page)
    tabs = [button("ColorTab", tl(40, 92, 220, 46), "컬러 카드팩", "ItemManager.SetMenuOn(1)", size=20),
            button("RareTab", tl(276, 92, 220, 46), "레어 카드팩", "ItemManager.SetMenuOn(2)", size=20),
            label("Points", tl(560, 92, 440, 46), "0P", bind="ItemManager.shopPointText", size=22, bold=True,
                  color="#229C8AFF", align="MiddleRight", wrap=False)]
    menu = window("CardShop", "카드 상점", "ItemManager.SetMenuOff(1)", tabs + pages,
                  bind="ItemManager.purchaseMenu", shade=False)
    check = window("PurchaseCheck", "카드팩 구매", "ItemManager.PurchasePack(false)", [
        label("Product", tl(60, 100, 520, 36), "", bind="ItemManager.productText", size=24, align="MiddleLeft"),
        label("Amount", tl(60, 140, 520, 36), "", bind="ItemManager.amountText", size=24, align="MiddleLeft"),
        label("Price", tl(60, 180, 520, 36), "", bind="ItemManager.priceText", size=24, bold=True,
              align="MiddleLeft"),
        button("Confirm", tl(80, 260, 220, 64), "구매", "ItemManager.PurchasePack(true)", prefab="button_success",
               size=24),
        button("Cancel", tl(340, 260, 220, 64), "취소", "ItemManager.PurchasePack(false)",
               prefab="button_secondary", size=24),
    ], size=(640, 360), bind="ItemManager.purchaseCheckMenu")
    help_menu = window("CardHelp", "카드 설명", "ItemManager.SetMenuOff(5)", [
        label("Rules", tl(40, 92, 960, 84),
              "카드 포인트로 카드팩을 사서 열면 카드가 한 장 나옵니다. 카드는 한 번에 한 장만 쓸 수 있고, "
              "쓰는 동안 왼쪽 위의 타이머가 찹니다. 게임을 끄면 쓰던 카드는 사라집니다.",
              size=20, align="UpperLeft"),
        label("Cards", tl(40, 180, 960, 400), "", bind="ItemManager.cardHelpText", size=19, align="UpperLeft"),
    ], bind="ItemManager.cardHelpMenu", shade=False)
    return [menu, check, help_menu]


def pack_panel(family):
    fam = "color" if family == 0 else "rare"
    Fam = fam.capitalize()
    open_call = f"ItemManager.Open{Fam}Pack()"
    closed = "cards/pack_color.svg" if family == 0 else "cards/pack_rare.svg"
    opened = "cards/pack_color_open.svg" if family == 0 else "cards/pack_rare_open.svg"
    title = "컬러 카드팩 열기" if family == 0 else "레어 카드팩 열기"
    kids = [
        {"name": "Stage", "rect": tl(40, 96, 960, 400), "image": {"color": "#1E2638FF", "radius": 24},
         "bind": f"ItemManager.{fam}PackOpenAni[0]",
         "animation": {"clips": ["CardPackOpen"]},
         "children": [
             {"name": "Pack", "rect": centre(-220, 0, 240, 320),
              "children": [
                  {"name": "Closed", "bind": f"ItemManager.{fam}CardPackOpenImgs[0]", "rect": centre(0, 0, 240, 320),
                   "image": {"sprite": closed, "preserveAspect": True}, "button": {"onClick": open_call},
                   "children": []},
                  {"name": "Opening", "active": False, "bind": f"ItemManager.{fam}CardPackOpenImgs[1]",
                   "rect": centre(0, 0, 240, 320), "image": {"sprite": opened, "preserveAspect": True,
                                                             "raycast": False}}]},
             {"name": "Result", "rect": centre(200, 30, 200, 280), "bind": f"ItemManager.{fam}PackOpenAni[1]",
              "animation": {"clips": ["CardReveal"]},
              "children": [{"name": "Card", "active": False, "bind": f"ItemManager.{fam}ResultCardImg",
                            "rect": centre(0, 0, 200, 280),
                            "image": {"sprite": "cards/card_back.svg", "preserveAspect": True, "raycast": False}}]},
             label("Desc", centre(200, -160, 440, 64), "", bind=f"ItemManager.{fam}ResultDescText", size=20,
                   bold=True, color="#FFFFFFFF"),
         ]},
        label("Held", tl(40, 520, 480, 52), "", bind=f"ItemManager.{fam}PackAmountText[2]", size=22,
              align="MiddleLeft"),
        button("Open", tl(560, 516, 200, 60), "열기", open_call, prefab="button_success",
               bind=f"ItemManager.{fam}OpenButtons[0]"),
        button("Back", tl(780, 516, 200, 60), "닫기", f"ItemManager.SetMenuOff({3 + family})",
               prefab="button_secondary"),
    ]
    panel = window(f"Open{Fam}Pack", title, f"ItemManager.SetMenuOff({3 + family})", kids,
                   bind=f"ItemManager.openCardPackMenus[{family}]", shade=False,
                   title_color="#E8944AFF" if family == 0 else "#8652A1FF")
    # The closed pack itself is the second open button.
    panel["children"][0]["children"][3]["children"][0]["children"][0]["bind"] = [
        f"ItemManager.{fam}CardPackOpenImgs[0]", f"ItemManager.{fam}OpenButtons[1]"]
    return panel


def packs():
    audio = {"name": "CardAudio", "rect": tl(0, 0, 0, 0), "bind": "ItemManager.cardPackAudio",
             "audio": {"clip": "card_pack_open.wav"},
             "children": [{"name": "Purchase", "rect": tl(0, 0, 0, 0), "bind": "ItemManager.purchaseAudio",
                           "audio": {"clip": "purchase.wav"}}]}
    return [pack_panel(0), pack_panel(1), audio]


# ---------------------------------------------------------------- advertisements

def ad_panel():
    offers = [("동영상 광고", "광고 서비스 1의 보상형 동영상", "AdNetworkManager.ShowRewardVideo()"),
              ("동영상 광고 플러스", "광고 서비스 2의 보상형 동영상", "VideoAdHelper.ShowRewardedAd()"),
              ("보상형 전면 광고", "광고 서비스 1의 보상형 전면 광고", "AdNetworkManager.ShowRewardedInterstitialAd()")]
    nodes = [label("Intro", tl(24, 8, 944, 60),
                   "광고를 끝까지 보면 카드 포인트 100P를 받습니다. 다섯 번째 광고마다 150P!\n"
                   "광고를 본 버튼은 잠시 쉬었다가 다시 쓸 수 있습니다.", size=20, align="MiddleLeft")]
    for i, (title, note, call) in enumerate(offers):
        x = 24 + i * 320
        nodes.append({"name": f"Offer{i}", "rect": tl(x, 84, 300, 372), "image": {"color": CARD, "radius": 18},
                      "children": [
                          {"name": "Icon", "rect": tl(100, 20, 100, 100),
                           "image": {"sprite": "icons/icon_ad.svg", "preserveAspect": True, "raycast": False}},
                          label("Title", tl(0, 130, 300, 36), title, size=24, bold=True),
                          label("Note", tl(10, 168, 280, 30), note, size=18, color=MUTED),
                          label("Reward", tl(0, 204, 300, 34), "+100P", size=26, bold=True, color="#229C8AFF"),
                          button("Watch", tl(40, 264, 220, 64), "광고 보기", call, bind=f"VideoAdHelper.adButtons[{i}]",
                                 size=24),
                          {"name": "CoolTime", "active": False, "bind": f"VideoAdHelper.coolTimeObjs[{i}]",
                           "rect": tl(40, 264, 220, 64), "image": {"color": "#808080FF", "radius": 18},
                           "children": [label("Text", {"anchor": "stretch", "size": [0, 0]}, "",
                                              bind=f"VideoAdHelper.coolTimeTexts[{i}]", size=24, bold=True,
                                              color="#FFFFFFFF")]},
                      ]})
    write("96_ad_panel.json", "The advertisement panel: three reward buttons with their cool-downs.",
          "Panels/AD/Window/Content", nodes)


def ad_banner():
    """The first service's banner, top right under the top bar, as far right as it goes so the
    station name on the board stays readable."""
    HUD.append({"name": "AdBanner", "active": False, "bind": "AdStandIn.banner",
                "rect": {"anchor": "topright", "pivot": [1, 1], "pos": [-6, -104], "size": [268, 44]},
                "image": {"color": "#FFF4D6FF", "radius": 10},
                # The banner sells card packs: a click opens the card shop (its ✕ still closes it).
                "button": {"onClick": "ItemManager.SetMenuOn(0)"},
                "children": [
                    {"name": "Tag", "rect": tl(6, 7, 58, 30), "image": {"color": "#F07AAEFF", "radius": 8},
                     "text": text("광고", size=16, color="#FFFFFFFF", bold=True, wrap=False)},
                    label("Copy", tl(70, 2, 160, 40), "카드팩으로 수익 UP!", size=16, bold=True,
                          align="MiddleLeft", wrap=False),
                    {"name": "Close", "rect": tl(234, 8, 28, 28), "image": {"sprite": "icons/icon_close.svg",
                                                                           "preserveAspect": True},
                     "button": {"onClick": "AdNetworkManager.DisableAd()"}},
                ]})


def ad_screen():
    """The stand-in services' own advertisement: plainly marked as one, with a countdown."""
    return {"name": "AdScreen", "active": False, "bind": "AdStandIn.screen",
            "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"color": "#1E2638FF"},
            "children": [
                {"name": "Tag", "rect": tl(32, 28, 120, 56), "image": {"color": "#F07AAEFF", "radius": 14},
                 "text": text("광고", size=30, color="#FFFFFFFF", bold=True)},
                label("Note", tl(170, 28, 700, 56), "게임 안의 광고 자리입니다 · 외부 광고는 나오지 않습니다",
                      size=20, color="#9AA6B8FF", align="MiddleLeft", wrap=False),
                {"name": "Picture", "rect": centre(0, 90, 480, 300),
                 "image": {"sprite": "depot/vehicle_base.svg", "preserveAspect": True, "raycast": False}},
                label("Copy", centre(0, -100, 1000, 60), "메트로 — 오늘도 안전 운행! 노선을 늘리고 역을 키워 보세요.",
                      size=30, bold=True, color="#FFFFFFFF"),
                label("Countdown", centre(0, -170, 800, 44), "", bind="AdStandIn.countdownText", size=26,
                      color="#FFC83DFF"),
                {"prefab": "button_secondary", "name": "Close", "bind": ["AdStandIn.closeButton", "AdStandIn.closeText"],
                 "rect": {"anchor": "topright", "pivot": [1, 1], "pos": [-32, -28], "size": [180, 56]},
                 "text": {"text": "건너뛰기", "size": 22}, "button": {"onClick": "AdStandIn.Close()"}},
            ]}


# ---------------------------------------------------------------- events and the peddler

def event_row(i, title, note, action, call):
    return {"name": f"Event{i}", "rect": tl(40, 96 + i * 120, 960, 108), "image": {"color": CARD, "radius": 18},
            "children": [
                {"name": "Icon", "rect": tl(20, 20, 68, 68),
                 "image": {"sprite": "icons/icon_event.svg" if i < 3 else "icons/icon_help.svg",
                           "preserveAspect": True, "raycast": False}},
                label("Title", tl(108, 14, 560, 40), title, size=24, bold=True, align="MiddleLeft"),
                label("Note", tl(108, 54, 600, 40), note, size=19, color=MUTED, align="MiddleLeft"),
                button("Go", tl(720, 22, 220, 64), action, call, prefab="button_success" if i < 3 else "button"),
            ]}


def event_menus():
    rows = [event_row(0, "커뮤니티 페이지 방문", "게임의 커뮤니티 페이지를 둘러보면 카드 포인트 350P (한 번)", "방문하기",
                      "EventManager.PressKey(2)"),
            event_row(1, "설문조사 참여", "게임에 대한 의견을 들려주시면 카드 포인트 600P (한 번)", "참여하기",
                      "EventManager.PressKey(3)"),
            event_row(2, "업데이트 설문조사", "이번 업데이트가 어땠는지 알려주시면 카드 포인트 600P (한 번)", "참여하기",
                      "EventManager.PressKey(4)"),
            event_row(3, "문제 신고", "버그나 불편한 점을 알려주세요", "신고하기", "EventManager.SetReportMenu(0)")]
    POPUPS.append(window("Event", "이벤트", "EventManager.PressKey(1)", rows, bind="EventManager.Event_Menu"))
    POPUPS.append(window("Report", "문제 신고", "EventManager.SetReportMenu(1)", [
        label("Text", tl(40, 96, 560, 130),
              "신고 양식이 브라우저에서 열립니다. 어떤 화면에서 무엇을 했을 때 문제가 생겼는지 적어 주시면 "
              "빨리 고칠 수 있습니다.", size=21),
        button("Open", tl(70, 262, 240, 64), "신고 양식 열기", "EventManager.SetReportMenu(2)", size=22),
        button("Back", tl(330, 262, 240, 64), "닫기", "EventManager.SetReportMenu(1)", prefab="button_secondary",
               size=22),
    ], size=(640, 360), bind="EventManager.reportMenu", shade=False))
    SHORTCUTS.append({"name": "Events", "rect": {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-170, 0],
                                                "size": [84, 84]},
                      "image": {"sprite": "icons/icon_event.svg", "preserveAspect": True},
                      "button": {"onClick": "EventManager.PressKey(0)"},
                      "children": [dict(label("Label", {"anchor": "bottom", "pivot": [0.5, 1], "pos": [0, 8],
                                                          "size": [100, 26]}, "이벤트", size=18, bold=True,
                                                    color="#FFFFFFFF", wrap=False))]})
    SHORTCUTS[-1]["children"][0]["text"]["outline"] = True


def peddler_panel():
    """A compact panel high on the screen, so the peddler walking along the platform stays in view."""
    opening = {"name": "Opening", "bind": "PeddlerEvent_Manager.G920_Menu", "rect": {"anchor": "stretch", "size": [0, 0]},
               "children": [
                   {"name": "Peddler", "rect": tl(40, 92, 180, 236),
                    "image": {"sprite": "characters/peddler.svg", "preserveAspect": True, "raycast": False}},
                   label("Text", tl(250, 100, 460, 170),
                         "열차에 허가받지 않은 잡상인이 탔습니다!\n세 열차 중 어디에 탔는지 맞히면 보상을 받습니다.",
                         size=22, align="MiddleLeft"),
                   button("Hunt", tl(250, 300, 210, 64), "잡으러 가기", "PeddlerEvent_Manager.PressKey_homebutton(0)",
                          prefab="button_accent", size=22),
                   button("No", tl(480, 300, 210, 64), "그냥 두기", "PeddlerEvent_Manager.PressKey_homebutton(1)",
                          prefab="button_secondary", size=22),
               ]}
    trains = []
    for i in range(3):
        x = 40 + i * 230
        # The picture stays when the buttons go at the first choice; the peddler shows in front of his train.
        trains.append({"name": f"TrainPicture{i + 1}", "rect": tl(x, 128, 200, 176),
                       "image": {"color": CARD, "radius": 22, "raycast": False},
                       "children": [{"name": "Face", "rect": tl(35, 6, 130, 130),
                                     "image": {"sprite": "characters/train_face.svg", "preserveAspect": True,
                                               "raycast": False}},
                                    label("Name", tl(0, 138, 200, 34), f"{i + 1}번 열차", size=21, bold=True)]})
        trains.append({"name": f"Train{i + 1}", "bind": f"PeddlerEvent_Manager.Train_button[{i}]",
                       "rect": tl(x, 128, 200, 176), "image": {"color": "#4A98E600", "radius": 22},
                       "button": {"onClick": f"PeddlerEvent_Manager.PressKey_select({i + 1})"}})
        trains.append({"name": f"Peddler{i + 1}", "active": False, "bind": f"PeddlerEvent_Manager.peddler_image[{i}]",
                       "rect": tl(x + 56, 132, 88, 116),
                       "image": {"sprite": "characters/peddler.svg", "preserveAspect": True, "raycast": False}})
    select = {"name": "Select", "active": False, "bind": "PeddlerEvent_Manager.Select_Menu",
              "rect": {"anchor": "stretch", "size": [0, 0]},
              "children": [label("Question", tl(30, 86, 680, 36), "잡상인은 어느 열차에 있을까요?", size=22,
                                 bold=True)] + trains + [
                  label("Result", tl(20, 306, 700, 40), "", bind="PeddlerEvent_Manager.Result_text", size=20,
                        bold=True),
                  button("Close", tl(265, 348, 210, 60), "닫기", "PeddlerEvent_Manager.PressKey_select(0)",
                         bind="PeddlerEvent_Manager.close_button", prefab="button_success")]}
    select["children"][-1]["active"] = False
    audio = {"name": "Audio", "rect": tl(0, 0, 0, 0), "bind": "PeddlerEvent_Manager.homeButtonAudio",
             "audio": {"clip": "peddler.wav"}}
    panel = window("Peddler", "잡상인 출현!", None, [opening, select, audio], size=(740, 420),
                   bind="PeddlerEvent_Manager.PeddlerEvent_Menu", title_color="#E8944AFF", shade=False)
    panel["children"][0]["rect"]["pos"] = [0, 120]
    POPUPS.append(panel)


def station_peddler():
    """The peddler crossing the platform while his event is open."""
    write("97_station_peddler.json", "The peddler walking through the station scene.", "Station", [
        {"name": "Peddler", "bind": "PeddlerEvent_Manager.peddlerWalkAni",
         "rect": {"anchor": "bottomleft", "pivot": [0.5, 0], "pos": [1400, 40], "size": [150, 197]},
         "image": {"sprite": "characters/peddler.svg", "preserveAspect": True, "raycast": False},
         "animation": {"clips": ["PeddlerWalk"]}}])


HUD = []
SHORTCUTS = []
POPUPS = []

if __name__ == "__main__":
    card_menu()
    write("92_card_popups.json", "The card shop with its two pages, the buy confirmation, the card help and the "
          "two pack-opening panels.", "Popups", shop() + packs())
    ad_banner()
    ad_panel()
    event_menus()
    peddler_panel()
    station_peddler()
    POPUPS.append(ad_screen())
    write("95_event_popups.json", "The event and report menus, the peddler's panel and, above them, the in-house "
          "advertisement screen.", "Popups", POPUPS)
    write("93_reward_hud.json", "Over the station: the running card's timer and the advertisement banner.", "HUD", HUD)
    write("94_shortcuts.json", "The round shortcuts to the cards and the events.", "Menus/Shortcuts", SHORTCUTS)
