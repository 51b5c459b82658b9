/*
 * Raises the general event for each collider that enters, then the player event if that collider
 * still exists and its object carries the player.
 */
#include "arena/setup/capture_on_trigger_enter2d.h"

#include "arena/kit/carries_player.h"
#include "platform/core/handle.h"
#include "platform/physics2d/collider2d.h"

namespace altar {

void CaptureOnTriggerEnter2D::onTriggerEnter2D(Collider2D& other) {
    Handle<Collider2D> entering = &other;
    OnCapturedTriggerEnter2D.raise(this, {&other});
    // A listener may have removed the collider.
    if (Collider2D* c = entering.get(); c && carriesPlayer(c->object())) {
        OnPlayerTriggerEnter2D.raise(this, {&c->object()});
    }
}

}  // namespace altar
