/*
 * Shows the characters as a row of screen-wide pages and lets the player browse, buy and equip
 * them. BuildPages makes one page per character, and the page number then ties together ui,
 * pageIds_ and the button listeners. Browsing changes selectedIndex and slides the whole row, so
 * that the chosen page comes into view. Ownership, price and purchases come from the character and
 * currency services, and the panel looks a character up again by id when it fills a page or
 * handles a press. The alias Characters stands for the service class, since the panel class has
 * the same name.
 */
#include "services/ui/character_selection.h"

#include "platform/content/copy.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"
#include "services/characters/character_selection.h"
#include "services/currency/currency_manager.h"
#include "services/toast/toast.h"

namespace altar::UI {

using Characters = ::altar::CharacterSelection;

namespace {

// Null when the page has no such child or the child lacks the component; the helpers below then
// skip that part of the page.
template <class T>
T* componentOfChild(SceneObject& page, int index) {
    SceneObject* child = page.child(index);
    return child != nullptr ? child->getComponent<T>() : nullptr;
}

void setShown(const Handle<Image>& image, bool shown) {
    if (Image* i = image.get()) {
        i->object().setActive(shown);
    }
}
void setShown(const Handle<Text>& text, bool shown) {
    if (Text* t = text.get()) {
        t->object().setActive(shown);
    }
}
void setText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.get()) {
        t->text = value;
    }
}

}  // namespace

// The pages come first, because ShowEquipped moves the row that holds them.
void CharacterSelection::onStart() {
    BuildPages();
    ShowEquipped();
}

void CharacterSelection::onEnable() {
    // Before the start there are no pages yet, and onStart places the row itself; later enablings
    // bring the equipped character back into view.
    if (hasStarted()) {
        ShowEquipped();
    }
}

// Both the page spacing and the row offset use this width, so they must get the same value to line
// up. With neither a canvas nor a UiSystem it is 0 and the pages lie on top of each other.
float CharacterSelection::screenWidth() const {
    if (Canvas* canvas = Canvas::rootOf(object())) {
        return canvas->size().x;
    }
    if (auto* system = world().service<UiSystem>()) {
        return system->screenSize().x;
    }
    return 0;
}

void CharacterSelection::BuildPages() {
    const std::vector<::altar::Character> all = Characters::GetAllCharacters(world());
    if (all.empty()) {
        log().warning("No characters entered!");
        return;
    }
    RectTransform* first = singlePanelPrefab.get();
    if (first == nullptr) {
        log().error("CharacterSelection panel has no first page");
        return;
    }
    // Read before the loop so that each copy is placed relative to the first page. With origin 0
    // and width 1080, page 2 sits at x 2160.
    const Vec2 origin = first->anchoredPosition;
    const Vec3 scale = first->transform().localScale();
    const float width = screenWidth();
    Transform* row = first->transform().parent();
    ui.clear();
    pageIds_.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The first character uses the existing page itself; only the later ones get copies.
        SceneObject* page = &first->object();
        if (i > 0) {
            page = copyObject(world(), first->object(),
                              row != nullptr ? CopyPlacement::under(*row) : CopyPlacement{});
            if (page == nullptr) {
                // The pages made so far stay usable, since ui and pageIds_ have grown in step.
                return;
            }
            if (auto* rect = page->getComponent<RectTransform>()) {
                rect->setAnchoredPosition({origin.x + width * static_cast<float>(i), origin.y});
            }
            page->transform().setLocalScale(scale);
        }
        UI entry;
        // The parts are found by child order, not by name, so reordering the children of the page
        // template breaks this mapping.
        entry.charatcerImage = componentOfChild<Image>(*page, 0);
        entry.currencyImage = componentOfChild<Image>(*page, 1);
        entry.characterAmount = componentOfChild<Text>(*page, 2);
        entry.name = componentOfChild<Text>(*page, 3);
        entry.stamp = componentOfChild<Text>(*page, 4);
        entry.buyCharacter = page->getComponent<Button>();
        ui.push_back(entry);
        pageIds_.push_back(all[i].characterId);
        if (Button* button = entry.buyCharacter.get()) {
            // The listener keeps the page number by value; it stays valid because entries are only
            // appended after the clear above.
            button->addListener(*this, [this, i] { PressPage(i); });
        }
        // Comes after both lists have grown, because FillPage reads the entries of this page from
        // them.
        FillPage(i);
    }
}

void CharacterSelection::FillPage(std::size_t page) {
    const auto c = Characters::GetCharacter(world(), pageIds_[page]);
    if (!c) {
        return;
    }
    const UI& entry = ui[page];
    setText(entry.stamp, c->unlocked ? "Unlocked" : "");
    setShown(entry.currencyImage, !c->unlocked);
    setShown(entry.characterAmount, !c->unlocked);
    setText(entry.name, c->name);
    if (Image* image = entry.charatcerImage.get()) {
        image->sprite = c->characterImage;
    }
    const IGCurrency price = CurrencyManager::GetCurrencyDetails(world(), c->currencyId);
    // Only a warning: the page is filled in all the same.
    if (price.iap) {
        log().warning("Can't buy character with IAP!");
    }
    if (Image* image = entry.currencyImage.get()) {
        image->sprite = price.singleImage;
    }
    setText(entry.characterAmount, std::to_string(c->characterAmount));
}

void CharacterSelection::PressPage(std::size_t page) {
    // A copy of the id, which the purchase callback below also captures, so it does not depend on
    // pageIds_ when it runs.
    const std::string id = pageIds_[page];
    const auto c = Characters::GetCharacter(world(), id);
    if (!c) {
        return;
    }
    if (c->unlocked) {
        Characters::EquipCharacter(world(), id);
        setText(ui[page].stamp, "Selected");
        return;
    }
    // The callback may find the panel gone, so it holds a handle and checks it before touching
    // anything.
    Handle<CharacterSelection> self(this);
    Characters::BuyCharacter(world(), id,
                             [self, page, id](bool success, const std::string& message) {
                                 CharacterSelection* panel = self.get();
                                 if (panel == nullptr) {
                                     return;
                                 }
                                 if (!success) {
                                     Toast::Show(panel->world(), message, 1.5f);
                                     return;
                                 }
                                 const UI& entry = panel->ui[page];
                                 setShown(entry.currencyImage, false);
                                 setShown(entry.characterAmount, false);
                                 // A purchase also equips the character, so no second press is
                                 // needed.
                                 Characters::EquipCharacter(panel->world(), id);
                                 setText(entry.stamp, "Sold Out");
                             });
}

void CharacterSelection::ShowEquipped() {
    const auto equipped = Characters::GetEquippedCharacter(world());
    if (!equipped) {
        return;
    }
    // The service's index is used as a page number, so it has to follow the order of
    // GetAllCharacters.
    selectedIndex = equipped->index;
    if (RectTransform* rowRect = charactersPanel.get()) {
        const Vec2 at = rowRect->effectiveAnchoredPosition();
        // Moves the row left by whole pages at once, without a slide: index 2 at width 1080 gives
        // x -2160. The height is kept.
        rowRect->setAnchoredPosition({-(static_cast<float>(selectedIndex) * screenWidth()), at.y});
    }
}

void CharacterSelection::Previous() {
    if (selectedIndex > 0) {
        --selectedIndex;
        MoveRow();
    }
}

void CharacterSelection::Next() {
    // The size is cast before the subtraction: with no pages the limit is -1, where an unsigned
    // size would wrap to a huge number.
    if (selectedIndex < static_cast<std::int32_t>(pageIds_.size()) - 1) {
        ++selectedIndex;
        MoveRow();
    }
}

void CharacterSelection::MoveRow() {
    RectTransform* rowRect = charactersPanel.get();
    if (rowRect == nullptr) {
        return;
    }
    SceneObject& target = rowRect->object();
    // Ends a slide still under way, so two slides never pull at the row together; the new one
    // starts from wherever the row is now. As selectedIndex has already changed, quick presses add
    // up.
    world().tweens().stopAllOf(target);
    const Vec2 from = rowRect->effectiveAnchoredPosition();
    const Vec2 to{-(static_cast<float>(selectedIndex) * screenWidth()), from.y};
    Handle<RectTransform> h(rowRect);
    world().tweens().value<Vec2>(target, from, to, kPageSeconds, Ease::Linear, [h](const Vec2& v) {
        if (h) {
            h->setAnchoredPosition(v);
        }
    });
}

}  // namespace altar::UI
