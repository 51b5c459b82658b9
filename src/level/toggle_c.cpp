/*
 * Carries out the toggle's state changes and draws them. Clicks and the SetIsOn, SetDisabled and
 * OnDeselect actions update the flags, then FadeTo turns the resulting state into a sprite, a tint
 * or an animation trigger; hovering goes straight to FadeTo. When a fade is wanted, FadeTo only
 * queues entries in fades_, and onUpdate advances them frame by frame. onCreate has to come first,
 * since it finds the group, image and animator that the other methods use.
 */
#include "level/toggle_c.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace altar {

void ToggleC::onCreate() {
    if (!toggleGroup) {
        toggleGroup = getComponentInParent<ToggleGroupC>();
    }
    if (ToggleGroupC* group = toggleGroup.get()) {
        group->AddToggle(*this);
    }
    currGraphic = getComponent<Image>();
    if (toggleType == ToggleTypeC::Color) {
        // In Color mode the tint goes to currGraphic, so the target picture is made fully
        // transparent here.
        if (Image* target = TargetGraphic.get()) {
            target->color = Color(0, 0, 0, 0);
        }
    }
    if (toggleType == ToggleTypeC::Animation && !animator) {
        animator = getComponent<Animator>();
    }
    // Disabled outranks isOn: with both flags set the toggle starts in its disabled look. The
    // change is forced instant so that the first look does not fade in.
    FadeTo(isDisabled ? ToggleStateC::Disabled
           : isOn     ? ToggleStateC::Selected
                      : ToggleStateC::Normal,
           true);
}

void ToggleC::onPointerClick(const PointerEvent& e) {
    if (isDisabled || e.button != PointerButton::Left) {
        return;
    }
    ToggleGroupC* group = toggleGroup.get();
    // With no group, or with allowToggleOff false, a click on a toggle that is already on falls
    // through and runs onSelect again.
    if (isOn && group != nullptr && group->allowToggleOff) {
        OnDeselect();
        return;
    }
    // The calls may destroy this toggle: copy them, and ask again afterwards.
    const Handle<ToggleC> self(this);
    const std::vector<AuthoredCall> calls = onSelect;
    // The calls run before SetIsOn(true), so the first of them still sees the old isOn.
    for (const auto& call : calls) {
        call.invoke();
    }
    if (ToggleC* t = self.get()) {
        t->SetIsOn(true);
        t->showGroupObject(true);
    }
}

void ToggleC::OnDeselect() {
    if (isDisabled) {
        return;
    }
    SetIsOn(false);
    showGroupObject(false);
}

void ToggleC::onPointerEnter(const PointerEvent&) {
    // A selected toggle keeps its look under the pointer, and one already highlighted does not
    // restart its fade.
    if (!isDisabled && lastState != ToggleStateC::Selected &&
        lastState != ToggleStateC::Highlighted) {
        FadeTo(ToggleStateC::Highlighted, false);
    }
}

void ToggleC::onPointerExit(const PointerEvent&) {
    if (!isDisabled && !isOn) {
        FadeTo(ToggleStateC::Normal, false);
    }
}

// Changes the flag and the look only. Running onSelect is left to onPointerClick, and showing or
// hiding the group's object to onPointerClick and OnDeselect.
void ToggleC::SetIsOn(bool value) {
    if (isDisabled) {
        return;
    }
    isOn = value;
    ToggleStateC state = ToggleStateC::Normal;
    if (value) {
        // Only turning on reports to the group. The group answers with SetIsOn(false) on the other
        // members, which skips this branch, so the two do not call each other endlessly.
        if (ToggleGroupC* group = toggleGroup.get()) {
            group->SetSelected(*this);
        }
        state = ToggleStateC::Selected;
    }
    FadeTo(state, false);
}

void ToggleC::SetDisabled(bool value) {
    isDisabled = value;
    if (value) {
        // The selection is dropped for good: enabling the toggle again shows Normal and does not
        // bring isOn back.
        isOn = false;
        // Animation and canvas-group looks need no target picture.
        if (Image* target = TargetGraphic.get()) {
            SetImageAlpha(*target, 0);
        }
        FadeTo(ToggleStateC::Disabled, true);
    } else {
        FadeTo(ToggleStateC::Normal, true);
    }
}

void ToggleC::showGroupObject(bool shown) {
    if (ToggleGroupC* group = toggleGroup.get()) {
        group->object().setActive(shown);
    }
}

const Sprite* ToggleC::spriteOf(ToggleStateC state) const {
    switch (state) {
        case ToggleStateC::Normal:
            return sprNormal;
        case ToggleStateC::Selected:
            return sprSelected;
        case ToggleStateC::Highlighted:
            return sprHighlighted;
        case ToggleStateC::Down:
            return sprDown;
        case ToggleStateC::Disabled:
            return sprDisabled;
    }
    return nullptr;
}

Color ToggleC::colorOf(ToggleStateC state) const {
    switch (state) {
        case ToggleStateC::Normal:
            return colorNormal;
        case ToggleStateC::Selected:
            return colorSelected;
        case ToggleStateC::Highlighted:
            return colorHighlighted;
        case ToggleStateC::Down:
            return colorDown;
        case ToggleStateC::Disabled:
            return colorDisabled;
    }
    return colorNormal;
}

const std::string& ToggleC::animationOf(ToggleStateC state) const {
    switch (state) {
        case ToggleStateC::Selected:
            return animationSelected;
        case ToggleStateC::Highlighted:
            return animationHighlighted;
        case ToggleStateC::Down:
            return animationDown;
        case ToggleStateC::Disabled:
            return animationDisabled;
        case ToggleStateC::Normal:
            // Normal leaves the switch to share the final return with values outside the enum.
            break;
    }
    return animationNormal;
}

void ToggleC::FadeTo(ToggleStateC state, bool forceInstant) {
    switch (toggleType) {
        case ToggleTypeC::Sprite: {
            Image* target = TargetGraphic.get();
            // Leaving before lastState is written keeps it at the last state that was applied.
            if (target == nullptr) {
                log().error("[ToggleC] TargetGraphic is not set!");
                return;
            }
            Image* current = currGraphic.get();
            target->sprite = spriteOf(state);
            if (current != nullptr) {
                // The two images form the cross-fade: going from Normal to Selected, currGraphic
                // shows sprNormal at alpha 1 while the target holds sprSelected at alpha 0.
                current->sprite = spriteOf(lastState);
                SetImageAlpha(*current, 1);
            }
            SetImageAlpha(*target, 0);
            // Entries left from an interrupted fade would keep writing alphas over the new pair.
            fades_.clear();
            if (instant(forceInstant)) {
                SetImageAlpha(*target, 1);
                if (current != nullptr) {
                    SetImageAlpha(*current, 0);
                }
            } else {
                FadeInImg(*target);
                if (current != nullptr) {
                    FadeOutImg(*current);
                }
            }
            break;
        }
        case ToggleTypeC::Color:
            if (Image* current = currGraphic.get()) {
                if (instant(forceInstant)) {
                    current->color = colorOf(state);
                } else {
                    fades_.clear();
                    FadeColor(*current, colorOf(state));
                }
            }
            break;
        case ToggleTypeC::Animation: {
            Animator* anim = animator.get();
            if (anim == nullptr) {
                log().error("[ToggleC] Animator is not set!");
                return;
            }
            anim->setTrigger(animationOf(state));
            break;
        }
        case ToggleTypeC::CanvasGroup:
        default:
            break;
    }
    lastState = state;
}

void ToggleC::FadeColor(Image& image, Color to) {
    // Starting from the image's present colour lets a fade that interrupts another continue from
    // the shade reached so far, without a jump.
    fades_.push_back({Handle<Image>(&image), Fade::Kind::Colour, image.color, to, 0});
}

void ToggleC::FadeInImg(Image& image) {
    fades_.push_back({Handle<Image>(&image), Fade::Kind::In, {}, {}, 0});
}

void ToggleC::FadeOutImg(Image& image) {
    fades_.push_back({Handle<Image>(&image), Fade::Kind::Out, {}, {}, 0});
}

void ToggleC::onUpdate() {
    if (fades_.empty()) {
        return;
    }
    const float dt = time().unscaledDeltaTime;
    for (Fade& fade : fades_) {
        fade.elapsed += dt;
        Image* image = fade.image.get();
        if (image == nullptr) {
            continue;
        }
        // With fadeTime 0.25 and 0.1 elapsed, p is 0.4, so the incoming image gets alpha 0.4 and
        // the outgoing one 0.6. The clamp covers a long frame that overshoots the end.
        const float p = std::min(1.0f, std::max(0.0f, fade.elapsed / fadeTime));
        switch (fade.kind) {
            case Fade::Kind::Colour:
                image->color = p >= 1 ? fade.to : lerp(fade.from, fade.to, p);
                break;
            case Fade::Kind::In:
                SetImageAlpha(*image, p);
                break;
            case Fade::Kind::Out:
                SetImageAlpha(*image, 1 - p);
                break;
        }
    }
    // Removal waits until after the loop, so a finished fade has already been drawn at p = 1.
    // Fades whose image is gone are dropped too.
    std::erase_if(fades_, [this](const Fade& f) { return f.elapsed >= fadeTime || !f.image; });
}

}  // namespace altar
