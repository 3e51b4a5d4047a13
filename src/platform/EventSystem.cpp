#include "platform/EventSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectLayout.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Utf8.h"

namespace engine {

namespace {

using Kind = PointerHandler::Kind;

// Built-in widgets take these kinds without being PointerHandlers themselves.
unsigned BuiltInKinds(const Component* c) {
    if (dynamic_cast<const Button*>(c))
        return PointerHandler::PointerDown | PointerHandler::PointerUp | PointerHandler::PointerClick;
    if (dynamic_cast<const Slider*>(c))
        return PointerHandler::PointerDown | PointerHandler::InitializePotentialDrag | PointerHandler::BeginDrag |
               PointerHandler::Drag;
    if (dynamic_cast<const InputField*>(c)) return PointerHandler::PointerClick;
    return 0;
}

unsigned KindsOf(const Component* c) {
    if (!c->enabled) return 0;
    unsigned k = BuiltInKinds(c);
    if (auto* h = dynamic_cast<const PointerHandler*>(c)) k |= h->HandledKinds();
    return k;
}

GameObject* FindHandler(GameObject* from, unsigned kind) {
    for (GameObject* g = from; g; g = g->parent())
        for (auto& c : g->components())
            if (KindsOf(c.get()) & kind) return g;
    return nullptr;
}

bool TakesTouches(const GameObject& o) {
    if (auto* img = o.GetComponent<Image>()) return img->enabled && img->raycastTarget;
    return o.GetComponent<Button>() || o.GetComponent<Slider>() || o.GetComponent<InputField>();
}

void Visit(GameObject& o, const RectLayout::Rect& parentLocal, const RectLayout::Xform& parentXf, RectLayout::Rect clip,
           Vector2 p, GameObject*& best) {
    if (!o.activeSelf()) return;
    RectLayout::Rect local = RectLayout::Local(o.rect, parentLocal);
    RectLayout::Xform xf = RectLayout::Child(parentXf, o.rect, local);
    RectLayout::Rect world = xf.Apply(local);
    if (TakesTouches(o) && world.w > 0 && world.h > 0 && world.Contains(p) && clip.Contains(p)) best = &o;
    if (auto* s = o.GetComponent<ScrollRect>(); s && s->enabled) clip = clip.Intersect(world);
    for (auto& c : o.children()) Visit(*c, local, xf, clip, p, best);
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem es;
    return es;
}

void EventSystem::Reset() {
    pointers_.clear();
    focused_ = nullptr;
    releaseIsClick_ = true;
}

float EventSystem::PixelsPerUnit() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(h) / 720.0f : 1.0f;
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    GameObject* best = nullptr;
    RectLayout::Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};
    for (auto& c : Engine::Get().root().children()) Visit(*c, {}, {}, everywhere, p, best);
    return best;
}

void EventSystem::Send(GameObject* target, Kind kind, PointerEventData& e) {
    if (!target) return;
    // Copy the list of receivers first: a handler may add components or rebuild nothing else.
    std::vector<Component*> receivers;
    for (auto& c : target->components())
        if (KindsOf(c.get()) & kind) receivers.push_back(c.get());
    for (Component* c : receivers) {
        if (auto* b = dynamic_cast<Button*>(c)) {
            if (kind == PointerHandler::PointerDown) b->PointerDown();
            else if (kind == PointerHandler::PointerUp) b->PointerUp();
            else if (kind == PointerHandler::PointerClick) b->Click();
        } else if (auto* f = dynamic_cast<InputField*>(c)) {
            if (kind == PointerHandler::PointerClick && f->interactable && target->activeInHierarchy()) Focus(f);
        }
        if (auto* h = dynamic_cast<PointerHandler*>(c)) h->Dispatch(kind, e);
    }
}

void EventSystem::SendRelease(GameObject* target, PointerEventData& e, bool isClick) {
    releaseIsClick_ = isClick;
    Send(target, PointerHandler::PointerUp, e);
    releaseIsClick_ = true;
}

void EventSystem::UpdateTouch(int id, Vector2 pos, Vector2 delta, int phase) {
    auto& touches = Engine::Get().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches.end()) {
        if (phase != static_cast<int>(Touch::Phase::Began)) return;
        touches.push_back(Touch{id, pos, {0, 0}, Touch::Phase::Began});
    } else {
        it->position = pos;
        it->delta = it->delta + delta;
        // A touch that began this frame stays Began until the frame has seen it.
        if (!(it->phase == Touch::Phase::Began && phase == static_cast<int>(Touch::Phase::Moved)))
            it->phase = static_cast<Touch::Phase>(phase);
    }
    ++Engine::Get().inputVersion;
}

void EventSystem::BeginFrame() {
    auto& touches = Engine::Get().touches;
    size_t before = touches.size();
    touches.erase(
        std::remove_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
        touches.end());
    bool changed = touches.size() != before;
    for (auto& t : touches) {
        if (t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Moved) {
            t.phase = Touch::Phase::Stationary;
            changed = true;
        }
        t.delta = {0, 0};
    }
    if (changed) ++Engine::Get().inputVersion;
}

void EventSystem::SetSlider(Slider* s, Vector2 canvasPos) {
    if (!s || !s->interactable || !s->enabled) return;
    RectLayout::Rect r = RectLayout::World(*s->gameObject);
    if (r.w <= 0) return;
    float t = std::clamp((canvasPos.x - r.x) / r.w, 0.0f, 1.0f);
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
}

void EventSystem::PointerDown(int id, Vector2 pos) {
    if (pointers_.count(id)) PointerCancel(id);
    float ppu = PixelsPerUnit();
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    p.data.canvasPosition = pos;
    p.data.position = pos * ppu;
    p.data.pressPosition = p.data.position;
    UpdateTouch(id, pos, {0, 0}, static_cast<int>(Touch::Phase::Began));

    p.hit = Raycast(pos);
    if (focused_ && (!p.hit || p.hit != focused_->gameObject)) Focus(nullptr);
    p.press = FindHandler(p.hit, PointerHandler::PointerDown);
    if (!p.press) p.press = FindHandler(p.hit, PointerHandler::PointerClick);
    p.eligibleForClick = true;
    p.drag = FindHandler(p.hit, PointerHandler::Drag | PointerHandler::BeginDrag);
    if (p.press) {
        p.button = p.press->GetComponent<Button>();
        Send(p.press, PointerHandler::PointerDown, p.data);
    }
    if (pointers_.count(id) == 0) return;  // a handler reset the system
    Pointer& q = pointers_[id];
    if (q.drag) {
        q.slider = q.drag->GetComponent<Slider>();
        SetSlider(q.slider, pos);
        Send(q.drag, PointerHandler::InitializePotentialDrag, q.data);
    }
}

void EventSystem::PointerMove(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    float ppu = PixelsPerUnit();
    Vector2 delta = pos - p.data.canvasPosition;
    p.data.canvasDelta = delta;
    p.data.delta = delta * ppu;
    p.data.canvasPosition = pos;
    p.data.position = pos * ppu;
    UpdateTouch(id, pos, delta, static_cast<int>(Touch::Phase::Moved));

    if (p.slider) SetSlider(p.slider, pos);
    if (p.drag && !p.data.dragging && Vector2::Distance(p.data.pressPosition * (1.0f / ppu), pos) >= dragThreshold) {
        p.data.dragging = true;
        Send(p.drag, PointerHandler::BeginDrag, p.data);
        // The drag belongs to another object (the scroll view): the press is over.
        if (p.press && p.press != p.drag) {
            SendRelease(p.press, p.data, false);
            p.press = nullptr;
            p.eligibleForClick = false;
        }
    }
    if (p.data.dragging && p.drag) Send(p.drag, PointerHandler::Drag, p.data);
}

void EventSystem::PointerUp(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    if (!(pos == it->second.data.canvasPosition)) PointerMove(id, pos);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    p.data.canvasDelta = {0, 0};
    p.data.delta = {0, 0};
    UpdateTouch(id, pos, {0, 0}, static_cast<int>(Touch::Phase::Ended));

    if (p.press) {
        bool inside = p.eligibleForClick && !p.data.scrolled &&
                      FindHandler(Raycast(pos), PointerHandler::PointerClick) == p.press;
        SendRelease(p.press, p.data, inside);
        GameObject* over = FindHandler(Raycast(pos), PointerHandler::PointerClick);
        // A press that scrolled a list is a scroll, not a click (no purchase by scrolling).
        if (p.eligibleForClick && over == p.press && !p.data.scrolled)
            Send(p.press, PointerHandler::PointerClick, p.data);
    }
    if (p.data.dragging && p.drag) Send(p.drag, PointerHandler::EndDrag, p.data);
}

void EventSystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    UpdateTouch(id, p.data.canvasPosition, {0, 0}, static_cast<int>(Touch::Phase::Ended));
    if (p.press) SendRelease(p.press, p.data, false);
    if (p.data.dragging && p.drag) Send(p.drag, PointerHandler::EndDrag, p.data);
}

void EventSystem::Wheel(Vector2 pos, float dx, float dy) {
    PointerEventData e;
    e.canvasPosition = pos;
    e.position = pos * PixelsPerUnit();
    e.scrollDelta = {dx, dy};
    Send(FindHandler(Raycast(pos), PointerHandler::Scroll), PointerHandler::Scroll, e);
}

void EventSystem::Focus(InputField* field) {
    if (focused_ == field) return;
    if (InputField* old = focused_) {
        focused_ = nullptr;
        old->focused = false;
        old->composition.clear();
        old->Submit(old->text);  // losing focus ends the edit
    }
    focused_ = field;
    if (field) field->focused = true;
}

void EventSystem::TypeText(const std::string& utf8) {
    InputField* f = focused_;
    if (!f) return;
    f->composition.clear();
    std::string add;
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        if (f->contentType == InputField::Content::Integer &&
            !(std::isdigit(c) || (c == '-' && f->text.empty() && add.empty())))
            continue;
        if (f->contentType == InputField::Content::Decimal &&
            !(std::isdigit(c) || c == '.' || (c == '-' && f->text.empty() && add.empty())))
            continue;
        add += ch;
    }
    if (add.empty()) return;
    std::string next = f->text + add;
    if (f->characterLimit > 0) {
        // Cut whole characters past the limit.
        while (Utf8Length(next) > static_cast<size_t>(f->characterLimit)) {
            next.resize(Utf8CharStart(next, next.size() - 1));
        }
    }
    if (next == f->text) return;
    f->text = next;
    auto changed = f->onValueChanged;
    for (auto& fn : changed) fn(f->text);
}

void EventSystem::SetComposition(const std::string& utf8) {
    if (focused_) focused_->composition = utf8;
}

void EventSystem::Backspace() {
    InputField* f = focused_;
    if (!f || f->text.empty()) return;
    f->text.resize(Utf8CharStart(f->text, f->text.size() - 1));
    auto changed = f->onValueChanged;
    for (auto& fn : changed) fn(f->text);
}

void EventSystem::Submit() { Focus(nullptr); }

}  // namespace engine
