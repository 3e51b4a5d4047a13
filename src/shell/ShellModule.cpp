#include "shell/ShellModule.h"

#include "network/LineStatus.h"
#include "scene/ComponentFactory.h"
#include "shell/MessageManager.h"
#include "shell/SoundBoard.h"
#include "shell/StatusBoardLines.h"
#include "shell/UpdateDisplay.h"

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
}
