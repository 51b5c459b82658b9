/*
 * The strip is built once from the service's list at start; after that, each enabling only picks
 * which card is large and how card and strip are laid out. newCollectibleUnlocked and
 * selectedCollectibleId choose between the two layouts and have to be set before the panel is
 * shown, because Show reads them then. Place jumps to a layout and Animate slides to it, while
 * listShown records the current one. Both Show and a press on a strip card pass through Current,
 * so the unlocked marker follows the service and not the list read at start.
 */
#include "services/ui/collectibles.h"

#include "platform/content/copy.h"
#include "platform/ui/button.h"
#include "platform/world/world.h"
#include "services/collectibles/collectibles.h"

namespace altar::UI {

using CollectiblesService = ::altar::Collectibles;

void Collectibles::onStart() {
    allCollectibles = CollectiblesService::GetAllCollectibles(world());
    BuildStrip();
    built_ = true;
    Show();
}

// Until onStart has built the strip there is nothing to show, so an earlier enabling is left to
// onStart.
void Collectibles::onEnable() {
    if (built_) {
        Show();
    }
}

// A request to show a fresh card lasts for one showing: the next one opens with the list unless
// the flag is set again.
void Collectibles::onDisable() {
    newCollectibleUnlocked = false;
}

void Collectibles::BuildStrip() {
    RectTransform* first = scrollCardPrefab.get();
    if (first == nullptr || allCollectibles.empty()) {
        return;
    }
    const Vec3 scale = first->transform().localScale();
    Transform* parent = first->transform().parent();
    // x moves by half a card to the card's position, then by the other half and a margin. Two
    // cards 200 wide stand at 125 and 350, and the content becomes 475 wide.
    float x = kMargin;
    for (std::size_t i = 0; i < allCollectibles.size(); ++i) {
        SceneObject* card = &first->object();
        if (i > 0) {
            card = copyObject(world(), first->object(),
                              parent != nullptr ? CopyPlacement::under(*parent) : CopyPlacement{});
            if (card == nullptr) {
                return;
            }
        }
        const Collectible& c = allCollectibles[i];
        if (SceneObject* picture = card->child(0)) {
            if (Image* image = picture->getComponent<Image>()) {
                image->sprite = c.image;
            }
        }
        if (SceneObject* label = card->child(1)) {
            if (Text* text = label->getComponent<Text>()) {
                text->text = c.name;
            }
        }
        if (Button* button = card->getComponent<Button>()) {
            // The index is captured, not the card's data, so the list must keep its order and
            // length once the strip is built.
            button->addListener(*this, [this, i] { ShowCard(Current(allCollectibles[i])); });
        }
        card->transform().setLocalScale(scale);
        RectTransform* rect = card->getComponent<RectTransform>();
        const float half = rect != nullptr ? rect->width() / 2 : 0;
        x += half;
        if (rect != nullptr) {
            rect->setAnchoredPosition({x, 0});
        }
        x += half + kMargin;
    }
    if (RectTransform* content = scrollContent.get()) {
        content->setWidth(x);
    }
}

// Works on a copy and can only raise the flag: a card already unlocked in the list stays so even
// when the service does not name it.
Collectible Collectibles::Current(const Collectible& collectible) const {
    Collectible now = collectible;
    for (const std::string& id : CollectiblesService::GetUnlockedCollectibles(world())) {
        if (id == collectible.id) {
            now.unlocked = true;
        }
    }
    return now;
}

// A selected id that is not in the list empties the large card but still gives the layout without
// the strip. An empty list empties it too.
void Collectibles::Show() {
    const Collectible* shown = nullptr;
    if (newCollectibleUnlocked) {
        for (const Collectible& c : allCollectibles) {
            if (c.id == selectedCollectibleId) {
                shown = &c;
            }
        }
    } else if (!allCollectibles.empty()) {
        shown = &allCollectibles.front();
    }
    if (shown != nullptr) {
        ShowCard(Current(*shown));
    } else {
        ShowNothing();
    }
    const float stripHeight = allCardsPanel ? allCardsPanel->height() : 0;
    if (newCollectibleUnlocked) {
        Place(kFocusScale, kFocusPosition, {0, -stripHeight});
        listShown = false;
    } else {
        Place(1, kListPosition, {0, 0});
        listShown = true;
    }
}

void Collectibles::ShowCard(const Collectible& c) {
    if (Image* image = cardImage.get()) {
        image->sprite = c.image;
        image->object().setActive(true);
    }
    if (SceneObject* marker = unlocked.get()) {
        marker->setActive(c.unlocked);
    }
    if (Text* name = cardName.get()) {
        name->text = c.name;
    }
}

void Collectibles::ShowNothing() {
    if (Image* image = cardImage.get()) {
        image->sprite = nullptr;
        image->object().setActive(false);
    }
    if (SceneObject* marker = unlocked.get()) {
        marker->setActive(false);
    }
    if (Text* name = cardName.get()) {
        name->text.clear();
    }
}

void Collectibles::Place(float scale, Vec2 cardAt, Vec2 stripAt) {
    if (RectTransform* card = cardT.get()) {
        // A slide still running would go on writing positions over the ones set here.
        world().tweens().stopAllOf(card->object());
        card->transform().setLocalScale({scale, scale, scale});
        card->setAnchoredPosition(cardAt);
    }
    if (RectTransform* strip = allCardsPanel.get()) {
        world().tweens().stopAllOf(strip->object());
        strip->setAnchoredPosition(stripAt);
    }
}

void Collectibles::Animate(float scale, Vec2 cardAt, Vec2 stripAt) {
    if (RectTransform* card = cardT.get()) {
        SceneObject& target = card->object();
        // Stopping comes before both new tweens, since stopping between them would end the scaling
        // just begun.
        world().tweens().stopAllOf(target);
        world().tweens().localScale(target, {scale, scale, scale}, kToggleSeconds, Ease::Linear);
        Handle<RectTransform> h(card);
        world().tweens().value<Vec2>(target, card->effectiveAnchoredPosition(), cardAt,
                                     kToggleSeconds, Ease::Linear, [h](const Vec2& v) {
                                         if (h) {
                                             h->setAnchoredPosition(v);
                                         }
                                     });
    }
    if (RectTransform* strip = allCardsPanel.get()) {
        SceneObject& target = strip->object();
        world().tweens().stopAllOf(target);
        Handle<RectTransform> h(strip);
        world().tweens().value<Vec2>(target, strip->effectiveAnchoredPosition(), stripAt,
                                     kToggleSeconds, Ease::Linear, [h](const Vec2& v) {
                                         if (h) {
                                             h->setAnchoredPosition(v);
                                         }
                                     });
    }
}

// listShown flips when the slide starts, not when it ends, so a second press midway turns card and
// strip back from where they are.
void Collectibles::ToggleList() {
    if (listShown) {
        const float stripHeight = allCardsPanel ? allCardsPanel->height() : 0;
        Animate(kFocusScale, kFocusPosition, {0, -stripHeight});
        listShown = false;
    } else {
        Animate(1, kListPosition, {0, 0});
        listShown = true;
    }
}

// The object is only switched off: onDisable drops the request, and the next enabling reuses the
// built strip.
void Collectibles::Close() {
    object().setActive(false);
}

}  // namespace altar::UI
