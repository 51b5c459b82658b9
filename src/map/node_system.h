#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/data/node_so.h"
#include "platform/events/event.h"

namespace altar {

struct OnNodeUnlockedEventArgs {
    const NodeSO* nodeType = nullptr;  // the node that was unlocked (a node, despite the name)
};

// The unlocked nodes of one map and its spendable node points.
//
// Nodes are compared by identity. The unlocked list only grows, in unlock order; unlocking
// never adds a node twice, but a list handed in by a saved map is kept as it is, repeats
// included. Every node that is not free costs one point, whatever its kind.
class NodeSystem {
  public:
    NodeSystem() = default;
    explicit NodeSystem(std::vector<const NodeSO*> saved) : unlockedNodeList(std::move(saved)) {}
    NodeSystem(const NodeSystem&) = delete;
    NodeSystem& operator=(const NodeSystem&) = delete;

    Event<EmptyEventArgs, NodeSystem> OnNodePointsChanged;
    Event<OnNodeUnlockedEventArgs, NodeSystem> OnNodeUnlocked;
    std::vector<const NodeSO*> unlockedNodeList;
    std::int32_t nodePoints = 0;  // no bounds: SetNodePoint may set any value

    void AddNodePoint();
    void SetNodePoint(std::int32_t nodePoint);
    std::int32_t GetNodePoints() const { return nodePoints; }

    bool IsNodeUnlocked(const NodeSO* nodeSO) const;
    // Every prerequisite is unlocked (true with none). A locked free prerequisite still blocks.
    bool CanUnlock(const NodeSO* inputNodeSO) const;
    // Does not ask whether the node is unlocked already: callers test IsNodeUnlocked first,
    // otherwise a paid node spends a point again and nothing else changes.
    bool TryUnlockNode(const NodeSO* sourceNode);
    std::vector<const NodeSO*> GetNodesRequirement(const NodeSO* sourceNodeSO) const;
    std::vector<const NodeSO*>& GetUnlockedNodeSOList() { return unlockedNodeList; }
    // The asset names of the unlocked nodes in list order, as the map save stores them; an
    // entry whose asset was gone when the map was loaded gives an empty name.
    std::vector<std::string> GetUnlockedNodeFromResourceList() const;

  private:
    void UnlockNode(const NodeSO* node);
};

}  // namespace altar
