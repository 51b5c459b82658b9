#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"

namespace altar {

class EnemyMain;

// Leaves a copy of `lootTransform` where the enemy ends.
class EnemyDropLoot : public Component {
  public:
    const Template* lootTransform = nullptr;
    EnemyMain* enemyMain = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("lootTransform", &EnemyDropLoot::lootTransform);
    }

    void onCreate() override;
    void onStart() override;
};

}  // namespace altar
