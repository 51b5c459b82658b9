#pragma once

#include "level/data/node_so.h"

namespace altar {

// What the map's level point code needs of a level's play controller: the node of the level
// being played. The controller implements it; fields that name the controller hold a
// Handle<CurrentLevelSource>.
class CurrentLevelSource {
  public:
    virtual ~CurrentLevelSource() = default;
    // Nothing when no level has been chosen yet.
    virtual const NodeSO* CurrentLevelNode() const = 0;
};

}  // namespace altar
