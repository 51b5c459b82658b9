/*
 * Gives the physics tests a world with its physics service, short helpers that place colliders in
 * it, and a listener that turns contact calls into lines of text. A test lays out objects, steps
 * time with run, then compares names or logged lines with what it expects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/world/world.h"

namespace altar::testing_physics {

// A world with physics and helpers to lay out colliders in code.
struct PhysicsScene {
    // Declared before the reference below, which is bound to a service that the constructor adds
    // to this world.
    World world;
    PhysicsWorld& physics;

    PhysicsScene() : physics(world.addService<PhysicsWorld>(world)) {
        world.log().setConsole(false);
    }

    SceneObject& object(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        // Set after parenting and in world space: a child given (-1, 3, 0) under a parent at (0,
        // 3, 0) stands at (-1, 3, 0).
        o.transform().setPosition(at);
        return o;
    }
    BoxCollider& box(SceneObject& o, Vec3 size = Vec3::one(), bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.setTrigger(trigger);
        return c;
    }
    SphereCollider& sphere(SceneObject& o, float radius = 0.5f, bool trigger = false) {
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.setTrigger(trigger);
        return c;
    }
    // A wide static slab whose top face lies at height 0.
    SceneObject& ground() {
        // The slab is 1 thick, so its centre at -0.5 puts the top face at 0.
        SceneObject& g = object("Ground", {0, -0.5f, 0});
        box(g, {20, 1, 20});
        return g;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // At a time scale of 1, 50 frames make one second.
            world.step(0.02f);
        }
    }
};

// Names of the colliders' objects, in the order given.
inline std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) {
        out.push_back(c->object().name());
    }
    return out;
}

// Writes "<own object> <what> <other object>" for every call it gets.
class ContactLog : public Component, public CollisionListener {
  public:
    // Not owned, and must be set before the first call arrives, since add does not check it.
    // Listeners sharing one vector record the order of calls across objects.
    std::vector<std::string>* lines = nullptr;

    void onTriggerEnter(Collider& other) override { add("enters", other); }
    void onTriggerExit(Collider& other) override { add("exits", other); }
    void onCollisionEnter(const Collision& c) override {
        add("hits", *c.collider);
        // Copied so that a test can read the numbers after the step; each new hit overwrites it,
        // and trigger calls leave it alone.
        last = c;
    }
    Collision last;

  private:
    void add(const char* what, const Collider& other) {
        lines->push_back(object().name() + " " + what + " " + other.object().name());
    }
};

}  // namespace altar::testing_physics
