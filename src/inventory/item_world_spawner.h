#pragma once

#include <memory>

#include "inventory/item.h"
#include "platform/content/shared_codec.h"
#include "platform/core/component.h"

namespace altar {

// A marker placed in a scene that becomes a world item of its entry when the scene starts.
class ItemWorldSpawner : public Component {
  public:
    std::shared_ptr<Item> item;

    template <class F>
    static void describe(F& f) {
        f.field("item", &ItemWorldSpawner::item);
    }

    void onCreate() override;
};

}  // namespace altar
