#pragma once

namespace altar {

class World;

// Base of every platform service kept by the world; services are destroyed after all scenes,
// in reverse order of registration.
class ServiceBase {
  public:
    virtual ~ServiceBase() = default;
};

// A service that takes part in the frame loop. Each hook runs once per frame at its place in
// the frame order (see World); physics steps may run zero or more times.
class FrameSystem : public ServiceBase {
  public:
    virtual void onInput(World&) {}
    virtual void onMainThreadWork(World&) {}
    virtual void onPhysicsStep(World&, float /*seconds*/) {}
    virtual void onAfterLateUpdate(World&) {}
    virtual void onSceneLoaded(World&) {}
    virtual void onRender(World&) {}
    virtual void onFrameEnd(World&) {}
};

}  // namespace altar
