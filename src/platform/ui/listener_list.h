#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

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

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Id addListener(Listener listener) { return insert(std::move(listener), {}, false); }
    Id addListener(const Object& owner, Listener listener) {
        return insert(std::move(listener), Handle<Object>(const_cast<Object*>(&owner)), true);
    }
    void removeListener(Id id) {
        for (auto& e : entries_) {
            if (e.id == id) {
                e.removed = true;
            }
        }
        compact();
    }
    void removeAllListeners() {
        for (auto& e : entries_) {
            e.removed = true;
        }
        compact();
    }

    void invoke(Args... args) {
        const std::size_t count = entries_.size();
        ++invoking_;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            if (entries_[i].owned && !entries_[i].owner) {
                entries_[i].removed = true;
                continue;
            }
            std::shared_ptr<const Listener> listener = entries_[i].listener;
            (*listener)(args...);
        }
        --invoking_;
        compact();
    }

    // Live listeners (owned ones whose owner is gone do not count).
    std::size_t listenerCount() const {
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
        std::shared_ptr<const Listener> listener;
        Handle<Object> owner;
        bool owned;
        bool removed = false;
    };

    Id insert(Listener listener, Handle<Object> owner, bool owned) {
        const Id id = nextId_++;
        entries_.push_back(
            {id, std::make_shared<const Listener>(std::move(listener)), std::move(owner), owned});
        return id;
    }
    void compact() {
        if (invoking_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace altar
