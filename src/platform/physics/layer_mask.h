#pragma once

#include <cstdint>

namespace altar {

// A set of object layers: bit n stands for layer n (0 to 31). Queries only report colliders
// whose object's layer is in the mask.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// Layers outside 0..31 belong to no mask, so such objects are never reported.
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace altar
