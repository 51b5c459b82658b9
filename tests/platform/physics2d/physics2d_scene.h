/*
 * Sets up a world with 2D physics and gives the tests short ways to place colliders, step time and
 * read results. Objects are made first and given colliders afterwards through references, which
 * stay available for further settings. A logging listener turns contact calls into text lines in a
 * list owned by the test.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collision_listener2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar::testing_physics2d {

// A world with 2D physics and helpers to lay out colliders in code.
struct Physics2DScene {
    // Declared before `physics`, because members are initialised in this order and the reference
    // is bound to a service added to this world.
    World world;
    PhysicsWorld2D& physics;

    Physics2DScene() : physics(world.addService<PhysicsWorld2D>(world)) {
        // Messages stay off the console but can still be looked up with log().contains().
        world.log().setConsole(false);
    }

    SceneObject& object(const std::string& name, Vec2 at, int layer = 0,
                        Transform* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        // Set before a caller adds colliders, since a collider on a layer that cannot be mapped is
        // kept out of the 2D world.
        o.setLayer(layer);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    BoxCollider2D& box(SceneObject& o, Vec2 size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    CircleCollider2D& circle(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.addComponent<CircleCollider2D>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    // A dynamic circle body moving at `velocity`.
    SceneObject& ball(const std::string& name, Vec2 at, Vec2 velocity, float radius = 1,
                      int layer = 0) {
        SceneObject& b = object(name, at, layer);
        // The body comes before the circle, so the collider does not start out as a static one.
        b.addComponent<Rigidbody2D>().setVelocity(velocity);
        circle(b, radius);
        return b;
    }
    Vec2 at(const SceneObject& o) const {
        const Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            // One physics step for each call: 50 of them make one second.
            world.step(0.02f);
        }
    }
};

inline std::vector<std::string> names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const Collider2D* c : colliders) {
        out.push_back(c->object().name());
    }
    return out;
}

// Writes "<own object> <what> <other object>" for every call it gets.
class ContactLog2D : public Component, public CollisionListener2D {
  public:
    // Must be set before the first contact, as add() uses it unchecked, and the list must outlive
    // the calls.
    std::vector<std::string>* lines = nullptr;
    Collision2D last;

    void onTriggerEnter2D(Collider2D& other) override { add("enters", other); }
    void onTriggerExit2D(Collider2D& other) override { add("exits", other); }
    void onCollisionEnter2D(const Collision2D& c) override {
        add("hits", *c.collider);
        // Kept for reading after the run, and overwritten by each further collision.
        last = c;
    }

  private:
    void add(const char* what, const Collider2D& other) {
        lines->push_back(object().name() + " " + what + " " + other.object().name());
    }
};

}  // namespace altar::testing_physics2d
