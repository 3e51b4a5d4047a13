#include "shell/ShellModule.h"

#include "network/ButtonColorManager.h"
#include "network/LineStatus.h"
#include "network/PurchaseStation.h"
#include "scene/ComponentFactory.h"
#include "shell/MenuBadges.h"
#include "shell/StatusBoardLines.h"
#include "ui/MessageManager.h"
#include "ui/SoundBoard.h"
#include "ui/UpdateDisplay.h"

void CreateMessageModule(SceneContext& ctx) {
    // Panels that refresh while shown carry this behaviour in their layout.
    ComponentFactory::Get().Add<UpdateDisplay>("UpdateDisplay");
    ctx.CreateManager<MessageManager>("MessageManager")->Register(*ctx.registry);
    ctx.CreateManager<SoundBoard>("SoundBoard")->Register(*ctx.registry);
}

void CreateStatusBoardLinesModule(SceneContext& ctx) {
    auto* board = ctx.CreateManager<StatusBoardLines>("StatusBoardLines");
    board->Register(*ctx.registry);
    // The per-line status managers, in line order as the network module made them.
    for (auto* b : ctx.startOrder)
        if (auto* s = dynamic_cast<LineStatus*>(b)) board->lineStatus.push_back(s);

    auto* badges = ctx.CreateManager<MenuBadges>("MenuBadges");
    badges->Register(*ctx.registry);
    for (auto* b : ctx.startOrder) {
        if (auto* c = dynamic_cast<ButtonColorManager*>(b)) badges->lines.push_back(c);
        if (auto* p = dynamic_cast<PurchaseStation*>(b)) badges->stations.push_back(p);
    }
}
