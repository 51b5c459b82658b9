#pragma once

#include <cstdint>

#include "inventory/inventory.h"
#include "platform/core/component.h"

namespace altar {

// Makes one inventory, authored with the scene, reachable in a scene.
class InventoryHolder : public Component {
  public:
    std::int32_t inventorySize = 0;
    Inventory inventorySystem;

    template <class F>
    static void describe(F& f) {
        f.field("inventorySize", &InventoryHolder::inventorySize);
        f.field("inventorySystem", &InventoryHolder::inventorySystem);
    }

    void onCreate() override { inventorySystem.setLog(&log()); }
    Inventory& InventorySystem() { return inventorySystem; }
};

}  // namespace altar
