#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

// What a subsystem's scene module gets while the scene is assembled: where to put its
// managers, the registry to publish their handlers and scene references in, and the
// start order it joins.
struct SceneContext {
    engine::GameObject* managersRoot = nullptr;  // never hidden: managers' loops live here
    engine::GameObject* canvas = nullptr;        // the UI root (1280 x 720 canvas units)
    engine::Registry* registry = nullptr;
    std::vector<engine::Behaviour*> startOrder;  // managers, in the order their Start runs
    // Wiring between modules, run once every module has created its managers.
    std::vector<std::function<void()>> links;

    // Wiring faults found while assembling, each naming the reference left empty.
    std::vector<std::string> problems;

    // The manager of type T that `reference` ("Class.field") points at; a fault naming the
    // reference when the scene has none.
    template <class T>
    T* Need(const std::string& reference) {
        T* t = Find<T>();
        if (!t) problems.push_back(reference + " has no manager to point at");
        return t;
    }

    // The first manager of type T created so far, or null.
    template <class T>
    T* Find() const {
        for (auto* b : startOrder)
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // Creates a manager on an object of its own under the managers root and queues its start.
    template <class T>
    T* CreateManager(const std::string& objectName) {
        engine::GameObject* obj = managersRoot->AddChild(objectName);
        T* m = obj->AddComponent<T>();
        startOrder.push_back(m);
        return m;
    }
};
