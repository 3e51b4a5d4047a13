#pragma once
#include <map>
#include <string>

#include "platform/PointerEventData.h"
#include "platform/PointerHandler.h"
#include "platform/Vector2.h"

namespace engine {

class Button;
class GameObject;
class InputField;
class Slider;

// Turns raw pointer input (mouse, fingers) into the scene's events: finds what is under the
// pointer, presses and releases buttons, starts drags, scrolls, moves sliders and focuses text
// fields, and keeps the engine's touch list. Positions are in canvas units. The front end
// feeds it; tests drive it directly.
class EventSystem {
public:
    static EventSystem& Get();
    // Forgets every pointer and focus (the scene was rebuilt).
    void Reset();

    // Start of a frame: ended touches leave the list, the others stop moving.
    void BeginFrame();
    void PointerDown(int id, Vector2 canvasPos);
    void PointerMove(int id, Vector2 canvasPos);
    void PointerUp(int id, Vector2 canvasPos);
    // Lost pointer (window left, touch cancelled): released without a click.
    void PointerCancel(int id);
    void Wheel(Vector2 canvasPos, float dx, float dy);

    // Text entry into the focused field.
    InputField* focused() const { return focused_; }
    void Focus(InputField* field);
    void TypeText(const std::string& utf8);
    void SetComposition(const std::string& utf8);
    void Backspace();
    // Enter: the field ends its edit and loses focus.
    void Submit();

    // While a release is being delivered (PointerUp handlers): whether it ends as a click, that
    // is over the object that was pressed with the list unmoved. A release that slid off or
    // scrolled, or a cancelled pointer, is none. Outside a pointer release (a script) true.
    bool ReleaseIsClick() const { return releaseIsClick_; }

    // The topmost object that takes touches at a point, or null.
    GameObject* Raycast(Vector2 canvasPos) const;

    // Movement (canvas units) before a press becomes a drag.
    float dragThreshold = 8;

private:
    struct Pointer {
        PointerEventData data;
        GameObject* hit = nullptr;    // what the press landed on
        GameObject* press = nullptr;  // receiver of down/up/click
        GameObject* drag = nullptr;   // receiver of the drag events
        Button* button = nullptr;
        Slider* slider = nullptr;
        bool eligibleForClick = false;
    };
    void Send(GameObject* target, PointerHandler::Kind kind, PointerEventData& e);
    void SendRelease(GameObject* target, PointerEventData& e, bool isClick);
    void SetSlider(Slider* s, Vector2 canvasPos);
    void UpdateTouch(int id, Vector2 pos, Vector2 delta, int phase);
    float PixelsPerUnit() const;

    std::map<int, Pointer> pointers_;
    InputField* focused_ = nullptr;
    bool releaseIsClick_ = true;
};

}  // namespace engine
