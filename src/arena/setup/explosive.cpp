/*
 * Turns a hard knock into a delayed blast. A collision at or above the threshold starts the
 * countdown through WaitAndExplode, onUpdate blinks and measures the time, and Detonate pushes the
 * bodies around, leaves particles, shakes the camera and destroys the object. Detonate can also be
 * called directly, with no countdown; `alreadyExploded` makes sure that the blast happens once.
 */
#include "arena/setup/explosive.h"

#include <cmath>

#include "arena/kit/camera_shake.h"
#include "platform/content/copy.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderable.h"
#include "platform/world/world.h"

namespace altar {

// Frequency 1 gives a length of 10, so at time scale 1 the result is true at frames 10, 30 and 50;
// at scale 0.5 the first is frame 20. Frequency 3 gives 10 / 3 = 3 and frames 3, 9 and 15.
// Frequency 11 gives 0 and never blinks.
bool Explosive::BlinksAt(long frames, float timeScale, int blinkFrequency) {
    if (blinkFrequency <= 0) {
        return false;
    }
    const int length = 10 / blinkFrequency;
    if (length < 1) {
        return false;
    }
    const double t = static_cast<double>(frames) * static_cast<double>(timeScale);
    const double l = length;
    const double m = std::fmod(t, 2 * l);
    const double pingPong = l - std::fabs(m - l);
    return pingPong == l;
}

void Explosive::onStart() {
    rend = object().getComponentInChildren<Renderable>();
    if (Renderable* r = rend.get()) {
        defaultMaterial = r->sharedMaterial;
    }
    rb = getComponent<RigidBody>();
}

void Explosive::onCollisionEnter(const Collision& collision) {
    if (collision.relativeSpeed() >= collisionThreshold) {
        WaitAndExplode();
    }
}

void Explosive::WaitAndExplode() {
    // Further knocks during the countdown do not restart it.
    if (counting_ || alreadyExploded) {
        return;
    }
    counting_ = true;
    elapsed_ = 0;
    frames_ = 0;
}

void Explosive::onUpdate() {
    if (!counting_ || alreadyExploded) {
        return;
    }
    elapsed_ += time().deltaTime;
    ++frames_;
    if (BlinksAt(frames_, time().timeScale, blinkFrequency)) {
        showingExplosive_ = !showingExplosive_;
        if (Renderable* r = rend.get()) {
            r->sharedMaterial = showingExplosive_ ? explosiveMaterial : defaultMaterial;
        }
    }
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise delay
    // the blast by a frame.
    if (elapsed_ + 1e-5f >= explosionCountDown) {
        Detonate();
    }
}

void Explosive::Detonate() {
    if (alreadyExploded) {
        return;
    }
    alreadyExploded = true;
    counting_ = false;
    World& w = world();
    const Vec3 at = transform().position();
    // At time scale 0 the force is not divided by it (which would be infinite).
    const float scale = time().timeScale;
    // Slow motion raises the force: power 500 at time scale 0.5 gives 1000.
    const float force = scale > 0 ? power / scale : power;
    if (auto* physics = w.service<PhysicsWorld>()) {
        std::vector<RigidBody*> pushed;
        for (Collider* c : physics->overlapSphere(at, radius)) {
            RigidBody* body = c->attachedBody();
            if (body == nullptr || body == rb.get()) {
                continue;
            }
            // A body with several colliders turns up once for each of them in the overlap; it must
            // be pushed just once.
            bool seen = false;
            for (RigidBody* b : pushed) {
                seen = seen || b == body;
            }
            if (!seen) {
                pushed.push_back(body);
                body->addExplosionForce(force, at, radius, 1);
            }
        }
    }
    if (explosionParticle != nullptr) {
        if (SceneObject* particle =
                copyTemplate(w, *explosionParticle, CopyPlacement::at(at, Quat::identity()))) {
            w.destroy(*particle, 3);
        }
    }
    shakeCamera(w, impulseSource, 0.3f);
    w.destroy(object());
}

}  // namespace altar
