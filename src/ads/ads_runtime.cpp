/*
 * Connects the task queue to the frame loop and resets the ads layer's static state on
 * destruction.
 */
#include "ads/ads_runtime.h"

#include "ads/ad_manager.h"
#include "ads/adapter_ad_mob.h"
#include "ads/thread_save_executor.h"

namespace altar {

AdsRuntime::~AdsRuntime() {
    ThreadSaveExecutor::ResetStaticData();
    AdapterAdMob::ResetStaticData();
    AdManager::Instance = nullptr;
}

void AdsRuntime::onMainThreadWork(World&) {
    // Reading the flag also clears it, so several pushes wake the executor once.
    if (!ThreadSaveExecutor::Tasks.takePending()) {
        return;
    }
    if (ThreadSaveExecutor* executor = ThreadSaveExecutor::Instance.get()) {
        executor->setEnabled(true);
    }
}

}  // namespace altar
