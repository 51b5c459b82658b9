#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"

namespace altar {

// A door's looks: its animator opens, closes and refuses; its four sprite children
// ("DoorLeft", "DoorRight", "DoorKeyHoleLeft", "DoorKeyHoleRight") take their colour's
// materials from the arena's asset table.
class DoorAnims : public Component {
  public:
    enum class ColorName : std::int32_t { Red = 0, Green = 1, Blue = 2 };

    Handle<Animator> doorAnimator;  // found on creation

    template <class F>
    static void describe(F& f) {
        f.action("OpenDoor", &DoorAnims::OpenDoor);
        f.action("CloseDoor", &DoorAnims::CloseDoor);
        f.action("PlayOpenFailAnim", &DoorAnims::PlayOpenFailAnim);
    }

    void onCreate() override;

    void OpenDoor();
    void CloseDoor();
    void PlayOpenFailAnim();
    // Red for any value other than Green and Blue. Children that do not exist are skipped.
    void SetColor(ColorName colorName);
};

}  // namespace altar
