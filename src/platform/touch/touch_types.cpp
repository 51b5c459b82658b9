/*
 * Registers the three touch components with the type registry, each under a string equal to its
 * class name, which ties content to these spellings.
 */
#include "platform/touch/touch_types.h"

#include "platform/content/type_registry.h"
#include "platform/touch/clickable_area.h"
#include "platform/touch/touch_spawner.h"
#include "platform/touch/touch_trigger.h"

namespace altar {

void registerTouchTypes(TypeRegistry& types) {
    types.addComponent<ClickableArea>("ClickableArea");
    types.addComponent<TouchSpawner>("TouchSpawner");
    types.addComponent<TouchTrigger>("TouchTrigger");
}

}  // namespace altar
