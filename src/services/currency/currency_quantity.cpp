/*
 * Shows one currency's icon and amount and keeps them current. Starting looks up the child
 * objects, draws once and then registers for changes; from there each notification goes through
 * Refresh, which asks the manager for the present state and pops the number if its currency is
 * listed.
 */
#include "services/currency/currency_quantity.h"

#include <algorithm>

#include "platform/world/world.h"
#include "services/currency/currency_manager.h"

namespace altar {

void CurrencyQuantity::onStart() {
    // An authored handle stays as it is when the child or its component is missing.
    if (SceneObject* image = object().childByName("Image")) {
        if (auto* c = image->getComponent<Image>()) {
            currencyImage = c;
        }
    }
    if (SceneObject* quantity = object().childByName("Quantity")) {
        if (auto* c = quantity->getComponent<Text>()) {
            currencyQuantityText = c;
        }
        if (auto* c = quantity->getComponent<RectTransform>()) {
            currencyQuantityRect = c;
        }
    }
    Refresh({CurrencyManager::GetCurrencyDetails(world(), currencyId)});
    CurrencyManager::AddOnCurrenciesChangeListener(
        world(), *this, [this](const std::vector<IGCurrency>& changed) { Refresh(changed); });
}

void CurrencyQuantity::Refresh(const std::vector<IGCurrency>& changed) {
    // The shown values come from the manager, not from the list, which may be older.
    const IGCurrency now = CurrencyManager::GetCurrencyDetails(world(), currencyId);
    if (Image* image = currencyImage.get()) {
        image->sprite = now.singleImage;
    }
    if (Text* text = currencyQuantityText.get()) {
        text->text = std::to_string(now.quantity);
    }
    if (std::any_of(changed.begin(), changed.end(),
                    [this](const IGCurrency& c) { return c.id == currencyId; })) {
        Pop();
    }
}

void CurrencyQuantity::Pop() {
    RectTransform* rect = currencyQuantityRect.get();
    if (rect == nullptr) {
        return;
    }
    SceneObject& target = rect->object();
    Tweens& tweens = world().tweens();
    tweens.stopAllOf(target);  // a new pop starts over rather than fighting the old one
    Handle<SceneObject> h(target);
    // Both scales are absolute, so interrupted pops do not add up: 1.3 is reached in 0.15 s and 1
    // again 0.15 s later. The handle guards the second half, as the object may be gone by then.
    tweens.localScale(target, Vec3::one() * 1.3f, 0.15f, Ease::InBounce, [h, &tweens] {
        if (h) {
            tweens.localScale(*h, Vec3::one(), 0.15f, Ease::OutBounce);
        }
    });
}

}  // namespace altar
