#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace sdlfront {

namespace {
constexpr int kMaxSide = 4096;
bool IsSvg(const std::string& s) { return s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0; }
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

TextureCache::~TextureCache() {
    for (auto& [k, list] : pictures_)
        for (auto& t : list) Free(t);
    for (auto& [r, t] : discs_) SDL_DestroyTexture(t);
    for (auto& [k, sh] : shapes_) SDL_DestroyTexture(sh.tex);
    for (auto& [k, f] : flats_) SDL_DestroyTexture(f.tex);
}

SDL_Texture* TextureCache::Flat(int w, int h, SDL_Color c) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    uint32_t key = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
    FlatTex& f = flats_[key];
    f.lastUsed = frame_;
    if (f.tex && f.w >= w && f.h >= h) return f.tex;
    if (f.tex) SDL_DestroyTexture(f.tex);
    f.w = std::max(w, f.w);
    f.h = std::max(h, f.h);
    // Streaming: the software renderer would run-length encode a static texture without alpha.
    f.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, f.w, f.h);
    if (!f.tex) {
        flats_.erase(key);
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(f.tex, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < f.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            std::fill(row, row + f.w, 0xFF000000u | key);
        }
        SDL_UnlockTexture(f.tex);
    }
    SDL_SetTextureBlendMode(f.tex, SDL_BLENDMODE_BLEND);
    return f.tex;
}

SDL_Texture* TextureCache::Rounded(int w, int h, int r, SDL_Color c) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    r = std::clamp(r, 0, std::min(w, h) / 2);
    uint64_t key = (static_cast<uint64_t>(w) << 48) | (static_cast<uint64_t>(h) << 32) |
                   (static_cast<uint64_t>(r) << 24) | (static_cast<uint64_t>(c.r) << 16) |
                   (static_cast<uint64_t>(c.g) << 8) | c.b;
    key ^= static_cast<uint64_t>(c.a) * 0x9E3779B97F4A7C15ull;
    auto it = shapes_.find(key);
    if (it != shapes_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Coverage is partial only inside the corner squares.
            int cx = x < r ? r : (x >= w - r ? w - r : -1);
            int cy = y < r ? r : (y >= h - r ? h - r : -1);
            int cover = 16;
            if (cx >= 0 && cy >= 0) {
                cover = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        double fx = x + (sx + 0.5) / 4 - cx, fy = y + (sy + 0.5) / 4 - cy;
                        if (fx * fx + fy * fy <= static_cast<double>(r) * r) ++cover;
                    }
            }
            uint32_t a = static_cast<uint32_t>(c.a) * static_cast<uint32_t>(cover) / 16;
            row[x] = (a << 24) | rgb;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    shapes_[key] = {t, frame_, static_cast<long>(w) * h};
    return t;
}

bool TextureCache::NaturalSize(const std::string& sprite, int& w, int& h) {
    auto it = natural_.find(sprite);
    if (it != natural_.end()) {
        w = it->second.first;
        h = it->second.second;
        return w > 0 && h > 0;
    }
    w = h = 0;
    std::string path = artDir_ + "/" + sprite;
    if (IsSvg(sprite)) {
        std::ifstream f(path);
        std::string head(2048, '\0');
        f.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(f.gcount()));
        std::smatch m;
        size_t svg = head.find("<svg");
        std::string tag = svg == std::string::npos ? head : head.substr(svg, head.find('>', svg) - svg);
        static const std::regex wr("width=\"([0-9.]+)\""), hr("height=\"([0-9.]+)\"");
        if (std::regex_search(tag, m, wr)) w = static_cast<int>(std::lround(std::stod(m[1])));
        if (std::regex_search(tag, m, hr)) h = static_cast<int>(std::lround(std::stod(m[1])));
    } else if (SDL_Surface* s = IMG_Load(path.c_str())) {
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
    }
    natural_[sprite] = {w, h};
    return w > 0 && h > 0;
}

SDL_Surface* TextureCache::Load(const std::string& sprite, int w, int h) {
    std::string path = artDir_ + "/" + sprite;
    if (!IsSvg(sprite)) return IMG_Load(path.c_str());
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

bool TextureCache::Scan(SDL_Surface* argb, const SDL_Rect& area, SDL_Rect& trim, bool& opaque) {
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
    opaque = true;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            uint32_t a = row[x] >> 24;
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return false;
    trim = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

SDL_Surface* TextureCache::Trim(SDL_Surface* s, SDL_Rect& trim, bool& opaque) {
    // Big pictures (platform front, crowds, overlays) are mostly see-through: drawing only their
    // visible part saves most of the fill rate.
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return s;
    SDL_Rect all{0, 0, argb->w, argb->h};
    if (!Scan(argb, all, trim, opaque)) {
        if (argb != s) SDL_FreeSurface(argb);
        return nullptr;
    }
    if (trim.w == argb->w && trim.h == argb->h) return argb;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, trim.w, trim.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cut) {
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(argb, &trim, cut, nullptr);
    }
    if (argb != s) SDL_FreeSurface(argb);
    return cut;
}

void TextureCache::MakeTiles(SDL_Surface* argb, Tex& t) {
    const int kTile = 256;  // fewer copies; each has a fixed cost in the software renderer
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    for (int ty = 0; ty < argb->h; ty += kTile)
        for (int tx = 0; tx < argb->w; tx += kTile) {
            SDL_Rect area{tx, ty, std::min(kTile, argb->w - tx), std::min(kTile, argb->h - ty)};
            SDL_Rect trim;
            bool opaque;
            if (!Scan(argb, area, trim, opaque)) continue;
            SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, trim.w, trim.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!cut) continue;
            SDL_BlitSurface(argb, &trim, cut, nullptr);
            Tex::Tile tile;
            tile.tex = SDL_CreateTextureFromSurface(renderer_, cut);
            SDL_FreeSurface(cut);
            if (!tile.tex) continue;
            tile.rect = trim;
            tile.opaque = opaque;
            SDL_SetTextureBlendMode(tile.tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tile.tex, SDL_ScaleModeLinear);
            t.tiles.push_back(tile);
        }
}

void TextureCache::Free(Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& tile : t.tiles) SDL_DestroyTexture(tile.tex);
    t.tex = nullptr;
    t.tiles.clear();
}

const TextureCache::Tex* TextureCache::Picture(const std::string& sprite, int wantW, int wantH) {
    if (sprite.empty() || failed_.count(sprite)) return nullptr;
    int nw, nh;
    if (!NaturalSize(sprite, nw, nh)) {
        failed_.insert(sprite);
        std::fprintf(stderr, "metro: cannot read picture %s\n", sprite.c_str());
        return nullptr;
    }
    auto& list = pictures_[sprite];
    // A texture of the drawn size is copied pixel for pixel, far cheaper than a scaled copy.
    for (auto& t : list)
        if (std::abs(t.w - wantW) <= 1 && std::abs(t.h - wantH) <= 1) {
            t.lastUsed = frame_;
            return &t;
        }
    // The raster scale that gives enough pixels both ways, in steps of 1/8.
    double k = std::max(static_cast<double>(std::max(wantW, 1)) / nw, static_cast<double>(std::max(wantH, 1)) / nh);
    double kq = std::max(1.0 / 16, std::ceil(k * 8) / 8);
    double limit = static_cast<double>(kMaxSide) / std::max(nw, nh);
    kq = std::min(kq, limit);
    Tex* best = nullptr;
    for (auto& t : list) {
        double tk = static_cast<double>(t.w) / nw;
        if (tk + 1e-6 >= k * 0.97 && tk <= k * 2.0 + 1e-6 && (!best || t.w < best->w)) best = &t;
    }
    if (!IsSvg(sprite) && !list.empty()) {  // bitmaps have one size
        list.front().lastUsed = frame_;
        return &list.front();
    }
    // Drawn in another shape than the picture's, it is rasterised at a scale rather than at the
    // drawn size: the texture of that scale is the one it would make, so it is a hit, not a
    // stand-in (which would keep the kept layer from settling, and remake it every 15 frames).
    const bool sameShape =
        std::abs(static_cast<double>(wantW) / std::max(wantH, 1) - static_cast<double>(nw) / nh) < 0.02 * nw / nh;
    if (!sameShape) {
        const long sw = std::max(1L, std::lround(nw * kq)), sh = std::max(1L, std::lround(nh * kq));
        for (auto& t : list)
            if (t.w == sw && t.h == sh) {
                t.lastUsed = frame_;
                return &t;
            }
    }
    // While a clip scales the picture, reuse what there is rather than rasterise every frame.
    bool animating = lastMade_.count(sprite) && frame_ - lastMade_[sprite] < 15;
    if (best && animating) {
        ++substitutes_;
        best->lastUsed = frame_;
        return best;
    }
    if (list.size() >= 6) {
        // Too many sizes: forget the one drawn longest ago.
        auto old = std::min_element(list.begin(), list.end(),
                                    [](const Tex& a, const Tex& b) { return a.lastUsed < b.lastUsed; });
        Free(*old);
        list.erase(old);
        best = nullptr;
    }
    {
        // Same shape as the picture: rasterise at the drawn size itself; otherwise big enough.
        int rw = sameShape && IsSvg(sprite) ? std::max(1, wantW) : std::max(1, static_cast<int>(std::lround(nw * kq)));
        int rh = sameShape && IsSvg(sprite) ? std::max(1, wantH) : std::max(1, static_cast<int>(std::lround(nh * kq)));
        if (std::max(rw, rh) > kMaxSide) {
            rw = std::max(1, static_cast<int>(nw * limit));
            rh = std::max(1, static_cast<int>(nh * limit));
        }
        lastMade_[sprite] = frame_;
        SDL_Surface* s = Load(sprite, rw, rh);
        if (!s) {
            failed_.insert(sprite);
            std::fprintf(stderr, "metro: cannot load picture %s: %s\n", sprite.c_str(), IMG_GetError());
            return nullptr;
        }
        Tex t;
        t.w = s->w;
        t.h = s->h;
        if (static_cast<long>(s->w) * s->h > 256L * 256) {
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) MakeTiles(argb, t);
            if (argb && argb != s) SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
            t.trim = {0, 0, t.w, t.h};
            long covered = 0;
            t.solid = !t.tiles.empty();
            for (auto& tile : t.tiles) {
                covered += static_cast<long>(tile.rect.w) * tile.rect.h;
                t.solid = t.solid && tile.opaque;
            }
            t.solid = t.solid && covered == static_cast<long>(t.w) * t.h;
            list.push_back(std::move(t));
            best = &list.back();
            best->lastUsed = frame_;
            return best;
        }
        SDL_Surface* cut = Trim(s, t.trim, t.opaque);
        t.tex = cut ? SDL_CreateTextureFromSurface(renderer_, cut) : nullptr;
        if (cut && cut != s) SDL_FreeSurface(cut);
        SDL_FreeSurface(s);
        if (!cut) {
            // Wholly transparent: keep an entry so it is not loaded again, draw nothing.
            t.trim = {0, 0, 0, 0};
            list.push_back(t);
            best = &list.back();
            best->lastUsed = frame_;
            return best;
        }
        if (!t.tex) {
            failed_.insert(sprite);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        t.solid = t.opaque && t.trim.x == 0 && t.trim.y == 0 && t.trim.w == t.w && t.trim.h == t.h;
        list.push_back(t);
        best = &list.back();
    }
    best->lastUsed = frame_;
    return best;
}

SDL_Texture* TextureCache::Disc(int r) {
    r = std::clamp(r, 1, 512);
    auto it = discs_.find(r);
    if (it != discs_.end()) return it->second;
    int d = 2 * r;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    const int ss = 4;  // 4 x 4 samples per pixel for the edge
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            int inside = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    double fx = x + (sx + 0.5) / ss - r, fy = y + (sy + 0.5) / ss - r;
                    if (fx * fx + fy * fy <= static_cast<double>(r) * r) ++inside;
                }
            uint32_t a = static_cast<uint32_t>(inside * 255 / (ss * ss));
            px[y * (s->pitch / 4) + x] = (a << 24) | 0x00FFFFFFu;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    discs_[r] = t;
    return t;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    // Shapes kept in the renderer's still layer are not drawn for a while but are needed again
    // as soon as something near them changes: forget unused ones only when they add up.
    long pixels = 0;
    for (auto& [k, sh] : shapes_) pixels += sh.pixels;
    for (auto it = shapes_.begin(); it != shapes_.end() && pixels > 8L * 1024 * 1024;) {
        if (frame_ - it->second.lastUsed > 240) {
            pixels -= it->second.pixels;
            SDL_DestroyTexture(it->second.tex);
            it = shapes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = flats_.begin(); it != flats_.end();) {
        if (frame_ - it->second.lastUsed > 600) {
            SDL_DestroyTexture(it->second.tex);
            it = flats_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [k, list] : pictures_) {
        if (list.size() <= 1) continue;
        // Keep the most recent variant; drop others unused for ten seconds.
        auto newest = std::max_element(list.begin(), list.end(),
                                       [](const Tex& a, const Tex& b) { return a.lastUsed < b.lastUsed; });
        uint64_t keepStamp = newest->lastUsed;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](Tex& t) {
                                      bool drop = t.lastUsed != keepStamp && frame_ - t.lastUsed > 600;
                                      if (drop) Free(t);
                                      return drop;
                                  }),
                   list.end());
    }
}

size_t TextureCache::Count() const {
    size_t n = discs_.size() + shapes_.size() + flats_.size();
    for (auto& [k, l] : pictures_) n += l.size();
    return n;
}

}  // namespace sdlfront
