/*
 * Defines the one shared handle through which the saver is reached.
 */
#include "level/inventory_saver.h"

namespace altar {

Handle<InventorySaver> InventorySaver::Instance;

}  // namespace altar
