/*
 * Shows a text box at the pointer through one shared instance. The static calls forward to the
 * tooltip that `instance` reaches, or log an error when there is none. Showing stores a function
 * that yields the text, and UpdateTooltip runs it again at each update, so the words can change
 * while the box is open. AddTooltip hooks a clickable area's enter and leave callbacks to the same
 * static calls.
 */
#include "shop/tooltip.h"

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/touch/clickable_area.h"
#include "platform/world/world.h"

namespace altar {

Handle<Tooltip> Tooltip::instance;

void Tooltip::onCreate() {
    // The tooltip created last becomes the one that the static calls reach.
    instance = this;
    if (SceneObject* background = object().childByName("background")) {
        backgroundRectTransform = background->getComponent<RectTransform>();
    }
    if (SceneObject* text = object().childByName("text")) {
        tooltipText = text->getComponent<Text>();
    }
    if (!backgroundRectTransform || !tooltipText) {
        log().error("Tooltip: no \"background\" or \"text\" child; the tooltip shows no text");
    }
    object().setActive(false);
}

void Tooltip::ShowTooltip(const std::string& tooltipString) {
    // The lambda keeps its own copy of the string, so the caller's may go away while the tooltip
    // is still showing.
    ShowTooltip([tooltipString] { return tooltipString; });
}

void Tooltip::ShowTooltip(std::function<std::string()> getTooltipString) {
    object().setActive(true);
    transform().setAsLastSibling();
    getTooltipStringFunc = std::move(getTooltipString);
    // Updated at once, so the box does not appear with the text and place of its previous showing.
    UpdateTooltip();
}

void Tooltip::HideTooltip() {
    object().setActive(false);
}

void Tooltip::onUpdate() {
    UpdateTooltip();
}

// The order of steps matters: the pointer sets the position, the text sets the background's size,
// and only then can the edge test use both.
void Tooltip::UpdateTooltip() {
    auto* rect = getComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // The pointer in the parent's rectangle; the UI is drawn without a camera of its own, so
    // the screen point converts directly.
    if (const Input* input = world().service<Input>()) {
        const SceneObject* parent = object().parent();
        const RectTransform* parentRect =
            parent != nullptr ? parent->getComponent<RectTransform>() : nullptr;
        if (parentRect != nullptr) {
            rect->setLocalPosition(parentRect->screenToLocal(input->mousePosition()));
        }
    }
    Text* text = tooltipText.get();
    RectTransform* background = backgroundRectTransform.get();
    if (text != nullptr) {
        // Calling an empty std::function throws, so it is tested first; without a function the
        // text is empty.
        text->text = getTooltipStringFunc ? getTooltipStringFunc() : std::string();
    }
    if (text != nullptr && background != nullptr) {
        const Vec2 preferred = text->preferredSize();
        // The padding is the total per axis, not per side: a text of 100 by 20 gets a background
        // of 108 by 28.
        background->sizeDelta = {preferred.x + kPadding, preferred.y + kPadding};
    }
    // Read only now, so that it reflects the pointer position set above.
    Vec2 anchored = rect->effectiveAnchoredPosition();
    const RectTransform* canvas = canvasRectTransform.get();
    if (canvas != nullptr && background != nullptr) {
        const Vec2 canvasSize = canvas->size();
        const Vec2 size = background->sizeDelta;
        // With a canvas 800 wide and a box 108 wide, x = 750 would end at 858, so x becomes 800 -
        // 108 = 692.
        if (anchored.x + size.x > canvasSize.x) {
            anchored.x = canvasSize.x - size.x;
        }
        if (anchored.y + size.y > canvasSize.y) {
            anchored.y = canvasSize.y - size.y;
        }
    }
    rect->setAnchoredPosition(anchored);
}

void Tooltip::ShowTooltip_Static(World& world, const std::string& tooltipString) {
    if (Tooltip* t = instance.get()) {
        t->ShowTooltip(tooltipString);
    } else {
        world.log().error("Tooltip: no tooltip in the scene to show \"" + tooltipString + "\"");
    }
}

void Tooltip::ShowTooltip_Static(World& world, std::function<std::string()> getTooltipString) {
    if (Tooltip* t = instance.get()) {
        t->ShowTooltip(std::move(getTooltipString));
    } else {
        world.log().error("Tooltip: no tooltip in the scene to show");
    }
}

void Tooltip::HideTooltip_Static(World& world) {
    if (Tooltip* t = instance.get()) {
        t->HideTooltip();
    } else {
        world.log().error("Tooltip: no tooltip in the scene to hide");
    }
}

void Tooltip::AddTooltip(Transform& transform, const std::string& tooltipString) {
    AddTooltip(transform, [tooltipString] { return tooltipString; });
}

void Tooltip::AddTooltip(Transform& transform, std::function<std::string()> getTooltipString) {
    SceneObject& target = transform.object();
    auto* area = target.getComponent<ClickableArea>();
    if (area == nullptr) {
        return;
    }
    // The callbacks hold this world by reference, so it has to outlive the area.
    World& world = target.world();
    // The area owns these callbacks, so they go with it; the tooltip is looked up at each
    // call, so a tooltip destroyed since is not reached.
    area->MouseOverOnceFunc = [&world, text = std::move(getTooltipString)] {
        ShowTooltip_Static(world, text);
    };
    area->MouseOutOnceFunc = [&world] { HideTooltip_Static(world); };
}

}  // namespace altar
