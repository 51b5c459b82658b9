#pragma once

#include <box2d/b2_math.h>

#include <cmath>
#include <numbers>

#include "platform/math/vec.h"

namespace altar::physics2d_detail {

// Box2D moves a body at most 2 of its units in one step and is tuned for objects of 0.1 to
// 10 of them; the arena's objects are 1 to 100 world units and move up to 250 units a second
// (5 units in a 0.02 s step). The simulation therefore runs at a tenth of world size: 250
// units a second is 0.5 engine units a step, and speeds up to 5,000 units a second stay below
// the engine's limit.
inline constexpr float kEnginePerUnit = 0.1f;
inline constexpr float kUnitsPerEngine = 1.0f / kEnginePerUnit;

inline b2Vec2 toEngine(Vec2 v) {
    return {v.x * kEnginePerUnit, v.y * kEnginePerUnit};
}
inline Vec2 fromEngine(const b2Vec2& v) {
    return {v.x * kUnitsPerEngine, v.y * kUnitsPerEngine};
}
inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace altar::physics2d_detail
