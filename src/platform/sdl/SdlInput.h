#pragma once
#include <SDL.h>

#include <map>

namespace engine {
class InputField;
}

namespace sdlfront {

class SceneRenderer;

// Maps SDL's mouse, finger, wheel, keyboard and text-input events to the engine: pointers to
// the event system in canvas units, Escape (and the Android back key, the mouse's back button)
// to the back key, typed and IME-composed text to the focused field, F11 to full screen, and
// the game's other keys (Enter, F1, Ctrl+S, 1-9, arrows, + and −) to the engine's key presses
// while no field takes the typing.
class SdlInput {
public:
    SdlInput(SDL_Window* window, SceneRenderer* renderer) : window_(window), renderer_(renderer) {}
    // False when the player closed the window.
    bool Handle(const SDL_Event& e);
    // Keeps SDL's text input in step with the focused field.
    void Update();

private:
    int FingerId(SDL_FingerID id);
    void GameKey(const SDL_KeyboardEvent& k);
    SDL_Window* window_;
    SceneRenderer* renderer_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    engine::InputField* textTarget_ = nullptr;
};

}  // namespace sdlfront
