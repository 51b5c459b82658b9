#include "shop/key_holder.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/world/world.h"
#include "shop/key_door.h"

namespace altar {

void KeyHolder::AddKey(shop::Key::KeyType keyType) {
    keyList.push_back(keyType);
    OnKeysChanged.raise(this);
}

void KeyHolder::RemoveKey(shop::Key::KeyType keyType) {
    const auto it = std::find(keyList.begin(), keyList.end(), keyType);
    if (it != keyList.end()) {
        keyList.erase(it);
    }
    OnKeysChanged.raise(this);
}

bool KeyHolder::ContainsKey(shop::Key::KeyType keyType) const {
    return std::find(keyList.begin(), keyList.end(), keyType) != keyList.end();
}

void KeyHolder::onTriggerEnter2D(Collider2D& other) {
    SceneObject& touched = other.object();
    if (shop::Key* key = touched.getComponent<shop::Key>(); key != nullptr && key->TryTake()) {
        AddKey(key->GetKeyType());
        world().destroy(touched);
    }
    if (KeyDoor* door = touched.getComponent<KeyDoor>()) {
        if (ContainsKey(door->GetKeyType())) {
            RemoveKey(door->GetKeyType());
            door->OpenDoor();
        } else {
            door->PlayOpenFailAnim();
        }
    }
}

}  // namespace altar
