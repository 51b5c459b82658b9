/*
 * Turns the held movement keys into one position step per update, equally long in straight and
 * diagonal directions.
 */
#include "shop/shopper_mover.h"

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void ShopperMover::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    Vec3 direction;
    // Opposite keys cancel: D and A together give 1 - 1 = 0.
    direction.x = (input->keyHeld(Key::D) ? 1.0f : 0.0f) - (input->keyHeld(Key::A) ? 1.0f : 0.0f);
    direction.z = (input->keyHeld(Key::W) ? 1.0f : 0.0f) - (input->keyHeld(Key::S) ? 1.0f : 0.0f);
    if (direction.x == 0 && direction.z == 0) {
        return;
    }
    // W with D gives (1, 0, 1), about 1.41 long; normalising it keeps diagonal walking at `speed`.
    const Vec3 step = direction.normalized() * (speed * time().deltaTime);
    transform().setPosition(transform().position() + step);
}

}  // namespace altar
