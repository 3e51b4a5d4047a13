#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"

namespace sdlfront {

// Lays out and renders texts with SDL2_ttf: Korean font from fontconfig (missing glyphs from
// a fallback font), rich-text colours, wrapping at spaces (inside long words when needed),
// alignment, a dark outline, and shrinking until the text fits its box. Each distinct text
// is rendered once and kept while it is drawn.
class TextRenderer {
public:
    struct Style {
        int px = 24;  // font size in pixels
        bool bold = false;
        bool outline = false;
        bool wrap = true;
        int halign = 0;  // 0 left, 1 centre, 2 right
        engine::Color color;
    };
    struct Block {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;   // pixels
        int lastLineW = 0;  // width of the last line (caret position)
        uint64_t lastUsed = 0;
    };

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    // False when no font could be opened.
    bool ok() const { return !regularPath_.empty(); }

    // The rendered block for a text in a box of boxW x boxH pixels; null for empty text.
    const Block* Get(const std::string& text, const Style& style, int boxW, int boxH);
    // The same, remembered for the owner (a label drawn every frame): while the text, style and
    // box stay as they were, the block is found without building and hashing its key.
    const Block* Get(const void* owner, const std::string& text, const Style& style, int boxW, int boxH);
    void EndFrame();
    size_t Count() const { return blocks_.size(); }

private:
    struct Piece {
        std::string text;
        SDL_Color color;
        TTF_Font* font;
        bool newline = false;
        bool space = false;
        int w = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int w = 0;
    };
    Block* Make(const std::string& text, const Style& style, int boxW, int boxH);
    TTF_Font* Font(int px, bool bold, bool outline, bool fallback);
    std::vector<Line> Layout(const std::string& text, const Style& style, int px, int wrapW);
    SDL_Surface* Render(const std::vector<Line>& lines, const Style& style, int px, int& lastLineW);

    SDL_Renderer* renderer_;
    std::string regularPath_, boldPath_, fallbackPath_;
    std::map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, Block> blocks_;
    struct Memo {
        std::string text;
        Style style;
        int boxW = 0, boxH = 0;
        Block* block = nullptr;
    };
    std::unordered_map<const void*, Memo> memo_;  // dropped whenever a block is freed
    uint64_t frame_ = 0;
};

}  // namespace sdlfront
