#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/events/event.h"
#include "platform/physics2d/collision_listener2d.h"
#include "shop/key.h"

namespace altar {

// The keys the player carries. Touching a key takes it; touching a locked door spends a key
// of the door's colour to open it, or plays the door's refusal.
class KeyHolder : public Component, public CollisionListener2D {
  public:
    Event<EmptyEventArgs, KeyHolder> OnKeysChanged;
    std::vector<shop::Key::KeyType> keyList;  // may hold repeats

    template <class F>
    static void describe(F& f) {
        f.field("keyList", &KeyHolder::keyList);
    }

    const std::vector<shop::Key::KeyType>& GetKeyList() const { return keyList; }
    void AddKey(shop::Key::KeyType keyType);
    // Removes the first matching entry.
    void RemoveKey(shop::Key::KeyType keyType);
    bool ContainsKey(shop::Key::KeyType keyType) const;

    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace altar
