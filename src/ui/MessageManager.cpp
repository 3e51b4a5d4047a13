/*
 * Shows and hides the toast, the popup message and the confirmation dialog by switching their
 * scene nodes. The toast disappears through a timed coroutine whose handle is kept, so that the
 * next toast can cancel it. The popup opens and closes with one clip, played forwards and then
 * backwards. The dialog stores a callback on opening, and CommonCheckResult runs it on a yes. The
 * scene references must be set first, as they are used without a null check.
 */
#include "ui/MessageManager.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/PopupGate.h"

using engine::WaitForSeconds;

void MessageManager::ShowMessage(const std::string& msg, float time) {
    // Over a popup or a panel the toast goes down to the bottom edge, clear of its title.
    if (!toastHomeKept_) {
        // Kept once, before the first move, since a later toast may find the node already lowered.
        toastHomeY_ = _Message->rect.anchoredPosition.y;
        toastHomeKept_ = true;
    }
    const float canvasHeight = 720;
    // A lowered toast 60 high with pivot 0.5 gets -(720 - 16 - 30) = -674.
    _Message->rect.anchoredPosition.y =
        PopupGate::WindowOpen()
            ? -(canvasHeight - kToastBottomMargin - _Message->rect.sizeDelta.y * _Message->rect.pivot.y)
            : toastHomeY_;
    _Message->SetActive(true);
    Normal_Message->text = msg;
    engine::Engine::Get().Trace("toast", msg);
    // The timer of the toast being replaced would otherwise hide the new one early.
    if (erase) StopCoroutine(erase);
    erase = StartCoroutine(Erase(time));
}

engine::Routine MessageManager::Erase(float time) {
    co_await WaitForSeconds{time};
    _Message->SetActive(false);
    Normal_Message->text = "";
}

void MessageManager::CloseMessage() {
    if (erase) StopCoroutine(erase);
    _Message->SetActive(false);
}

void MessageManager::ShowPopupMessage(const std::string& msg) {
    popUpMessage->SetActive(true);
    popUpCloseButton->enabled = true;
    // Closing leaves the clip at speed -2, so the start and the speed are set again.
    if (auto* s = (*popUpMessageAni)["PopUpMessage"]) {
        s->time = 0;
        s->speed = 1;
    }
    popUpMessageAni->Play("PopUpMessage");
    popUpMessageText->text = msg;
    engine::Engine::Get().Trace("popup", msg);
}

void MessageManager::ClosePopupMessage() {
    // The close button is off while the popup closes, so it cannot close twice.
    popUpCloseButton->enabled = false;
    if (auto* s = (*popUpMessageAni)["PopUpMessage"]) {
        // From second 1 at speed -2 the clip runs backwards to 0 in half a second.
        s->time = 1;
        s->speed = -2;
    }
    popUpMessageAni->Play("PopUpMessage");
    StartCoroutine(DisablePopupMessage());
}

engine::Routine MessageManager::DisablePopupMessage() {
    // The node stays active until the clip ends, or the closing would not be seen.
    co_await engine::WaitForClip{popUpMessageAni};
    popUpMessage->SetActive(false);
}

void MessageManager::OpenCommonCheckMenu(const std::string& title, const std::string& message,
                                         engine::Color backgroundColor, CheckCallBack checkCallBackFunc) {
    checkTitleText->text = title;
    checkMessageText->text = message;
    commonCheckMenu->color = backgroundColor;
    checkCallBack = std::move(checkCallBackFunc);
    commonCheckMenu->gameObject->SetActive(true);
    engine::Engine::Get().Trace("confirm", title + " | " + message);
}

void MessageManager::CommonCheckResult(bool confirm) {
    // The action runs while the dialog is still up; it closes afterwards.
    if (confirm && checkCallBack) {
        // A copy runs, so an action that stores a new callback does not destroy the one being
        // executed.
        CheckCallBack action = checkCallBack;
        action();
    }
    commonCheckMenu->gameObject->SetActive(false);
}

void MessageManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "MessageManager", index, _Message);
    METRO_FIELD(reg, "MessageManager", index, Normal_Message);
    METRO_FIELD(reg, "MessageManager", index, popUpMessage);
    METRO_FIELD(reg, "MessageManager", index, popUpMessageText);
    METRO_FIELD(reg, "MessageManager", index, popUpMessageAni);
    METRO_FIELD(reg, "MessageManager", index, popUpCloseButton);
    METRO_FIELD(reg, "MessageManager", index, commonCheckMenu);
    METRO_FIELD(reg, "MessageManager", index, checkTitleText);
    METRO_FIELD(reg, "MessageManager", index, checkMessageText);
    METRO_METHOD(reg, "MessageManager", index, ShowMessage);
    METRO_METHOD(reg, "MessageManager", index, CloseMessage);
    METRO_METHOD(reg, "MessageManager", index, ShowPopupMessage);
    METRO_METHOD(reg, "MessageManager", index, ClosePopupMessage);
    METRO_METHOD(reg, "MessageManager", index, CommonCheckResult);
}
