/*
 * Records a spawn, activates the body and logs the object's position.
 */
#include "level/stand_in_enemy_spawn.h"

#include "platform/log/log.h"
#include "platform/text/number_format.h"

namespace altar {

void StandInEnemySpawn::Spawn() {
    spawned_ = true;
    // Without a body the spawn still counts and is logged.
    if (SceneObject* b = body.get()) {
        b->setActive(true);
    }
    const Vec3 at = transform().position();
    log().info("Enemy " + object().name() + " spawned at " + formatShortest(at.x) + ", " +
               formatShortest(at.y) + ", " + formatShortest(at.z));
}

}  // namespace altar
