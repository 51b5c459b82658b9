#pragma once

#include <functional>

#include "platform/core/object.h"

namespace altar {

// What the map saver needs of the main screen's manager: to hear that the screen has loaded.
// The manager implements it by adding `handler` to its loaded notification, owned by `owner`
// so it is dropped when the saver dies.
class MainLoadedNotifier {
  public:
    virtual ~MainLoadedNotifier() = default;
    virtual void AddOnMainLoadedListener(const Object& owner, std::function<void()> handler) = 0;
};

}  // namespace altar
