#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inventory/item.h"
#include "platform/content/asset.h"
#include "platform/content/shared_codec.h"

namespace altar {

// The one record every save file holds; the keys of its JSON text follow this field order.
// Each saver owns some fields (see SavePart) and carries the others forward from the newest
// readable save when it writes.
struct SaveObject {
    std::vector<std::shared_ptr<Item>> itemList;       // the inventory saver's
    std::vector<const Asset*> savedPart;               // the test saver's; never read back
    std::vector<std::string> savedPartRs;              // the test saver's
    std::vector<std::string> savedResourceNodeSOList;  // the map saver's: unlocked nodes
    std::int32_t savedNodePoints = 0;                  // the map saver's

    template <class F>
    static void describe(F& f) {
        f.field("itemList", &SaveObject::itemList);
        f.field("savedPart", &SaveObject::savedPart);
        f.field("savedPartRs", &SaveObject::savedPartRs);
        f.field("savedResourceNodeSOList", &SaveObject::savedResourceNodeSOList);
        f.field("savedNodePoints", &SaveObject::savedNodePoints);
    }
};

// Which saver writes: the fields it owns are written from its own record, the rest are
// carried forward.
enum class SavePart { Items, WeaponParts, Map };

}  // namespace altar
