#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/data/node_group_so.h"
#include "map/node_system.h"
#include "platform/core/component.h"
#include "platform/events/event.h"

namespace altar {

// Owns the node system of a scene and passes its notifications on to the rest of the scene,
// so that listeners keep hearing them when a loaded map replaces the system.
//
// The system is shared with whoever binds to it (the map screen's buttons keep a weak
// reference): a replaced system is cut off from the holder's notifications and dies, and
// buttons still bound to it do nothing instead of touching freed memory.
class NodeHolder : public Component {
  public:
    const NodeGroupSO* nodeGroupSO = nullptr;  // the group the map screen shows

    Event<EmptyEventArgs, NodeHolder> OnNodeBuffRequested;  // a node was unlocked
    Event<EmptyEventArgs, NodeHolder> OnNodePointAdded;     // the point count changed
    // The system's unlock notification with its node, forwarded like the two above. The map
    // saver uses it to save a paid unlock once the node is in the list.
    Event<OnNodeUnlockedEventArgs, NodeHolder> OnNodeUnlocked;

    template <class F>
    static void describe(F& f) {
        f.field("nodeGroupSO", &NodeHolder::nodeGroupSO);
        f.action("OnRewardNodePoints", &NodeHolder::OnRewardNodePoints);
        f.action("TestNodePoints", &NodeHolder::TestNodePoints);
    }

    void onCreate() override;

    // Replaces the owned system with one holding `sourceSO` as its unlocked list (0 points).
    void SetNode(std::vector<const NodeSO*> sourceSO);
    void OnRewardNodePoints();
    void TestNodePoints(std::int32_t points);

    NodeSystem* GetNodeSystem() const { return nodeSystem_.get(); }
    const std::shared_ptr<NodeSystem>& SharedNodeSystem() const { return nodeSystem_; }
    const NodeGroupSO* GetNodeUnitGroupSO() const { return nodeGroupSO; }

  private:
    NodeSystem& ownedSystem();
    void adopt(std::shared_ptr<NodeSystem> system);

    std::shared_ptr<NodeSystem> nodeSystem_;
};

}  // namespace altar
