/*
 * Holds the one shared handle to the running level controller.
 */
#include "counters/level_controller.h"

namespace altar {

Handle<LevelController> LevelController::Instance;

}  // namespace altar
