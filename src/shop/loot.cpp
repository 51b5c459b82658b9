/*
 * Throws a loot into the air, moves it by its own simple physics and lets a collector take it once
 * it is collectable. onCreate switches the "Hurt" box off, then onStart prepares the colliders and
 * calls Launch, which draws random speeds and begins the first hop through Hop. From then on
 * onUpdate integrates the motion and, at each ground contact, either calls Hop again or settles
 * the loot. MakeCollectable opens the pickup at launch or on settling, depending on pickUpType,
 * and onTriggerEnter acts on it. isGrounded gates the motion, while canCollect and pickedUp_ gate
 * the pickup.
 */
#include "shop/loot.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void Loot::onCreate() {
    if (SceneObject* hurt = object().childByName("Hurt")) {
        pickUpCollision = hurt->getComponent<BoxCollider>();
    }
    if (BoxCollider* box = pickUpCollision.get()) {
        box->setEnabled(false);
    }
}

void Loot::onStart() {
    if (BoxCollider* box = pickUpCollision.get()) {
        box->isTrigger = true;
    }
    if (auto* own = getComponent<BoxCollider>()) {
        own->isTrigger = true;
    }
    if (settings.destroyTime > 0) {
        world().scheduler().after(*this, settings.destroyTime,
                                  [this] { world().destroy(object()); });
    }
    t_parent = &transform();
    t_body = &transform();
    if (!groundCheck) {
        groundCheck = object();
    }
    Launch();
}

void Loot::SimulateDrop() {
    Launch();
}

// With the default settings a drawn speed of 9 gives hops that start at 6, 4 and about 2.67,
// because Hop divides by YReducer even for the first one. The sideways speed enters the first hop
// undivided.
void Loot::Launch() {
    Random& random = world().random();
    const float gx = random.range(-settings.horizontalForce, settings.horizontalForce);
    const float gz = random.range(-settings.horizontalForce, settings.horizontalForce);
    groundVelocity = {gx, 1, gz};
    const float v = random.range(settings.velocity - 1, settings.velocity);
    verticalVelocity = v;
    afterVelocity = v;
    Hop(groundVelocity);
    if (settings.pickUpType == PickUpType::IMMEDIATELY) {
        MakeCollectable();
    }
}

float Loot::reduce(float value, float reducer, const char* name) {
    if (reducer == 0) {
        log().warning(std::string("Loot '") + object().name() + "': " + name +
                      " is 0; the speed is left as it is");
        return value;
    }
    return value / reducer;
}

void Loot::Hop(Vec3 newGroundVelocity) {
    // isGrounded starts out true, so this is what lets onUpdate move the loot.
    isGrounded = false;
    groundVelocity = newGroundVelocity;
    afterVelocity = reduce(afterVelocity, settings.YReducer, "YReducer");
    verticalVelocity = afterVelocity;
    ++bounces;
}

void Loot::onUpdate() {
    if (state != State::Loot || isGrounded || t_parent == nullptr || t_body == nullptr) {
        return;
    }
    const float dt = time().deltaTime;
    verticalVelocity += settings.gravity * dt;
    if (!collide) {
        t_parent->setPosition(t_parent->position() + groundVelocity * dt);
    }
    // Read only after the sideways step: t_parent and t_body are the same transform, so a position
    // taken earlier would undo that step when written back.
    Vec3 body = t_body->position();
    body.y += verticalVelocity * dt;
    t_body->setPosition(body);

    if (!touchesGround()) {
        return;
    }
    // bounces counts hops already begun. With a limit of 3, the first and second landings start
    // hops two and three, and the third landing settles the loot.
    if (bounces < settings.numberOfBounces) {
        Hop({reduce(groundVelocity.x, settings.XReducer, "XReducer"),
             reduce(groundVelocity.y, settings.XReducer, "XReducer"),
             reduce(groundVelocity.z, settings.ZReducer, "ZReducer")});
        return;
    }
    if (settings.pickUpType == PickUpType::AFTER) {
        MakeCollectable();
    }
    isGrounded = true;
}

bool Loot::touchesGround() const {
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    const SceneObject* check = groundCheck.get();
    if (physics == nullptr || check == nullptr) {
        // Without physics or a check object no landing is ever seen, so the loot keeps falling.
        return false;
    }
    // The loot's own colliders are not ground, whatever their layer.
    for (const Collider* c :
         physics->overlapSphere(check->transform().position(), kGroundCheckRadius, groundLayer)) {
        bool own = false;
        // Climbs the parent chain, so a collider on a child such as "Hurt" also counts as the
        // loot's own.
        for (const SceneObject* o = &c->object(); o != nullptr && !own; o = o->parent()) {
            own = o == &object();
        }
        if (!own) {
            return true;
        }
    }
    return false;
}

void Loot::MakeCollectable() {
    if (BoxCollider* box = pickUpCollision.get()) {
        box->setEnabled(true);
    }
    canCollect = true;
}

void Loot::onTriggerEnter(Collider& other) {
    if (!pickedUp_ && canCollect && other.object().compareTag(settings.collectorTag)) {
        // Set before the event is raised: the object lives on for kRemoveAfterPickup seconds, and
        // further contacts in that time must not raise it again.
        pickedUp_ = true;
        log().info(object().name() + " has been picked up");
        OnPickupLoot.raise(this, OnPickedUpLootEventArgs{Handle<Collider>(&other)});
        world().scheduler().after(*this, kRemoveAfterPickup, [this] { world().destroy(object()); });
    }
    const auto& tags = settings.colliderTags;
    if (std::find(tags.begin(), tags.end(), other.object().tag()) != tags.end()) {
        collide = true;
    }
}

}  // namespace altar
