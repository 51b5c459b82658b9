#include "services/toast/toast.h"

#include <string>

#include "platform/content/copy.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

Handle<Toast> Toast::instance;

void Toast::onCreate() {
    instance = this;
    isActive = true;
}

void Toast::Show(World& world, std::string_view text, float duration) {
    Toast* toast = instance.get();
    if (toast == nullptr || &toast->world() != &world || !toast->isActive) {
        world.log().error("Toas not active");
        return;
    }
    toast->show(text, duration);
}

void Toast::Delay(float delay, std::function<void()> OnComplete) {
    delayOn(*this, delay, std::move(OnComplete));
}

void Toast::delayOn(const Object& owner, float delay, std::function<void()> then) {
    if (!then) {
        return;
    }
    if (delay <= 0) {
        then();
        return;
    }
    owner.world().scheduler().after(owner, delay, std::move(then));
}

// The holder lives for the whole run but its canvas belongs to the scene it was met in; once
// that scene is gone, toasts go on top of the scene being shown (not on an overlay kept across
// scenes, such as an ad banner's).
SceneObject* Toast::toastCanvas() const {
    Retention* settings = Retention::of(*this, retention);
    if (SceneObject* own = settings != nullptr ? settings->canvas.get() : nullptr;
        own != nullptr && own->activeInHierarchy()) {
        return own;
    }
    Canvas* top = nullptr;
    for (Canvas* c : world().findAll<Canvas>()) {
        if (c->isActiveAndEnabled() && c->isRoot() &&
            c->object().scene() != &world().persistentScene() &&
            (top == nullptr || c->sortingOrder >= top->sortingOrder)) {
            top = c;
        }
    }
    return top != nullptr ? &top->object() : nullptr;
}

void Toast::show(std::string_view text, float duration) {
    if (RectTransform* current = oldRect.get()) {
        pushOut(*current);
    }
    SceneObject* canvas = toastCanvas();
    if (canvas == nullptr || toastPanelPrefab == nullptr) {
        log().error("Toast needs a canvas and a toast template to show \"" + std::string(text) +
                    "\"");
        return;
    }
    SceneObject* made =
        copyTemplate(world(), *toastPanelPrefab, CopyPlacement::under(canvas->transform()));
    if (made == nullptr) {
        return;
    }
    auto* rect = made->getComponent<RectTransform>();
    if (rect == nullptr) {
        log().error("Toast template has no RectTransform");
        world().destroy(*made);
        return;
    }
    // One own height below the resting place, spanning exactly the width between its
    // horizontal anchors.
    rect->setAnchoredPosition({0, -rect->height()});
    rect->setLeft(0);
    rect->setRight(0);
    if (SceneObject* label = made->childByName("Text")) {
        if (auto* t = label->getComponent<Text>()) {
            t->text = std::string(text);
        }
    }
    oldRect = rect;

    // The steps hold handles only: the toast may outlive this service and the reverse.
    Handle<RectTransform> self(rect);
    Handle<Toast> service(this);
    slide(*rect, {0, 0}, [self, service, duration] {
        if (!self) {
            return;
        }
        delayOn(self->object(), duration, [self, service] {
            if (!self) {
                return;
            }
            const Vec2 at = self->effectiveAnchoredPosition();
            slide(*self, {at.x, -self->height()}, [self, service] {
                if (!self) {
                    return;
                }
                // Only its own end clears the current toast: a newer one stays current.
                if (Toast* s = service.get(); s != nullptr && s->oldRect == self) {
                    s->oldRect.reset();
                }
                self->world().destroy(self->object());
            });
        });
    });
}

void Toast::pushOut(RectTransform& toast) {
    SceneObject& o = toast.object();
    world().tweens().stopAllOf(o);
    world().scheduler().stopAllOf(o);
    const Vec2 at = toast.effectiveAnchoredPosition();
    Handle<SceneObject> h(o);
    slide(toast, {at.x, -toast.height()}, [h] {
        if (h) {
            h->world().destroy(*h);
        }
    });
}

void Toast::slide(RectTransform& toast, Vec2 to, std::function<void()> then) {
    Handle<RectTransform> h(toast);
    // Our tween facility's default curve is linear; positions are never snapped to pixels.
    toast.world().tweens().value<Vec2>(
        toast.object(), toast.effectiveAnchoredPosition(), to, kSlideSeconds, Ease::Linear,
        [h](const Vec2& v) {
            if (h) {
                h->setAnchoredPosition(v);
            }
        },
        std::move(then));
}

}  // namespace altar
