/*
 * Waits for the hub's OnDestroySelf and then copies the loot template to the enemy's position,
 * unrotated.
 */
#include "arena/enemy/enemy_drop_loot.h"

#include "arena/enemy/enemy_main.h"
#include "platform/content/copy.h"
#include "platform/content/template.h"
#include "platform/world/world.h"

namespace altar {

void EnemyDropLoot::onCreate() {
    enemyMain = getComponent<EnemyMain>();
}

void EnemyDropLoot::onStart() {
    if (enemyMain == nullptr) {
        return;
    }
    enemyMain->OnDestroySelf.add(*this, [this](EnemyMain*, const EmptyEventArgs&) {
        // Checked when the enemy ends, not at subscription, so the template may be assigned late
        // or left empty.
        if (lootTransform != nullptr) {
            copyTemplate(world(), *lootTransform,
                         CopyPlacement::at(transform().position(), Quat::identity()));
        }
    });
}

}  // namespace altar
