/*
 * Switches a counter's panel through its CanvasGroup's alpha, leaving the object's active state
 * alone.
 */
#include "counters/counter_panel.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace altar {

void setPanelShown(RectTransform* panel, bool shown, Log& log, std::string_view counterName) {
    auto* group = panel != nullptr ? panel->getComponent<CanvasGroup>() : nullptr;
    // A null panel and a panel without a CanvasGroup both end here with the same message.
    if (group == nullptr) {
        log.error(std::string(counterName) + ": craft_UI has no CanvasGroup");
        return;
    }
    group->alpha = shown ? 1.0f : 0.0f;
}

}  // namespace altar
