/*
 * Projects the pointer through the main camera onto the plane z = 0, with fallbacks when a step is
 * not possible.
 */
#include "arena/kit/mouse_world.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

Vec3 mouseWorldPosition(const World& world) {
    const Input* input = world.service<Input>();
    if (input == nullptr) {
        return {};
    }
    const Vec2 screen = input->mousePosition();
    if (const Camera* camera = Camera::main(world)) {
        // A projection without a result falls through to the screen position, as a missing camera
        // does.
        if (auto p = camera->screenToPlanePoint(screen, 0)) {
            return {p->x, p->y, 0};
        }
    }
    return {screen.x, screen.y, 0};
}

}  // namespace altar
