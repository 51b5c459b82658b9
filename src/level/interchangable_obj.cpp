/*
 * Collects the alternative items among an object's children and shows the one at ObjIndex. onStart
 * builds createdObj, and stepping, picking and the thumbnails then change ObjIndex and redraw
 * through SpawnObjs or SetSprite. Both hide the whole list before showing one entry, so a redraw
 * leaves at most one alternative active. onCreate has to run first, because the sprite path reads
 * the renderer and thumbnail template it finds.
 */
#include "level/interchangable_obj.h"

#include "platform/content/copy.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world/world.h"

namespace altar {

void InterchangableObj::onCreate() {
    if (SceneObject* row = container.get()) {
        shopItemTemplate = row->childByName("thumbTemplate");
        if (SceneObject* templ = shopItemTemplate.get()) {
            // The template stays in the row as the source for copies, so it is hidden to keep it
            // from appearing as an extra thumbnail.
            templ->setActive(false);
        }
    }
    if (ObjType == ObjDimensionType::Sprite) {
        sr = getComponent<SpriteRenderer>();
    }
}

void InterchangableObj::onStart() {
    // The list must exist before the check below, which would otherwise find it empty, log the
    // warning and end the setup.
    CreateObjs();
    if (!hasAlternatives()) {
        return;
    }
    if (ObjType == ObjDimensionType::Object) {
        SpawnObjs();
    } else {
        SetSprite();
        for (std::size_t i = 0; i < createdObj.size(); ++i) {
            ItemObject* alt = createdObj[i].get();
            if (alt == nullptr) {
                // A skipped entry still uses up its index, so the remaining thumbnails keep
                // pointing at the right slot of createdObj.
                continue;
            }
            const SpriteRenderer* altSprite = alt->getComponent<SpriteRenderer>();
            CreateThumbnailButton(altSprite != nullptr ? altSprite->sprite : nullptr,
                                  alt->object().name(), 0, static_cast<std::int32_t>(i));
        }
    }
}

// Looks at direct children only and keeps their order. Children without an ItemObject get no slot:
// for item, plain child, item, the second item has index 1, not 2. Clearing first means a second
// call does not list a child twice.
void InterchangableObj::CreateObjs() {
    createdObj.clear();
    for (int i = 0; i < object().childCount(); ++i) {
        SceneObject* child = object().child(i);
        if (auto* item = child->getComponent<ItemObject>()) {
            createdObj.emplace_back(item);
            child->setActive(false);
        }
    }
}

bool InterchangableObj::hasAlternatives() {
    if (!createdObj.empty()) {
        return true;
    }
    if (!reportedEmpty_) {
        reportedEmpty_ = true;
        log().warning("InterchangableObj '" + object().path() +
                      "': no child with an ItemObject to choose from");
    }
    return false;
}

void InterchangableObj::hideAll() {
    for (auto& alt : createdObj) {
        if (ItemObject* item = alt.get(); item != nullptr && item->object().activeSelf()) {
            item->object().setActive(false);
        }
    }
}

void InterchangableObj::showChosen() {
    // One comparison covers both ends of the range: an ObjIndex of -1, which content could set,
    // becomes a huge unsigned number and fails the size check. Then nothing is shown and
    // currentObj is emptied.
    const std::size_t index = static_cast<std::size_t>(ObjIndex);
    ItemObject* chosen = index < createdObj.size() ? createdObj[index].get() : nullptr;
    if (chosen == nullptr) {
        currentObj.reset();
        return;
    }
    chosen->object().setActive(true);
    currentObj = &chosen->object();
}

void InterchangableObj::SpawnObjs() {
    if (!hasAlternatives()) {
        return;
    }
    hideAll();
    showChosen();
}

void InterchangableObj::SetSprite() {
    if (!hasAlternatives()) {
        return;
    }
    hideAll();
    const std::size_t index = static_cast<std::size_t>(ObjIndex);
    ItemObject* chosen = index < createdObj.size() ? createdObj[index].get() : nullptr;
    // Without a renderer of its own (object mode) the sprite step is skipped.
    if (SpriteRenderer* own = sr.get(); own != nullptr && chosen != nullptr) {
        if (const SpriteRenderer* altSprite = chosen->getComponent<SpriteRenderer>()) {
            own->sprite = altSprite->sprite;
        }
    }
    showChosen();
}

void InterchangableObj::CreateThumbnailButton(const Sprite* itemSprite, const std::string& itemName,
                                              std::int32_t, std::int32_t positionIndex) {
    SceneObject* row = container.get();
    SceneObject* templ = shopItemTemplate.get();
    if (row == nullptr || templ == nullptr) {
        log().error("InterchangableObj '" + object().path() +
                    "': no container with a thumbTemplate for thumbnails");
        return;
    }
    // The copy is taken from a hidden template, so it has to be activated below.
    SceneObject* thumb = copyObject(world(), *templ, CopyPlacement::under(row->transform()));
    if (thumb == nullptr) {
        return;  // the copier has said why
    }
    thumb->setName("thumb" + std::to_string(positionIndex));
    thumb->setActive(true);
    if (SceneObject* name = thumb->childByName("NameText")) {
        if (Text* text = name->getComponent<Text>()) {
            text->text = itemName;
        }
    }
    if (SceneObject* image = thumb->childByName("ItemImage")) {
        if (Image* picture = image->getComponent<Image>()) {
            picture->sprite = itemSprite;
        }
    }
    if (Toggle* toggle = thumb->getComponent<Toggle>()) {
        // On and off alike choose this alternative.
        toggle->onValueChanged.addListener(*this, [this, positionIndex](bool) {
            ObjIndex = positionIndex;
            SetSprite();
        });
    }
}

void InterchangableObj::refresh() {
    if (ObjType == ObjDimensionType::Object) {
        SpawnObjs();
    } else {
        SetSprite();
    }
}

void InterchangableObj::PositiveItemIndex() {
    if (!hasAlternatives()) {
        return;
    }
    // Wraps at the end: with three items, index 2 steps to 3, which becomes 0.
    ObjIndex += 1;
    if (ObjIndex >= static_cast<std::int32_t>(createdObj.size())) {
        ObjIndex = 0;
    }
    refresh();
}

void InterchangableObj::NegativeItemIndex() {
    if (!hasAlternatives()) {
        return;
    }
    // Wraps at the start: with three items, index 0 steps to -1, which becomes 2.
    ObjIndex -= 1;
    if (ObjIndex < 0) {
        ObjIndex = static_cast<std::int32_t>(createdObj.size()) - 1;
    }
    refresh();
}

void InterchangableObj::SelectItemIndex(std::int32_t index) {
    if (!hasAlternatives()) {
        return;
    }
    // A bad index is refused before ObjIndex is touched, so the current choice stays on show.
    if (index < 0 || index >= static_cast<std::int32_t>(createdObj.size())) {
        log().error("InterchangableObj '" + object().path() + "': no alternative " +
                    std::to_string(index) + " among " + std::to_string(createdObj.size()));
        return;
    }
    ObjIndex = index;
    // This also serves object mode: sr is left empty there, so SetSprite only hides the others and
    // shows the chosen child.
    SetSprite();
}

}  // namespace altar
