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
        int w = 0, h = 0;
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
    // Frees textures nobody drew for a while.
    void EndFrame();
    size_t Count() const;

private:
    SDL_Surface* Load(const std::string& sprite, int w, int h);
    SDL_Renderer* renderer_;
    std::string artDir_;
    std::map<std::string, std::vector<Tex>> pictures_;
    std::map<std::string, std::pair<int, int>> natural_;
    std::set<std::string> failed_;
    std::map<int, SDL_Texture*> discs_;
    uint64_t frame_ = 0;
};

}  // namespace sdlfront
