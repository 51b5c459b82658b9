#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/renderable.h"

namespace altar {

// A polyline through world points (or points local to its object), its width running from
// startWidth at the first point to endWidth at the last, tinted by the colours and the
// material's main colour.
class LineRenderer : public Renderable {
  public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    int sortingOrder = 0;

    template <class F>
    static void describe(F& f) {
        Renderable::describe(f);
        f.field("positions", &LineRenderer::positions);
        f.field("startWidth", &LineRenderer::startWidth);
        f.field("endWidth", &LineRenderer::endWidth);
        f.field("startColor", &LineRenderer::startColor);
        f.field("endColor", &LineRenderer::endColor);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.field("loop", &LineRenderer::loop);
        f.field("sortingOrder", &LineRenderer::sortingOrder);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) { positions.resize(count < 0 ? 0 : count); }
    // Out-of-range indices are ignored on writes and read as the origin.
    void setPosition(int index, Vec3 p) {
        if (index >= 0 && index < positionCount()) {
            positions[index] = p;
        }
    }
    Vec3 getPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
    }
    // The points in world space, as drawn.
    std::vector<Vec3> worldPositions() const;
};

}  // namespace altar
