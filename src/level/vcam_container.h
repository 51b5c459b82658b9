#pragma once

#include <cstdint>

#include "level/vcam_row.h"

namespace altar {

// A row of stage cameras stepped with the arrow keys, and switched to a given camera by the
// stage handler.
class VCamContainer : public VCamRow {
  public:
    template <class F>
    static void describe(F& f) {
        VCamRow::describe(f);
        f.action("SetCurrentCam", &VCamContainer::SetCurrentCam);
    }

    // Camera `cam` becomes the only active one; a number outside the row changes nothing.
    void SetCurrentCam(std::int32_t cam);
};

}  // namespace altar
