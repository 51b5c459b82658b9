/*
 * Keeps one key image in step with a KeyHolder. Creation finds the image and hides it, starting
 * subscribes to OnKeysChanged, and each raise makes refresh read the holder's list anew.
 */
#include "arena/ui/ui_keys.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "shop/key.h"

namespace altar {

void UI_Keys::onCreate() {
    if (SceneObject* o = object().find("key/image")) {
        image_ = o->getComponent<Image>();
        o->setActive(false);
    }
}

void UI_Keys::onStart() {
    KeyHolder* holder = keyHolder.get();
    if (holder == nullptr) {
        log().error("UI_Keys '" + object().path() + "': no keyHolder");
        return;
    }
    holder->OnKeysChanged.add(*this, [this](KeyHolder*, const EmptyEventArgs&) { refresh(); });
}

void UI_Keys::refresh() {
    Image* image = image_.get();
    const KeyHolder* holder = keyHolder.get();
    if (image == nullptr || holder == nullptr) {
        return;
    }
    // Must come before the front() call below, which needs a non-empty list.
    if (holder->GetKeyList().empty()) {
        image->object().setActive(false);
        return;
    }
    // With two keys held, the second has no effect on the colour while the first stays in front.
    image->color = shop::Key::GetColor(holder->GetKeyList().front());
    image->object().setActive(true);
}

}  // namespace altar
