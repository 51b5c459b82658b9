#pragma once

#include <string>

namespace altar {

// One product of the platform's store: its id (also the id of the real-money currency that
// stands for it) and whether it can be bought again and again, as currency packs can.
struct IAP_Info {
    std::string productId;
    bool consumable = false;

    template <class F>
    static void describe(F& f) {
        f.field("productId", &IAP_Info::productId);
        f.field("consumable", &IAP_Info::consumable);
    }
};

}  // namespace altar
