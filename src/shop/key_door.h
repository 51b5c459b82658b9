#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/door_anims.h"
#include "shop/key.h"

namespace altar {

// A door that a key of its colour opens.
class KeyDoor : public Component {
  public:
    shop::Key::KeyType keyType = shop::Key::KeyType::Red;
    Handle<DoorAnims> doorAnims;  // found on creation

    template <class F>
    static void describe(F& f) {
        f.field("keyType", &KeyDoor::keyType);
        f.action("OpenDoor", &KeyDoor::OpenDoor);
        f.action("PlayOpenFailAnim", &KeyDoor::PlayOpenFailAnim);
    }

    void onCreate() override { doorAnims = getComponent<DoorAnims>(); }

    shop::Key::KeyType GetKeyType() const { return keyType; }
    void OpenDoor() {
        if (DoorAnims* a = doorAnims.get()) {
            a->OpenDoor();
        }
    }
    void PlayOpenFailAnim() {
        if (DoorAnims* a = doorAnims.get()) {
            a->PlayOpenFailAnim();
        }
    }
};

}  // namespace altar
