/*
 * Gives a line's points in world space, passing each through the object's transform only when they
 * are stored as local ones.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/transform.h"

namespace altar {

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) {
        out.push_back(transform().transformPoint(p));
    }
    return out;
}

}  // namespace altar
