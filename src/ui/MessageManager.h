#pragma once
#include <functional>
#include <string>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

// Action run when the player confirms the common dialog.
using CheckCallBack = std::function<void()>;

// The one place that tells the player things outside their panels: the toast, the popup
// message and the common confirmation dialog. Keeps no history and no queue.
class MessageManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* _Message = nullptr;
    engine::Text* Normal_Message = nullptr;
    engine::GameObject* popUpMessage = nullptr;
    engine::Text* popUpMessageText = nullptr;
    engine::Animation* popUpMessageAni = nullptr;
    engine::Button* popUpCloseButton = nullptr;
    engine::Image* commonCheckMenu = nullptr;
    engine::Text* checkTitleText = nullptr;
    engine::Text* checkMessageText = nullptr;

    // Shows a toast for `time` seconds, replacing any toast shown now.
    void ShowMessage(const std::string& msg, float time);
    void CloseMessage();
    void ShowPopupMessage(const std::string& msg);
    void ClosePopupMessage();
    void OpenCommonCheckMenu(const std::string& title, const std::string& message, engine::Color backgroundColor,
                             CheckCallBack checkCallBackFunc);
    void CommonCheckResult(bool confirm);

private:
    engine::Routine Erase(float time);
    engine::Routine DisablePopupMessage();

    CheckCallBack checkCallBack;
    engine::Coroutine erase;
    static constexpr float kToastBottomMargin = 16;  // px between a lowered toast and the screen's edge
    float toastHomeY_ = 0;
    bool toastHomeKept_ = false;
};
