#pragma once

namespace altar {

// Degrees per radian and back, for turning the arena's aim children about z.
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
inline constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace altar
