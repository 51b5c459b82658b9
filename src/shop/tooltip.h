#pragma once

#include <functional>
#include <string>

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace altar {

class Transform;
class World;

// A text box that follows the pointer, its background sized to the text and kept inside the
// canvas. One per scene, reached as `instance`; it is hidden until something shows it.
class Tooltip : public Component {
  public:
    static constexpr float kPadding = 8;

    static Handle<Tooltip> instance;

    Handle<Camera> uiCamera;
    Handle<RectTransform> canvasRectTransform;
    Handle<Text> tooltipText;                       // of the child "text"
    Handle<RectTransform> backgroundRectTransform;  // of the child "background"
    std::function<std::string()> getTooltipStringFunc;

    template <class F>
    static void describe(F& f) {
        f.field("uiCamera", &Tooltip::uiCamera);
        f.field("canvasRectTransform", &Tooltip::canvasRectTransform);
    }

    void onCreate() override;
    void onUpdate() override;

    void ShowTooltip(const std::string& tooltipString);
    void ShowTooltip(std::function<std::string()> getTooltipString);
    void HideTooltip();

    // The scene's tooltip; without one each logs an error and does nothing.
    static void ShowTooltip_Static(World& world, const std::string& tooltipString);
    static void ShowTooltip_Static(World& world, std::function<std::string()> getTooltipString);
    static void HideTooltip_Static(World& world);

    // When the transform's object carries a clickable area, the pointer entering it shows the
    // tooltip and leaving it hides it; otherwise nothing happens. The callbacks do nothing
    // once the area's object is gone, and reach whichever tooltip is live when they run.
    static void AddTooltip(Transform& transform, const std::string& tooltipString);
    static void AddTooltip(Transform& transform, std::function<std::string()> getTooltipString);

  private:
    void UpdateTooltip();
};

// The same as a call on the transform.
struct Tooltip_Extensions {
    static void AddTooltip(Transform& transform, const std::string& tooltipString) {
        Tooltip::AddTooltip(transform, tooltipString);
    }
    static void AddTooltip(Transform& transform, std::function<std::string()> getTooltipString) {
        Tooltip::AddTooltip(transform, std::move(getTooltipString));
    }
};

}  // namespace altar
