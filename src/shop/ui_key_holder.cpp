/*
 * Draws one icon for each held key by copying a hidden template. onCreate finds the container and
 * the template, onStart subscribes to the holder's change event, and each event makes UpdateVisual
 * rebuild the whole row instead of patching it.
 */
#include "shop/ui_key_holder.h"

#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/world.h"

namespace altar {

void UI_KeyHolder::onCreate() {
    container = object().childByName("container");
    if (SceneObject* c = container.get()) {
        keyTemplate = c->childByName("keyTemplate");
    }
    if (SceneObject* t = keyTemplate.get()) {
        t->setActive(false);
    } else {
        log().error("UI_KeyHolder: no \"container/keyTemplate\" child; no keys are shown");
    }
}

void UI_KeyHolder::onStart() {
    KeyHolder* holder = keyHolder.get();
    if (holder == nullptr) {
        log().error("UI_KeyHolder: no key holder; no keys are shown");
        return;
    }
    holder->OnKeysChanged.add(*this, [this](KeyHolder*, const EmptyEventArgs&) { UpdateVisual(); });
}

void UI_KeyHolder::UpdateVisual() {
    SceneObject* c = container.get();
    SceneObject* templ = keyTemplate.get();
    const KeyHolder* holder = keyHolder.get();
    if (c == nullptr || templ == nullptr || holder == nullptr) {
        return;
    }
    // Runs from the last child down, because destroying a child shifts the indices of those after
    // it. The template is kept, since the new icons are copied from it.
    for (int i = c->childCount() - 1; i >= 0; --i) {
        SceneObject* child = c->child(i);
        if (child != templ) {
            world().destroyNow(*child);
        }
    }
    const auto& keys = holder->GetKeyList();
    const float n = static_cast<float>(keys.size());
    if (auto* rect = c->getComponent<RectTransform>()) {
        // The container is shifted by half the row's extent. Three keys give x = (80 - 240) * 0.5
        // = -80, so icons at 0, 80 and 160 land at -80, 0 and 80; a single key lands at 0.
        rect->setAnchoredPosition({(kIconSpacing - n * kIconSpacing) * 0.5f, kRowY});
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SceneObject* icon = copyObject(world(), *templ, CopyPlacement::under(c->transform()));
        if (icon == nullptr) {
            // The others keep their places, which depend only on the index, so a failed copy
            // leaves a gap.
            continue;
        }
        // The template is inactive, so its copy has to be switched on.
        icon->setActive(true);
        if (auto* rect = icon->getComponent<RectTransform>()) {
            rect->setAnchoredPosition({static_cast<float>(i) * kIconSpacing, 0});
        }
        SceneObject* image = icon->childByName("image");
        if (Image* img = image != nullptr ? image->getComponent<Image>() : nullptr) {
            const shop::Key::KeyType k = keys[i];
            // Red is the fallback for a key type that is neither green nor blue.
            img->color = k == shop::Key::KeyType::Green  ? Color(0, 1, 0, 1)
                         : k == shop::Key::KeyType::Blue ? Color(0, 0, 1, 1)
                                                         : Color(1, 0, 0, 1);
        }
    }
}

}  // namespace altar
