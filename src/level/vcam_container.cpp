/*
 * Switches the row straight to a requested camera by hiding every element before showing the
 * chosen one, whatever was active before; a number outside the row is only logged.
 */
#include "level/vcam_container.h"

#include "platform/log/log.h"

namespace altar {

void VCamContainer::SetCurrentCam(std::int32_t cam) {
    if (cam < 0 || static_cast<std::size_t>(cam) >= elements.size()) {
        log().error("VCamContainer '" + object().path() + "': no camera " + std::to_string(cam) +
                    " among " + std::to_string(elements.size()));
        return;
    }
    currentIndex = cam;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(elements.size()); ++i) {
        setShown(i, false);
    }
    setShown(cam, true);
}

}  // namespace altar
