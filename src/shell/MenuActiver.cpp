#include "shell/MenuActiver.h"

#include <string>

#include "platform/Engine.h"

void MenuActiver::Show(const std::vector<engine::GameObject*>& menus, int index, bool show) {
    if (index < 0 || static_cast<size_t>(index) >= menus.size() || !menus[static_cast<size_t>(index)]) {
        engine::Debug::Log("menu: no panel " + std::to_string(index));
        return;
    }
    menus[static_cast<size_t>(index)]->SetActive(show);
}

void MenuActiver::OpenMenu(const MenuTypeSelect& select) {
    Show(basicMenus, static_cast<int>(select.menuType), true);
    if (buttonsound_source) buttonsound_source->Play();
}

void MenuActiver::CloseMenu(const MenuTypeSelect& select) { Show(basicMenus, static_cast<int>(select.menuType), false); }
