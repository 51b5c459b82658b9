#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/sprite.h"
#include "platform/core/scene.h"
#include "platform/math/color.h"

namespace altar {

// A data asset ("SO"): one node of the progression map; the base of every node kind.
class NodeSO : public Asset {
  public:
    std::string strName;    // written on the node's button
    std::string strDetail;  // descriptive text
    const Sprite* btnSprite =
        nullptr;  // for the button's "Button" child; none keeps the authored one
    const Sprite* sSprite = nullptr;  // for the button's "Image" child
    Color bgColor;
    bool isUnlockedByDefault = false;  // can be unlocked without spending a point
    std::int32_t id = 0;               // key of the level point record, shown on a new button
    std::vector<const NodeSO*> prerequisiteNodesToUnlock;  // all must be unlocked first

    template <class F>
    static void describe(F& f) {
        f.field("strName", &NodeSO::strName);
        f.field("strDetail", &NodeSO::strDetail);
        f.field("btnSprite", &NodeSO::btnSprite);
        f.field("sSprite", &NodeSO::sSprite);
        f.field("bgColor", &NodeSO::bgColor);
        f.field("isUnlockedByDefault", &NodeSO::isUnlockedByDefault);
        f.field("id", &NodeSO::id);
        f.field("prerequisiteNodesToUnlock", &NodeSO::prerequisiteNodesToUnlock);
    }

    SceneRef GetScene() const { return RealGetExternalObject(); }

  protected:
    SceneRef GetExternalObject() const { return RealGetExternalObject(); }
    // A plain node has no scene; level nodes name theirs.
    virtual SceneRef RealGetExternalObject() const { return {}; }
};

}  // namespace altar
