/*
 * Checks its set-up once at creation and then keeps itself going: the end of each glide flips the
 * direction and starts the next one through Move.
 */
#include "level/finger_animation.h"

#include <cmath>

#include "platform/time/tweens.h"
#include "platform/world/world.h"

namespace altar {

void FingerAnimation::onCreate() {
    rect = getComponent<RectTransform>();
    if (!rect) {
        log().error("FingerAnimation on '" + object().path() + "' has no RectTransform");
        return;
    }
    // The size is tested first, so entries 0 and 1 exist when they are read.
    if (destinations.size() < 2 || !destinations[0] || !destinations[1]) {
        log().error("FingerAnimation on '" + object().path() + "' needs two destinations");
        return;
    }
    // Written as a negation so that NaN is refused too; Move divides by this value.
    if (!(speed > 0)) {
        log().error("FingerAnimation on '" + object().path() + "': speed must be above 0");
        return;
    }
    Move();
}

void FingerAnimation::Move() {
    RectTransform* self = rect.get();
    RectTransform* target = destinations[movingLeft ? 1 : 0].get();
    if (self == nullptr || target == nullptr) {
        return;  // a destination went away: the hint stops where it is
    }
    const Vec2 from = self->effectiveAnchoredPosition();
    const Vec2 to = target->effectiveAnchoredPosition();
    // The sideways offset lengthens the glide although only the height changes: 30 across and 40
    // up is 50 units, or 0.5 s at speed 100.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    world().tweens().value<float>(
        object(), from.y, to.y, distance / speed, Ease::OutSine,
        [this](const float& y) {
            if (RectTransform* r = rect.get()) {
                // x is read afresh at each step, so a sideways move made by other code during the
                // glide is kept.
                r->setAnchoredPosition({r->effectiveAnchoredPosition().x, y});
            }
        },
        [this] {
            movingLeft = !movingLeft;
            Move();
        });
}

}  // namespace altar
