#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace altar {

// The list behind events and control listeners: handlers called in the order they were added.
//
// While the list is being called, handlers may add or remove handlers, themselves included:
// one added is first called by the next call, one removed is not called after its removal.
// A handler added with an owner is dropped once the owner is destroyed, so nothing ever calls
// into a destroyed component.
template <class... Args>
class SubscriberList {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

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
    void removeOwnedBy(const Object& owner) {
        const Handle<Object> h(const_cast<Object*>(&owner));
        for (auto& e : entries_) {
            if (e.owned && e.owner == h) {
                e.removed = true;
            }
        }
        compact();
    }
    void clear() {
        for (auto& e : entries_) {
            e.removed = true;
        }
        compact();
    }

    void call(Args... args) {
        const std::size_t count = entries_.size();
        ++calling_;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            if (entries_[i].owned && !entries_[i].owner) {
                entries_[i].removed = true;
                continue;
            }
            // The entry may move while its handler adds others; keep the handler alive.
            std::shared_ptr<const Handler> handler = entries_[i].handler;
            (*handler)(args...);
        }
        --calling_;
        compact();
    }

    // Live handlers (owned ones whose owner is gone do not count).
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) {
            if (!e.removed && (!e.owned || e.owner)) {
                ++n;
            }
        }
        return n;
    }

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
        if (calling_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int calling_ = 0;
};

}  // namespace altar
