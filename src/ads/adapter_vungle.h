#pragma once

#include <string>

#include "ads/ad_adapter.h"
#include "ads/placements.h"

namespace altar {

// A placeholder for the Vungle network, which this build does not carry: it keeps the base
// behaviour, so it is never ready and reports no provider name. It also carries a Windows key
// and placements.
class AdapterVungle : public AdAdapter {
  public:
    std::string WindowsKey;
    altar::Placements WindowsPlacements;

    template <class F>
    static void describe(F& f) {
        AdAdapter::describe(f);
        f.field("WindowsKey", &AdapterVungle::WindowsKey);
        f.field("WindowsPlacements", &AdapterVungle::WindowsPlacements);
    }
};

}  // namespace altar
