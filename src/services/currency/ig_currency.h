#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/sprite.h"
#include "services/currency/buy_package.h"

namespace altar {

// One in-game currency, a value copied whenever it is passed or returned. An `iap` currency
// stands for a store product (its id is the product id): it has no meaningful quantity and
// spending it means paying real money.
struct IGCurrency {
    bool iap = false;
    std::string name;                     // shown as "<name> Bought"
    std::string id;                       // unique; also the preference key of the quantity
    const Sprite* bundleImage = nullptr;  // a heap of it, for packages and rewards
    const Sprite* singleImage = nullptr;  // the icon beside quantities and prices
    std::int32_t quantity = 0;
    std::vector<BuyPackage> packages;

    template <class F>
    static void describe(F& f) {
        f.field("iap", &IGCurrency::iap);
        f.field("name", &IGCurrency::name);
        f.field("id", &IGCurrency::id);
        f.field("bundleImage", &IGCurrency::bundleImage);
        f.field("singleImage", &IGCurrency::singleImage);
        f.field("quantity", &IGCurrency::quantity);
        f.field("packages", &IGCurrency::packages);
    }

    bool operator==(const IGCurrency&) const = default;

    // False exactly for the empty currency, the result of a failed lookup.
    explicit operator bool() const { return *this != IGCurrency{}; }
};

}  // namespace altar
