/*
 * Keeps the reward callback from the moment a rewarded ad is shown until its reward is reported,
 * then queues it for the main thread. One mutex guards it, as the report may come from another
 * thread.
 */
#include "ads/ad_adapter.h"

#include <utility>

#include "ads/thread_save_executor.h"
#include "platform/world/world.h"

namespace altar {

std::optional<std::string> AdAdapter::ProviderName() const {
    if (providerName.empty()) {
        return std::nullopt;
    }
    return providerName;
}

void AdAdapter::onCreate() {
    self_ = this;
    ThreadSaveExecutor::Ensure(world());
}

void AdAdapter::ShowRewarded(RewardCallback rewardAction) {
    std::lock_guard lock(rewardMutex_);
    RewardAction = std::move(rewardAction);
}

bool AdAdapter::RewardPending() const {
    std::lock_guard lock(rewardMutex_);
    return static_cast<bool>(RewardAction);
}

void AdAdapter::GiveReward(const std::string& reward, float amount) {
    RewardCallback action;
    {
        std::lock_guard lock(rewardMutex_);
        // Swapping with an empty function also clears the member, and the lock is released before
        // the executor is called.
        action.swap(RewardAction);
    }
    if (!action) {
        return;
    }
    ThreadSaveExecutor::Execute([self = self_, action = std::move(action), reward, amount] {
        if (AdAdapter* adapter = self.get()) {
            action(adapter->ProviderName().value_or(""), reward, amount);
        }
    });
}

}  // namespace altar
