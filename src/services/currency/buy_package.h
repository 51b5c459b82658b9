#pragma once

#include <cstdint>
#include <string>

namespace altar {

// An exchange offer of a currency: so many of it for so many of another currency.
struct BuyPackage {
    std::int32_t currencyBuyQuantity = 0;  // received of the currency that offers it
    std::string currencySpendId;           // the currency paid with
    std::int32_t currencySpendQuantity = 0;

    template <class F>
    static void describe(F& f) {
        f.field("currencyBuyQuantity", &BuyPackage::currencyBuyQuantity);
        f.field("currencySpendId", &BuyPackage::currencySpendId);
        f.field("currencySpendQuantity", &BuyPackage::currencySpendQuantity);
    }

    bool operator==(const BuyPackage&) const = default;
};

}  // namespace altar
