#include "network/MapController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Registry.h"

using engine::Input;
using engine::Touch;
using engine::Vector2;

void MapController::Awake() {
    if (imageTransform && !imageTransform->GetComponent<WheelTarget>()) imageTransform->AddComponent<WheelTarget>(this);
}

void MapController::StartMove() {
    isMove = true;
    // One loop at a time: a second press while held must not double the pan speed.
    if (moving) StopCoroutine(moving);
    moving = StartCoroutine(MoveMap());
}

void MapController::EndMove() { isMove = false; }

engine::Routine MapController::MoveMap() {
    do {
        co_await engine::WaitForEndOfFrame{};
        if (Input::touchCount() == 1) Pan();
        else if (Input::touchCount() == 2) Zoom();
    } while (isMove);
    moving = {};
}

void MapController::Pan() {
    const Touch& t = Input::GetTouch(0);
    if (t.phase != Touch::Phase::Moved || !imageTransform) return;
    imageTransform->rect.anchoredPosition = imageTransform->rect.anchoredPosition + t.delta * moveSpeed;
}

void MapController::Zoom() {
    if (!imageTransform) return;
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    float before = Vector2::Distance(a.position - a.delta, b.position - b.delta);
    float now = Vector2::Distance(a.position, b.position);
    float dt = static_cast<float>(engine::Time::deltaTime());
    SetScale(imageTransform->rect.localScale.x + (now - before) * zoomSpeed * dt);
}

void MapController::SetScale(float s) {
    if (!imageTransform) return;
    if (!(s == s)) s = minSize;  // NaN from a broken touch reading
    s = std::clamp(s, minSize, maxSize);
    imageTransform->rect.localScale = {s, s};
}

void MapController::WheelZoom(float notches) {
    if (!imageTransform) return;
    SetScale(imageTransform->rect.localScale.x + notches * wheelStep);
}

void MapController::KeyPan(int x, int y) {
    if (!imageTransform) return;
    // The view moves right: the picture moves left under it.
    imageTransform->rect.anchoredPosition =
        imageTransform->rect.anchoredPosition - Vector2{static_cast<float>(x), static_cast<float>(y)} * keyStep;
}

void MapController::ResetMap() {
    if (!imageTransform) return;
    imageTransform->rect.anchoredPosition = {0, 0};
    imageTransform->rect.localScale = {minSize, minSize};
}

void MapController::SetMapMenu(bool active) {
    if (!active) EndMove();
    if (mapMenu) mapMenu->SetActive(active);
}

void MapController::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "MapController", index, imageTransform);
    METRO_FIELD(reg, "MapController", index, mapMenu);
    METRO_METHOD(reg, "MapController", index, SetMapMenu);
    METRO_METHOD(reg, "MapController", index, StartMove);
    METRO_METHOD(reg, "MapController", index, EndMove);
    METRO_METHOD(reg, "MapController", index, ResetMap);
    METRO_METHOD(reg, "MapController", index, WheelZoom);
    METRO_METHOD(reg, "MapController", index, KeyPan);
}
