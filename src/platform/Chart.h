#pragma once
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace engine {

// A small chart drawn inside its object's rect: horizontal guide lines, then each series as
// a filled area down to the bottom edge and/or a line. Points are fractions of the rect
// (0..1, y up) so a chart is laid out once and drawn at any scale. Headless runs draw
// nothing; the shapes come from Geometry, which the desktop renderer and the tests share.
class Chart : public Component {
public:
    struct Series {
        std::vector<Vector2> points;  // x ascending, both in 0..1
        Color line;
        Color fill = Color::Clear();  // clear: no area
        float lineWidth = 3;          // canvas units
    };
    std::vector<Series> series;
    std::vector<float> guides;  // y fractions of the guide lines
    Color guideColor{0.42f, 0.47f, 0.58f, 0.35f};

    // Changes with every Set, so a renderer that keeps still pictures sees the new data.
    std::uint64_t revision() const { return revision_; }
    void Set(std::vector<Series> s, std::vector<float> g);

    struct Triangle {
        Vector2 a, b, c;
        Color color;
    };
    // What the chart paints in a w x h box, in the box's own units with y down (pixels):
    // triangles in drawing order (guides, areas, lines). `unit` scales line widths.
    std::vector<Triangle> Geometry(float w, float h, float unit) const;

private:
    std::uint64_t revision_ = 0;
};

}  // namespace engine
