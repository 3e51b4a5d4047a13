#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/RichText.h"
#include "platform/Utf8.h"
#include "platform/sdl/FontLocator.h"

namespace sdlfront {

namespace {

SDL_Color ToSdl(const engine::Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

int OutlinePx(int px) { return std::max(1, px / 12); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    regularPath_ = FontLocator::Find("NanumGothic:weight=regular", "NanumGothic");
    boldPath_ = FontLocator::Find("NanumGothic:weight=bold", "NanumGothic");
    if (boldPath_ == regularPath_) boldPath_.clear();
    if (regularPath_.empty()) {
        std::fprintf(stderr, "metro: NanumGothic not found through fontconfig (install fonts-nanum)\n");
        regularPath_ = FontLocator::Find("sans-serif", "");
    }
    fallbackPath_ = FontLocator::Find("DejaVu Sans", "DejaVu Sans");
}

TextRenderer::~TextRenderer() {
    for (auto& [k, b] : blocks_) SDL_DestroyTexture(b.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextRenderer::Font(int px, bool bold, bool outline, bool fallback) {
    px = std::clamp(px, 4, 400);
    uint64_t key = (static_cast<uint64_t>(px) << 8) | (bold ? 1u : 0u) | (outline ? 2u : 0u) | (fallback ? 4u : 0u);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = fallback ? fallbackPath_ : (bold && !boldPath_.empty() ? boldPath_ : regularPath_);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (f) {
        if (bold && boldPath_.empty() && !fallback) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outline) TTF_SetFontOutline(f, OutlinePx(px));
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    fonts_[key] = f;
    return f;
}

std::vector<TextRenderer::Line> TextRenderer::Layout(const std::string& text, const Style& style, int px, int wrapW) {
    TTF_Font* mainRegular = Font(px, false, false, false);
    TTF_Font* fb = fallbackPath_.empty() ? nullptr : Font(px, false, false, true);
    // Pieces: words, single spaces and line breaks, each in one colour and one font.
    std::vector<Piece> pieces;
    for (auto& run : engine::RichText::Parse(text)) {
        SDL_Color col =
            ToSdl(run.colored ? engine::Color{run.color.r, run.color.g, run.color.b, run.color.a * style.color.a}
                              : style.color);
        TTF_Font* mainFont = Font(px, style.bold || run.bold, false, false);
        size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            size_t start = i;
            uint32_t cp = engine::Utf8Next(s, i);
            std::string ch = s.substr(start, i - start);
            Piece p;
            p.color = col;
            if (cp == '\n') {
                p.newline = true;
                pieces.push_back(p);
                continue;
            }
            if (cp == '\r') continue;
            bool space = cp == ' ' || cp == '\t';
            TTF_Font* f = mainFont;
            if (!space && mainRegular && !TTF_GlyphIsProvided32(mainRegular, cp) && fb && TTF_GlyphIsProvided32(fb, cp))
                f = fb;
            // Korean and other wide scripts may break between any two characters only when a
            // word does not fit; keep words whole otherwise.
            if (!pieces.empty() && !space && !pieces.back().newline && !pieces.back().space &&
                pieces.back().font == f && pieces.back().color.r == col.r && pieces.back().color.g == col.g &&
                pieces.back().color.b == col.b && pieces.back().color.a == col.a) {
                pieces.back().text += ch;
                continue;
            }
            p.text = space ? " " : ch;
            p.space = space;
            p.font = f;
            pieces.push_back(p);
        }
    }
    for (auto& p : pieces)
        if (!p.newline && p.font) TTF_SizeUTF8(p.font, p.text.c_str(), &p.w, nullptr);

    std::vector<Line> lines(1);
    auto place = [&](Piece p) {
        Line& l = lines.back();
        if (p.space && l.pieces.empty() && lines.size() > 1) return;  // no leading space on wrapped lines
        l.w += p.w;
        l.pieces.push_back(std::move(p));
    };
    for (auto& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        if (style.wrap && wrapW > 0 && !p.space && lines.back().w + p.w > wrapW) {
            // Trailing spaces do not count; start a new line unless this one is empty.
            Line& l = lines.back();
            while (!l.pieces.empty() && l.pieces.back().space) {
                l.w -= l.pieces.back().w;
                l.pieces.pop_back();
            }
            if (!l.pieces.empty()) lines.emplace_back();
            if (p.w > wrapW) {
                // A word longer than the line: break it between characters.
                size_t i = 0;
                std::string acc;
                while (i < p.text.size()) {
                    size_t st = i;
                    engine::Utf8Next(p.text, i);
                    std::string next = acc + p.text.substr(st, i - st);
                    int w = 0;
                    TTF_SizeUTF8(p.font, next.c_str(), &w, nullptr);
                    if (w > wrapW && !acc.empty()) {
                        Piece part = p;
                        part.text = acc;
                        TTF_SizeUTF8(p.font, acc.c_str(), &part.w, nullptr);
                        place(part);
                        lines.emplace_back();
                        acc = p.text.substr(st, i - st);
                    } else {
                        acc = next;
                    }
                }
                if (!acc.empty()) {
                    Piece part = p;
                    part.text = acc;
                    TTF_SizeUTF8(p.font, acc.c_str(), &part.w, nullptr);
                    place(part);
                }
                continue;
            }
        }
        place(p);
    }
    for (auto& l : lines)
        while (!l.pieces.empty() && l.pieces.back().space) {
            l.w -= l.pieces.back().w;
            l.pieces.pop_back();
        }
    return lines;
}

SDL_Surface* TextRenderer::Render(const std::vector<Line>& lines, const Style& style, int px, int& lastLineW) {
    TTF_Font* f = Font(px, style.bold, false, false);
    if (!f) return nullptr;
    int skip = TTF_FontLineSkip(f);
    int o = style.outline ? OutlinePx(px) : 0;
    int maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, l.w);
    int w = maxW + 2 * o, h = skip * static_cast<int>(lines.size()) + 2 * o;
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    SDL_FillRect(surf, nullptr, 0);
    int y = o;
    for (auto& l : lines) {
        int x = style.halign == 0 ? 0 : style.halign == 1 ? (maxW - l.w) / 2 : maxW - l.w;
        x += o;
        for (auto& p : l.pieces) {
            if (p.space || !p.font) {
                x += p.w;
                continue;
            }
            int ascentDiff = TTF_FontAscent(f) - TTF_FontAscent(p.font);
            if (o > 0) {
                // The outline: the same glyphs, fattened and dark, under the text.
                TTF_Font* of =
                    p.font == f || p.font == Font(px, true, false, false) || p.font == Font(px, false, false, false)
                        ? Font(px, p.font == Font(px, true, false, false), true, false)
                        : Font(px, false, true, true);
                SDL_Color dark{20, 26, 40, p.color.a};
                if (SDL_Surface* os = TTF_RenderUTF8_Blended(of, p.text.c_str(), dark)) {
                    SDL_Rect d{x - o, y - o + ascentDiff, os->w, os->h};
                    SDL_SetSurfaceBlendMode(os, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(os, nullptr, surf, &d);
                    SDL_FreeSurface(os);
                }
            }
            if (SDL_Surface* gs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color)) {
                SDL_Rect d{x, y + ascentDiff, gs->w, gs->h};
                // Pieces never overlap, so a copy keeps the edges' alpha exact; over an outline, blend.
                SDL_SetSurfaceBlendMode(gs, o > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_BlitSurface(gs, nullptr, surf, &d);
                SDL_FreeSurface(gs);
            }
            x += p.w;
        }
        y += skip;
    }
    lastLineW = lines.empty() ? 0 : lines.back().w;
    return surf;
}

const TextRenderer::Block* TextRenderer::Get(const std::string& text, const Style& style, int boxW, int boxH) {
    return Make(text, style, boxW, boxH);
}

TextRenderer::Block* TextRenderer::Make(const std::string& text, const Style& style, int boxW, int boxH) {
    if (text.empty() || regularPath_.empty()) return nullptr;
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d%d%d|%d|%d|%d|%02x%02x%02x%02x|", style.px, style.bold, style.outline,
                  style.wrap, style.halign, boxW, boxH, ToSdl(style.color).r, ToSdl(style.color).g,
                  ToSdl(style.color).b, ToSdl(style.color).a);
    std::string key = head + text;
    auto it = blocks_.find(key);
    if (it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Shrink until the text fits its box, down to 60 % of its size.
    int px = std::max(4, style.px);
    int minPx = std::max(4, static_cast<int>(style.px * 0.6f));
    std::vector<Line> lines;
    for (;;) {
        lines = Layout(text, style, px, boxW);
        TTF_Font* f = Font(px, style.bold, false, false);
        int skip = f ? TTF_FontLineSkip(f) : px;
        int maxW = 0;
        for (auto& l : lines) maxW = std::max(maxW, l.w);
        bool fits = maxW <= boxW + 1 && skip * static_cast<int>(lines.size()) <= boxH * 1.08 + 2;
        if (fits || px <= minPx || boxW <= 0 || boxH <= 0) break;
        px = std::max(minPx, static_cast<int>(px * 0.92f));
    }
    Block b;
    SDL_Surface* s = Render(lines, style, px, b.lastLineW);
    if (!s) return nullptr;
    b.tex = SDL_CreateTextureFromSurface(renderer_, s);
    b.w = s->w;
    b.h = s->h;
    SDL_FreeSurface(s);
    if (!b.tex) return nullptr;
    SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.tex, SDL_ScaleModeLinear);
    b.lastUsed = frame_;
    return &blocks_.emplace(std::move(key), b).first->second;
}

const TextRenderer::Block* TextRenderer::Get(const void* owner, const std::string& text, const Style& style, int boxW,
                                             int boxH) {
    auto same = [&](const Memo& m) {
        return m.block && m.boxW == boxW && m.boxH == boxH && m.style.px == style.px && m.style.bold == style.bold &&
               m.style.outline == style.outline && m.style.wrap == style.wrap && m.style.halign == style.halign &&
               m.style.color.r == style.color.r && m.style.color.g == style.color.g &&
               m.style.color.b == style.color.b && m.style.color.a == style.color.a && m.text == text;
    };
    auto it = memo_.find(owner);
    if (it != memo_.end() && same(it->second)) {
        it->second.block->lastUsed = frame_;
        return it->second.block;
    }
    Block* b = Make(text, style, boxW, boxH);
    Memo& m = memo_[owner];
    m.text = text;
    m.style = style;
    m.boxW = boxW;
    m.boxH = boxH;
    m.block = b;
    return b;
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Each window size opens fonts of new pixel sizes; only the current ones are needed.
    if (fonts_.size() > 48) {
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    // Owners come and go with the scene: forget them when they far outnumber the blocks.
    if (memo_.size() > 4 * blocks_.size() + 256) memo_.clear();
    if (frame_ % 60 != 0 || blocks_.size() < 64) return;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.tex);
            it = blocks_.erase(it);
            memo_.clear();
        } else {
            ++it;
        }
    }
}

}  // namespace sdlfront
