#pragma once

#include "platform/core/component.h"
#include "shop/door_anims.h"

namespace altar {

// Opens or closes the door on its object at the start, in its colour.
class DoorStartState : public Component {
  public:
    bool startOpen = false;
    DoorAnims::ColorName doorColor = DoorAnims::ColorName::Red;

    template <class F>
    static void describe(F& f) {
        f.field("startOpen", &DoorStartState::startOpen);
        f.field("doorColor", &DoorStartState::doorColor);
    }

    void onStart() override;
};

}  // namespace altar
