#include "shell/MenuActiver.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Registry.h"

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

void MenuActiver::CloseMenu(const MenuTypeSelect& select) {
    Show(basicMenus, static_cast<int>(select.menuType), false);
}

void MenuActiver::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "MenuActiver", index, buttonsound_source);
    METRO_FIELD_LIST(reg, "MenuActiver", index, basicMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, buyTrainRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, buyVehicleBaseRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, buyStationRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, buyExpandRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, lineConnectRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, trainExpandRegionMenus);
    METRO_FIELD_LIST(reg, "MenuActiver", index, screendoorRegionMenus);
    METRO_METHOD(reg, "MenuActiver", index, OpenBuyTrainMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseBuyTrainMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenBuyVehicleBaseMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseBuyVehicleBaseMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenBuyStationMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseBuyStationMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenBuyExpandMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseBuyExpandMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenLineConnectMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseLineConnectMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenTrainExpandMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseTrainExpandMenu);
    METRO_METHOD(reg, "MenuActiver", index, OpenScreendoorMenu);
    METRO_METHOD(reg, "MenuActiver", index, CloseScreendoorMenu);
    // Layouts name the menu by its MenuType value: MenuActiver.OpenMenu(3).
    auto select = [](const std::vector<engine::Arg>& a) {
        MenuTypeSelect s;
        s.menuType = static_cast<MenuType>(engine::Registry::Convert<int>(a[0]));
        return s;
    };
    reg.AddHandler("MenuActiver", index, "OpenMenu", 1,
                   [this, select](const std::vector<engine::Arg>& a) { OpenMenu(select(a)); });
    reg.AddHandler("MenuActiver", index, "CloseMenu", 1,
                   [this, select](const std::vector<engine::Arg>& a) { CloseMenu(select(a)); });
}
