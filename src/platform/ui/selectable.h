#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace altar {

// Base of the controls the player presses (buttons, toggles, sliders): whether it can be
// used, and the colour its graphic is tinted with in each state.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    // The graphic that shows the state; the first graphic on the control's object if empty.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class F>
    static void describe(F& f) {
        f.field("interactable", &Selectable::interactable);
        f.field("targetGraphic", &Selectable::targetGraphic);
        f.field("normalColor", &Selectable::normalColor);
        f.field("highlightedColor", &Selectable::highlightedColor);
        f.field("pressedColor", &Selectable::pressedColor);
        f.field("selectedColor", &Selectable::selectedColor);
        f.field("disabledColor", &Selectable::disabledColor);
    }

    // Its own flag and every canvas group above it allow use.
    bool isInteractable() const;
    State state() const;
    Color tint() const;
    Graphic* tintedGraphic() const;
    void setInteractable(bool value) { interactable = value; }

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

  private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace altar
