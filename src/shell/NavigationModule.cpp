#include "shell/NavigationModule.h"

#include <string>

#include "network/MapController.h"
#include "scene/ComponentFactory.h"
#include "shell/ButtonController.h"
#include "shell/ContentSizeFitter.h"
#include "shell/GoalCard.h"
#include "shell/Help_Controller.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/MenuActiver.h"
#include "shell/MenuTypeSelect.h"
#include "shell/MultipleArgs.h"
#include "shell/PanelSwitch.h"
#include "shell/Resolution_Controller.h"
#include "shell/ScrollController.h"
#include "shell/ScrollHint.h"
#include "shell/StatusBoardManager.h"
#include "shell/button_Exit.h"
#include "ui/EventTriggerEx.h"
#include "ui/MessageManager.h"

namespace {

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
    f.Add<ScrollHint>("ScrollHint");
    f.Add<GoalCard>("GoalCard");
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
    bc->Register(reg);
    ctx.links.push_back(
        [bc, &ctx] { bc->messageManager = ctx.Need<MessageManager>("ButtonController.messageManager"); });

    ctx.CreateManager<MenuActiver>("MenuActiver")->Register(reg);
    ctx.CreateManager<StatusBoardManager>("StatusBoardManager")->Register(reg);
    ctx.CreateManager<ScrollController>("ScrollController")->Register(reg);
    ctx.CreateManager<Help_Controller>("Help_Controller")->Register(reg);
    ctx.CreateManager<button_Exit>("button_Exit")->Register(reg);

    auto* keys = ctx.CreateManager<KeyboardShortcuts>("KeyboardShortcuts");
    keys->canvas = ctx.canvas;
    keys->buttonController = bc;
    ctx.links.push_back(
        [keys, &ctx] { keys->mapController = ctx.Need<MapController>("KeyboardShortcuts.mapController"); });

    auto* ps = ctx.CreateManager<PanelSwitch>("PanelSwitch");
    ps->canvas = ctx.canvas;
    ps->Register(reg);

    RegisterBehaviours();
}
