#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/RectLayout.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class Button;
class Chart;
class GameObject;
class InputField;
class ScrollRect;
class Slider;
class Image;
class Text;
}  // namespace engine

namespace sdlfront {

// Draws the scene graph into an SDL renderer: the 1280 x 720 canvas letterboxed into the
// output at 16:9, images (colour, picture, fill amount, rounded corners), texts, sliders,
// text fields with caret and IME composition, pressed and disabled buttons, and scroll views
// clipped to their rectangles. Also maps window pixels to canvas units for input.
// What stays still is kept as one picture of the whole output and copied each frame; only
// where something changed is it drawn again.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const std::string& resourceDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Fits the canvas into an output of w x h pixels.
    void SetOutputSize(int w, int h);
    void Draw();

    engine::Vector2 ToCanvas(float px, float py) const;
    SDL_Rect ToPixels(const engine::RectLayout::Rect& r) const;
    // The game area in output pixels.
    SDL_Rect GameArea() const;
    float scale() const { return s_; }

    // Off: every item is drawn every frame (to check the kept layer draws the same pixels).
    void SetKeepLayer(bool on) { keepLayer_ = on; }
    // How many items the last frame copied from the kept layer instead of drawing them.
    size_t keptItems() const { return kept_; }

    TextureCache& textures() { return textures_; }
    TextRenderer& texts() { return texts_; }

private:
    struct Tint {
        float r = 1, g = 1, b = 1, a = 1;
    };
    // The widgets of an object that the renderer draws or follows, found once a frame.
    struct Widgets {
        engine::Image* img = nullptr;
        engine::Text* text = nullptr;
        engine::InputField* field = nullptr;
        engine::Slider* slider = nullptr;
        engine::Chart* chart = nullptr;
        engine::Button* button = nullptr;
        engine::ScrollRect* scroll = nullptr;
    };
    enum Kind : std::uint8_t {
        kImage = 1,
        kText = 2,
        kField = 4,
        kSlider = 8,
        kChart = 16,
        kButton = 32,
        kScroll = 64
    };
    Widgets WidgetsOf(const engine::GameObject& o);
    // One object to draw, as the walk over the scene found it.
    // Where a label goes, worked out once a frame.
    struct TextPlace {
        const TextRenderer::Block* block = nullptr;
        SDL_Rect dst{0, 0, 0, 0};
        bool caret = false;
        SDL_Rect bar{0, 0, 0, 0};
        engine::Color caretColor;
    };
    // An object is null for the kept picture of the items below (see Layer).
    struct Item {
        engine::GameObject* o;
        Widgets parts;
        engine::RectLayout::Rect local;
        engine::RectLayout::Xform xf;
        SDL_Rect px, clip;
        float a;
        Tint tint;
        TextPlace text;
        SDL_Rect bounds;  // what it may paint (its label can stick out), within its clip
    };
    // Everything that decides an item's pixels: two frames with equal keys draw it alike.
    struct ItemKey {
        const engine::GameObject* o = nullptr;
        std::array<int, 12> rects{};  // px, clip and bounds
        float lw = 0, lh = 0, sx = 1, sy = 1, a = 1;
        float tint[4]{};
        float rotation = 0, pivotX = 0, pivotY = 0;
        bool hasImage = false, imageOn = false, hasText = false, hasField = false, hasSlider = false;
        float imgColor[4]{}, fillAmount = 1, cornerRadius = 0;
        int fillMethod = 0;
        bool preserveAspect = false;
        std::string sprite, text;
        float textColor[4]{};
        int fontSize = 0, alignment = 0;
        bool bold = false, wrap = false, outline = false;
        std::string fieldText, placeholder, composition;
        bool focused = false, caret = false;
        float value = 0, minValue = 0, maxValue = 0, fillColor[4]{};
        bool sliderInteractable = false;
        std::uint64_t chartRevision = 0;  // 0: no chart
        bool operator==(const ItemKey&) const = default;
    };
    // The items at the bottom of the list that have not changed for a few frames, drawn once
    // into a texture of the whole output and copied while they stay the same. Under a panel
    // this holds the main screen and the panel's see-through shade, so neither the screen's
    // pictures nor the shade's blending are paid every frame.
    struct Layer {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::vector<ItemKey> keys;  // of the items it holds, bottom first
        bool valid = false;
    };
    ItemKey KeyOf(const Item& it) const;
    // How many items from the bottom the kept layer stands for this frame (0: none), rebuilt as needed.
    size_t UseLayer(const std::vector<ItemKey>& keys);
    // Draws the first n items into the layer; false if it may not be kept for later frames.
    bool BuildLayer(size_t n);
    // Draws the first n items anew inside the rectangles only, the rest of the layer staying.
    bool UpdateLayer(const std::vector<SDL_Rect>& damage, size_t n);
    // For each item of `to`, the index of the same object in `from`, or -1.
    void Pair(const std::vector<ItemKey>& from, const std::vector<ItemKey>& to, std::vector<long>& out);
    bool SwitchToLayer();
    void SwitchBack();
    SDL_Rect Bounds(const Item& it) const;
    // For each of the first n items, the (up to three) largest solid rectangles among those
    // items drawn after it: what they hide need not be drawn.
    void Hidden(size_t n, std::vector<std::array<SDL_Rect, 3>>& out);
    SDL_Rect Occluder(const Item& it);
    // Where a picture goes within px (its aspect kept if asked) and the texture that draws it.
    const TextureCache::Tex* PlacePicture(const engine::Image& img, const SDL_Rect& px, SDL_Rect& dst);
    void DrawItem(const Item& it, const SDL_Rect& clip);
    // Draws the item inside `clip` but outside the n rectangles (split into clipped bands).
    void DrawOutside(const Item& it, const SDL_Rect& clip, const SDL_Rect* occ, size_t n);
    void Visit(engine::GameObject& o, const engine::RectLayout::Rect& parentLocal,
               const engine::RectLayout::Xform& parentXf, float alpha, Tint tint, SDL_Rect clip);
    void DrawImage(const engine::Image& img, const engine::GameObject& o, const SDL_Rect& px, float alpha, Tint tint);
    TextPlace PlaceText(const Widgets& parts, const engine::RectLayout::Rect& local,
                        const engine::RectLayout::Xform& xf, const SDL_Rect& px);
    void DrawText(const TextPlace& t, float alpha, Tint tint);
    void DrawSlider(const Widgets& parts, const SDL_Rect& px, float alpha, Tint tint);
    void DrawChart(const engine::Chart& chart, const SDL_Rect& px, float alpha, Tint tint);
    void FillRounded(SDL_Rect r, int radius, SDL_Color c);
    // The four corner squares of a kept rounded shape, blended.
    void Corners(SDL_Texture* t, const SDL_Rect& r, int d);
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
    bool software_ = false;  // SDL's software renderer: blending is paid pixel by pixel
    std::vector<Item> items_;
    bool caretOn_ = false;  // this frame's caret blink phase
    Layer layer_;
    bool keepLayer_ = true;
    size_t kept_ = 0;
    std::vector<ItemKey> lastKeys_;
    std::vector<int> stableFor_;  // frames each item's key has not changed
    std::unordered_map<const engine::GameObject*, long> pairIndex_;
    std::unordered_map<const std::type_info*, std::uint8_t> kinds_;  // a component class's Kind bits
    uint64_t frame_ = 0, noLayerUntil_ = 0;
};

}  // namespace sdlfront
