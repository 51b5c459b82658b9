/*
 * Turns a physics trigger contact into OnPlayerEnterTrigger, ignoring colliders whose object
 * carriesPlayer rejects.
 */
#include "arena/battle/collider_trigger.h"

#include "arena/kit/carries_player.h"
#include "platform/physics2d/collider2d.h"

namespace altar {

void ColliderTrigger::onTriggerEnter2D(Collider2D& other) {
    if (carriesPlayer(other.object())) {
        OnPlayerEnterTrigger.raise(this);
    }
}

}  // namespace altar
