/*
 * Adds the counter components to the type registry, each under a string equal to its class name.
 */
#include "counters/counter_types.h"

#include "counters/altar_counter.h"
#include "counters/base_counter.h"
#include "counters/item_object.h"
#include "counters/plate_kitchen_object.h"
#include "counters/player_interact.h"
#include "counters/score_counter.h"
#include "platform/content/type_registry.h"

namespace altar {

// The strings are independent of the C++ identifiers: renaming a class leaves its registered name
// as it was.
void registerCounterTypes(TypeRegistry& types) {
    types.addComponent<ItemObject>("ItemObject");
    types.addComponent<PlateKitchenObject>("PlateKitchenObject");
    types.addComponent<BaseCounter>("BaseCounter");
    types.addComponent<ScoreCounter>("ScoreCounter");
    types.addComponent<AltarCounter>("AltarCounter");
    types.addComponent<PlayerInteract>("PlayerInteract");
}

}  // namespace altar
