/*
 * Gives object layers the engine's category bits in the order they are first mapped, and turns the
 * layer-against-layer table into the bits a fixture filters by. A slot stays with its layer for
 * the life of the map, so category bits already on fixtures keep their meaning. Masks grow when
 * another layer is mapped, so they have to be read again after that.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/physics/layer_mask.h"

namespace altar::physics2d_detail {

// Which object layers own which of the engine's 16 category bits, and which layers collide.
class LayerMap {
  public:
    static constexpr int kMaxMapped = 16;

    LayerMap() {
        slotOf_.fill(-1);
        for (auto& row : collide_) {
            row.fill(true);
        }
    }

    std::optional<int> slotOf(int layer) const {
        if (layer < 0 || layer >= 32 || slotOf_[layer] < 0) {
            return std::nullopt;
        }
        return slotOf_[layer];
    }
    // The slot of `layer`, mapping it when there is room.
    std::optional<int> map(int layer) {
        if (layer < 0 || layer >= 32) {
            return std::nullopt;
        }
        if (slotOf_[layer] < 0) {
            if (used_ == kMaxMapped) {
                return std::nullopt;
            }
            slotOf_[layer] = used_++;
            mapped_ |= layerBit(layer);
        }
        return slotOf_[layer];
    }
    LayerMask mapped() const { return mapped_; }
    bool full() const { return used_ == kMaxMapped; }

    // Both layers must be 0 to 31, as they index the table directly. Writing both halves keeps it
    // symmetric.
    void setCollide(int a, int b, bool collide) {
        collide_[a][b] = collide;
        collide_[b][a] = collide;
    }
    bool collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && collide_[a][b];
    }
    // The engine's category and mask bits for a collider on `layer`.
    std::uint16_t categoryBits(int layer) const {
        const auto slot = slotOf(layer);
        return slot ? static_cast<std::uint16_t>(1u << *slot) : std::uint16_t{0};
    }
    // With layers 3 and 7 mapped in that order and ignoring each other, layer 3 gets category 1
    // and mask 1, layer 7 category 2 and mask 2.
    std::uint16_t maskBits(int layer) const {
        if (!slotOf(layer)) {
            return 0;
        }
        unsigned bits = 0;
        for (int other = 0; other < 32; ++other) {
            if (slotOf_[other] >= 0 && collide_[layer][other]) {
                bits |= 1u << slotOf_[other];
            }
        }
        return static_cast<std::uint16_t>(bits);
    }

  private:
    std::array<int, 32> slotOf_{};
    std::array<std::array<bool, 32>, 32> collide_{};
    LayerMask mapped_ = 0;
    int used_ = 0;
};

}  // namespace altar::physics2d_detail
