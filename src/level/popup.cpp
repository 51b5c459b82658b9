#include "level/popup.h"

#include "platform/core/scene_object.h"
#include "platform/time/tweens.h"
#include "platform/world/world.h"

namespace altar {

void Popup::onCreate() {
    animator = getComponent<Animator>();
}

void Popup::onStart() {
    for (const AuthoredCall& call : OnOpen) {
        call.invoke();
    }
}

void Popup::Close() {
    if (closing_) {
        return;  // a second press of a close control while the popup fades out
    }
    closing_ = true;
    for (const AuthoredCall& call : OnClose) {
        call.invoke();
    }
    if (PopupScreen* screen = ParentScreen.get()) {
        screen->OnPopupClosed(*this);
    }
    Animator* anim = animator.get();
    if (anim == nullptr) {
        Remove();
        return;
    }
    anim->play("Close");
    // A tween that moves nothing serves as a real-time timer owned by the popup's object.
    TweenOptions realTime;
    realTime.unscaled = true;
    world().tweens().value<float>(
        object(), 0.0f, 1.0f, kCloseSeconds, Ease::Linear, [](const float&) {},
        [this] { Remove(); }, realTime);
}

void Popup::Remove() {
    world().destroy(object());
}

}  // namespace altar
