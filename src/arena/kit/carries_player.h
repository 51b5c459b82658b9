#pragma once

namespace altar {

class SceneObject;

// Whether the object, or the body it is part of, is the player's: what arena triggers and
// line-of-sight tests look for.
bool carriesPlayer(const SceneObject& object);

}  // namespace altar
