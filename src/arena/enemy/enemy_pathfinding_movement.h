#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

class EnemyMain;

// Walks an enemy along a route of the arena's grid at 30 units a second. A route is asked
// for at most every 0.1 s; a waypoint within 5 units counts as reached.
class EnemyPathfindingMovement : public Component {
  public:
    static constexpr float SPEED = 30;
    static constexpr float kReplanSeconds = 0.1f;
    static constexpr float kReachedDistance = 5;

    EnemyMain* enemyMain = nullptr;
    std::optional<std::vector<Vec3>> pathVectorList;
    int currentPathIndex = 0;
    float pathfindingTimer = 0;
    Vec3 moveDir;
    Vec3 lastMoveDir;

    void SetTargetPosition(Vec3 target);
    void MoveToTimer(Vec3 target);
    bool CanReplan() const { return pathfindingTimer <= 0; }
    void StopMoving();
    void Enable();
    void Disable();
    const std::optional<std::vector<Vec3>>& GetPathVectorList() const { return pathVectorList; }
    Vec3 GetLastMoveDir() const { return lastMoveDir; }

    void onCreate() override;
    void onUpdate() override;
    void onPhysicsStep() override;
};

}  // namespace altar
