#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClassStatics.h"
#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace engine {

class Behaviour;

// A scene object: a name, a parent, children and components. An object is active only if
// it and all its ancestors are; changing that runs the enable/disable hooks of its
// behaviours and stops the routines they started.
class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    RectTransform rect;
    // Multiplies the alpha of everything drawn under this object (animated by clips).
    float groupAlpha = 1.0f;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Creates a child object at the end of the child list.
    GameObject* AddChild(std::string childName);
    // Finds a descendant by a path of names separated by '/'.
    GameObject* Find(const std::string& path) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        raw->gameObject = this;
        components_.push_back(std::move(c));
        OnComponentAdded(raw);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides this object; hooks run for every behaviour whose activity changes.
    void SetActive(bool value);

    // Full path from the root, for logs and errors.
    std::string Path() const;

    // Bumped whenever an object is made or destroyed: an object found by its path stays the
    // one at that path while the number stands.
    static uint64_t shapeVersion() { return shapeVersion_; }
    // Changes whenever this object or one under it is shown, hidden, given a child or given a
    // component, so a question about a part of the scene keeps its answer while it stands.
    uint64_t version() const { return version_; }

private:
    void OnComponentAdded(Component* c);
    void PropagateActivity(bool nowActive);

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    uint64_t version_ = 0;
    METRO_CHANGE_COUNT(uint64_t, shapeVersion_);
    METRO_CHANGE_COUNT(uint64_t, changes_);
    void Changed();
};

}  // namespace engine
