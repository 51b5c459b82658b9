#pragma once

#include <functional>
#include <string_view>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/rect_transform.h"
#include "services/retention.h"

namespace altar {

class World;

// Short one-line messages in a strip that slides in from the bottom edge, rests for a given
// time and slides out again. At most one toast rests on screen: a new one pushes the current
// one out from wherever it is, and the pushed one does nothing more.
//
// Every step of a toast (its slides and its resting time) belongs to the toast's own object,
// so pushing it out or destroying it drops whatever it had left to do.
class Toast : public Component {
  public:
    static constexpr float kSlideSeconds = 0.4f;

    static Handle<Toast> instance;

    bool isActive = false;        // set on creation; Show refuses to work without it
    Handle<Retention> retention;  // its canvas holds toasts while it lasts, then the top canvas
    const Template* toastPanelPrefab = nullptr;  // a strip with a child text "Text"
    Handle<RectTransform> oldRect;               // the current toast, if any

    template <class F>
    static void describe(F& f) {
        f.field("retention", &Toast::retention);
        f.field("toastPanelPrefab", &Toast::toastPanelPrefab);
    }

    void onCreate() override;

    // Shows `text` for `duration` seconds of game time (plus the two slides).
    static void Show(World& world, std::string_view text, float duration);
    // Calls `OnComplete` (when given) after `delay` seconds of game time; a delay of 0 or
    // less calls it at once. Dropped if the toast service goes first.
    void Delay(float delay, std::function<void()> OnComplete);

  private:
    void show(std::string_view text, float duration);
    SceneObject* toastCanvas() const;
    void pushOut(RectTransform& toast);
    static void slide(RectTransform& toast, Vec2 to, std::function<void()> then);
    static void delayOn(const Object& owner, float delay, std::function<void()> then);
};

}  // namespace altar
