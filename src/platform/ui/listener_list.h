#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/events/subscriber_list.h"

namespace altar {

// The code listeners of a control (a button's clicks, a toggle's value changes).
//
// A listener added with an owner is dropped once the owner is destroyed, so a panel that
// listens to a longer-lived button never gets called after it is gone. While the list is
// being invoked, listeners may add or remove listeners: one added is first called by the next
// invoke, one removed is not called after its removal.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id addListener(Listener listener) { return list_.add(std::move(listener)); }
    Id addListener(const Object& owner, Listener listener) {
        return list_.add(owner, std::move(listener));
    }
    void removeListener(Id id) { list_.remove(id); }
    void removeAllListeners() { list_.clear(); }
    void invoke(Args... args) { list_.call(args...); }
    // Live listeners (owned ones whose owner is gone do not count).
    std::size_t listenerCount() const { return list_.count(); }

  private:
    SubscriberList<Args...> list_;
};

}  // namespace altar
