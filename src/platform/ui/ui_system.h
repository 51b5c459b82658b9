#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_geometry.h"
#include "platform/world/frame_system.h"

namespace altar {

class Canvas;
class Graphic;

// Runs the user interface: each frame it lays out every canvas (layout groups, sliders,
// scroll views, the transform mirror of each rectangle), routes the pointer to the element
// under it, and builds the draw list the renderer paints over the world.
//
// Drawing order: canvases by sorting order (equal orders in creation order), and inside a
// canvas parents before children and earlier siblings before later ones, so later siblings
// are on top. Pointer hits go the other way: the topmost graphic with `raycastTarget` under
// the pointer, skipping subtrees whose canvas groups do not block, and parts clipped away
// by a RectMask.
//
// The pointer is read from the Input service at the start of the frame; register Input
// before or after this system, either works.
class UiSystem : public FrameSystem {
  public:
    // The screen the canvases cover, in pixels; the program sets it from the window.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }
    // Font metrics for text sizes; the estimate is used without them.
    void setTextMeasurer(const TextMeasurer* measurer) { measurer_ = measurer; }
    const TextMeasurer* textMeasurer() const { return measurer_; }
    PointerRouter& pointer() { return router_; }

    void onInput(World& world) override;
    // A loaded scene is laid out and drawn into the list at once, so a renderer after this
    // system can prepare what the scene's first frame shows.
    void onSceneLoaded(World& world) override;
    void onRender(World& world) override;

    // Lays out and rebuilds the hit areas now (and the draw list with `draw`); the frame
    // hooks call it, and so may anyone who needs current positions in the middle of a frame.
    void refresh(World& world, bool draw = true);
    // The draw list of the last refresh, back to front.
    const DrawList& drawList() const { return drawList_; }

    // The topmost element under a screen point that catches hits, as of the last refresh.
    SceneObject* hitTest(Vec2 screenPoint) const;
    // The pointer is over an element that catches hits (so a click there is the UI's, not the
    // world's). Set at the start of each frame.
    bool uiUnderPointer() const { return uiUnderPointer_; }
    SceneObject* hovered() const { return router_.hovered(); }

    // The selected control: the last interactable control pressed with the left button;
    // pressing anything else clears it. Changing it tells the old and the new object.
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object);
    void clearSelection() { setSelected(nullptr); }

  private:
    struct HitArea {
        Handle<SceneObject> object;
        ScreenRect rect;
        bool clipped = false;
        ScreenRect clip;
    };
    struct WalkState {
        RectPlacement placement;
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        ScreenRect clip;
    };

    void fitPass(SceneObject& object);
    void layoutAndDraw(SceneObject& object, const RectPlacement& parent, const WalkState& state,
                       bool isRoot, bool draw);

    Vec2 screenSize_{1280, 720};
    const TextMeasurer* measurer_ = nullptr;
    DrawList drawList_;
    std::vector<HitArea> hits_;
    std::unordered_map<const Graphic*, Color> tints_;
    PointerRouter router_;
    bool uiUnderPointer_ = false;
    Handle<SceneObject> selected_;
};

}  // namespace altar
