#pragma once
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/PointerHandler.h"

namespace engine {
class Registry;
}

// Pan and zoom of the network map: one finger (or the mouse) drags it, two fingers pinch it,
// the mouse wheel and the zoom buttons step it; the scale stays within [minSize, maxSize].
class MapController : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* imageTransform = nullptr;  // the map picture; its rect is moved and scaled
    engine::GameObject* mapMenu = nullptr;         // the map window
    float minSize = 2.5f;
    float maxSize = 7.5f;
    float wheelStep = 0.25f;  // scale change per wheel notch or zoom button press

    // Shows or hides the map window.
    void SetMapMenu(bool active);
    // The map's press and release.
    void StartMove();
    void EndMove();
    // Back to the whole map.
    void ResetMap();
    // One wheel notch (positive zooms in) or a zoom button.
    void WheelZoom(float notches);
    // An arrow key: moves the view by `keyStep` canvas units that way (x right, y up).
    void KeyPan(int x, int y);
    float keyStep = 80;

    bool isMoving() const { return isMove; }

    // Put on the map picture so the mouse wheel over it zooms, and so a drag that starts on
    // it stays with it: otherwise the scroll view around it takes the drag and the event
    // system ends the map's press, which stops the pan after a few pixels. The pan itself
    // follows the touches in the map's loop.
    class WheelTarget : public engine::Component, public engine::PointerHandler {
    public:
        explicit WheelTarget(MapController* owner) : owner(owner) {}
        unsigned HandledKinds() const override { return Scroll | BeginDrag | Drag | EndDrag; }
        void OnScroll(engine::PointerEventData& e) override { owner->WheelZoom(e.scrollDelta.y); }

    private:
        MapController* owner;
    };

    void Awake() override;

private:
    engine::Routine MoveMap();
    void Pan();
    void Zoom();
    void SetScale(float s);

    float zoomSpeed = 0.2f;
    float moveSpeed = 1.0f;
    bool isMove = false;
    engine::Coroutine moving;
};
