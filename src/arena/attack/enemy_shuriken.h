#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "platform/physics2d/collision_listener2d.h"

namespace altar {

class KrovEnemy;
class Rigidbody2D;
class SceneObject;
class World;

// The archer's spinning throwing star: flies at 90 units a second, hurts the player it meets,
// and ends at anything else that is not an enemy (a wall stops it), leaving its trail to
// fade for a second.
class EnemyShuriken : public Component, public CollisionListener2D {
  public:
    static constexpr float MOVE_SPEED = 90;

    Handle<KrovEnemy> enemySpawner;
    Vec3 moveDir;
    Rigidbody2D* shurikenRigidbody2D = nullptr;
    Handle<SceneObject> particleTransform;

    // A copy of the asset table's star at `position`; none (logged) without it.
    static EnemyShuriken* Create(World& world, KrovEnemy* thrower, Vec3 position, Vec3 moveDir);
    void Setup(KrovEnemy* thrower, Vec3 dir);

    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerEnter2D(Collider2D& other) override { hit(other); }
    void onCollisionEnter2D(const Collision2D& collision) override;

  private:
    void hit(Collider2D& other);
    bool done_ = false;
};

}  // namespace altar
