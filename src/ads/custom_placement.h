#pragma once

#include <string>

namespace altar {

// One extra ad unit of an adapter (the app-open one).
struct CustomPlacement {
    bool Load = false;
    std::string PlacementId;

    template <class F>
    static void describe(F& f) {
        f.field("Load", &CustomPlacement::Load);
        f.field("PlacementId", &CustomPlacement::PlacementId);
    }
};

}  // namespace altar
