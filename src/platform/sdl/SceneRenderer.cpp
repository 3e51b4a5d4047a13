#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/Button.h"
#include "platform/Chart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"

using engine::RectLayout;

namespace sdlfront {

namespace {
constexpr float kCanvasW = 1280, kCanvasH = 720;
constexpr float kTextInset = 12;  // canvas units between a button's edge and its label

Uint8 Ch(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::string& resourceDir)
    : renderer_(renderer), textures_(renderer, resourceDir + "/art"), texts_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
}

void SceneRenderer::SetOutputSize(int w, int h) {
    outW_ = std::max(1, w);
    outH_ = std::max(1, h);
    s_ = std::min(outW_ / kCanvasW, outH_ / kCanvasH);
    ox_ = std::floor((outW_ - kCanvasW * s_) / 2);
    oy_ = std::floor((outH_ - kCanvasH * s_) / 2);
}

SDL_Rect SceneRenderer::GameArea() const {
    return {static_cast<int>(ox_), static_cast<int>(oy_), static_cast<int>(std::lround(kCanvasW * s_)),
            static_cast<int>(std::lround(kCanvasH * s_))};
}

engine::Vector2 SceneRenderer::ToCanvas(float px, float py) const {
    return {(px - ox_) / s_, kCanvasH - (py - oy_) / s_};
}

SDL_Rect SceneRenderer::ToPixels(const RectLayout::Rect& r) const {
    int x0 = static_cast<int>(std::lround(ox_ + r.x * s_));
    int x1 = static_cast<int>(std::lround(ox_ + (r.x + r.w) * s_));
    int y0 = static_cast<int>(std::lround(oy_ + (kCanvasH - (r.y + r.h)) * s_));
    int y1 = static_cast<int>(std::lround(oy_ + (kCanvasH - r.y) * s_));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SceneRenderer::SetClip(const SDL_Rect& clip) {
    if (SDL_RectEquals(&clip, &currentClip_)) return;
    currentClip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

SceneRenderer::~SceneRenderer() {
    if (layer_.tex) SDL_DestroyTexture(layer_.tex);
}

void SceneRenderer::Hidden(size_t n, std::vector<std::array<SDL_Rect, 3>>& out) {
    out.assign(n, {});
    std::array<SDL_Rect, 3> best{};
    auto areaOf = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    for (size_t i = n; i-- > 0;) {
        out[i] = best;
        SDL_Rect occ = Occluder(items_[i]);
        if (areaOf(occ) <= areaOf(best.back())) continue;
        best.back() = occ;
        std::sort(best.begin(), best.end(),
                  [&](const SDL_Rect& a, const SDL_Rect& b) { return areaOf(a) > areaOf(b); });
    }
}

SceneRenderer::ItemKey SceneRenderer::KeyOf(const Item& it) const {
    ItemKey k;
    const engine::GameObject& o = *it.o;
    k.o = &o;
    k.rects = {it.px.x,   it.px.y,   it.px.w,     it.px.h,     it.clip.x,   it.clip.y,
               it.clip.w, it.clip.h, it.bounds.x, it.bounds.y, it.bounds.w, it.bounds.h};
    k.lw = it.local.w;
    k.lh = it.local.h;
    k.sx = it.xf.sx;
    k.sy = it.xf.sy;
    k.a = it.a;
    k.tint[0] = it.tint.r, k.tint[1] = it.tint.g, k.tint[2] = it.tint.b, k.tint[3] = it.tint.a;
    k.rotation = o.rect.rotation;
    k.pivotX = o.rect.pivot.x;
    k.pivotY = o.rect.pivot.y;
    k.hasImage = it.parts.img != nullptr;  // moves a label's inset
    if (auto* img = it.parts.img; img && img->enabled) {
        k.imageOn = true;
        k.imgColor[0] = img->color.r, k.imgColor[1] = img->color.g, k.imgColor[2] = img->color.b,
        k.imgColor[3] = img->color.a;
        k.fillAmount = img->fillAmount;
        k.fillMethod = static_cast<int>(img->fillMethod);
        k.cornerRadius = img->cornerRadius;
        k.preserveAspect = img->preserveAspect;
        k.sprite = img->sprite;
    }
    if (auto* t = it.parts.text; t && t->enabled) {
        k.hasText = true;
        k.text = t->text;
        k.textColor[0] = t->color.r, k.textColor[1] = t->color.g, k.textColor[2] = t->color.b,
        k.textColor[3] = t->color.a;
        k.fontSize = t->fontSize;
        k.alignment = static_cast<int>(t->alignment);
        k.bold = t->bold;
        k.wrap = t->wrap;
        k.outline = t->outline;
    }
    if (auto* f = it.parts.field) {
        k.hasField = true;
        k.fieldText = f->text;
        k.placeholder = f->placeholder;
        k.composition = f->composition;
        k.focused = f->focused;
        k.caret = f->focused && caretOn_;
    }
    if (auto* ch = it.parts.chart; ch && ch->enabled) k.chartRevision = ch->revision() + 1;
    if (auto* sl = it.parts.slider; sl && sl->enabled) {
        k.hasSlider = true;
        k.value = sl->value();
        k.minValue = sl->minValue;
        k.maxValue = sl->maxValue;
        k.fillColor[0] = sl->fillColor.r, k.fillColor[1] = sl->fillColor.g, k.fillColor[2] = sl->fillColor.b,
        k.fillColor[3] = sl->fillColor.a;
        k.sliderInteractable = sl->interactable;
    }
    return k;
}

void SceneRenderer::Draw() {
    ++frame_;
    caretOn_ = (SDL_GetTicks() / 530) % 2 == 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {0, 0, 0, 0};
    SDL_Rect area = GameArea();
    items_.clear();
    for (auto& c : engine::Engine::Get().root().children()) Visit(*c, {}, {}, 1.0f, {}, area);
    for (auto& it : items_) it.bounds = Bounds(it);

    std::vector<ItemKey> keys;
    keys.reserve(items_.size());
    for (auto& it : items_) keys.push_back(KeyOf(it));
    size_t kept = UseLayer(keys);
    kept_ = kept;
    lastKeys_ = std::move(keys);
    // The kept layer covers the whole output (what solid items hide of it, they paint).
    if (kept == 0) {
        SDL_SetRenderDrawColor(renderer_, 12, 15, 24, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
    }

    // What solid rectangles drawn later hide need not be drawn: each item is drawn only outside
    // the (up to three) largest solid rectangles above it, in clipped bands, or not at all.
    std::vector<std::array<SDL_Rect, 3>> hiddenBy;
    Hidden(items_.size(), hiddenBy);
    if (kept > 0) {
        // The kept layer stands in for the first `kept` items, hidden where they would be.
        SDL_Rect all{0, 0, outW_, outH_};
        Item layer{nullptr, {}, {}, {}, all, all, 1.0f, {}, {}, all};
        DrawOutside(layer, all, hiddenBy[kept - 1].data(), 3);
    }
    for (size_t i = kept; i < items_.size(); ++i) DrawOutside(items_[i], items_[i].clip, hiddenBy[i].data(), 3);
    items_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {0, 0, 0, 0};
    textures_.EndFrame();
    texts_.EndFrame();
}

size_t SceneRenderer::UseLayer(const std::vector<ItemKey>& keys) {
    // Items unchanged for a few frames in a row, counted from the bottom.
    constexpr int kSteadyFrames = 4;
    // Paired by object, so an item scrolled into or out of a clip does not count every item
    // after it as changed.
    std::vector<long> pair;
    Pair(lastKeys_, keys, pair);
    std::vector<int> stable(keys.size(), 0);
    for (size_t i = 0; i < keys.size(); ++i) {
        long was = pair[i];
        if (was >= 0 && keys[i] == lastKeys_[was])
            stable[i] = (static_cast<size_t>(was) < stableFor_.size() ? stableFor_[was] : 0) + 1;
    }
    stableFor_ = std::move(stable);
    size_t steady = 0;
    while (steady < keys.size() && stableFor_[steady] >= kSteadyFrames) ++steady;

    auto& L = layer_;
    if (!keepLayer_) {
        L.valid = false;
        return 0;
    }
    if (L.valid && L.w == outW_ && L.h == outH_ && frame_ >= noLayerUntil_) {
        // Few pixels changed: draw the layer anew only there, and keep all items in it.
        // What is redrawn, and of that what will likely change again: items joining the
        // layer that have stood still a while are drawn into it once and then cost nothing.
        std::vector<SDL_Rect> damage, moving;
        SDL_Rect all{0, 0, outW_, outH_};
        auto add = [&](std::vector<SDL_Rect>& list, const std::array<int, 12>& r) {
            SDL_Rect d = Intersect({r[8], r[9], r[10], r[11]}, all);
            if (d.w <= 0 || d.h <= 0) return;
            for (size_t j = 0; j < list.size();) {
                if (SDL_HasIntersection(&list[j], &d)) {
                    SDL_UnionRect(&list[j], &d, &d);
                    list.erase(list.begin() + static_cast<long>(j));
                    j = 0;
                } else {
                    ++j;
                }
            }
            list.push_back(d);
        };
        size_t n = L.keys.size(), m = keys.size();
        Pair(L.keys, keys, pair);
        std::vector<char> paired(n, 0);
        for (size_t i = 0; i < m; ++i) {
            long was = pair[i];
            if (was >= 0) {
                paired[was] = 1;
                if (L.keys[was] == keys[i]) continue;
                add(damage, L.keys[was].rects), add(moving, L.keys[was].rects);
            }
            add(damage, keys[i].rects);
            bool joinsSteady = was < 0 && stableFor_[i] >= kSteadyFrames;
            if (!joinsSteady) add(moving, keys[i].rects);
        }
        for (size_t j = 0; j < n; ++j)
            if (!paired[j]) add(damage, L.keys[j].rects), add(moving, L.keys[j].rects);
        if (damage.empty()) return n;
        if (damage.size() > 12) {
            for (size_t j = 1; j < damage.size(); ++j) SDL_UnionRect(&damage[0], &damage[j], &damage[0]);
            damage.resize(1);
        }
        long changed = 0;
        for (auto& d : moving) changed += static_cast<long>(d.w) * d.h;
        if (changed * 2 <= static_cast<long>(outW_) * outH_) {
            bool keep = UpdateLayer(damage, m);
            if (!L.valid) return 0;
            L.keys = keys;
            if (!keep) L.valid = false;
            return m;
        }
    }
    bool fits = L.valid && L.w == outW_ && L.h == outH_ && L.keys.size() <= keys.size() &&
                std::equal(L.keys.begin(), L.keys.end(), keys.begin());
    if (!fits) L.valid = false;
    // One item alone is as cheap to draw as the layer is to copy.
    if (steady < 2 || frame_ < noLayerUntil_) return fits ? L.keys.size() : 0;
    if (fits && steady <= L.keys.size()) return L.keys.size();
    bool keep = BuildLayer(steady);
    if (!L.valid) return 0;
    L.keys.assign(keys.begin(), keys.begin() + static_cast<long>(steady));
    // Drawn right for this frame, but the next ones may differ: build it again later.
    if (!keep) L.valid = false;
    return steady;
}

void SceneRenderer::Pair(const std::vector<ItemKey>& from, const std::vector<ItemKey>& to, std::vector<long>& out) {
    // Each object is drawn once a frame. Pairs keep their order: an item that moved among the
    // others pairs with nothing and is drawn anew where it was and where it is.
    pairIndex_.clear();
    for (size_t j = 0; j < from.size(); ++j) pairIndex_.emplace(from[j].o, static_cast<long>(j));
    out.assign(to.size(), -1);
    long last = -1;
    for (size_t i = 0; i < to.size(); ++i) {
        auto it = pairIndex_.find(to[i].o);
        if (it == pairIndex_.end() || it->second <= last) continue;
        out[i] = last = it->second;
    }
}

bool SceneRenderer::SwitchToLayer() {
    auto& L = layer_;
    L.valid = false;
    if (!SDL_RenderTargetSupported(renderer_)) {
        noLayerUntil_ = UINT64_MAX;
        return false;
    }
    if (!L.tex || L.w != outW_ || L.h != outH_) {
        if (L.tex) SDL_DestroyTexture(L.tex);
        // The window's own format: blending into it gives the same pixels as drawing directly.
        SDL_Window* win = SDL_RenderGetWindow(renderer_);
        Uint32 format = win ? SDL_GetWindowPixelFormat(win) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
        L.tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        L.w = outW_;
        L.h = outH_;
        if (!L.tex) {
            noLayerUntil_ = UINT64_MAX;
            return false;
        }
        SDL_SetTextureScaleMode(L.tex, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, L.tex) != 0) {
        noLayerUntil_ = UINT64_MAX;
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {0, 0, 0, 0};
    return true;
}

void SceneRenderer::SwitchBack() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {0, 0, 0, 0};
    layer_.valid = true;
}

bool SceneRenderer::BuildLayer(size_t n) {
    if (!SwitchToLayer()) return false;
    SDL_SetRenderDrawColor(renderer_, 12, 15, 24, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    uint64_t subs = textures_.substitutes();
    // Only the layer's own items hide parts of it: what lies above may change.
    std::vector<std::array<SDL_Rect, 3>> hiddenBy;
    Hidden(n, hiddenBy);
    for (size_t i = 0; i < n; ++i) DrawOutside(items_[i], items_[i].clip, hiddenBy[i].data(), 3);
    SwitchBack();
    if (textures_.substitutes() == subs) return true;
    // A picture is still being scaled and will be rasterised anew: use this layer for this
    // frame only, and wait until the pictures settle.
    noLayerUntil_ = frame_ + 20;
    return false;
}

bool SceneRenderer::UpdateLayer(const std::vector<SDL_Rect>& damage, size_t n) {
    if (!SwitchToLayer()) return false;
    uint64_t subs = textures_.substitutes();
    std::vector<std::array<SDL_Rect, 3>> hiddenBy;
    Hidden(n, hiddenBy);
    for (auto& d : damage) {
        SetClip(d);
        SDL_SetRenderDrawColor(renderer_, 12, 15, 24, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &d);
        for (size_t i = 0; i < n; ++i) {
            SDL_Rect c = Intersect(items_[i].clip, d);
            if (c.w > 0 && c.h > 0) DrawOutside(items_[i], c, hiddenBy[i].data(), 3);
        }
    }
    SwitchBack();
    if (textures_.substitutes() == subs) return true;
    noLayerUntil_ = frame_ + 20;
    return false;
}

SDL_Rect SceneRenderer::Bounds(const Item& it) const {
    // Pictures may come out a pixel larger than their rectangle; a slider's knob and a
    // turned picture reach further; a label may be wider than its box.
    const SDL_Rect& px = it.px;
    SDL_Rect b{px.x - 2, px.y - 2, px.w + 4, px.h + 4};
    auto join = [&](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) SDL_UnionRect(&b, &r, &b);
    };
    if (auto* sl = it.parts.slider; sl && sl->enabled) {
        int d = std::abs(px.h) + static_cast<int>(8 * s_) + 4;
        b = {px.x - d, px.y - d, px.w + 2 * d, px.h + 2 * d};
    }
    if (it.o->rect.rotation != 0) {
        int r = static_cast<int>(std::hypot(px.w, px.h)) + 4;
        int cx = px.x + static_cast<int>(it.o->rect.pivot.x * px.w),
            cy = px.y + static_cast<int>((1 - it.o->rect.pivot.y) * px.h);
        join({cx - r, cy - r, 2 * r, 2 * r});
    }
    if (it.text.block) join({it.text.dst.x - 1, it.text.dst.y - 1, it.text.dst.w + 2, it.text.dst.h + 2});
    if (it.text.caret) join({it.text.bar.x - 1, it.text.bar.y - 1, it.text.bar.w + 2, it.text.bar.h + 2});
    return Intersect(b, it.clip);
}

void SceneRenderer::DrawOutside(const Item& it, const SDL_Rect& clip, const SDL_Rect* occ, size_t n) {
    SDL_Rect vis = Intersect(it.bounds, clip);
    if (vis.w <= 0 || vis.h <= 0) return;
    if (n == 0) {
        DrawItem(it, clip);
        return;
    }
    const SDL_Rect& o = occ[0];
    if (o.w <= 0 || !SDL_HasIntersection(&vis, &o)) {
        DrawOutside(it, clip, occ + 1, n - 1);
        return;
    }
    SDL_Rect inner = Intersect(vis, o);
    if (SDL_RectEquals(&inner, &vis)) return;  // wholly hidden
    const SDL_Rect& c = clip;
    SDL_Rect bands[4] = {
        {c.x, c.y, c.w, o.y - c.y},
        {c.x, o.y + o.h, c.w, c.y + c.h - (o.y + o.h)},
        {c.x, o.y, o.x - c.x, o.h},
        {o.x + o.w, o.y, c.x + c.w - (o.x + o.w), o.h},
    };
    for (auto& b : bands) {
        SDL_Rect band = Intersect(b, c);
        if (band.w > 0 && band.h > 0) DrawOutside(it, band, occ + 1, n - 1);
    }
}

SDL_Rect SceneRenderer::Occluder(const Item& it) {
    auto* img = it.parts.img;
    if (!img || !img->enabled || it.o->rect.rotation != 0) return {0, 0, 0, 0};
    if (img->fillMethod != engine::Image::FillMethod::None && img->fillAmount < 1) return {0, 0, 0, 0};
    if (Ch(img->color.a * it.a * it.tint.a) < 255) return {0, 0, 0, 0};
    if (!img->sprite.empty()) {
        // A picture without a see-through pixel, copied pixel for pixel, hides what is under it
        // (the map under its background, the station under the screen's picture).
        if (img->fillMethod != engine::Image::FillMethod::None) return {0, 0, 0, 0};
        SDL_Rect dst;
        const TextureCache::Tex* t = PlacePicture(*img, it.px, dst);
        if (!t || !t->solid || std::abs(t->w - dst.w) > 1 || std::abs(t->h - dst.h) > 1) return {0, 0, 0, 0};
        return Intersect({dst.x, dst.y, t->w, t->h}, it.clip);
    }
    // Inside its rounded corners the rectangle is solid.
    int r = static_cast<int>(std::ceil(img->cornerRadius * s_ * std::max(std::abs(it.xf.sx), std::abs(it.xf.sy))));
    SDL_Rect in{it.px.x + r, it.px.y + r, it.px.w - 2 * r, it.px.h - 2 * r};
    if (in.w <= 0 || in.h <= 0) return {0, 0, 0, 0};
    return Intersect(in, it.clip);
}

void SceneRenderer::DrawItem(const Item& it, const SDL_Rect& clip) {
    SetClip(clip);
    if (!it.o) {
        SDL_SetTextureBlendMode(layer_.tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, layer_.tex, &clip, &clip);
        return;
    }
    scaleX_ = it.xf.sx;
    scaleY_ = it.xf.sy;
    engine::GameObject& o = *it.o;
    if (auto* img = it.parts.img; img && img->enabled) DrawImage(*img, o, it.px, it.a, it.tint);
    if (it.parts.slider) DrawSlider(it.parts, it.px, it.a, it.tint);
    if (auto* ch = it.parts.chart; ch && ch->enabled) DrawChart(*ch, it.px, it.a, it.tint);
    DrawText(it.text, it.a, it.tint);
}

SceneRenderer::Widgets SceneRenderer::WidgetsOf(const engine::GameObject& o) {
    // What a component is follows from its class alone: each class is asked once, not each
    // object every frame (the casts through the behaviours' classes were a tenth of a frame).
    Widgets out;
    for (const auto& c : o.components()) {
        engine::Component* p = c.get();
        const std::type_info* type = &typeid(*p);
        auto it = kinds_.find(type);
        if (it == kinds_.end()) {
            std::uint8_t k =
                (dynamic_cast<engine::Image*>(p) ? kImage : 0) | (dynamic_cast<engine::Text*>(p) ? kText : 0) |
                (dynamic_cast<engine::InputField*>(p) ? kField : 0) | (dynamic_cast<engine::Slider*>(p) ? kSlider : 0) |
                (dynamic_cast<engine::Chart*>(p) ? kChart : 0) | (dynamic_cast<engine::Button*>(p) ? kButton : 0) |
                (dynamic_cast<engine::ScrollRect*>(p) ? kScroll : 0);
            it = kinds_.emplace(type, k).first;
        }
        const std::uint8_t k = it->second;
        if (k == 0) continue;
        // The first of each kind, as GetComponent finds it.
        if ((k & kImage) && !out.img) out.img = static_cast<engine::Image*>(p);
        if ((k & kText) && !out.text) out.text = static_cast<engine::Text*>(p);
        if ((k & kField) && !out.field) out.field = static_cast<engine::InputField*>(p);
        if ((k & kSlider) && !out.slider) out.slider = static_cast<engine::Slider*>(p);
        if ((k & kChart) && !out.chart) out.chart = static_cast<engine::Chart*>(p);
        if ((k & kButton) && !out.button) out.button = static_cast<engine::Button*>(p);
        if ((k & kScroll) && !out.scroll) out.scroll = static_cast<engine::ScrollRect*>(p);
    }
    return out;
}

void SceneRenderer::Visit(engine::GameObject& o, const RectLayout::Rect& parentLocal, const RectLayout::Xform& parentXf,
                          float alpha, Tint tint, SDL_Rect clip) {
    if (!o.activeSelf()) return;
    RectLayout::Rect local = RectLayout::Local(o.rect, parentLocal);
    RectLayout::Xform xf = RectLayout::Child(parentXf, o.rect, local);
    float a = alpha * o.groupAlpha;
    if (a <= 0.002f) return;
    if (xf.sx == 0 || xf.sy == 0) return;
    RectLayout::Rect world = xf.Apply(local);
    SDL_Rect px = ToPixels(world);

    Widgets parts = WidgetsOf(o);
    if (auto* b = parts.button; b && b->enabled) {
        // The engine's colour tint: darker while pressed, faded while it cannot react.
        if (!b->interactable) {
            tint = {tint.r * 0.78f, tint.g * 0.78f, tint.b * 0.78f, tint.a * 0.6f};
        } else if (b->pressed) {
            tint = {tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, tint.a};
        }
    }

    SDL_Rect visible = Intersect(px, clip);
    bool draws = parts.img || parts.text || parts.field || parts.slider || parts.chart;
    if (draws && visible.w > 0 && visible.h > 0)
        items_.push_back({&o, parts, local, xf, px, clip, a, tint, PlaceText(parts, local, xf, px), px});
    if (auto* s = parts.scroll; s && s->enabled) {
        clip = Intersect(clip, px);
        if (clip.w <= 0 || clip.h <= 0) return;
    }
    for (auto& c : o.children()) Visit(*c, local, xf, a, tint, clip);
}

void SceneRenderer::DrawChart(const engine::Chart& chart, const SDL_Rect& px, float alpha, Tint tint) {
    cacheShapes_ = false;
    std::vector<SDL_Vertex> v;
    for (const auto& t : chart.Geometry(static_cast<float>(px.w), static_cast<float>(px.h), s_)) {
        SDL_Color c{Ch(t.color.r * tint.r), Ch(t.color.g * tint.g), Ch(t.color.b * tint.b),
                    Ch(t.color.a * alpha * tint.a)};
        for (const engine::Vector2& p : {t.a, t.b, t.c}) {
            SDL_Vertex out{};
            out.position = {px.x + p.x, px.y + p.y};
            out.color = c;
            v.push_back(out);
        }
    }
    if (v.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SceneRenderer::Corners(SDL_Texture* t, const SDL_Rect& r, int d) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect corners[4] = {{0, 0, d, d}, {r.w - d, 0, d, d}, {0, r.h - d, d, d}, {r.w - d, r.h - d, d, d}};
    for (auto& p : corners) {
        SDL_Rect dst{r.x + p.x, r.y + p.y, p.w, p.h};
        SDL_Rect vis;
        if (SDL_IntersectRect(&dst, &currentClip_, &vis)) SDL_RenderCopy(renderer_, t, &p, &dst);
    }
}

void SceneRenderer::FillRounded(SDL_Rect r, int radius, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Solid fills need no blending (much cheaper on renderers without a graphics card).
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (radius <= 0 && !(cacheShapes_ && r.w * r.h > 1024)) {
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    if (cacheShapes_) {
        int d = radius;
        SDL_Rect solid[3] = {
            {r.x + d, r.y, r.w - 2 * d, r.h}, {r.x, r.y + d, d, r.h - 2 * d}, {r.x + r.w - d, r.y + d, d, r.h - 2 * d}};
        if (software_) {
            // Without a graphics card: a solid inside is filled (written, not copied), a
            // see-through one blended from a texture without alpha under one alpha for all,
            // two pixels at a time; only the rounded corners take per-pixel alpha.
            SDL_Texture* flat = c.a < 255 ? textures_.Flat(r.w, r.h, c) : nullptr;
            if (c.a == 255 || flat) {
                if (flat) SDL_SetTextureAlphaMod(flat, c.a);
                for (auto& dst : solid) {
                    if (dst.w <= 0 || dst.h <= 0) continue;
                    SDL_Rect vis;
                    if (!SDL_IntersectRect(&dst, &currentClip_, &vis)) continue;
                    SDL_Rect src{0, 0, dst.w, dst.h};
                    if (flat) SDL_RenderCopy(renderer_, flat, &src, &dst);
                    else SDL_RenderFillRect(renderer_, &dst);
                }
                if (d > 0) {
                    if (SDL_Texture* t = textures_.Rounded(r.w, r.h, radius, c)) Corners(t, r, d);
                }
                return;
            }
        }
        // A kept texture of the shape: copying is several times cheaper than filling, and a
        // solid shape is copied without blending except at its rounded corners.
        if (SDL_Texture* t = textures_.Rounded(r.w, r.h, radius, c)) {
            if (c.a < 255) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, t, nullptr, &r);
                return;
            }
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            for (auto& dst : solid) {
                if (dst.w <= 0 || dst.h <= 0) continue;
                SDL_Rect src{dst.x - r.x, dst.y - r.y, dst.w, dst.h};
                SDL_RenderCopy(renderer_, t, &src, &dst);
            }
            if (d > 0) Corners(t, r, d);
            return;
        }
    }
    SDL_Texture* disc = textures_.Disc(radius);
    SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc, c.a);
    int d = radius;
    // Four quarter discs and three bands that do not overlap, so see-through fills stay even.
    SDL_Rect src[4] = {{0, 0, d, d}, {d, 0, d, d}, {0, d, d, d}, {d, d, d, d}};
    SDL_Rect dst[4] = {
        {r.x, r.y, d, d}, {r.x + r.w - d, r.y, d, d}, {r.x, r.y + r.h - d, d, d}, {r.x + r.w - d, r.y + r.h - d, d, d}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, disc, &src[i], &dst[i]);
    SDL_Rect bands[3] = {
        {r.x + d, r.y, r.w - 2 * d, r.h}, {r.x, r.y + d, d, r.h - 2 * d}, {r.x + r.w - d, r.y + d, d, r.h - 2 * d}};
    for (auto& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
}

void SceneRenderer::FillRadial(const SDL_Rect& r, float amount, SDL_Color c, SDL_Texture* tex) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // A fan from the centre, clockwise from the top, as far as the amount goes.
    const int steps = std::max(3, static_cast<int>(64 * amount));
    float cx = r.x + r.w / 2.0f, cy = r.y + r.h / 2.0f;
    float rad = std::hypot(r.w, r.h) / 2.0f;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vert = [&](float x, float y) {
        SDL_Vertex out;
        out.position = {x, y};
        out.color = c;
        out.tex_coord = {(x - r.x) / std::max(1, r.w), (y - r.y) / std::max(1, r.h)};
        return out;
    };
    v.push_back(vert(cx, cy));
    for (int i = 0; i <= steps; ++i) {
        float ang = static_cast<float>(i) / steps * amount * 2.0f * static_cast<float>(M_PI);
        float x = cx + std::sin(ang) * rad, y = cy - std::cos(ang) * rad;
        v.push_back(vert(x, y));
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    SDL_Rect old = currentClip_;
    SDL_Rect clip = Intersect(old, r);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderSetClipRect(renderer_, &old);
}

const TextureCache::Tex* SceneRenderer::PlacePicture(const engine::Image& img, const SDL_Rect& px, SDL_Rect& dst) {
    int natW = 0, natH = 0;
    textures_.NaturalSize(img.sprite, natW, natH);
    dst = px;
    if (img.preserveAspect && natW > 0 && natH > 0 && px.w > 0 && px.h > 0) {
        float k = std::min(static_cast<float>(px.w) / natW, static_cast<float>(px.h) / natH);
        int w = static_cast<int>(std::lround(natW * k)), h = static_cast<int>(std::lround(natH * k));
        dst = {px.x + (px.w - w) / 2, px.y + (px.h - h) / 2, w, h};
    }
    return textures_.Picture(img.sprite, std::abs(dst.w), std::abs(dst.h));
}

void SceneRenderer::DrawImage(const engine::Image& img, const engine::GameObject& o, const SDL_Rect& pxIn, float alpha,
                              Tint tint) {
    SDL_Color c{Ch(img.color.r * tint.r), Ch(img.color.g * tint.g), Ch(img.color.b * tint.b),
                Ch(img.color.a * alpha * tint.a)};
    if (c.a == 0) return;
    SDL_Rect px = pxIn;
    float fill = img.fillMethod == engine::Image::FillMethod::None ? 1.0f : std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (img.sprite.empty()) {
        // Shapes that a clip scales or fades change every frame: those are filled directly.
        cacheShapes_ = std::abs(scaleX_ - 1.0f) < 1e-4f && std::abs(scaleY_ - 1.0f) < 1e-4f && alpha > 0.999f;
        int radius = static_cast<int>(std::lround(img.cornerRadius * s_));
        if (img.fillMethod == engine::Image::FillMethod::Radial) {
            FillRadial(px, fill, c, nullptr);
            return;
        }
        if (fill < 1) {
            SDL_Rect part = px;
            if (img.fillMethod == engine::Image::FillMethod::Horizontal)
                part.w = static_cast<int>(std::lround(px.w * fill));
            else {
                part.h = static_cast<int>(std::lround(px.h * fill));
                part.y = px.y + px.h - part.h;
            }
            SDL_Rect old = currentClip_;
            SDL_Rect clip = Intersect(old, part);
            if (clip.w <= 0 || clip.h <= 0) return;
            SDL_RenderSetClipRect(renderer_, &clip);
            FillRounded(px, radius, c);
            SDL_RenderSetClipRect(renderer_, &old);
            return;
        }
        FillRounded(px, radius, c);
        return;
    }
    SDL_Rect dst;
    const TextureCache::Tex* t = PlacePicture(img, px, dst);
    if (!t) return;
    if (t->tex) {
        SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->tex, c.a);
    }
    if (img.fillMethod == engine::Image::FillMethod::Radial) {
        if (!t->tex || t->w <= 0 || t->h <= 0) return;  // big tiled pictures are never radial
        SDL_Rect full{dst.x + t->trim.x * dst.w / t->w, dst.y + t->trim.y * dst.h / t->h, t->trim.w * dst.w / t->w,
                      t->trim.h * dst.h / t->h};
        FillRadial(full, fill, SDL_Color{c.r, c.g, c.b, c.a}, t->tex);
        return;
    }
    // Within a pixel of the texture's size: copy it pixel for pixel.
    if (std::abs(t->w - dst.w) <= 1 && std::abs(t->h - dst.h) <= 1) {
        dst.w = t->w;
        dst.h = t->h;
    }
    SDL_Rect src{0, 0, t->w, t->h};
    if (fill < 1) {
        if (img.fillMethod == engine::Image::FillMethod::Horizontal) {
            src.w = std::max(1, static_cast<int>(std::lround(t->w * fill)));
            dst.w = static_cast<int>(std::lround(dst.w * fill));
        } else {
            int sh = std::max(1, static_cast<int>(std::lround(t->h * fill)));
            src.y = t->h - sh;
            src.h = sh;
            int dh = static_cast<int>(std::lround(dst.h * fill));
            dst.y += dst.h - dh;
            dst.h = dh;
        }
    }
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    if (!t->tiles.empty()) {
        // Tile edges map to whole pixels computed the same way on both sides: no seams.
        float kx = static_cast<float>(dst.w) / src.w, ky = static_cast<float>(dst.h) / src.h;
        auto mapX = [&](int x) { return dst.x + static_cast<int>(std::lround((x - src.x) * kx)); };
        auto mapY = [&](int y) { return dst.y + static_cast<int>(std::lround((y - src.y) * ky)); };
        for (auto& tile : t->tiles) {
            SDL_Rect part;
            if (!SDL_IntersectRect(&src, &tile.rect, &part)) continue;
            SDL_Rect d{mapX(part.x), mapY(part.y), 0, 0};
            d.w = mapX(part.x + part.w) - d.x;
            d.h = mapY(part.y + part.h) - d.y;
            if (d.w <= 0 || d.h <= 0) continue;
            SDL_Rect vis;
            if (!SDL_IntersectRect(&d, &currentClip_, &vis)) continue;
            SDL_Rect ts{part.x - tile.rect.x, part.y - tile.rect.y, part.w, part.h};
            SDL_SetTextureColorMod(tile.tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tile.tex, c.a);
            SDL_SetTextureBlendMode(tile.tex, tile.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, tile.tex, &ts, &d);
        }
        return;
    }
    if (!t->tex) return;
    SDL_SetTextureBlendMode(t->tex, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (o.rect.rotation != 0) {
        // Rotated pictures are small (signs, icons): draw the whole texture turned about the pivot.
        SDL_Rect full{dst.x + static_cast<int>(t->trim.x * static_cast<float>(dst.w) / src.w),
                      dst.y + static_cast<int>(t->trim.y * static_cast<float>(dst.h) / src.h),
                      static_cast<int>(t->trim.w * static_cast<float>(dst.w) / src.w),
                      static_cast<int>(t->trim.h * static_cast<float>(dst.h) / src.h)};
        SDL_Point center{static_cast<int>(o.rect.pivot.x * dst.w) - (full.x - dst.x),
                         static_cast<int>((1 - o.rect.pivot.y) * dst.h) - (full.y - dst.y)};
        SDL_RenderCopyEx(renderer_, t->tex, nullptr, &full, -o.rect.rotation, &center, SDL_FLIP_NONE);
        return;
    }
    // Only the visible part of the picture is in the texture: map it into the destination.
    SDL_Rect part;
    if (!SDL_IntersectRect(&src, &t->trim, &part)) return;
    float kx = static_cast<float>(dst.w) / src.w, ky = static_cast<float>(dst.h) / src.h;
    SDL_FRect fd{dst.x + (part.x - src.x) * kx, dst.y + (part.y - src.y) * ky, part.w * kx, part.h * ky};
    SDL_Rect ts{part.x - t->trim.x, part.y - t->trim.y, part.w, part.h};
    SDL_RenderCopyF(renderer_, t->tex, &ts, &fd);
}

void SceneRenderer::DrawSlider(const Widgets& parts, const SDL_Rect& px, float alpha, Tint tint) {
    auto* s = parts.slider;
    if (!s || !s->enabled) return;
    cacheShapes_ = false;
    float range = s->maxValue - s->minValue;
    float frac = range != 0 ? std::clamp((s->value() - s->minValue) / range, 0.0f, 1.0f) : 0.0f;
    auto* img = parts.img;
    int inset = img ? std::max(2, static_cast<int>(3 * s_)) : 0;
    SDL_Rect inner{px.x + inset, px.y + inset, px.w - 2 * inset, px.h - 2 * inset};
    SDL_Color c{Ch(s->fillColor.r * tint.r), Ch(s->fillColor.g * tint.g), Ch(s->fillColor.b * tint.b),
                Ch(s->fillColor.a * alpha * tint.a)};
    int radius = img && img->cornerRadius > 0 ? inner.h / 2 : 0;
    SDL_Rect fillRect = inner;
    fillRect.w = static_cast<int>(std::lround(inner.w * frac));
    if (fillRect.w > 0) {
        if (radius > 0 && fillRect.w < 2 * radius) {
            // Narrower than its rounded ends: clip the full bar instead of squashing the ends.
            SDL_Rect old = currentClip_;
            SDL_Rect clip = Intersect(old, fillRect);
            SDL_RenderSetClipRect(renderer_, &clip);
            FillRounded(inner, radius, c);
            SDL_RenderSetClipRect(renderer_, &old);
        } else {
            FillRounded(fillRect, radius, c);
        }
    }
    if (s->interactable) {
        int d = px.h + static_cast<int>(8 * s_);
        int cx = inner.x + fillRect.w, cy = px.y + px.h / 2;
        FillRounded({cx - d / 2 + 1, cy - d / 2 + 2, d, d}, d / 2, SDL_Color{0, 0, 0, Ch(0.18f * alpha)});
        FillRounded({cx - d / 2, cy - d / 2, d, d}, d / 2, SDL_Color{255, 255, 255, Ch(alpha * tint.a)});
        int k = d / 3;
        FillRounded({cx - k / 2, cy - k / 2, k, k}, k / 2, c);
    }
}

SceneRenderer::TextPlace SceneRenderer::PlaceText(const Widgets& parts, const RectLayout::Rect& local,
                                                  const RectLayout::Xform& xf, const SDL_Rect& px) {
    TextPlace out;
    auto* text = parts.text;
    auto* field = parts.field;
    if ((!text || !text->enabled) && !field) return out;
    engine::Text fallbackStyle;
    const engine::Text& st = text ? *text : fallbackStyle;
    static const std::string kNone;
    std::string edited;  // a field's text as shown
    const std::string* shown = text ? &text->text : &kNone;
    engine::Color color = st.color;
    bool caret = false;
    if (field) {
        edited = field->text;
        shown = &edited;
        if (field->focused) {
            if (!field->composition.empty()) edited += "<color=#4A98E6>" + field->composition + "</color>";
            caret = caretOn_;
        } else if (edited.empty()) {
            edited = field->placeholder;
            color.a *= 0.45f;
        }
    }
    const std::string& content = *shown;
    if (content.empty() && !caret) return out;

    bool inset = parts.img != nullptr;
    float insetUnits = inset ? kTextInset : 0;
    int boxW = std::max(1, static_cast<int>(std::lround((local.w - 2 * insetUnits) * s_)));
    int boxH = std::max(1, static_cast<int>(std::lround(local.h * s_)));
    int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
    TextRenderer::Style style;
    style.px = std::max(4, static_cast<int>(std::lround(st.fontSize * s_)));
    style.bold = st.bold;
    style.outline = st.outline;
    style.wrap = st.wrap;
    style.halign = col;
    style.color = color;
    const TextRenderer::Block* b =
        content.empty() ? nullptr
                        : texts_.Get(field ? static_cast<const void*>(field) : text, content, style, boxW, boxH);
    // The block is laid out at the unanimated size and scaled with the object.
    float kx = std::abs(xf.sx), ky = std::abs(xf.sy);
    float insetPx = insetUnits * s_ * kx;
    float areaX = px.x + insetPx, areaW = px.w - 2 * insetPx;
    int bw = b ? static_cast<int>(std::lround(b->w * kx)) : 0;
    int bh = b ? static_cast<int>(std::lround(b->h * ky)) : static_cast<int>(style.px * 1.2f * ky);
    float x = col == 0 ? areaX : col == 1 ? areaX + (areaW - bw) / 2 : areaX + areaW - bw;
    float y = row == 0 ? px.y : row == 1 ? px.y + (px.h - bh) / 2.0f : px.y + px.h - bh;
    out.block = b;
    if (b) out.dst = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), bw, bh};
    if (caret) {
        int cxp = static_cast<int>(std::lround(x + (b ? b->lastLineW * kx : 0)));
        if (col == 1 && !b) cxp = static_cast<int>(areaX + areaW / 2);
        int ch = static_cast<int>(style.px * 1.1f * ky);
        out.caret = true;
        out.bar = {cxp + 1, static_cast<int>(y + bh - ch), std::max(2, static_cast<int>(2 * s_)), ch};
        out.caretColor = st.color;
    }
    return out;
}

void SceneRenderer::DrawText(const TextPlace& t, float alpha, Tint tint) {
    if (t.block) {
        SDL_SetTextureColorMod(t.block->tex, Ch(tint.r), Ch(tint.g), Ch(tint.b));
        SDL_SetTextureAlphaMod(t.block->tex, Ch(alpha * tint.a));
        SDL_RenderCopy(renderer_, t.block->tex, nullptr, &t.dst);
    }
    if (t.caret) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Ch(t.caretColor.r), Ch(t.caretColor.g), Ch(t.caretColor.b), Ch(alpha));
        SDL_RenderFillRect(renderer_, &t.bar);
    }
}

}  // namespace sdlfront
