#pragma once

#include <cstdint>

#include "inventory/loot_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/math/vec.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/layer_mask.h"
#include "shop/loot_settings.h"

namespace altar {

class Collider;
class Transform;

struct OnPickedUpLootEventArgs {
    Handle<Collider> colPickup;  // the collector's collider
};

// A small object that pops out with a random sideways push, arcs under its own gravity,
// hops a set number of times, each hop weaker than the last, and then becomes collectable;
// the collector picks it up, once, by touching it.
class Loot : public Component, public CollisionListener, public LootBehaviour {
  public:
    enum class State : std::int32_t { None = 0, Loot = 1 };

    static constexpr float kGroundCheckRadius = 0.01f;
    static constexpr float kRemoveAfterPickup = 0.3f;

    LootSettings settings;
    std::int32_t bounces = 0;  // hops begun
    bool isGrounded = true;    // at creation, and again once settled
    Vec3 groundVelocity;       // sideways speed
    float verticalVelocity = 0;
    float afterVelocity = 0;          // upward speed of the current hop
    bool collide = false;             // sideways motion stopped
    Transform* t_parent = nullptr;    // moved sideways: the loot's own transform
    Transform* t_body = nullptr;      // moved upward: the loot's own transform
    Handle<SceneObject> groundCheck;  // its position is tested for ground; the loot's own
    LayerMask groundLayer = kAllLayers;
    bool canCollect = false;
    Handle<BoxCollider> pickUpCollision;  // the box of the child "Hurt"
    Event<OnPickedUpLootEventArgs, Loot> OnPickupLoot;
    State state = State::Loot;  // only a loot in state Loot moves

    template <class F>
    static void describe(F& f) {
        f.field("settings", &Loot::settings);
        f.field("groundCheck", &Loot::groundCheck);
        f.field("groundLayer", &Loot::groundLayer);
        f.field("state", &Loot::state);
        f.action("SimulateDrop", &Loot::SimulateDrop);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // Launches the loot again.
    void SimulateDrop();
    bool pickedUp() const { return pickedUp_; }

  private:
    void Launch();
    void Hop(Vec3 newGroundVelocity);
    void MakeCollectable();
    bool touchesGround() const;
    // Divides by a reducer, leaving the value as it is (with a warning) for a reducer of 0.
    float reduce(float value, float reducer, const char* name);

    bool pickedUp_ = false;
};

}  // namespace altar
