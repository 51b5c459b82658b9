#include "shop/enemy.h"

#include "platform/core/scene_object.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"
#include "shop/player.h"

namespace altar {

std::vector<Handle<Enemy>> Enemy::enemyList;

void Enemy::onCreate() {
    enemyList.emplace_back(this);
    state = State::Normal;
}

void Enemy::onStart() {
    if (!getEnemyTarget) {
        getEnemyTarget = [] { return Handle<IEnemyTargetable>(Player::Instance.get()); };
    }
}

void Enemy::onUpdate() {
    pathfindingTimer -= time().deltaTime;
    if (state == State::Normal) {
        HandleMovement();
        FindTarget();
    }
}

void Enemy::HandleMovement() {
    if (!pathVectorList || pathVectorList->empty()) {
        return;
    }
    auto& path = *pathVectorList;
    if (currentPathIndex < 0 || static_cast<std::size_t>(currentPathIndex) >= path.size()) {
        pathVectorList.reset();
        return;
    }
    const Vec3 target = path[static_cast<std::size_t>(currentPathIndex)];
    const Vec3 position = transform().position();
    const Vec3 toTarget = target - position;
    if (toTarget.length() > kReachedDistance) {
        transform().setPosition(position + toTarget.normalized() * (SPEED * time().deltaTime));
        return;
    }
    ++currentPathIndex;
    if (static_cast<std::size_t>(currentPathIndex) >= path.size()) {
        pathVectorList.reset();
    }
}

void Enemy::FindTarget() {
    IEnemyTargetable* target = getEnemyTarget ? getEnemyTarget().get() : nullptr;
    if (target == nullptr) {
        return;
    }
    const Vec3 targetPosition = target->GetPosition();
    const float d = (targetPosition - GetPosition()).length();
    if (d < kAttackRange) {
        pathVectorList.reset();
        state = State::Attacking;
        return;
    }
    if (d < kSightRange && pathfindingTimer <= 0) {
        pathfindingTimer = kReaimSeconds;
        SetTargetPosition(targetPosition);
    }
}

void Enemy::SetTargetPosition(Vec3 targetPosition) {
    currentPathIndex = 0;
    pathVectorList = std::vector<Vec3>{targetPosition};
}

Vec3 Enemy::GetPosition() const {
    return transform().position();
}

void Enemy::Damage(IEnemyTargetable*) {
    world().destroy(object());
}

Enemy* Enemy::GetClosestEnemy(Vec3, float) {
    return nullptr;
}

}  // namespace altar
