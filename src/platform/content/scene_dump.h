#pragma once

#include "platform/content/fields.h"

namespace altar {

class SceneObject;
class World;

// The loaded object trees as JSON, for automation that compares runs byte for byte:
//     {"scenes": [{"name": "Level1", "objects": [...]}, {"name": "Persistent", "objects": [...]}]}
// the active scene first, then the one that outlives scene loads. Each object is written in
// the form scene files use (name, tag, layer, active, transform with a quaternion rotation,
// components with their declared fields in declaration order, children), so the same state
// always gives the same bytes. References are written as object paths from their scene's
// roots. Field lists come from the world's TypeRegistry; a component of a type it does not
// know is written with its type alone.
FieldJson dumpTree(World& world);
FieldJson dumpObject(const SceneObject& object);

}  // namespace altar
