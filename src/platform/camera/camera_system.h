#pragma once

#include <optional>

#include "platform/math/vec.h"
#include "platform/world/frame_system.h"

namespace altar {

class Camera;
class World;

// The screen the cameras project onto and the lookup of the active camera. The renderer
// keeps the screen size current; without a renderer the default size stands.
class CameraSystem : public ServiceBase {
  public:
    static constexpr Vec2 kDefaultScreenSize{960, 540};

    explicit CameraSystem(World& world) : world_(world) {}

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The enabled camera on an active object with the highest depth; on a tie the one
    // created first.
    Camera* main() const;
    // The 2D play plane's point under a screen point, seen through the active camera.
    std::optional<Vec3> planePointUnder(Vec2 screenPoint) const;

  private:
    World& world_;
    Vec2 screenSize_ = kDefaultScreenSize;
};

}  // namespace altar
