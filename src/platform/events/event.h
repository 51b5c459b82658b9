#pragma once

#include "platform/core/object.h"
#include "platform/events/subscriber_list.h"

namespace altar {

// Argument record of events that carry no payload.
struct EmptyEventArgs {};

// A multicast subscriber list raised synchronously with a sender and an argument record.
// Handlers may change the list while it is raised, and subscriptions made with an owner die
// with it (see SubscriberList).
template <class Args = EmptyEventArgs, class Sender = void>
class Event {
  public:
    using Handler = std::function<void(Sender* sender, const Args& args)>;
    using Id = std::uint64_t;

    Id add(Handler handler) { return list_.add(std::move(handler)); }
    Id add(const Object& owner, Handler handler) { return list_.add(owner, std::move(handler)); }
    void remove(Id id) { list_.remove(id); }
    void removeOwnedBy(const Object& owner) { list_.removeOwnedBy(owner); }
    // Class-wide events are cleared between scenes or test cases with this.
    void clear() { list_.clear(); }

    void raise(Sender* sender, const Args& args = Args{}) { list_.call(sender, args); }

    std::size_t subscriberCount() const { return list_.count(); }
    bool empty() const { return list_.count() == 0; }

  private:
    SubscriberList<Sender*, const Args&> list_;
};

}  // namespace altar
