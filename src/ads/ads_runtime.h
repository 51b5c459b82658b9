#pragma once

#include "platform/world/frame_system.h"

namespace altar {

// The ads layer's part in the frame loop and in the world's life: in the main-thread work of
// every frame it wakes the idle executor when tasks have been queued, and when the world ends
// it clears the layer's class-wide state (the queue, the instances, the adapters' loaded
// flags), so the next world starts afresh. Made with the first executor.
class AdsRuntime final : public FrameSystem {
  public:
    AdsRuntime() = default;
    ~AdsRuntime() override;
    AdsRuntime(const AdsRuntime&) = delete;
    AdsRuntime& operator=(const AdsRuntime&) = delete;

    void onMainThreadWork(World& world) override;
};

}  // namespace altar
