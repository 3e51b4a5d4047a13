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

void MenuActiver::CloseMenu(const MenuTypeSelect& select) { Show(basicMenus, static_cast<int>(select.menuType), false); }

void MenuActiver::Register(engine::Registry& reg, int index) {
    reg.FieldSlot("MenuActiver", index, "buttonsound_source", buttonsound_source);
    reg.FieldList("MenuActiver", index, "basicMenus", basicMenus);
    reg.FieldList("MenuActiver", index, "buyTrainRegionMenus", buyTrainRegionMenus);
    reg.FieldList("MenuActiver", index, "buyVehicleBaseRegionMenus", buyVehicleBaseRegionMenus);
    reg.FieldList("MenuActiver", index, "buyStationRegionMenus", buyStationRegionMenus);
    reg.FieldList("MenuActiver", index, "buyExpandRegionMenus", buyExpandRegionMenus);
    reg.FieldList("MenuActiver", index, "lineConnectRegionMenus", lineConnectRegionMenus);
    reg.FieldList("MenuActiver", index, "trainExpandRegionMenus", trainExpandRegionMenus);
    reg.FieldList("MenuActiver", index, "screendoorRegionMenus", screendoorRegionMenus);
    reg.Method("MenuActiver", index, "OpenBuyTrainMenu", this, &MenuActiver::OpenBuyTrainMenu);
    reg.Method("MenuActiver", index, "CloseBuyTrainMenu", this, &MenuActiver::CloseBuyTrainMenu);
    reg.Method("MenuActiver", index, "OpenBuyVehicleBaseMenu", this, &MenuActiver::OpenBuyVehicleBaseMenu);
    reg.Method("MenuActiver", index, "CloseBuyVehicleBaseMenu", this, &MenuActiver::CloseBuyVehicleBaseMenu);
    reg.Method("MenuActiver", index, "OpenBuyStationMenu", this, &MenuActiver::OpenBuyStationMenu);
    reg.Method("MenuActiver", index, "CloseBuyStationMenu", this, &MenuActiver::CloseBuyStationMenu);
    reg.Method("MenuActiver", index, "OpenBuyExpandMenu", this, &MenuActiver::OpenBuyExpandMenu);
    reg.Method("MenuActiver", index, "CloseBuyExpandMenu", this, &MenuActiver::CloseBuyExpandMenu);
    reg.Method("MenuActiver", index, "OpenLineConnectMenu", this, &MenuActiver::OpenLineConnectMenu);
    reg.Method("MenuActiver", index, "CloseLineConnectMenu", this, &MenuActiver::CloseLineConnectMenu);
    reg.Method("MenuActiver", index, "OpenTrainExpandMenu", this, &MenuActiver::OpenTrainExpandMenu);
    reg.Method("MenuActiver", index, "CloseTrainExpandMenu", this, &MenuActiver::CloseTrainExpandMenu);
    reg.Method("MenuActiver", index, "OpenScreendoorMenu", this, &MenuActiver::OpenScreendoorMenu);
    reg.Method("MenuActiver", index, "CloseScreendoorMenu", this, &MenuActiver::CloseScreendoorMenu);
    // Layouts name the menu by its MenuType value: MenuActiver.OpenMenu(3).
    auto select = [](const std::vector<engine::Arg>& a) {
        MenuTypeSelect s;
        s.menuType = static_cast<MenuType>(engine::Registry::Convert<int>(a[0]));
        return s;
    };
    reg.AddHandler("MenuActiver", index, "OpenMenu", 1, [this, select](const std::vector<engine::Arg>& a) { OpenMenu(select(a)); });
    reg.AddHandler("MenuActiver", index, "CloseMenu", 1, [this, select](const std::vector<engine::Arg>& a) { CloseMenu(select(a)); });
}
