#pragma once

namespace altar {

// What the level scene's manager reads of the level's game logic: whether the level has been
// won or lost. Both may be true at once; a level scene without one never ends a level.
class GameLogic {
  public:
    virtual bool GameWon() const = 0;
    virtual bool GameLost() const = 0;

  protected:
    ~GameLogic() = default;
};

}  // namespace altar
