#include "shop/key.h"

namespace altar::shop {

Color Key::GetColor(KeyType keyType) {
    switch (keyType) {
        case KeyType::Red:
            return Color(1, 0, 0, 1);
        case KeyType::Blue:
            return Color(0, 0, 1, 1);
        case KeyType::Green:
        default:
            return Color(0, 1, 0, 1);
    }
}

bool Key::TryTake() {
    if (taken_) {
        return false;
    }
    taken_ = true;
    return true;
}

}  // namespace altar::shop
