#pragma once

#include "platform/content/asset.h"

namespace altar {

class SceneObject;

// A reusable object tree loaded from a template file and copied into scenes (popups, item
// models, list entries). The library builds it once into a world of its own where nothing
// ever runs, so a copy is a copy of live objects: no file is read or parsed again.
class Template : public Asset {
  public:
    // The root of the built tree; nullptr while it is being built or when its file is broken.
    const SceneObject* root() const { return root_; }
    bool valid() const { return root_ != nullptr; }

    void setRoot(const SceneObject* root) { root_ = root; }

  private:
    const SceneObject* root_ = nullptr;
};

}  // namespace altar
