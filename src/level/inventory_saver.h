#pragma once

#include "platform/core/handle.h"

namespace altar {

// What the win popup needs of the inventory's saver, a map component (`SaveLoadItem`) that
// sits above the level folder: to save the inventory now. The saver implements it and
// registers itself as the instance when created.
class InventorySaver {
  public:
    // The saver of the running scene; empty once it is gone.
    static Handle<InventorySaver> Instance;

    virtual ~InventorySaver() = default;
    // False (with an error line) when nothing was written.
    virtual bool SaveToJson() = 0;
};

}  // namespace altar
