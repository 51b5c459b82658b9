/*
 * Adds the lookup of the scene's inventory to the popup's own creation step.
 */
#include "level/end_game_popup.h"

#include "platform/world/world.h"

namespace altar {

void EndGamePopup::onCreate() {
    Popup::onCreate();
    inventoryHolder = world().findFirst<InventoryHolder>();
}

}  // namespace altar
