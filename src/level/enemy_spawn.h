#pragma once

namespace altar {

// What a staged level needs from an arena enemy's spawn template: bringing the freshly copied
// enemy into play where it stands. The arena's own spawn implements it; until the arena
// exists, StandInEnemySpawn does.
class IEnemySpawn {
  public:
    virtual ~IEnemySpawn() = default;
    virtual void Spawn() = 0;
};

}  // namespace altar
