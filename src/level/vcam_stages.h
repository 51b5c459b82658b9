#pragma once

#include "level/vcam_row.h"

namespace altar {

// A row of stage cameras stepped with the arrow keys.
class VCamStages : public VCamRow {
  public:
    template <class F>
    static void describe(F& f) {
        VCamRow::describe(f);
    }
};

}  // namespace altar
