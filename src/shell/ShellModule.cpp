#include "shell/ShellModule.h"

#include "shell/ColorUpdater.h"
#include "shell/MessageManager.h"
#include "shell/StatusBoardLines.h"
#include "shell/UpdateDisplay.h"
#include "network/LineStatus.h"

void CreateMessageModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    auto* mm = ctx.CreateManager<MessageManager>("MessageManager");
    reg.FieldSlot("MessageManager", -1, "_Message", mm->_Message);
    reg.FieldSlot("MessageManager", -1, "Normal_Message", mm->Normal_Message);
    reg.FieldSlot("MessageManager", -1, "popUpMessage", mm->popUpMessage);
    reg.FieldSlot("MessageManager", -1, "popUpMessageText", mm->popUpMessageText);
    reg.FieldSlot("MessageManager", -1, "popUpMessageAni", mm->popUpMessageAni);
    reg.FieldSlot("MessageManager", -1, "popUpCloseButton", mm->popUpCloseButton);
    reg.FieldSlot("MessageManager", -1, "commonCheckMenu", mm->commonCheckMenu);
    reg.FieldSlot("MessageManager", -1, "checkTitleText", mm->checkTitleText);
    reg.FieldSlot("MessageManager", -1, "checkMessageText", mm->checkMessageText);
    reg.Method("MessageManager", -1, "ShowMessage", mm, &MessageManager::ShowMessage);
    reg.Method("MessageManager", -1, "CloseMessage", mm, &MessageManager::CloseMessage);
    reg.Method("MessageManager", -1, "ShowPopupMessage", mm, &MessageManager::ShowPopupMessage);
    reg.Method("MessageManager", -1, "ClosePopupMessage", mm, &MessageManager::ClosePopupMessage);
    reg.Method("MessageManager", -1, "CommonCheckResult", mm, &MessageManager::CommonCheckResult);
}

void CreateStatusBoardLinesModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    auto* board = ctx.CreateManager<StatusBoardLines>("StatusBoardLines");
    reg.FieldList("StatusBoardLines", -1, "progressSliders", board->progressSliders);
    reg.FieldList("StatusBoardLines", -1, "progressTexts", board->progressTexts);
    reg.FieldList("StatusBoardLines", -1, "trainTexts", board->trainTexts);
    reg.FieldSlot("StatusBoardLines", -1, "updateDisplay", board->updateDisplay);
    // The per-line status managers, in line order as the network module made them.
    for (auto* b : ctx.startOrder)
        if (auto* s = dynamic_cast<LineStatus*>(b)) board->lineStatus.push_back(s);
}
