#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sdlfront {

// Pictures of data/art as textures, rasterised from SVG near the size they are drawn at
// (one texture serves sizes up to half of it, so animated scales do not rasterise every
// frame), and the anti-aliased discs rounded rectangles are made of.
class TextureCache {
public:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;           // the whole rasterised picture
        SDL_Rect trim{0, 0, 0, 0};  // the part with any visible pixel; the texture holds only that
        bool opaque = false;        // no see-through pixel at all: drawn without blending
        bool solid = false;         // every pixel of the whole picture opaque, none trimmed away
        // Big pictures come in tiles instead (tex is null): empty tiles are left out and solid
        // ones drawn without blending, which is most of the cost of a full-screen layer.
        struct Tile {
            SDL_Texture* tex = nullptr;
            SDL_Rect rect{0, 0, 0, 0};  // in the whole picture's pixels
            bool opaque = false;
        };
        std::vector<Tile> tiles;
        uint64_t lastUsed = 0;
    };
    TextureCache(SDL_Renderer* renderer, std::string artDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture of the picture at least wantW x wantH pixels (aspect kept); null if it cannot load.
    const Tex* Picture(const std::string& sprite, int wantW, int wantH);
    // The picture's own size (an SVG's width and height); false if unknown.
    bool NaturalSize(const std::string& sprite, int& w, int& h);
    // A white disc of the radius, 2r x 2r, with soft edges.
    SDL_Texture* Disc(int radius);
    // A see-through rounded rectangle of exactly w x h pixels in one colour, kept while drawn:
    // one blended copy is far cheaper than blending a fill pixel by pixel.
    SDL_Texture* Rounded(int w, int h, int radius, SDL_Color c);
    // A texture without an alpha channel of at least w x h pixels in one colour: see-through
    // flat areas are blended with its alpha modulation, which the software renderer does two
    // pixels at a time instead of one (per-pixel alpha).
    SDL_Texture* Flat(int w, int h, SDL_Color c);
    // Frees textures nobody drew for a while.
    void EndFrame();
    size_t Count() const;
    // How many times a picture was drawn from a texture of another size while it was being
    // scaled: such a frame may look slightly different from the next ones.
    uint64_t substitutes() const { return substitutes_; }

private:
    SDL_Surface* Load(const std::string& sprite, int w, int h);
    // The visible part of a surface (null when nothing is visible); may return `s` itself.
    static SDL_Surface* Trim(SDL_Surface* s, SDL_Rect& trim, bool& opaque);
    // Where `area` of an ARGB surface has visible pixels; false when none.
    static bool Scan(SDL_Surface* argb, const SDL_Rect& area, SDL_Rect& trim, bool& opaque);
    void MakeTiles(SDL_Surface* argb, Tex& t);
    static void Free(Tex& t);
    SDL_Renderer* renderer_;
    std::string artDir_;
    std::map<std::string, std::vector<Tex>> pictures_;
    std::map<std::string, std::pair<int, int>> natural_;
    std::set<std::string> failed_;
    std::map<std::string, uint64_t> lastMade_;  // frame a size of the picture was last rasterised
    std::map<int, SDL_Texture*> discs_;
    struct Shape {
        SDL_Texture* tex = nullptr;
        uint64_t lastUsed = 0;
        long pixels = 0;
    };
    std::map<uint64_t, Shape> shapes_;
    struct FlatTex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    std::map<uint32_t, FlatTex> flats_;
    uint64_t frame_ = 0;
    uint64_t substitutes_ = 0;
};

}  // namespace sdlfront
