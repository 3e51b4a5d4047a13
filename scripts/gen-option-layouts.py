#!/usr/bin/env python3
"""Writes the option menu's layouts: its settings (87_option.json), its dialogs (88_option_dialogs.json)
and the tutorials (89_tutorial.json). Run it again after changing them here.

    python3 scripts/gen-option-layouts.py [--out DIR]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--out" else os.path.join(ROOT, "data", "layouts")
COMMAND = "python3 scripts/gen-option-layouts.py"


def write(name, about, parent, nodes):
    os.makedirs(OUT, exist_ok=True)
    doc = {"_generated": COMMAND, "_about": about, "parent": parent, "nodes": nodes}
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def text_node(name, text, pos, size, sz=22, bold=False, bind=None, color="#2E3A59FF"):
    n = {"name": name, "rect": {"anchor": "center", "pos": list(pos), "size": list(size)},
         "text": {"text": text, "size": sz, "bold": bold, "color": color, "align": "center"}}
    if bind:
        n["bind"] = bind
    return n


def button(prefab, name, text, x, click, bind=None, width=220):
    n = {"prefab": prefab, "name": name, "rect": {"anchor": "bottom", "pos": [x, 56], "size": [width, 60]},
         "text": {"text": text}, "button": {"onClick": click}}
    if bind:
        n["bind"] = bind
    return n


def dialog(name, bind, title, children, size=(660, 380), active=False):
    return {"name": name, "active": active, "bind": bind,
            "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"color": "#101828B3"},
            "children": [{"prefab": "window_small", "rect": {"size": list(size)},
                          "children": [{"prefab": "title_bar_base"},
                                       {"prefab": "title_bar", "children": [{"prefab": "title", "text": {"text": title}}]}]
                          + children}]}


check_reset = dialog("CheckReset", "button_Reset.CheckReset_Menu", "정말 초기화할까요?", [
    text_node("Message", "모든 노선, 열차, 돈이 지워지고 처음부터 다시 시작합니다.\n지우기 전의 저장은 backups 폴더에 남습니다.",
              (0, 10), (580, 120), 21),
    # Not named as a confirmation: Enter never erases a game.
    button("button_danger", "Erase", "초기화", -130, "button_Reset.PressKey(2)", "button_Reset.Yes"),
    button("button_secondary", "No", "취소", 130, "button_Reset.PressKey(3)", "button_Reset.No"),
], size=(660, 380))

reset = dialog("Reset", ["SettingManager.Reset_Menu", "button_Reset.Reset_Menu"], "게임 초기화", [
    text_node("Message", "게임을 처음부터 다시 시작하시겠습니까?\n한 번 더 확인한 뒤에 초기화합니다.", (0, 10), (580, 120), 22),
    button("button_danger", "Go", "초기화", -130, "button_Reset.PressKey(0)"),
    button("button_secondary", "Cancel", "취소", 130, "button_Reset.PressKey(1)"),
])
reset["children"].append(check_reset)

balance_check = dialog("Details", "Update_Reset.Check_Reset_Menu", "바뀐 점", [
    text_node("Message", "열차, 역, 확장권의 값과 수입이 다시 맞춰졌습니다.\n지금까지의 진행은 그대로 남아 있습니다.",
              (0, 10), (580, 120), 21),
    button("button", "Ok", "확인", 0, "Update_Reset.PressKey(3)"),
])
balance = dialog("BalanceNotice", "Update_Reset.Update_Reset_Menu", "밸런스 업데이트", [
    text_node("Message", "게임의 밸런스가 바뀌었습니다.", (0, 10), (580, 100), 23),
    button("button_secondary", "More", "자세히", -130, "Update_Reset.PressKey(0)"),
    button("button", "Close", "닫기", 130, "Update_Reset.PressKey(1)"),
])
balance["children"].append(balance_check)

notes = dialog("PatchNotes", "Update_ConnectToBlog.connectToblog_Menu", "새 패치 노트", [
    text_node("Message", "새 버전의 바뀐 점을 패치 노트에서 볼 수 있습니다.", (0, 10), (580, 100), 22),
    button("button", "Open", "보러 가기", -130, "Update_ConnectToBlog.PressKey(0)"),
    button("button_secondary", "Close", "닫기", 130, "Update_ConnectToBlog.PressKey(1)"),
])

key = dialog("Developer", "SettingManager.Key_Menu", "개발자 메뉴", [
    {"name": "Password", "bind": "SettingManager.PW_Menu", "rect": {"anchor": "stretch", "size": [0, -80]},
     "children": [
         text_node("Message", "개발자 비밀번호를 입력하세요.", (0, 60), (560, 40), 21),
         {"prefab": "input", "name": "Field", "bind": "SettingManager.PW_Input",
          "rect": {"anchor": "center", "pos": [-70, -10], "size": [340, 60]},
          "input": {"placeholder": "비밀번호", "limit": 32}},
         {"prefab": "button", "name": "Enter", "rect": {"anchor": "center", "pos": [190, -10], "size": [150, 60]},
          "text": {"text": "확인"}, "button": {"onClick": "SettingManager.CheckPassword"}}]},
    {"name": "Content", "active": False, "bind": "SettingManager.Key_Content",
     "rect": {"anchor": "stretch", "size": [0, -80]},
     "children": [text_node("Message", "개발자 테스트 메뉴입니다.\n이 빌드에는 시험할 항목이 없습니다.", (0, 20), (560, 100), 21)]},
    button("button_secondary", "Close", "닫기", 0, "SettingManager.PressKey_Key(1)"),
])

write("88_option_dialogs.json",
      "The option menu's dialogs: reset with its confirmation, the balance and patch-note notices, the developer entry.",
      "Popups", [reset, balance, notes, key])

# The settings themselves, in the option frame of the popups layout. Switches are white when on
# and grey when off, on a light panel so both read at a glance.
OPTION = json.loads(r'''[{"name": "Back", "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"color": "#EEF2F7FF", "radius": 20, "raycast": false}}, {"name": "SoundLabel", "rect": {"anchor": "topleft", "pos": [34, -40], "size": [160, 36]}, "text": {"text": "효과음", "size": 22, "bold": true, "color": "#2E3A59FF", "align": "MiddleLeft", "wrap": false}}, {"prefab": "slider", "name": "SoundSlider", "bind": "SettingManager.soundSlider", "rect": {"anchor": "topleft", "pos": [240, -42], "size": [420, 32]}, "slider": {"min": 0, "max": 1, "value": 1, "onChange": "SettingManager.VolumeSet"}}, {"name": "MusicLabel", "rect": {"anchor": "topleft", "pos": [34, -88], "size": [160, 36]}, "text": {"text": "배경음악", "size": 22, "bold": true, "color": "#2E3A59FF", "align": "MiddleLeft", "wrap": false}}, {"prefab": "slider", "name": "MusicSlider", "bind": "SettingManager.musicSlider", "rect": {"anchor": "topleft", "pos": [240, -90], "size": [420, 32]}, "slider": {"min": 0, "max": 1, "value": 0.6, "onChange": "SettingManager.MusicVolumeSet"}}, {"name": "PlayTimeSwitch", "bind": ["SettingManager.Playtime_button", "SettingManager.playTime_text"], "rect": {"anchor": "topleft", "pos": [34, -150], "size": [250, 58]}, "image": {"color": "#FFFFFFFF", "radius": 16}, "text": {"text": "", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.PressKey(5)"}}, {"name": "UpdateAlarmSwitch", "bind": ["SettingManager.updateAlarm_optionbutton", "SettingManager.updateAlarm_text"], "rect": {"anchor": "topleft", "pos": [300, -150], "size": [250, 58]}, "image": {"color": "#FFFFFFFF", "radius": 16}, "text": {"text": "", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.PressKey(7)"}}, {"name": "MiniGameSwitch", "bind": ["SettingManager.Peace_button", "SettingManager.peace_text"], "rect": {"anchor": "topleft", "pos": [566, -150], "size": [250, 58]}, "image": {"color": "#FFFFFFFF", "radius": 16}, "text": {"text": "", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.PressKey(9)"}}, {"name": "MoneyEffectSwitch", "bind": ["SettingManager.addedMoneyEImg", "SettingManager.addedMoneyEText"], "rect": {"anchor": "topleft", "pos": [34, -222], "size": [250, 58]}, "image": {"color": "#FFFFFFFF", "radius": 16}, "text": {"text": "", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.PressKey(11)"}}, {"name": "BackupSwitch", "bind": ["SettingManager.backupRecommendImg", "SettingManager.backupRecommendText"], "rect": {"anchor": "topleft", "pos": [300, -222], "size": [250, 58]}, "image": {"color": "#FFFFFFFF", "radius": 16}, "text": {"text": "", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.PressKey(12)"}}, {"name": "SpeedLabel", "rect": {"anchor": "topleft", "pos": [34, -312], "size": [200, 36]}, "text": {"text": "꾹 눌러 사기", "size": 22, "bold": true, "color": "#2E3A59FF", "align": "MiddleLeft", "wrap": false}}, {"name": "Speed0", "bind": "SettingManager.easyPurchaseButtons[0]", "rect": {"anchor": "topleft", "pos": [240, -306], "size": [148, 52]}, "image": {"color": "#FFFFFFFF", "radius": 14}, "text": {"text": "빠르게", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.SetEasyPurchaseSpeed(0)"}}, {"name": "Speed1", "bind": "SettingManager.easyPurchaseButtons[1]", "rect": {"anchor": "topleft", "pos": [400, -306], "size": [148, 52]}, "image": {"color": "#FFFFFFFF", "radius": 14}, "text": {"text": "보통", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.SetEasyPurchaseSpeed(1)"}}, {"name": "Speed2", "bind": "SettingManager.easyPurchaseButtons[2]", "rect": {"anchor": "topleft", "pos": [560, -306], "size": [148, 52]}, "image": {"color": "#FFFFFFFF", "radius": 14}, "text": {"text": "끄기", "size": 21, "bold": true, "color": "#2E3A59FF", "align": "center"}, "button": {"onClick": "SettingManager.SetEasyPurchaseSpeed(2)"}}, {"prefab": "button_danger", "name": "Reset", "rect": {"anchor": "bottomleft", "pos": [34, 22], "size": [250, 56]}, "text": {"text": "초기화", "size": 21}, "button": {"onClick": "SettingManager.PressKey(2)"}}, {"prefab": "button_secondary", "name": "Developer", "rect": {"anchor": "bottomleft", "pos": [300, 22], "size": [250, 56]}, "text": {"text": "개발자", "size": 21}, "button": {"onClick": "SettingManager.PressKey(3)"}}]''')
for n in OPTION:
    r = n["rect"]
    if n["name"].endswith("Switch"):
        r["pos"][1] = -136 if r["pos"][1] == -150 else -204
        r["size"][1] = 56
    elif n["name"].startswith("Speed"):
        r["pos"][1] = -282
# Each slider says its value beside it, as a percentage.
for i, (name, y) in enumerate((("SoundValue", -40), ("MusicValue", -88))):
    OPTION.insert(3 + 3 * i, {"name": name, "bind": "SettingManager." + name[0].lower() + name[1:] + "Text",
                              "rect": {"anchor": "topleft", "pos": [676, y], "size": [96, 36]},
                              "text": {"text": "", "size": 22, "bold": True, "color": "#2E3A59FF",
                                       "align": "MiddleLeft", "wrap": False}})
OPTION.append({"prefab": "button_secondary", "name": "Replay", "rect": {"anchor": "bottomleft", "pos": [566, 22], "size": [250, 56]},
               "text": {"text": "튜토리얼 다시 보기", "size": 21}, "button": {"onClick": "TutorialManager.ReTutorial()"}})
write("87_option.json", "The option menu's settings, in the frame of the popups layout.",
      "Popups/Option/Window/Content", OPTION)


# ---- The tutorials (89_tutorial.json) ----
# Screen rects (x, y from the top-left, width, height) of what the pages point at.
MONEY = (66, 14, 260, 48)
PASSENGERS = (452, 20, 270, 40)
PER_SECOND = (452, 60, 200, 40)
STATION = (330, 190, 620, 360)
LEFT_MENU = (4, 196, 266, 500)
RIGHT_MENU = (1010, 196, 266, 500)
TOP_BUTTONS = (884, 14, 390, 92)
PANEL = (160, 125, 960, 470)


def tl(x, y, w, h):
    return {"anchor": "topleft", "pivot": [0, 1], "pos": [x, -y], "size": [w, h]}


def highlight(target, name="Highlight"):
    """A yellow frame around a rect of the screen, with a pointer above or below it."""
    x, y, w, h = target
    t = 6
    sides = [("Top", (x - t, y - t, w + 2 * t, t)), ("Bottom", (x - t, y + h, w + 2 * t, t)),
             ("Left", (x - t, y, t, h)), ("Right", (x + w, y, t, h))]
    kids = [{"name": n, "rect": tl(*r), "image": {"color": "#FFD54AFF", "radius": 3, "raycast": False}} for n, r in sides]
    below = y + h + 48 < 560
    py = y + h + 8 if below else y - 44
    kids.append({"name": "Pointer", "rect": tl(x + w / 2 - 90, py, 180, 36),
                 "image": {"color": "#FFD54AFF", "radius": 18, "raycast": False},
                 "text": {"text": "여기예요" + (" ▲" if below else " ▼"), "size": 20, "bold": True,
                          "color": "#2E3A59FF", "align": "center", "wrap": False}})
    return {"name": name, "rect": {"anchor": "stretch", "size": [0, 0]}, "children": kids}


def card(title, body, at, buttons, extra=()):
    x, y = at
    kids = [{"name": "Title", "rect": tl(28, 18, 564, 40),
             "text": {"text": title, "size": 26, "bold": True, "color": "#2E3A59FF", "align": "MiddleLeft"}},
            {"name": "Body", "rect": tl(28, 62, 564, 110),
             "text": {"text": body, "size": 20, "color": "#2E3A59FF", "align": "UpperLeft"}}]
    for i, (name, label, click, bind) in enumerate(buttons):
        b = {"prefab": "button", "name": name, "rect": tl(620 - 28 - (i + 1) * 200 + 20, 172, 180, 52),
             "text": {"text": label, "size": 21}, "button": {"onClick": click}}
        if bind:
            b["bind"] = bind
        kids.append(b)
    kids.extend(extra)
    return {"name": "Card", "rect": tl(x, y, 620, 240), "image": {"color": "#FFFFFFFF", "radius": 24},
            "children": kids}


def page(name, bind, title, body, at, target=None, buttons=None, extra=(), before=()):
    kids = list(before)
    if target:
        kids.append(highlight(target))
    kids.append(card(title, body, at, buttons or [], extra))
    return {"name": name, "active": False, "bind": bind, "rect": {"anchor": "stretch", "size": [0, 0]}, "children": kids}


def next_button(proceed, label="다음"):
    return [("Next", label, proceed, None)]


def cover(name, bind, rect):
    return {"name": name, "bind": bind, "rect": tl(*rect), "image": {"color": "#0B1220C0", "radius": 18}}


BASIC = "TutorialManager.ProceedBasicTutorial()"
LOW, HIGH = (330, 460), (330, 120)
basic = [
    ("Welcome", "메트로에 오신 것을 환영합니다!",
     "당신은 오늘부터 지하철 회사의 사장입니다.\n역을 터치해서 돈을 벌고, 열차와 역을 사서 회사를 키워 보세요.\n처음이라도 괜찮아요. 하나씩 알려 드릴게요.", HIGH, None, next_button(BASIC)),
    ("Gift", "돈은 여기에 보여요",
     "왼쪽 위 숫자가 지금 가진 돈입니다.\n시작 선물로 1300$를 드릴게요. 이 돈으로 첫 열차를 사 봅시다.", HIGH, MONEY,
     [("Next", "선물 받기", BASIC, "TutorialManager.openMainMenuButton")]),
    ("Train", "첫 열차 사기",
     "열차가 다니면 승객이 타고, 승객이 많을수록 돈을 많이 법니다.\n'열차 사기'를 눌러 1호선에 열차를 넣어 보세요.\n승객 한도가 찰 때까지 여러 대 살 수 있어요.", LOW, PASSENGERS,
     [("Buy", "열차 사기", ["PurchaseTrainManager[0].PurchaseTrain()", "TutorialManager.BuyTrainTutorial()"], None)],
     [{"name": "Price", "bind": "TutorialManager.trainPriceText", "rect": tl(28, 180, 200, 36),
       "text": {"text": "가격: 0$", "size": 20, "bold": True, "color": "#E05A4FFF", "align": "MiddleLeft", "wrap": False}},
      {"name": "Passengers", "bind": "TutorialManager.trainPassengerText", "rect": tl(28, 206, 200, 30),
       "text": {"text": "승객수 +0명", "size": 18, "color": "#6B7894FF", "align": "MiddleLeft", "wrap": False}}]),
    ("Touch", "역을 터치해서 돈 벌기",
     "가운데 역 그림을 손가락(마우스)으로 눌러 보세요.\n누를 때마다 승객이 내는 요금이 들어옵니다. 11번 눌러 보세요!", (330, 470), STATION, []),
    ("PerSecond", "가만히 있어도 들어오는 돈",
     "초당 수입은 터치하지 않아도 1초마다 들어오는 돈입니다. 지금은 0$예요.\n경영 메뉴의 임대에서 자판기 같은 시설을 설치하면 바로 생기고, 구간의 역을 모두 사서 노선을 연결하면 더 늘어납니다. 게임을 꺼 두어도 얼마 동안은 계속 벌어요.", LOW, PER_SECOND, next_button(BASIC)),
    ("Limit", "승객 한도",
     "승객 수는 한도를 넘을 수 없어요.\n한도를 늘리려면 기관사 고용에서 기관사를 고용하세요. 역이나 노선으로는 늘지 않아요.", LOW, PASSENGERS, next_button(BASIC)),
    ("Build", "건설 메뉴",
     "왼쪽은 건설 메뉴입니다. 역, 노선 확장권, 열차, 차량기지, 노선 연결을 삽니다.\n5000$를 더 드렸어요. 먼저 신입 기관사를 고용해 승객 한도를 늘려 보세요.", (560, 440), LEFT_MENU, next_button(BASIC)),
    ("Manage", "경영 메뉴",
     "오른쪽은 경영 메뉴입니다. 임대, 은행, 광고, 지하철 관리, 회사 평판이 있어요.\n임대와 은행은 처음 열 때 따로 알려 드릴게요.", (100, 440), RIGHT_MENU, next_button(BASIC)),
    ("Top", "위쪽 버튼",
     "현황판, 저장, 설정, 도움말 버튼입니다. 게임은 저절로 저장되지만 직접 저장할 수도 있어요.\n10000$를 더 드렸어요. 열차를 더 사고, 임대에서 시설을 설치해 보세요.", (330, 150), TOP_BUTTONS, next_button(BASIC)),
    ("Goal", "첫 목표",
     "1. 기관사를 고용해 승객 한도를 늘리고, 열차를 더 사기\n2. 임대에서 시설을 설치해 첫 초당 수익 만들기\n3. 구간의 역을 모두 사서 노선 연결하기", HIGH, LEFT_MENU, next_button(BASIC)),
    ("Done", "준비 끝!",
     "이제 직접 해 보세요. 막히면 위쪽의 도움말을 눌러 보세요.\n튜토리얼은 설정에서 언제든 다시 볼 수 있습니다.", HIGH, None, next_button(BASIC, "시작하기")),
]
basic_nodes = []
for i, (name, title, body, at, target, buttons, *extra) in enumerate(basic):
    before = []
    if name == "Touch":
        before.append({"name": "TouchArea", "rect": tl(*STATION), "image": {"color": "#FFFFFF00"},
                       "button": {"onClick": ["TouchEarning.TouchIncome()", "TutorialManager.BasicTutoralTouch()"]}})
    basic_nodes.append(page(name, "TutorialManager.basicTutorials[%d]" % i, title, body, at, target, buttons,
                            extra[0] if extra else (), before))
basic_group = {"name": "Basic", "active": False, "bind": "TutorialManager.tutorialgroups[1]",
               "rect": {"anchor": "stretch", "size": [0, 0]},
               "children": [cover("CoverBuild", "TutorialManager.basicTutorialMenus[0]", LEFT_MENU),
                            cover("CoverManage", "TutorialManager.basicTutorialMenus[1]", RIGHT_MENU),
                            cover("CoverTop", "TutorialManager.basicTutorialMenus[2]", TOP_BUTTONS)] + basic_nodes}

RENT = "TutorialManager.ProceedRentTutorial()"
rent = [
    ("Welcome", "임대 메뉴", "시설을 설치하거나 가게를 들이면 초당 수익이 늘어납니다.\n가장 싼 자판기부터 시작해 보세요.", PANEL),
    ("Facilities", "시설 설치", "여기서 시설 종류를 골라 설치합니다.\n시설마다 값과 더해 주는 초당 수익이 달라요.", (184, 190, 912, 300)),
    ("Tenants", "입주 신청", "가게는 몇 분마다 스스로 입점을 신청합니다.\n받아 주려면 먼저 임대 공간을 사 두세요. 받은 가게마다 초당 수익이 늘어납니다.", PANEL),
]
BANK = "TutorialManager.ProceedBankTutorial()"
BANK_NORMAL = (150, 165, 480, 400)
BANK_SPECIAL = (650, 165, 480, 400)
bank = [
    ("Welcome", "은행", "돈이 남으면 은행에 맡겨 이자를 받으세요.\n예금은 일반 예금과 스페셜 예금, 두 가지가 있어요.", PANEL),
    ("Normal", "일반 예금", "A, B, C는 가진 돈이 가입 조건을 넘으면 가입할 수 있고,\n맡긴 돈에 이자가 매초 쌓입니다 (이율은 1분 동안의 양으로 적혀 있어요).", BANK_NORMAL),
    ("Special", "스페셜 예금", "정해진 계약 시간 동안 돈을 묶어 두고,\n분마다 더 큰 이자를 받는 예금입니다.", BANK_SPECIAL),
    ("Register", "가입하기", "'계좌' 버튼을 누르면 가입 화면이 열립니다.\n맡길 금액을 정하고 가입하세요.", BANK_NORMAL),
    ("After", "계약이 끝나면", "가입 화면은 지금 닫아 두었어요.\n계약이 끝나면 맡긴 돈과 이자가 함께 돌아옵니다.", PANEL),
    ("Done", "준비 끝!", "돈이 남을 때 은행을 이용해 보세요.", PANEL),
]


def panel_pages(items, proceed, list_name):
    out = []
    for i, (name, title, body, target) in enumerate(items):
        last = i == len(items) - 1
        out.append(page(name, "TutorialManager.%s[%d]" % (list_name, i), title, body, (330, 470), target,
                        next_button(proceed, "알겠어요" if last else "다음")))
    return out


# Top left, beside the station sign: clear of every page, its buttons and the side menus.
SKIP = {"prefab": "button_secondary", "name": "Skip", "rect": tl(16, 106, 116, 40),
        "text": {"text": "건너뛰기", "size": 21}, "button": {"onClick": "TutorialManager.TutorialExit()"}}
tutorial = [
    # The common overlay dims the game below the pages and takes its touches.
    {"name": "TutorialOverlay", "active": False, "bind": "TutorialManager.tutorialgroups[0]",
     "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"color": "#0B122066"}},
    basic_group,
    {"name": "Rent", "active": False, "bind": "TutorialManager.tutorialgroups[2]", "rect": {"anchor": "stretch", "size": [0, 0]},
     "children": panel_pages(rent, RENT, "rentTutorials")},
    {"name": "Bank", "active": False, "bind": "TutorialManager.tutorialgroups[3]", "rect": {"anchor": "stretch", "size": [0, 0]},
     "children": panel_pages(bank, BANK, "bankTutorials")},
]
# Each tutorial's skip button, above its pages. The rent and bank pages lie over their panel,
# whose window reaches the top-left corner: there it goes to the bottom-left, below the window.
for g in tutorial[1:]:
    g["children"].append(SKIP if g is basic_group else dict(SKIP, rect=tl(16, 668, 116, 40)))
write("89_tutorial.json", "The basic, rent and bank tutorials: pages over the screen, each pointing at what it explains.",
      "Popups", tutorial)
