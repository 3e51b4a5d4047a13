#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {

// A one-line text entry; the edit event fires when the player finishes typing.
class InputField : public Component {
public:
    enum class Content { Standard, Integer, Decimal };
    std::string text;
    std::string placeholder;
    Content contentType = Content::Standard;
    int characterLimit = 0;  // 0 = none
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    bool focused = false;
    std::string composition;  // IME text being composed, drawn but not yet in `text`

    // Puts text in the field as typing would, then fires the edit event.
    void Submit(const std::string& newText);
};

}  // namespace engine
