/*
 * Holds the toggle's authored looks, its current state and the queue of running fades. toggleType
 * decides which look fields count: sprites with TargetGraphic, colours with currGraphic, or
 * trigger names with animator. State changes pass through FadeTo, which either applies the look at
 * once or queues Fade entries for onUpdate. Change isOn and isDisabled through SetIsOn and
 * SetDisabled, because writing the fields directly updates neither the look nor the group.
 */
#pragma once

#include <string>
#include <vector>

#include "level/toggle_group_c.h"
#include "level/toggle_state_c.h"
#include "level/toggle_type_c.h"
#include "platform/content/authored_call.h"
#include "platform/content/sprite.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"

namespace altar {

// A toggle with five looks (normal, selected, highlighted, down, disabled), shown by swapping
// sprites with a cross-fade, by tinting, by animation triggers, or not at all. A click turns
// it on (running `onSelect`) and tells its group, which turns the others off.
//
// Fades run on unscaled time, so the toggles of a paused level still answer.
class ToggleC : public Component,
                public PointerClickHandler,
                public PointerEnterHandler,
                public PointerExitHandler {
  public:
    ToggleTypeC toggleType = static_cast<ToggleTypeC>(0);
    // Required in Sprite mode, where it shows the incoming sprite; FadeTo logs an error and stops
    // without it.
    Handle<Image> TargetGraphic;
    const Sprite* sprNormal = nullptr;
    const Sprite* sprHighlighted = nullptr;
    const Sprite* sprSelected = nullptr;
    const Sprite* sprDown = nullptr;
    const Sprite* sprDisabled = nullptr;
    // Channel values on the 0 to 1 scale, so these defaults show as full intensity.
    Color colorNormal{205, 205, 205, 1};
    Color colorHighlighted{1, 1, 1, 1};
    Color colorSelected{235, 235, 235, 1};
    Color colorDown{172, 172, 172, 1};
    Color colorDisabled{120, 120, 120, 1};
    // Looked up on the same object in Animation mode when none is authored.
    Handle<Animator> animator;
    std::string animationNormal;
    std::string animationHighlighted;
    std::string animationSelected;
    std::string animationDown;
    std::string animationDisabled;
    // Run by a click that turns the toggle on, not by SetIsOn.
    std::vector<AuthoredCall> onSelect;
    // When empty, onCreate searches the parents; a toggle without a group still works alone.
    Handle<ToggleGroupC> toggleGroup;
    // Applies to sprites and tints; animation triggers are sent the same way whatever its value.
    bool useFade = false;
    // Measured in unscaled time; zero or less makes changes instant.
    float fadeTime = 0.25f;
    bool isOn = false;
    bool isDisabled = false;
    // The state FadeTo last applied. Sprite mode draws it as the outgoing picture, and
    // onPointerEnter reads it to decide whether to highlight.
    ToggleStateC lastState = static_cast<ToggleStateC>(0);
    // Set by onCreate to the image on this object, replacing any earlier value. It carries the
    // tint, or the outgoing sprite of a cross-fade.
    Handle<Image> currGraphic;

    template <class F>
    static void describe(F& f) {
        f.field("toggleType", &ToggleC::toggleType);
        f.field("TargetGraphic", &ToggleC::TargetGraphic);
        f.field("sprNormal", &ToggleC::sprNormal);
        f.field("sprHighlighted", &ToggleC::sprHighlighted);
        f.field("sprSelected", &ToggleC::sprSelected);
        f.field("sprDown", &ToggleC::sprDown);
        f.field("sprDisabled", &ToggleC::sprDisabled);
        f.field("colorNormal", &ToggleC::colorNormal);
        f.field("colorHighlighted", &ToggleC::colorHighlighted);
        f.field("colorSelected", &ToggleC::colorSelected);
        f.field("colorDown", &ToggleC::colorDown);
        f.field("colorDisabled", &ToggleC::colorDisabled);
        f.field("animator", &ToggleC::animator);
        f.field("animationNormal", &ToggleC::animationNormal);
        f.field("animationHighlighted", &ToggleC::animationHighlighted);
        f.field("animationSelected", &ToggleC::animationSelected);
        f.field("animationDown", &ToggleC::animationDown);
        f.field("animationDisabled", &ToggleC::animationDisabled);
        f.field("onSelect", &ToggleC::onSelect);
        f.field("toggleGroup", &ToggleC::toggleGroup);
        f.field("useFade", &ToggleC::useFade);
        f.field("fadeTime", &ToggleC::fadeTime);
        f.field("isOn", &ToggleC::isOn);
        f.field("isDisabled", &ToggleC::isDisabled);
        f.field("lastState", &ToggleC::lastState);
        f.action("SetIsOn", &ToggleC::SetIsOn);
        f.action("SetDisabled", &ToggleC::SetDisabled);
        f.action("OnDeselect", &ToggleC::OnDeselect);
    }

    void onCreate() override;
    void onUpdate() override;

    void onPointerClick(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

    void OnDeselect();
    void SetIsOn(bool value);
    void SetDisabled(bool value);
    void FadeTo(ToggleStateC state, bool forceInstant);
    bool Fading() const { return !fades_.empty(); }

  private:
    // One running change on one image. The handle lets onUpdate notice that the image has gone
    // before the fade ends.
    struct Fade {
        enum class Kind { Colour, In, Out };
        Handle<Image> image;
        Kind kind = Kind::Colour;
        // Both colours matter only for Kind::Colour; In and Out derive their alpha from elapsed
        // alone.
        Color from;
        Color to;
        float elapsed = 0;
    };

    void FadeColor(Image& image, Color to);
    void FadeInImg(Image& image);
    void FadeOutImg(Image& image);
    static void SetImageAlpha(Image& image, float alpha) { image.setAlpha(alpha); }
    void showGroupObject(bool shown);
    const Sprite* spriteOf(ToggleStateC state) const;
    Color colorOf(ToggleStateC state) const;
    // Returns a reference to a member string, so it is valid only as long as this toggle.
    const std::string& animationOf(ToggleStateC state) const;
    // A fade of no length is no fade.
    bool instant(bool forceInstant) const { return !useFade || forceInstant || fadeTime <= 0; }

    // A sprite cross-fade holds up to two entries, a tint one; FadeTo clears the queue before
    // adding new ones.
    std::vector<Fade> fades_;
};

}  // namespace altar
