#include "shell/NavigationModule.h"

#include <string>

#include "platform/Registry.h"
#include "scene/ComponentFactory.h"
#include "shell/ButtonController.h"
#include "shell/ContentSizeFitter.h"
#include "shell/EventTriggerEx.h"
#include "shell/Help_Controller.h"
#include "shell/MenuActiver.h"
#include "shell/MenuTypeSelect.h"
#include "shell/MessageManager.h"
#include "shell/MultipleArgs.h"
#include "shell/PanelSwitch.h"
#include "shell/Resolution_Controller.h"
#include "shell/ScrollController.h"
#include "shell/StatusBoardManager.h"
#include "shell/button_Exit.h"

using engine::Arg;
using engine::Registry;

namespace {

void RegisterMenuActiver(Registry& reg, MenuActiver* ma) {
    const std::string c = "MenuActiver";
    reg.FieldSlot(c, -1, "buttonsound_source", ma->buttonsound_source);
    reg.FieldList(c, -1, "basicMenus", ma->basicMenus);
    reg.FieldList(c, -1, "buyTrainRegionMenus", ma->buyTrainRegionMenus);
    reg.FieldList(c, -1, "buyVehicleBaseRegionMenus", ma->buyVehicleBaseRegionMenus);
    reg.FieldList(c, -1, "buyStationRegionMenus", ma->buyStationRegionMenus);
    reg.FieldList(c, -1, "buyExpandRegionMenus", ma->buyExpandRegionMenus);
    reg.FieldList(c, -1, "lineConnectRegionMenus", ma->lineConnectRegionMenus);
    reg.FieldList(c, -1, "trainExpandRegionMenus", ma->trainExpandRegionMenus);
    reg.FieldList(c, -1, "screendoorRegionMenus", ma->screendoorRegionMenus);
    // Layouts name the menu by its MenuType value: MenuActiver.OpenMenu(3).
    auto select = [](const std::vector<Arg>& a) {
        MenuTypeSelect s;
        s.menuType = static_cast<MenuType>(Registry::Convert<int>(a[0]));
        return s;
    };
    reg.AddHandler(c, -1, "OpenMenu", 1, [ma, select](const std::vector<Arg>& a) { ma->OpenMenu(select(a)); });
    reg.AddHandler(c, -1, "CloseMenu", 1, [ma, select](const std::vector<Arg>& a) { ma->CloseMenu(select(a)); });
    reg.Method(c, -1, "OpenBuyTrainMenu", ma, &MenuActiver::OpenBuyTrainMenu);
    reg.Method(c, -1, "CloseBuyTrainMenu", ma, &MenuActiver::CloseBuyTrainMenu);
    reg.Method(c, -1, "OpenBuyVehicleBaseMenu", ma, &MenuActiver::OpenBuyVehicleBaseMenu);
    reg.Method(c, -1, "CloseBuyVehicleBaseMenu", ma, &MenuActiver::CloseBuyVehicleBaseMenu);
    reg.Method(c, -1, "OpenBuyStationMenu", ma, &MenuActiver::OpenBuyStationMenu);
    reg.Method(c, -1, "CloseBuyStationMenu", ma, &MenuActiver::CloseBuyStationMenu);
    reg.Method(c, -1, "OpenBuyExpandMenu", ma, &MenuActiver::OpenBuyExpandMenu);
    reg.Method(c, -1, "CloseBuyExpandMenu", ma, &MenuActiver::CloseBuyExpandMenu);
    reg.Method(c, -1, "OpenLineConnectMenu", ma, &MenuActiver::OpenLineConnectMenu);
    reg.Method(c, -1, "CloseLineConnectMenu", ma, &MenuActiver::CloseLineConnectMenu);
    reg.Method(c, -1, "OpenTrainExpandMenu", ma, &MenuActiver::OpenTrainExpandMenu);
    reg.Method(c, -1, "CloseTrainExpandMenu", ma, &MenuActiver::CloseTrainExpandMenu);
    reg.Method(c, -1, "OpenScreendoorMenu", ma, &MenuActiver::OpenScreendoorMenu);
    reg.Method(c, -1, "CloseScreendoorMenu", ma, &MenuActiver::CloseScreendoorMenu);
}

void RegisterButtonController(Registry& reg, ButtonController* bc) {
    const std::string c = "ButtonController";
    reg.FieldSlot(c, -1, "MainMenu_ani", bc->MainMenu_ani);
    reg.FieldSlot(c, -1, "AssetMenu_ani", bc->AssetMenu_ani);
    reg.FieldSlot(c, -1, "MainMenu", bc->MainMenu);
    reg.FieldSlot(c, -1, "AssetMenu", bc->AssetMenu);
    reg.FieldSlot(c, -1, "Exit", bc->Exit);
    reg.FieldSlot(c, -1, "Option_Menu", bc->Option_Menu);
    reg.FieldSlot(c, -1, "Help_Menu", bc->Help_Menu);
    reg.FieldSlot(c, -1, "buttonsound_source", bc->buttonsound_source);
    reg.FieldSlot(c, -1, "Exit_text", bc->Exit_text);
    reg.Method(c, -1, "OpenMenu", bc, &ButtonController::OpenMenu);
    reg.Method(c, -1, "PressKey", bc, &ButtonController::PressKey);
}

void RegisterStatusBoard(Registry& reg, StatusBoardManager* sb) {
    const std::string c = "StatusBoardManager";
    reg.FieldSlot(c, -1, "statusBoardAni", sb->statusBoardAni);
    reg.FieldSlot(c, -1, "statusBoardButton", sb->statusBoardButton);
    reg.FieldSlot(c, -1, "statusBoardButtonText", sb->statusBoardButtonText);
    reg.FieldSlot(c, -1, "stageBoardFadeAni", sb->stageBoardFadeAni);
    reg.FieldList(c, -1, "statusBoards", sb->statusBoards);
    reg.FieldList(c, -1, "switchBoardButtons", sb->switchBoardButtons);
    reg.Method(c, -1, "SetStatusBoard", sb, &StatusBoardManager::SetStatusBoard);
    reg.Method(c, -1, "SetSwitchBoard", sb, &StatusBoardManager::SetSwitchBoard);
}

void RegisterHelp(Registry& reg, Help_Controller* h) {
    const std::string c = "Help_Controller";
    reg.FieldSlot(c, -1, "Help_Menu", h->Help_Menu);
    reg.FieldSlot(c, -1, "Main_Help_group", h->Main_Help_group);
    reg.FieldSlot(c, -1, "condition_Help_group", h->condition_Help_group);
    reg.FieldSlot(c, -1, "recommend_Help_group", h->recommend_Help_group);
    reg.FieldSlot(c, -1, "main1_image", h->main1_image);
    reg.FieldSlot(c, -1, "main2_image", h->main2_image);
    reg.FieldSlot(c, -1, "condition1_image", h->condition1_image);
    reg.FieldSlot(c, -1, "QnA_image", h->QnA_image);
    reg.Method(c, -1, "PressKey", h, &Help_Controller::PressKey);
    reg.Method(c, -1, "PressKey_Main", h, &Help_Controller::PressKey_Main);
    reg.Method(c, -1, "PressKey_condition", h, &Help_Controller::PressKey_condition);
    reg.Method(c, -1, "PressKey_recommend", h, &Help_Controller::PressKey_recommend);
    reg.Method(c, -1, "PressKey_QnA", h, &Help_Controller::PressKey_QnA);
}

void RegisterBehaviours() {
    auto& f = ComponentFactory::Get();
    f.Add("MenuTypeSelect", [](engine::GameObject* o, const nlohmann::json& j) {
        auto* s = o->AddComponent<MenuTypeSelect>();
        s->menuType = static_cast<MenuType>(j.value("menuType", 0));
        return s;
    });
    f.Add("MultipleArgs", [](engine::GameObject* o, const nlohmann::json& j) {
        auto* m = o->AddComponent<MultipleArgs>();
        if (j.contains("iArgs") && j["iArgs"].is_array())
            for (auto& v : j["iArgs"])
                if (v.is_number_integer()) m->iArgs.push_back(v.get<int>());
        return m;
    });
    f.Add<EventTriggerEx>("EventTriggerEx");
    f.Add("ContentSizeFitter", [](engine::GameObject* o, const nlohmann::json& j) {
        auto* c = o->AddComponent<ContentSizeFitter>();
        c->padding = j.value("padding", c->padding);
        return c;
    });
}

}  // namespace

void CreateNavigationModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    ctx.CreateManager<Resolution_Controller>("Resolution_Controller");

    auto* bc = ctx.CreateManager<ButtonController>("ButtonController");
    RegisterButtonController(reg, bc);
    ctx.links.push_back([bc, &ctx] { bc->messageManager = ctx.Find<MessageManager>(); });

    RegisterMenuActiver(reg, ctx.CreateManager<MenuActiver>("MenuActiver"));
    RegisterStatusBoard(reg, ctx.CreateManager<StatusBoardManager>("StatusBoardManager"));

    auto* sc = ctx.CreateManager<ScrollController>("ScrollController");
    reg.FieldSlot("ScrollController", -1, "Onoff_text", sc->Onoff_text);
    reg.FieldList("ScrollController", -1, "Scrolls_main", sc->Scrolls_main);
    reg.FieldList("ScrollController", -1, "Scrolls_assets", sc->Scrolls_assets);
    reg.Method("ScrollController", -1, "PressKey", sc, &ScrollController::PressKey);

    RegisterHelp(reg, ctx.CreateManager<Help_Controller>("Help_Controller"));

    auto* ex = ctx.CreateManager<button_Exit>("button_Exit");
    reg.FieldSlot("button_Exit", -1, "_Main_Menu", ex->_Main_Menu);
    reg.FieldSlot("button_Exit", -1, "_Exit", ex->_Exit);
    reg.Method("button_Exit", -1, "PressKey", ex, &button_Exit::PressKey);
    reg.AddHandler("button_Exit", -1, "Random_Text", 0, [](const std::vector<Arg>&) { button_Exit::Random_Text(); });

    auto* ps = ctx.CreateManager<PanelSwitch>("PanelSwitch");
    ps->canvas = ctx.canvas;
    reg.Method("PanelSwitch", -1, "Show", ps, &PanelSwitch::Show);
    reg.Method("PanelSwitch", -1, "Hide", ps, &PanelSwitch::Hide);

    RegisterBehaviours();
}
