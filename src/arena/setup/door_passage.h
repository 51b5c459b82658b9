#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"

namespace altar {

class Collider2D;

// What an animated door means for walking: while its animator's "Open" is false the child
// "Blocker" (a solid collider) stands in the doorway and the halves "DoorLeft" and
// "DoorRight" show; once it is true they are gone, so the way is free.
class DoorPassage : public Component {
  public:
    Handle<Animator> doorAnimator;

    void onCreate() override;
    void onLateUpdate() override;
    bool isOpen() const { return open_; }

  private:
    void apply(bool open);
    bool open_ = false;
    bool applied_ = false;
};

}  // namespace altar
