/*
 * Applies the rules for unlocking nodes and spending points, and announces the changes.
 * TryUnlockNode checks prerequisites, takes a point for a paid node and passes it to UnlockNode,
 * which extends the list. Events are raised after the value they report has changed, so listeners
 * read the new state.
 */
#include "map/node_system.h"

#include <algorithm>

#include "platform/math/saturating.h"

namespace altar {

void NodeSystem::AddNodePoint() {
    // Stays at the largest value instead of overflowing.
    nodePoints = saturatingAdd(nodePoints, 1);
    OnNodePointsChanged.raise(this);
}

void NodeSystem::SetNodePoint(std::int32_t nodePoint) {
    nodePoints = nodePoint;
    OnNodePointsChanged.raise(this);
}

bool NodeSystem::IsNodeUnlocked(const NodeSO* nodeSO) const {
    // A saved name whose asset is gone leaves an empty entry; it must match nothing.
    return nodeSO != nullptr && std::find(unlockedNodeList.begin(), unlockedNodeList.end(),
                                          nodeSO) != unlockedNodeList.end();
}

bool NodeSystem::CanUnlock(const NodeSO* inputNodeSO) const {
    if (inputNodeSO == nullptr) {
        return false;
    }
    // A null prerequisite counts as locked and so blocks the node.
    return std::all_of(inputNodeSO->prerequisiteNodesToUnlock.begin(),
                       inputNodeSO->prerequisiteNodesToUnlock.end(),
                       [this](const NodeSO* required) { return IsNodeUnlocked(required); });
}

bool NodeSystem::TryUnlockNode(const NodeSO* sourceNode) {
    if (!CanUnlock(sourceNode)) {
        return false;
    }
    if (!sourceNode->isUnlockedByDefault) {
        if (nodePoints < 1) {
            return false;
        }
        // During this notification the point is spent but the node is not yet in the list; a
        // listener that needs both must use OnNodeUnlocked.
        nodePoints -= 1;
        OnNodePointsChanged.raise(this);
    }
    UnlockNode(sourceNode);
    return true;
}

std::vector<const NodeSO*> NodeSystem::GetNodesRequirement(const NodeSO* sourceNodeSO) const {
    return sourceNodeSO != nullptr ? sourceNodeSO->prerequisiteNodesToUnlock
                                   : std::vector<const NodeSO*>{};
}

std::vector<std::string> NodeSystem::GetUnlockedNodeFromResourceList() const {
    std::vector<std::string> names;
    names.reserve(unlockedNodeList.size());
    for (const NodeSO* node : unlockedNodeList) {
        // Empty entries keep their place, so names and nodes match index by index.
        names.push_back(node != nullptr ? node->assetName() : std::string());
    }
    return names;
}

void NodeSystem::UnlockNode(const NodeSO* node) {
    if (IsNodeUnlocked(node)) {
        return;
    }
    unlockedNodeList.push_back(node);
    OnNodeUnlocked.raise(this, OnNodeUnlockedEventArgs{node});
}

}  // namespace altar
