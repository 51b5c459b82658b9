#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"

namespace altar {

class AssetLibrary;
class SceneObject;
class Transform;
class World;

// Builds the object trees of a scene or template file into a world. An object is
//     {"name": "Timer", "tag": "Untagged", "layer": 5, "active": true,
//      "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Image", "enabled": true, "fields": {"fillAmount": 1}}],
//      "children": [...]}
// with only "name" required; rotation is euler degrees (3 numbers) or a quaternion (4).
// References to objects and components are paths from the file's list of root objects
// ("Canvas/Panel/Text") and are resolved once every object of the file exists.
class TreeReader {
  public:
    TreeReader(AssetLibrary& library, std::string file);

    // Builds each object of `objects` (an array) as the last child of `parent`, or as a root
    // of the world's active scene. Creation steps do not run here: the caller runs them, or
    // discards the objects when this returns false after reporting every problem.
    bool build(World& world, const FieldJson& objects, Transform* parent,
               std::vector<SceneObject*>& built);

  private:
    AssetLibrary& library_;
    std::string file_;
};

}  // namespace altar
