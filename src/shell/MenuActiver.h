#pragma once
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "shell/MenuTypeSelect.h"

namespace engine {
class Registry;
}

// Shows and hides the basic menu panels and the per-region purchase menus.
class MenuActiver : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::AudioSource* buttonsound_source = nullptr;
    std::vector<engine::GameObject*> basicMenus;  // indexed by MenuType
    std::vector<engine::GameObject*> buyTrainRegionMenus;
    std::vector<engine::GameObject*> buyVehicleBaseRegionMenus;
    std::vector<engine::GameObject*> buyStationRegionMenus;
    std::vector<engine::GameObject*> buyExpandRegionMenus;
    std::vector<engine::GameObject*> lineConnectRegionMenus;
    std::vector<engine::GameObject*> trainExpandRegionMenus;
    std::vector<engine::GameObject*> screendoorRegionMenus;

    void OpenMenu(const MenuTypeSelect& select);
    void CloseMenu(const MenuTypeSelect& select);

    void OpenBuyTrainMenu(int regionIndex) { Show(buyTrainRegionMenus, regionIndex, true); }
    void CloseBuyTrainMenu(int regionIndex) { Show(buyTrainRegionMenus, regionIndex, false); }
    void OpenBuyVehicleBaseMenu(int regionIndex) { Show(buyVehicleBaseRegionMenus, regionIndex, true); }
    void CloseBuyVehicleBaseMenu(int regionIndex) { Show(buyVehicleBaseRegionMenus, regionIndex, false); }
    void OpenBuyStationMenu(int regionIndex) { Show(buyStationRegionMenus, regionIndex, true); }
    void CloseBuyStationMenu(int regionIndex) { Show(buyStationRegionMenus, regionIndex, false); }
    void OpenBuyExpandMenu(int regionIndex) { Show(buyExpandRegionMenus, regionIndex, true); }
    void CloseBuyExpandMenu(int regionIndex) { Show(buyExpandRegionMenus, regionIndex, false); }
    void OpenLineConnectMenu(int regionIndex) { Show(lineConnectRegionMenus, regionIndex, true); }
    void CloseLineConnectMenu(int regionIndex) { Show(lineConnectRegionMenus, regionIndex, false); }
    void OpenTrainExpandMenu(int regionIndex) { Show(trainExpandRegionMenus, regionIndex, true); }
    void CloseTrainExpandMenu(int regionIndex) { Show(trainExpandRegionMenus, regionIndex, false); }
    void OpenScreendoorMenu(int regionIndex) { Show(screendoorRegionMenus, regionIndex, true); }
    void CloseScreendoorMenu(int regionIndex) { Show(screendoorRegionMenus, regionIndex, false); }

private:
    // An index outside the table (a miswired button) does nothing.
    static void Show(const std::vector<engine::GameObject*>& menus, int index, bool show);
};
