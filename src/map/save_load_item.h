#pragma once

#include "inventory/inventory_holder.h"
#include "level/data/item_object_so.h"
#include "level/inventory_saver.h"
#include "platform/core/component.h"
#include "platform/events/event.h"

namespace altar {

// Saves and loads the inventory's item list. It loads when it starts (in a level); the win
// popup's next control saves. A player without any save starts with `firstItem`. Each save
// carries the map and test parts forward from the newest readable save.
class SaveLoadItem : public Component, public InventorySaver {
  public:
    static Handle<SaveLoadItem> Instance;  // the last one created

    Event<EmptyEventArgs, SaveLoadItem> OnDataHandlerCompleted;
    Handle<InventoryHolder> inventoryHolder;
    const ItemObjectSO* firstItem = nullptr;  // given to a new player

    template <class F>
    static void describe(F& f) {
        f.field("inventoryHolder", &SaveLoadItem::inventoryHolder);
        f.field("firstItem", &SaveLoadItem::firstItem);
        f.action("LoadFromJson", &SaveLoadItem::LoadFromJson);
        f.action("SaveToJson", &SaveLoadItem::saveToJsonVoid);
    }

    void onCreate() override {
        Instance = this;
        InventorySaver::Instance = this;
    }
    void onStart() override { LoadFromJson(); }
    void onUpdate() override;

    void LoadFromJson();
    // False (with an error line) when nothing was written.
    bool SaveToJson() override;

  private:
    void saveToJsonVoid() { SaveToJson(); }
};

}  // namespace altar
