#pragma once

#include <string>

#include "platform/content/asset.h"

namespace altar {

// A text shipped with the game and loaded by resource path (the daily challenge pool): the
// whole file, UTF-8, without a byte-order mark.
class TextAsset : public Asset {
  public:
    std::string text;

    template <class F>
    static void describe(F& f) {
        f.field("text", &TextAsset::text);
    }
};

}  // namespace altar
