#pragma once

#include "ads/ad_adapter.h"

namespace altar {

// A placeholder for the Yandex network, which this build does not carry: it keeps the base
// behaviour, so it is never ready and reports no provider name.
class AdapterYandexAds : public AdAdapter {
  public:
    template <class F>
    static void describe(F& f) {
        AdAdapter::describe(f);
    }
};

}  // namespace altar
