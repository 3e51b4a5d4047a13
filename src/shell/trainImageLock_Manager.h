#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// Takes the lock pictures off the train purchase menu's line buttons (lines 2 to 9) once the
// line has been opened. Looks once a second while the menu is shown; never locks again.
class trainImageLock_Manager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    std::vector<engine::GameObject*> lockImage_train;  // 8: Line2 ... Line9
    engine::GameObject* buyTrain_Menu = nullptr;

    // Whether the line with this index has an opened section; wired to the line registry.
    std::function<bool(int line)> isExpanded;
    // Finds the menu and the lock pictures in the built scene when no layout bound them.
    std::function<void(trainImageLock_Manager&)> findSceneObjects;

    void Start() override;
    // One look at the lines (the loop's step).
    void UpdateLocks();

private:
    engine::Routine Watch();
};
