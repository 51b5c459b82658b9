#pragma once

#include "platform/core/component.h"

namespace altar {

// The behaviour the loader puts on the object that owns its background-load routine.
class LoadingGameObject : public Component {};

}  // namespace altar
