/*
 * Builds the rows of the shop panel once and then sells from them. onCreate finds and hides the
 * row template; onStart picks a first customer, makes the rows and hides the panel. Show and Hide
 * afterwards only switch the panel, with Show also replacing the customer. A press on a row leads
 * to TryBuyItem, which uses whoever is the customer at that moment.
 */
#include "shop/ui_shop.h"

#include <string>

#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/touch/clickable_area.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"
#include "shop/shop_player.h"
#include "shop/tooltip.h"

namespace altar {

void UI_Shop::onCreate() {
    container = object().childByName("container");
    if (SceneObject* c = container.get()) {
        shopItemTemplate = c->childByName("shopItemTemplate");
    }
    if (SceneObject* t = shopItemTemplate.get()) {
        t->setActive(false);
    } else {
        log().error("UI_Shop: no \"container/shopItemTemplate\" child; the shop shows no items");
    }
}

void UI_Shop::onStart() {
    SetCustomer();
    for (std::size_t i = 0; i < equipSOList.size(); ++i) {
        CreateItemButton(equipSOList[i], static_cast<int>(i));
    }
    Hide();
}

void UI_Shop::SetCustomer() {
    ShopPlayer* shopper = ShopPlayer::Instance.get();
    // The customer is the IShopCustomer found on the shopper's object; it is null when there is no
    // shopper or no such component.
    shopCustomer = shopper != nullptr ? shopper->getComponent<IShopCustomer>() : nullptr;
}

// The click callback keeps the raw item pointer, so the item must outlive its row.
void UI_Shop::CreateItemButton(const ItemObjectSO* item, int positionIndex) {
    SceneObject* c = container.get();
    SceneObject* templ = shopItemTemplate.get();
    if (c == nullptr || templ == nullptr) {
        return;
    }
    if (item == nullptr) {
        log().error("UI_Shop: entry " + std::to_string(positionIndex) +
                    " of equipSOList is empty; no row is made for it");
        return;
    }
    SceneObject* row = copyObject(world(), *templ, CopyPlacement::under(c->transform()));
    if (row == nullptr) {
        return;
    }
    // Each row by its place, so scripts and tests can name it.
    row->setName("shopItem" + std::to_string(positionIndex));
    row->setActive(true);
    if (auto* rect = row->getComponent<RectTransform>()) {
        // Placed by list index: row 2 sits at 2 * -90 = -180, even when entry 1 was empty and left
        // a gap.
        rect->setAnchoredPosition({0, static_cast<float>(positionIndex) * kRowSpacing});
    }
    // Looks for the text in the named child or below it. A missing child gives null, and the row
    // simply goes without that text.
    const auto textOf = [row](const char* child) -> Text* {
        SceneObject* o = row->childByName(child);
        return o != nullptr ? o->getComponentInChildren<Text>(true) : nullptr;
    };
    if (Text* name = textOf("nameText")) {
        name->text = item->description;
    }
    if (Text* cost = textOf("costText")) {
        cost->text = std::to_string(item->itemCost);
    }
    if (SceneObject* image = row->childByName("itemImage")) {
        if (auto* img = image->getComponent<Image>()) {
            img->sprite = item->icon;
        }
    }
    auto* area = row->getComponent<ClickableArea>();
    // An area already on the template is reused; one is added only when the row has none.
    if (area == nullptr) {
        area = &row->addComponent<ClickableArea>();
    }
    // The row is this panel's child: its callbacks go with the panel.
    area->ClickFunc = [this, item] { TryBuyItem(item); };
    if (rowTooltips) {
        // The visible label is the description, while the tooltip uses fruitName, or the asset's
        // name when that is empty.
        Tooltip::AddTooltip(row->transform(),
                            item->fruitName.empty() ? item->assetName() : item->fruitName);
    }
}

void UI_Shop::TryBuyItem(const ItemObjectSO* item) {
    IShopCustomer* customer = shopCustomer.get();
    if (customer == nullptr) {
        log().error("UI_Shop: no customer; nothing is bought");
        return;
    }
    if (item == nullptr) {
        return;
    }
    // Payment comes first: the item is handed over only when the spending succeeded, so a refusal
    // ends the purchase here.
    if (customer->TrySpendGoldAmount(item->itemCost)) {
        customer->BoughtItem(item);
    }
}

void UI_Shop::Show(IShopCustomer* customer) {
    // A null customer is accepted; each press then logs an error and buys nothing.
    shopCustomer = customer;
    object().setActive(true);
}

void UI_Shop::Hide() {
    object().setActive(false);
}

}  // namespace altar
