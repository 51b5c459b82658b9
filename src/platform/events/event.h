#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace altar {

// Argument record of events that carry no payload.
struct EmptyEventArgs {};

// A multicast subscriber list raised synchronously with a sender and an argument record.
//
// While an event is being raised its handlers may add or remove subscribers, themselves
// included: a handler added during a raise is first called by the next raise, and one removed
// during a raise is not called after its removal. Subscriptions made with an owner are dropped
// once the owner is destroyed, so an event never calls into a destroyed component.
template <class Args = EmptyEventArgs, class Sender = void>
class Event {
public:
    using Handler = std::function<void(Sender* sender, const Args& args)>;
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id add(Handler handler) { return insert(std::move(handler), {}, false); }
    Id add(const Object& owner, Handler handler) {
        return insert(std::move(handler), Handle<Object>(const_cast<Object*>(&owner)), true);
    }
    void remove(Id id) {
        for (auto& e : entries_) {
            if (e.id == id) {
                e.removed = true;
            }
        }
        compact();
    }
    // Drops every subscription owned by `owner`.
    void removeOwnedBy(const Object& owner) {
        const Handle<Object> h(const_cast<Object*>(&owner));
        for (auto& e : entries_) {
            if (e.owned && e.owner == h) {
                e.removed = true;
            }
        }
        compact();
    }
    // Class-wide events are cleared between scenes or test cases with this.
    void clear() {
        for (auto& e : entries_) {
            e.removed = true;
        }
        compact();
    }

    void raise(Sender* sender, const Args& args = Args{}) {
        const std::size_t count = entries_.size();
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            if (entries_[i].owned && !entries_[i].owner) {
                entries_[i].removed = true;
                continue;
            }
            std::shared_ptr<const Handler> handler = entries_[i].handler;
            (*handler)(sender, args);
        }
        --raising_;
        compact();
    }

    // Live subscribers.
    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) {
            if (!e.removed && (!e.owned || e.owner)) {
                ++n;
            }
        }
        return n;
    }
    bool empty() const { return subscriberCount() == 0; }

private:
    struct Entry {
        Id id;
        std::shared_ptr<const Handler> handler;
        Handle<Object> owner;
        bool owned;
        bool removed = false;
    };

    Id insert(Handler handler, Handle<Object> owner, bool owned) {
        const Id id = nextId_++;
        entries_.push_back(
            {id, std::make_shared<const Handler>(std::move(handler)), std::move(owner), owned});
        return id;
    }
    void compact() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
};

}  // namespace altar
