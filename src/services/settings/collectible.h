#pragma once

#include <cstdint>
#include <string>

#include "platform/content/sprite.h"

namespace altar {

// One collectible card; `unlocked` in the settings marks a card owned from the start, and
// `index` is its place in the list, set when the service starts.
struct Collectible {
    std::string id;
    std::string name;
    const Sprite* image = nullptr;
    bool unlocked = false;
    std::int32_t index = 0;

    template <class F>
    static void describe(F& f) {
        f.field("id", &Collectible::id);
        f.field("name", &Collectible::name);
        f.field("image", &Collectible::image);
        f.field("unlocked", &Collectible::unlocked);
        f.field("index", &Collectible::index);
    }
};

}  // namespace altar
