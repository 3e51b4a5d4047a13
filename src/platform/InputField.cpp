#include "platform/InputField.h"

namespace engine {

void InputField::Submit(const std::string& newText) {
    text = newText;
    auto changed = onValueChanged;
    for (auto& f : changed) f(text);
    auto ended = onEndEdit;
    for (auto& f : ended) f(text);
}

}  // namespace engine
