#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/RectLayout.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdlfront {

// Draws the scene graph into an SDL renderer: the 1280 x 720 canvas letterboxed into the
// output at 16:9, images (colour, picture, fill amount, rounded corners), texts, sliders,
// text fields with caret and IME composition, pressed and disabled buttons, and scroll views
// clipped to their rectangles. Also maps window pixels to canvas units for input.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const std::string& resourceDir);

    // Fits the canvas into an output of w x h pixels.
    void SetOutputSize(int w, int h);
    void Draw();

    engine::Vector2 ToCanvas(float px, float py) const;
    SDL_Rect ToPixels(const engine::RectLayout::Rect& r) const;
    // The game area in output pixels.
    SDL_Rect GameArea() const;
    float scale() const { return s_; }

    TextureCache& textures() { return textures_; }
    TextRenderer& texts() { return texts_; }

private:
    struct Tint {
        float r = 1, g = 1, b = 1, a = 1;
    };
    // One object to draw, as the walk over the scene found it.
    struct Item {
        engine::GameObject* o;
        engine::RectLayout::Rect local;
        engine::RectLayout::Xform xf;
        SDL_Rect px, clip;
        float a;
        Tint tint;
    };
    SDL_Rect Occluder(const Item& it) const;
    void DrawItem(const Item& it, const SDL_Rect& clip);
    // Draws the item inside `clip` but outside the n rectangles (split into clipped bands).
    void DrawOutside(const Item& it, const SDL_Rect& clip, const SDL_Rect* occ, size_t n);
    void Visit(engine::GameObject& o, const engine::RectLayout::Rect& parentLocal, const engine::RectLayout::Xform& parentXf,
               float alpha, Tint tint, SDL_Rect clip);
    void DrawImage(const engine::Image& img, const engine::GameObject& o, const SDL_Rect& px, float alpha, Tint tint);
    void DrawText(engine::GameObject& o, const engine::RectLayout::Rect& local, const engine::RectLayout::Xform& xf,
                  const SDL_Rect& px, float alpha, Tint tint);
    void DrawSlider(const engine::GameObject& o, const SDL_Rect& px, float alpha, Tint tint);
    void FillRounded(SDL_Rect r, int radius, SDL_Color c);
    void FillRadial(const SDL_Rect& r, float amount, SDL_Color c, SDL_Texture* tex);
    void SetClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer texts_;
    int outW_ = 1280, outH_ = 720;
    float s_ = 1, ox_ = 0, oy_ = 0;
    SDL_Rect currentClip_{0, 0, 0, 0};
    float scaleX_ = 1, scaleY_ = 1;  // the object being drawn: scaled by a clip or not
    bool cacheShapes_ = false;
    std::vector<Item> items_;
};

}  // namespace sdlfront
