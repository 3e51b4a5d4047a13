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
    button("button_danger", "Yes", "초기화", -130, "button_Reset.PressKey(2)", "button_Reset.Yes"),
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
write("87_option.json", "The option menu's settings, in the frame of the popups layout.",
      "Popups/Option/Window/Content", OPTION)
