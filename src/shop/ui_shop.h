#pragma once

#include <vector>

#include "level/data/item_object_so.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/i_shop_customer.h"

namespace altar {

class SceneObject;

// The shop panel: one row per item for sale, each with its description, price and icon; a
// press on a row buys the item when the customer can pay for it. Hidden until a customer
// walks into a shop area.
class UI_Shop : public Component {
  public:
    static constexpr float kRowSpacing = -90;

    Handle<SceneObject> container;         // child "container", found on creation
    Handle<SceneObject> shopItemTemplate;  // its child "shopItemTemplate", hidden
    Handle<IShopCustomer> shopCustomer;    // a customer destroyed since reads as none
    std::vector<const ItemObjectSO*> equipSOList;
    bool rowTooltips = false;  // each row shows the item's name as a tooltip

    template <class F>
    static void describe(F& f) {
        f.field("equipSOList", &UI_Shop::equipSOList);
        f.field("rowTooltips", &UI_Shop::rowTooltips);
        f.action("Hide", &UI_Shop::Hide);
    }

    void onCreate() override;
    void onStart() override;

    // The customer becomes the shopper of the scene (ShopPlayer.Instance), if any.
    void SetCustomer();
    void Show(IShopCustomer* customer);
    void Hide();
    void TryBuyItem(const ItemObjectSO* item);

  private:
    void CreateItemButton(const ItemObjectSO* item, int positionIndex);
};

}  // namespace altar
