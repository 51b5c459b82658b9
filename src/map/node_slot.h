#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/data/node_so.h"
#include "map/node_system.h"
#include "map/node_type.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace altar {

class Object;
class SceneObject;

// One map button bound to one node: its look follows the node's state, a press tries to
// unlock the node, and a press on an unlocked level button enters the level. A press on a
// level it cannot unlock says why in a toast; a completed level shows its child "Done".
//
// A button is an object whose first child "Button" carries the button control, an image and
// a text below it, and whose child "Image" carries a second image. The slot keeps only a weak
// reference to the system, so a button of a replaced system does nothing.
class NodeSlot {
  public:
    // Binds `button`; its press actions belong to `owner` and go when it is destroyed.
    NodeSlot(SceneObject& button, std::shared_ptr<NodeSystem> nodeSystem, const NodeSO* nodeSO,
             NodeType::UnlockType nodeType, const Object& owner);

    std::int32_t index = -1;  // position among the button's siblings minus 1
    Handle<Image> buttonImage;
    Handle<Button> nodeBtn;
    std::weak_ptr<NodeSystem> nodeSystem;
    NodeType::UnlockType nodeType = NodeType::UnlockType::Level;
    const NodeSO* nodeSO = nullptr;
    Handle<Image> sImage;

    void UpdateVisual();
    // Why a press cannot unlock `node` ("Unlock Level 3 first", "Costs 1 star point; you
    // have 0"); empty when it is unlocked or a press would unlock it.
    static std::string LockedReason(const NodeSystem& system, const NodeSO* node);
    bool IsNodeButtonUnlocked() const;
    // Runs the button's press actions as if it had been pressed.
    void InvokeButton();

  private:
    Animator* animator() const;
    void addStartLevelAction();

    Handle<SceneObject> root_;
    Handle<Object> owner_;
    bool startLevelAdded_ = false;
};

}  // namespace altar
