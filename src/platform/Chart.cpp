#include "platform/Chart.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Chart::Set(std::vector<Series> s, std::vector<float> g) {
    series = std::move(s);
    guides = std::move(g);
    ++revision_;
}

namespace {

void Quad(std::vector<Chart::Triangle>& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color col) {
    out.push_back({a, b, c, col});
    out.push_back({a, c, d, col});
}

// A segment as a band of width `wd`, started half a width early so joints show no gaps.
void Segment(std::vector<Chart::Triangle>& out, Vector2 p, Vector2 q, float wd, Color col) {
    float dx = q.x - p.x, dy = q.y - p.y;
    float len = std::hypot(dx, dy);
    if (len < 1e-4f) return;
    float ux = dx / len * wd / 2, uy = dy / len * wd / 2;
    Vector2 n{-uy, ux};
    Vector2 p0{p.x - ux, p.y - uy};
    Quad(out, p0 + n, q + n, q - n, p0 - n, col);
}

}  // namespace

std::vector<Chart::Triangle> Chart::Geometry(float w, float h, float unit) const {
    std::vector<Triangle> out;
    if (w <= 0 || h <= 0) return out;
    auto at = [&](Vector2 p) {
        return Vector2{std::clamp(p.x, 0.0f, 1.0f) * w, (1 - std::clamp(p.y, 0.0f, 1.0f)) * h};
    };
    const float guideW = std::max(1.0f, unit);
    for (float g : guides) {
        float y = (1 - std::clamp(g, 0.0f, 1.0f)) * h;
        Quad(out, {0, y - guideW / 2}, {w, y - guideW / 2}, {w, y + guideW / 2}, {0, y + guideW / 2}, guideColor);
    }
    for (const Series& s : series) {
        if (s.points.size() < 2 || s.fill.a <= 0) continue;
        // The area in whole columns, one unit wide: shared slanted edges of see-through
        // triangles leave seams on some renderers, columns meet exactly.
        const float x0 = at(s.points.front()).x, x1 = at(s.points.back()).x;
        size_t k = 1;
        for (float c = std::floor(x0); c < x1; c += 1) {
            const float xm = std::clamp(c + 0.5f, x0, x1);
            while (k + 1 < s.points.size() && at(s.points[k]).x < xm) ++k;
            Vector2 p = at(s.points[k - 1]), q = at(s.points[k]);
            const float f = q.x > p.x ? (xm - p.x) / (q.x - p.x) : 1.0f;
            const float y = p.y + (q.y - p.y) * std::clamp(f, 0.0f, 1.0f);
            const float l = std::max(c, x0), r = std::min(c + 1, x1);
            Quad(out, {l, y}, {r, y}, {r, h}, {l, h}, s.fill);
        }
    }
    for (const Series& s : series) {
        if (s.points.empty() || s.line.a <= 0) continue;
        const float lw = std::max(1.0f, s.lineWidth * unit);
        if (s.points.size() == 1) {
            Vector2 p = at(s.points[0]);
            Quad(out, {p.x - lw, p.y - lw}, {p.x + lw, p.y - lw}, {p.x + lw, p.y + lw}, {p.x - lw, p.y + lw}, s.line);
            continue;
        }
        for (size_t i = 1; i < s.points.size(); ++i) Segment(out, at(s.points[i - 1]), at(s.points[i]), lw, s.line);
    }
    return out;
}

}  // namespace engine
