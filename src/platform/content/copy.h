#pragma once

#include <optional>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar {

class SceneObject;
class Template;
class Transform;
class World;

// Where a copy goes. Unset values keep the source's own local placement.
struct CopyPlacement {
    Transform* parent = nullptr;   // last child of it; a root of the active scene when null
    std::optional<Vec3> position;  // world position
    std::optional<Quat> rotation;  // world rotation
    std::optional<Vec3> localScale;

    static CopyPlacement under(Transform& parent) { return {&parent, {}, {}, {}}; }
    static CopyPlacement at(Vec3 position, Quat rotation, Transform* parent = nullptr) {
        return {parent, position, rotation, {}};
    }
};

// Copies of a template or of a live object tree (a hidden template child of a panel).
//
// Every object keeps its name (automation finds copies by path), tag, layer, active flag and
// local placement, every component its enabled flag and its declared field values. A
// reference to an object or component inside the copied tree is re-pointed to its copy; one
// outside stays as it is. The creation steps of the copy's active components run before the
// call returns, so the caller can set up the copy before its start steps, which run before
// its first frame. Needs the TypeRegistry service in `world`; a component of a type it does
// not know refuses the copy (nullptr, logged).
SceneObject* copyObject(World& world, const SceneObject& source, const CopyPlacement& where = {});
SceneObject* copyTemplate(World& world, const Template& source, const CopyPlacement& where = {});

}  // namespace altar
