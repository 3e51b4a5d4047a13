#!/usr/bin/env python3
"""Writes the bank's layouts (data/layouts/14_ to 17_): the bank menu's two columns of
product cards, the account panels, the joining lists and confirmations, and the paying-in and
taking-out dialogs of both banks. Rerun after changing a product's texts here or the special
products' values in data/bank.json:

    python3 scripts/gen-bank-layouts.py [--out DIR]
"""
import json
import os
import sys

import metro_lines

DATA = os.path.join(metro_lines.ROOT, "data")
OUT = metro_lines.out_dir(sys.argv, os.path.join(DATA, "layouts"))
GENERATED = "python3 scripts/gen-bank-layouts.py"
with open(os.path.join(DATA, "bank.json"), encoding="utf-8") as f:
    VALUES = {k: v["value"] for k, v in json.load(f).items() if not k.startswith("_")}

NORMAL = {
    "cls": "BankManager",
    "title": "일반 예금",
    "note": "10만$부터 가입 · 매초 이자",
    "texts": ["A_text", "B_text", "C_text"],
    "products": [
        ("A", "10분 계약 · 분당 6.0%"),
        ("B", "20분 계약 · 분당 3.6%"),
        ("C", "30분 계약 · 분당 3.0%"),
    ],
    "hide_keys": [8, 9, 10, 11],
    "unit": "$",
    "placeholder": "입금할 금액 ($)",
}
SPECIAL = {
    "cls": "BankSpecialManager",
    "title": "스페셜 예금",
    "note": "1경$부터 가입 · 1분마다 이자 · 경 단위",
    "texts": ["SA_text", "SS_text", "SSP_text"],
    "products": [
        (name, "%d분 계약 · 분당 %.1f%%" % (VALUES["standardContractTimes"][i] // 60, VALUES["specialRate"][i]))
        for i, name in enumerate(["스페셜A", "스페셜S", "스페셜S+"])
    ],
    "hide_keys": [8, 9, 10],
    "unit": "경",
    "placeholder": "입금할 금액 (경 단위)",
}
INK = "#2E3A59FF"
MUTED = "#6B7894FF"


def text(name, value, pos, size, fsize=22, bold=False, color=INK, align="MiddleLeft", bind=None, **extra):
    n = {"name": name, "rect": {"pos": pos, "size": size},
         "text": {"text": value, "size": fsize, "bold": bold, "color": color, "align": align}}
    if bind:
        n["bind"] = bind
    n["text"].update(extra)
    return n


def button(prefab, name, label, pos, size, on_click, fsize=24):
    return {"prefab": prefab, "name": name, "rect": {"pos": pos, "size": size},
            "text": {"text": label, "size": fsize}, "button": {"onClick": on_click}}


def modal(name, bind, size, title, children, active=False):
    return {"name": name, "active": active, "bind": bind,
            "rect": {"anchor": "stretch", "size": [0, 0]},
            "image": {"color": "#10182899"},
            "children": [{"prefab": "window_small", "rect": {"size": size}, "children": [
                {"prefab": "title_bar_base"},
                {"prefab": "title_bar", "children": [{"prefab": "title", "rect": {"size": [-120, 0]},
                                                      "text": {"text": title}}]},
            ] + children}]}


# ---- 14: the bank menu ------------------------------------------------------------------

def column(bank, x):
    cls = bank["cls"]
    kids = [
        text("Heading", bank["title"], [0, 212], [472, 38], 26, True),
        text("Note", bank["note"], [0, 180], [472, 26], 18, color=MUTED),
    ]
    for i, (name, terms) in enumerate(bank["products"]):
        y = 110 - i * 112
        kids.append({"prefab": "panel", "name": "Card" + str(i), "rect": {"pos": [0, y], "size": [472, 100]},
                     "children": [
                         text("Name", name, [-110, 24], [228, 34], 24, True),
                         text("Terms", terms, [-4, 24], [440, 28], 18, color=MUTED, align="MiddleRight",
                              wrap=False),
                         text("State", "", [-60, -20], [328, 44], 18,
                              bind="%s.summary_text[%d]" % (cls, i)),
                         button("button", "Open", "계좌", [172, -18], [104, 52],
                                "%s.PressKey(%d)" % (cls, i + 1), 22),
                     ]})
    kids.append(button("button_accent", "Join", "상품 가입", [-120 if cls == "BankSpecialManager" else 0, -200],
                       [220, 60], "%s.PressKey(5)" % cls))
    if cls == "BankSpecialManager":
        kids.append(button("button_secondary", "Timer", "이자 안내", [126, -200], [200, 60],
                           "BankSpecialManager.PressKey(4)"))
    return {"name": cls.replace("Manager", ""), "rect": {"pos": [x, 0], "size": [472, 476]}, "children": kids}


menu = {
    "_about": "The bank menu (Panels/Bank): the normal products on the left, the special ones on the right; "
              "each card says at a glance whether the account is open, what it holds and how long it still runs. "
              "Made by scripts/gen-bank-layouts.py.",
    "parent": "Panels/Bank/Window/Content",
    "nodes": [{"name": "BankHome", "rect": {"anchor": "stretch", "size": [0, 0]},
               "behaviours": ["UpdateDisplay"], "bind": "BankManager.bankUpdateDisplay",
               "children": [column(NORMAL, -250), column(SPECIAL, 250),
                            {"name": "Divider", "rect": {"pos": [0, 0], "size": [2, 440]},
                             "image": {"color": "#DDE3ECFF", "raycast": False}}]}],
}

# ---- 15: the account panels -------------------------------------------------------------


def account(bank, i):
    cls, name = bank["cls"], bank["products"][i][0]
    tx = bank["texts"][i]
    kids = [
        text("Terms", bank["products"][i][1], [0, 124], [620, 28], 18, color=MUTED, align="center"),
        {"prefab": "panel", "name": "Balance", "rect": {"pos": [-160, 58], "size": [300, 92]}, "children": [
            text("Label", "예금 + 이자", [0, 24], [270, 26], 18, color=MUTED),
            text("Value", "", [0, -12], [270, 40], 22, True, bind="%s.%s[0]" % (cls, tx), wrap=False)]},
        {"prefab": "panel", "name": "Interest", "rect": {"pos": [160, 58], "size": [300, 92]}, "children": [
            text("Label", "지금까지 붙은 이자", [0, 24], [270, 26], 18, color=MUTED),
            text("Value", "", [0, -12], [270, 40], 22, True, color="#229C8AFF", bind="%s.%s[1]" % (cls, tx),
                 wrap=False)]},
        text("LeftLabel", "만기까지", [-200, -14], [200, 32], 22),
        text("Left", "", [60, -14], [320, 32], 24, True, align="MiddleRight", bind="%s.%s[2]" % (cls, tx)),
        {"prefab": "progress_bar", "name": "Contract", "rect": {"pos": [0, -46], "size": [620, 20]},
         "bind": "%s.contract_bar[%d]" % (cls, i)},
        {"prefab": "panel", "name": "Payout", "rect": {"pos": [0, -94], "size": [620, 56]},
         "image": {"color": "#FFF6DBFF"}, "children": [
             text("Value", "", [0, 0], [590, 52], 20, True, bind="%s.payout_text[%d]" % (cls, i))]},
        button("button_success", "Deposit", "입금", [-170, -168], [220, 60],
               "%s.PressKey_checkAccount(%d)" % (cls, 2 * i)),
        button("button_danger", "Withdraw", "출금", [170, -168], [220, 60],
               "%s.PressKey_checkAccount(%d)" % (cls, 2 * i + 1)),
        {"prefab": "close_button", "button": {"onClick": "%s.PressKey_checkAccount(%d)" % (cls, bank["hide_keys"][i])}},
    ]
    return modal("Account" + str(i), "%s.CheckAccount_Menu[%d]" % (cls, i), [700, 440], name + " 예금 계좌", kids)


def cover(bank):
    cls = bank["cls"]
    return {"name": "NotRegistered", "active": False, "bind": "%s.notRegisteredBlockImg" % cls,
            "rect": {"anchor": "stretch", "size": [0, 0]}, "image": {"color": "#00000000"},
            "children": [{"name": "Cover", "rect": {"pos": [0, -38], "size": [700, 364]},
                          "image": {"color": "#FFFFFFF2", "radius": 28}, "children": [
                              text("Message", "아직 가입하지 않은 상품입니다.\n가입은 돈이 들지 않습니다.", [0, 50],
                                   [600, 90], 24, True, align="center"),
                              button("button_accent", "Join", "상품 가입", [-130, -70], [220, 60],
                                     ["%s.PressKey_checkAccount(%d)" % (cls, k) for k in bank["hide_keys"]] +
                                     ["%s.PressKey(5)" % cls]),
                              button("button_secondary", "Back", "돌아가기", [130, -70], [220, 60],
                                     ["%s.PressKey_checkAccount(%d)" % (cls, k) for k in bank["hide_keys"]]),
                          ]}]}


timer_panel = modal("InterestTimer", "BankSpecialManager.CheckAccount_Menu[3]", [640, 360], "스페셜 예금 이자", [
    text("Timer", "", [0, 20], [560, 44], 26, True, align="center", bind="BankSpecialManager.timeleft_text"),
    text("About", "스페셜 예금은 1분마다 예금의 일정 비율이 이자로 들어옵니다.\n계약이 끝난 뒤 출금하면 이자의 1.1배를 받습니다.",
         [0, -70], [560, 80], 18, color=MUTED, align="center"),
    {"prefab": "close_button", "button": {"onClick": "PanelSwitch.Hide(\"Popups/BankSpecialAccounts/InterestTimer\")"}},
])

accounts = {
    "_about": "Account panels of both banks: balance, interest so far, the contract counting down and what taking "
              "out now would pay; a cover over a product without account. Made by scripts/gen-bank-layouts.py.",
    "parent": "Popups",
    "nodes": [
        {"name": "BankAccounts", "rect": {"anchor": "stretch", "size": [0, 0]},
         "children": [account(NORMAL, i) for i in range(3)] + [cover(NORMAL)]},
        {"name": "BankSpecialAccounts", "rect": {"anchor": "stretch", "size": [0, 0]},
         "children": [account(SPECIAL, i) for i in range(3)] + [cover(SPECIAL), timer_panel]},
    ],
}

# ---- 16: joining --------------------------------------------------------------------------


def register(bank):
    cls = bank["cls"]
    rows = []
    for i, (name, terms) in enumerate(bank["products"]):
        rows.append({"prefab": "panel", "name": "Product" + str(i), "rect": {"pos": [0, 80 - i * 92], "size": [600, 80]},
                     "children": [text("Name", name, [-150, 12], [260, 34], 24, True),
                                  text("Terms", terms, [-150, -18], [260, 26], 18, color=MUTED),
                                  button("button", "Choose", "선택", [200, 0], [150, 56],
                                         "%s.PressKey_Register(%d)" % (cls, i), 22)]})
    check = modal("Confirm", "%s.registerCheck_Menu" % cls, [560, 380], "가입 확인", [
        text("Product", "", [0, 84], [460, 36], 26, True, align="center", bind="%s.register_merchandise_text" % cls),
        text("Contract", "", [0, 38], [460, 32], 22, align="center", bind="%s.contractTime_text" % cls),
        text("Rate", "", [0, -2], [460, 32], 22, align="center", bind="%s.benefit_text" % cls),
        text("Note", "가입은 무료이며, 바로 입금 창이 열립니다.", [0, -42], [460, 28], 18, color=MUTED, align="center"),
        button("button_success", "Yes", "가입", [-120, -112], [200, 60], "%s.PressKey_Register(4)" % cls),
        button("button_secondary", "No", "취소", [120, -112], [200, 60], "%s.PressKey_Register(5)" % cls),
    ])
    menu = modal("Register", "%s.register_Menu" % cls, [680, 440], bank["title"] + " 가입", rows + [
        {"prefab": "close_button", "button": {"onClick": "%s.PressKey_Register(6)" % cls}}])
    return {"name": cls.replace("Manager", "Register"), "rect": {"anchor": "stretch", "size": [0, 0]},
            "children": [menu, check]}


registers = {
    "_about": "Joining: the product list and the confirmation of both banks. Made by scripts/gen-bank-layouts.py.",
    "parent": "Popups",
    "nodes": [register(NORMAL), register(SPECIAL)],
}

# ---- 17: paying in and taking out ---------------------------------------------------------


def dialogs(bank):
    cls = bank["cls"]
    deposit = modal("Deposit", "%s.Deposit_Menu" % cls, [640, 400], "입금", [
        text("Product", "", [0, 88], [560, 34], 24, True, align="center", bind="%s.merchandise_text" % cls),
        {"prefab": "input", "name": "Amount", "bind": "%s.deposit_inputField" % cls,
         "rect": {"pos": [-70, 26], "size": [380, 60]},
         "input": {"placeholder": bank["placeholder"], "content": "integer", "limit": 20,
                   "onEndEdit": "%s.DepositMoneyInput()" % cls}},
        button("button_secondary", "All", "전체", [196, 26], [140, 60], "%s.PressKey_Addmoney(13)" % cls),
        text("Depositing", "입금할 금액: ", [0, -40], [560, 36], 22, True, align="center",
             bind="%s.depositing_text" % cls),
        button("button_success", "Pay", "입금하기", [-130, -126], [220, 60], "%s.PressKey_Addmoney(10)" % cls),
        button("button_secondary", "Cancel", "취소", [130, -126], [220, 60], "%s.PressKey_Addmoney(11)" % cls),
    ])
    withdraw = modal("Withdraw", "%s.Withdraw_Menu" % cls, [640, 380], "출금", [
        text("Product", "", [0, 80], [560, 34], 24, True, align="center", bind="%s.merchandiseWD_text" % cls),
        text("Amount", "", [0, 36], [560, 36], 24, True, align="center", bind="%s.withdraw_text" % cls),
        text("Result", "", [0, -4], [560, 32], 20, color=MUTED, align="center", bind="%s.result_text" % cls),
        text("Note", "출금하면 계좌가 해지됩니다.", [0, -42], [560, 28], 18, color=MUTED, align="center"),
        button("button_danger", "Take", "출금하기", [-130, -112], [220, 60], "%s.PressKey_withdraw(0)" % cls),
        button("button_secondary", "Cancel", "취소", [130, -112], [220, 60], "%s.PressKey_withdraw(1)" % cls),
    ])
    return {"name": cls.replace("Manager", "Dialogs"), "rect": {"anchor": "stretch", "size": [0, 0]},
            "children": [deposit, withdraw]}


dialog_file = {
    "_about": "Paying in and taking out of both banks, above the account panels. Made by scripts/gen-bank-layouts.py.",
    "parent": "Popups",
    "nodes": [dialogs(NORMAL), dialogs(SPECIAL)],
}

os.makedirs(OUT, exist_ok=True)
for name, doc in (("14_bank_menu.json", menu), ("15_bank_accounts.json", accounts),
                  ("16_bank_register.json", registers), ("17_bank_dialogs.json", dialog_file)):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump({"_generated": GENERATED, **doc}, f, ensure_ascii=False, indent=1)
        f.write("\n")
