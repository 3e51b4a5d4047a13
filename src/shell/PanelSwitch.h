#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// Shows or hides a plain view by its path under the canvas, for buttons of views that have
// no manager of their own (a page, a notice). Unknown paths are logged and ignored.
class PanelSwitch : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* canvas = nullptr;
    void Show(const std::string& path) { Set(path, true); }
    void Hide(const std::string& path) { Set(path, false); }

private:
    void Set(const std::string& path, bool on);
};
