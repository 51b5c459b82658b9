#pragma once

#include <vector>

#include "services/currency/ig_currency.h"

namespace altar {

// The currency settings: every currency of the game, in the order the services list them.
// A quantity written here is not a start value; stored quantities start at 0.
struct CurrencyProps {
    std::vector<IGCurrency> currencies;

    template <class F>
    static void describe(F& f) {
        f.field("currencies", &CurrencyProps::currencies);
    }
};

}  // namespace altar
