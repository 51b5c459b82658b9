#include "map/node_holder.h"

#include "platform/log/log.h"

namespace altar {

void NodeHolder::onCreate() {
    ownedSystem();
}

void NodeHolder::SetNode(std::vector<const NodeSO*> sourceSO) {
    adopt(std::make_shared<NodeSystem>(std::move(sourceSO)));
}

void NodeHolder::OnRewardNodePoints() {
    ownedSystem().AddNodePoint();
}

void NodeHolder::TestNodePoints(std::int32_t points) {
    ownedSystem().SetNodePoint(points);
}

NodeSystem& NodeHolder::ownedSystem() {
    if (!nodeSystem_) {
        adopt(std::make_shared<NodeSystem>());
    }
    return *nodeSystem_;
}

void NodeHolder::adopt(std::shared_ptr<NodeSystem> system) {
    if (nodeSystem_) {
        // The old system's subscribers go with it, so a button still bound to it cannot make
        // this holder report (and the saver write) changes of a map nobody shows.
        nodeSystem_->OnNodePointsChanged.clear();
        nodeSystem_->OnNodeUnlocked.clear();
    }
    nodeSystem_ = std::move(system);
    nodeSystem_->OnNodeUnlocked.add(*this, [this](NodeSystem*, const OnNodeUnlockedEventArgs& e) {
        OnNodeBuffRequested.raise(this);
        OnNodeUnlocked.raise(this, e);
    });
    nodeSystem_->OnNodePointsChanged.add(*this, [this](NodeSystem*, const EmptyEventArgs&) {
        log().info("saved 1 point(s)");
        OnNodePointAdded.raise(this);
    });
}

}  // namespace altar
