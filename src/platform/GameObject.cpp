#include "platform/GameObject.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) { ++shapeVersion_; }

GameObject::~GameObject() {
    ++shapeVersion_;
    // Children go first, then our own components (behaviours stop their routines).
    children_.clear();
    components_.clear();
}

GameObject* GameObject::AddChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parent_ = this;
    children_.push_back(std::move(child));
    Changed();
    return children_.back().get();
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    Changed();
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = value;
    if (parentActive) PropagateActivity(value);
}

void GameObject::PropagateActivity(bool nowActive) {
    for (auto& c : components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (!nowActive) Engine::Get().StopRoutinesOf(b);
        if (b->awoken && b->enabled) {
            if (nowActive) b->OnEnable();
            else b->OnDisable();
        }
    }
    for (auto& child : children_)
        if (child->activeSelf_) child->PropagateActivity(nowActive);
}

void GameObject::OnComponentAdded(Component*) { Changed(); }

void GameObject::Changed() {
    const uint64_t v = ++changes_;
    for (GameObject* o = this; o; o = o->parent_) o->version_ = v;
}

std::string GameObject::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

Behaviour::~Behaviour() { Engine::Get().StopRoutinesOf(this); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Debug::Log("Coroutine couldn't be started because the game object '" +
                   (gameObject ? gameObject->name : std::string("?")) + "' is inactive!");
        return {};
    }
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine& c) {
    if (c) Engine::Get().StopRoutine(c.id);
}

void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

bool Behaviour::isActiveAndEnabled() const { return enabled && gameObject && gameObject->activeInHierarchy(); }

}  // namespace engine
