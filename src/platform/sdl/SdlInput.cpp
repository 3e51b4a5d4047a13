#include "platform/sdl/SdlInput.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/RectLayout.h"
#include "platform/sdl/SceneRenderer.h"

namespace sdlfront {

namespace {
constexpr int kMouseId = 0;
}

int SdlInput::FingerId(SDL_FingerID id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    int n = nextFinger_++;
    fingers_[id] = n;
    return n;
}

bool SdlInput::Handle(const SDL_Event& e) {
    auto& es = engine::EventSystem::Get();
    auto& eng = engine::Engine::Get();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    int ow = ww, oh = wh;
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &ow, &oh);
    // Window coordinates to output pixels (they differ on high-density screens).
    float kx = static_cast<float>(ow) / ww, ky = static_cast<float>(oh) / wh;
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            // The mouse's back button goes back as Escape does.
            if (e.button.button == SDL_BUTTON_X1) eng.PressBackKey();
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            es.PointerDown(kMouseId, renderer_->ToCanvas(e.button.x * kx, e.button.y * ky));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            es.PointerMove(kMouseId, renderer_->ToCanvas(e.motion.x * kx, e.motion.y * ky));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_X1) eng.ReleaseBackKey();
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            es.PointerUp(kMouseId, renderer_->ToCanvas(e.button.x * kx, e.button.y * ky));
            break;
        case SDL_MOUSEWHEEL: {
            int mx, my;
            SDL_GetMouseState(&mx, &my);
            float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            es.Wheel(renderer_->ToCanvas(mx * kx, my * ky), dx, dy);
            break;
        }
        case SDL_FINGERDOWN:
            es.PointerDown(FingerId(e.tfinger.fingerId), renderer_->ToCanvas(e.tfinger.x * ow, e.tfinger.y * oh));
            break;
        case SDL_FINGERMOTION:
            es.PointerMove(FingerId(e.tfinger.fingerId), renderer_->ToCanvas(e.tfinger.x * ow, e.tfinger.y * oh));
            break;
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId);
            es.PointerUp(id, renderer_->ToCanvas(e.tfinger.x * ow, e.tfinger.y * oh));
            fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                eng.PressBackKey();
            } else if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else if (es.focused()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE && es.focused()->composition.empty()) es.Backspace();
                else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                         es.focused()->composition.empty())
                    es.Submit();
            } else {
                GameKey(e.key);
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                eng.ReleaseBackKey();
            break;
        case SDL_TEXTINPUT: es.TypeText(e.text.text); break;
        case SDL_TEXTEDITING: es.SetComposition(e.edit.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys and buttons released outside the window never report it.
                eng.backKeyHeld = false;
                if (mouseDown_) es.PointerCancel(kMouseId);
                mouseDown_ = false;
            }
            break;
        default: break;
    }
    return true;
}

void SdlInput::GameKey(const SDL_KeyboardEvent& k) {
    using Key = engine::KeyPress::Key;
    auto& eng = engine::Engine::Get();
    const SDL_Keycode sym = k.keysym.sym;
    const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl) {
        if (sym == SDLK_s && !k.repeat) eng.PressKey({Key::Save});
        return;
    }
    if (k.keysym.mod & KMOD_ALT) return;
    // The map's keys repeat while held; the others act once per press.
    switch (sym) {
        case SDLK_LEFT: eng.PressKey({Key::Left}); return;
        case SDLK_RIGHT: eng.PressKey({Key::Right}); return;
        case SDLK_UP: eng.PressKey({Key::Up}); return;
        case SDLK_DOWN: eng.PressKey({Key::Down}); return;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: eng.PressKey({Key::ZoomIn}); return;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: eng.PressKey({Key::ZoomOut}); return;
        default: break;
    }
    if (k.repeat) return;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) eng.PressKey({Key::Confirm});
    else if (sym == SDLK_F1) eng.PressKey({Key::Help});
    else if (sym >= SDLK_1 && sym <= SDLK_9) eng.PressKey({Key::Number, static_cast<int>(sym - SDLK_1) + 1});
    else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) eng.PressKey({Key::Number, static_cast<int>(sym - SDLK_KP_1) + 1});
}

void SdlInput::Update() {
    engine::InputField* f = engine::EventSystem::Get().focused();
    if (f == textTarget_) return;
    textTarget_ = f;
    if (f) {
        SDL_Rect r = renderer_->ToPixels(engine::RectLayout::World(*f->gameObject));
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace sdlfront
