#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/color.h"

// The game's key lives in its own namespace: `altar::Key` names the keyboard's keys.
namespace altar::shop {

// A coloured key lying in the world; a key holder that touches it takes it.
class Key : public Component {
  public:
    enum class KeyType : std::int32_t { Red = 0, Green = 1, Blue = 2 };

    KeyType keyType = KeyType::Red;

    template <class F>
    static void describe(F& f) {
        f.field("keyType", &Key::keyType);
    }

    KeyType GetKeyType() const { return keyType; }
    // Red, green or blue; green for any other value.
    static Color GetColor(KeyType keyType);

    // True for the first taker only: two contacts reported in one step give the key once.
    bool TryTake();

  private:
    bool taken_ = false;
};

}  // namespace altar::shop
