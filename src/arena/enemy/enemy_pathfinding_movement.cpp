/*
 * Walks an enemy along a grid route in three steps. SetTargetPosition plans the waypoints,
 * onUpdate picks the direction to the current one and plays the matching animation, and
 * onPhysicsStep turns that direction into velocity. They share pathVectorList, currentPathIndex
 * and moveDir; an empty pathVectorList means there is no route.
 */
#include "arena/enemy/enemy_pathfinding_movement.h"

#include "arena/enemy/enemy_main.h"
#include "platform//pathfinding/grid_pathfinding.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void EnemyPathfindingMovement::onCreate() {
    enemyMain = getComponent<EnemyMain>();
}

void EnemyPathfindingMovement::SetTargetPosition(Vec3 target) {
    currentPathIndex = 0;
    // Restarted before the search, so a search that fails restarts the timer too.
    pathfindingTimer = kReplanSeconds;
    GridPathfinding* grid = GridPathfinding::current(world());
    if (grid == nullptr) {
        pathVectorList.reset();
        return;
    }
    std::vector<Vec3> route = grid->findPath(transform().position(), target);
    if (route.empty()) {
        pathVectorList.reset();
        return;
    }
    // A route of three cells keeps the last two; a single cell is kept, so a stored route is never
    // empty.
    if (route.size() > 1) {
        route.erase(route.begin());  // the enemy's own cell
    }
    pathVectorList = std::move(route);
}

void EnemyPathfindingMovement::MoveToTimer(Vec3 target) {
    if (CanReplan()) {
        SetTargetPosition(target);
    }
}

void EnemyPathfindingMovement::StopMoving() {
    // Clearing moveDir makes the next physics step set the velocity to zero; lastMoveDir keeps the
    // facing.
    pathVectorList.reset();
    moveDir = {};
}

void EnemyPathfindingMovement::Enable() {
    setEnabled(true);
}

void EnemyPathfindingMovement::Disable() {
    setEnabled(false);
    if (enemyMain != nullptr && enemyMain->enemyRigidbody2D != nullptr) {
        // The body would otherwise keep its last velocity. The route and moveDir are left alone,
        // so Enable can carry on with the walk.
        enemyMain->enemyRigidbody2D->setVelocity({});
    }
}

void EnemyPathfindingMovement::onUpdate() {
    pathfindingTimer -= time().deltaTime;
    ICharacterAnims* anims = enemyMain ? enemyMain->characterAnims.get() : nullptr;
    if (!pathVectorList) {
        if (anims != nullptr) {
            anims->PlayIdleAnim();
        }
        return;
    }
    const std::vector<Vec3>& path = *pathVectorList;
    // Guards the index before the path is read below.
    if (currentPathIndex < 0 || currentPathIndex >= static_cast<int>(path.size())) {
        StopMoving();
        return;
    }
    const Vec3 at = transform().position();
    const Vec3 waypoint = path[static_cast<std::size_t>(currentPathIndex)];
    // Distance is measured in the plane only, so a difference in z can't keep a waypoint from
    // being reached.
    const Vec3 flat{waypoint.x - at.x, waypoint.y - at.y, 0};
    if (flat.length() > kReachedDistance) {
        moveDir = flat.normalized();
        lastMoveDir = moveDir;
        if (anims != nullptr) {
            anims->PlayMoveAnim(moveDir);
        }
    } else {
        // moveDir stays as it was until the next update, so the enemy doesn't halt between
        // waypoints; only the last one stops it.
        ++currentPathIndex;
        if (currentPathIndex >= static_cast<int>(path.size())) {
            StopMoving();
        }
    }
}

void EnemyPathfindingMovement::onPhysicsStep() {
    if (enemyMain != nullptr && enemyMain->enemyRigidbody2D != nullptr) {
        // moveDir has length 1 or 0, so diagonal movement is no faster: (0.6, 0.8) still gives
        // exactly SPEED.
        enemyMain->enemyRigidbody2D->setVelocity({moveDir.x * SPEED, moveDir.y * SPEED});
    }
}

}  // namespace altar
