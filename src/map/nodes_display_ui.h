#pragma once

#include <memory>
#include <vector>

#include "level/data/level_node_so.h"
#include "map/node_holder.h"
#include "map/node_slot.h"
#include "map/node_type.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace altar {

// The map screen: one button per node of the holder's node group, kept in step with the
// node system they are bound to, and the available node points.
//
// A level page generates its buttons from the template inside the viewport's container; a
// skill page binds buttons placed by hand. It binds once it starts, or, when the scene's map
// saver is still waiting for the main screen's loaded report, once that saver's load has put
// the saved map into the holder, so the buttons follow the loaded system.
class NodesDisplayUI : public Component {
  public:
    using UnlockType = NodeType::UnlockType;

    UnlockType unlockType = UnlockType::Level;
    bool autoSpend = false;  // after building level buttons, unlock what can be unlocked
    Handle<SceneObject> nodeViewportRect;
    Handle<SceneObject> nodeSlotContainer;  // found on creation
    Handle<SceneObject> nodeSlotTemplate;   // found on creation
    Handle<NodeHolder> nodeHolder;
    Handle<Text> skillPointsText;  // optional
    std::vector<NodeSlot> nodeSlotButtonList;
    std::vector<Handle<SceneObject>> nodeSlotPresetButtonList;  // the skill page's buttons
    std::vector<const LevelNodeSO*> nodeSOList;

    template <class F>
    static void describe(F& f) {
        f.field("unlockType", &NodesDisplayUI::unlockType);
        f.field("autoSpend", &NodesDisplayUI::autoSpend);
        f.field("nodeViewportRect", &NodesDisplayUI::nodeViewportRect);
        f.field("nodeHolder", &NodesDisplayUI::nodeHolder);
        f.field("skillPointsText", &NodesDisplayUI::skillPointsText);
        f.field("nodeSlotPresetButtonList", &NodesDisplayUI::nodeSlotPresetButtonList);
        f.action("AutoUnlockNodes", &NodesDisplayUI::AutoUnlockNodes);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void SetNodeToButton_Level(const std::shared_ptr<NodeSystem>& system);
    void SetNodeToButton_Skill(const std::shared_ptr<NodeSystem>& system);
    // Presses every button whose node is locked, in list order.
    void AutoUnlockNodes();
    NodeSystem* GetNodeSystem() const { return nodeSystem_.lock().get(); }

  private:
    void build();
    void RefreshNodeToButtonTemplate();
    void RefreshNodeToPresetButton();
    void bind(const std::shared_ptr<NodeSystem>& system, const std::vector<SceneObject*>& buttons);
    void UpdateVisuals();
    void UpdateNodePoints();

    std::weak_ptr<NodeSystem> nodeSystem_;
    bool built_ = false;
};

}  // namespace altar
