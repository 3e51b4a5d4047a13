#include "shell/BackNavigation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/Image.h"

using namespace engine;

namespace {

constexpr std::array<std::string_view, 7> kBackNames{"Close", "Cancel", "Back", "No", "Stay", "Later", "Button1"};
constexpr std::array<std::string_view, 10> kConfirmNames{"Confirm", "Yes",  "Ok",     "Buy",   "Quit",
                                                         "Pay",     "Take", "Accept", "Enter", "Button0"};

template <size_t N>
bool Named(const GameObject& o, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), o.name) != names.end();
}

Button* Reacting(GameObject& o) {
    auto* b = o.GetComponent<Button>();
    return b && b->CanReact() ? b : nullptr;
}

// A full-screen picture that takes touches: nothing below it can be reached.
bool IsShade(const GameObject& o) {
    auto* img = o.GetComponent<Image>();
    if (!img || !img->enabled || !img->raycastTarget) return false;
    const auto& r = o.rect;
    return r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1 && r.sizeDelta.x >= 0 &&
           r.sizeDelta.y >= 0;
}

// The topmost way back in o's subtree (children draw above their parent, later ones above
// earlier ones); `blocked` when a shade with no way back above it was met.
Button* FindBack(GameObject& o, bool& blocked) {
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->activeSelf()) continue;
        if (Button* b = FindBack(**it, blocked)) return b;
        if (blocked) return nullptr;
    }
    // A way back that cannot be pressed just now (a popup closing) still holds Escape.
    if (Named(o, kBackNames))
        if (auto* b = o.GetComponent<Button>()) return b;
    if (IsShade(o)) blocked = true;
    return nullptr;
}

void CollectButtons(GameObject& o, std::vector<Button*>& out) {
    for (auto& c : o.children())
        if (c->activeSelf()) CollectButtons(*c, out);
    if (Button* b = Reacting(o)) out.push_back(b);
}

}  // namespace

BackNavigation::Top BackNavigation::Find(GameObject& canvas) {
    Top top;
    for (const char* layer : {"Messages", "Popups", "Panels"}) {
        GameObject* l = canvas.Find(layer);
        if (!l || !l->activeInHierarchy()) continue;
        const auto& entries = l->children();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            GameObject& entry = **it;
            if (!entry.activeSelf()) continue;
            bool blocked = false;
            top.back = FindBack(entry, blocked);
            if (!top.back && !blocked) continue;
            top.window = &entry;
            if (top.back) {
                for (auto& sibling : top.back->gameObject->parent()->children())
                    if (sibling->activeSelf() && Named(*sibling, kConfirmNames))
                        if (Button* b = Reacting(*sibling)) top.confirm = b;
            } else {
                std::vector<Button*> buttons;
                CollectButtons(entry, buttons);
                if (buttons.size() == 1) top.back = top.confirm = buttons[0];
            }
            return top;
        }
    }
    // The status board unfolds over the station from the toolbar; its toolbar button folds it.
    GameObject* board = canvas.Find("Menus/StatusBoard");
    GameObject* toggle = canvas.Find("Menus/Toolbar/StatusBoard");
    if (board && board->activeInHierarchy() && toggle) {
        top.window = board;
        top.back = toggle->GetComponent<Button>();
    }
    return top;
}

bool BackNavigation::Back(GameObject& canvas) {
    Top top = Find(canvas);
    // A window that must be answered by pointer keeps Escape (it is open all the same).
    if (top.back) top.back->Click();
    return top.window != nullptr && top.back != nullptr;
}

bool BackNavigation::Confirm(GameObject& canvas) {
    Top top = Find(canvas);
    if (!top.confirm) return false;
    top.confirm->Click();
    return true;
}
