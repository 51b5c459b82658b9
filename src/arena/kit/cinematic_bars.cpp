/*
 * Copies the follower's bar size into the heights of two named children on each late update.
 * Without a follower the height is 0; a missing child or RectTransform is skipped.
 */
#include "arena/kit/cinematic_bars.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace altar {

void CinematicBars::onLateUpdate() {
    const CameraFollow* follow = cameraFollow.get();
    const float size = follow ? follow->cinematicBarSize() : 0;
    for (const char* name : {"Top", "Bottom"}) {
        if (SceneObject* bar = object().find(name)) {
            if (auto* rect = bar->getComponent<RectTransform>()) {
                rect->sizeDelta.y = size;
            }
        }
    }
}

}  // namespace altar
