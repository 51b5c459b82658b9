#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/ui_geometry.h"

namespace altar {

class Canvas;

// The rectangle of a user-interface element, placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 its lower left, 1,1 its upper right).
// With both anchors at one point the element has its own size (`sizeDelta`) and
// `anchoredPosition` moves its pivot away from that point; with anchors apart, the element
// stretches with the parent and `sizeDelta` is how much larger than the anchored area it is.
// Units are canvas units with y up; the object's transform scale scales the element and
// its children about the pivot (rotation is not applied to user-interface elements).
//
// The transform's local position mirrors the pivot's place in the parent (relative to the
// parent's pivot). Moving the transform (a tween, code that sets the local position) moves
// the element: the difference is taken into `anchoredPosition` when the user-interface
// system next lays out, and already counts in every query before that.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    template <class F>
    static void describe(F& f) {
        f.field("anchorMin", &RectTransform::anchorMin);
        f.field("anchorMax", &RectTransform::anchorMax);
        f.field("pivot", &RectTransform::pivot);
        f.field("anchoredPosition", &RectTransform::anchoredPosition);
        f.field("sizeDelta", &RectTransform::sizeDelta);
    }

    // ---- size -------------------------------------------------------------------------
    // The rectangle in its own units, relative to the pivot.
    UiRect rect() const { return placement().rect; }
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    Vec2 size() const { return rect().size(); }
    // Sizes along one axis, whatever the anchors (the anchored area stays, sizeDelta adapts).
    void setWidth(float width);
    void setHeight(float height);
    void setSize(Vec2 size);

    // ---- edges: distances of the element's edges from its anchors ---------------------
    Vec2 offsetMin() const;  // lower-left corner from the lower-left anchor
    Vec2 offsetMax() const;  // upper-right corner from the upper-right anchor
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);
    // Inward distances as layouts name them: left = offsetMin.x, bottom = offsetMin.y,
    // right = -offsetMax.x, top = -offsetMax.y.
    float left() const { return offsetMin().x; }
    float bottom() const { return offsetMin().y; }
    float right() const { return -offsetMax().x; }
    float top() const { return -offsetMax().y; }
    void setLeft(float v);
    void setRight(float v);
    void setTop(float v);
    void setBottom(float v);
    // Fills the parent exactly: anchors at the parent's corners, no offsets.
    void stretchToParent();

    // ---- position ---------------------------------------------------------------------
    // Clears any pending move of the transform, so this value is the one that counts.
    void setAnchoredPosition(Vec2 position);
    // The anchored position including a transform move not yet taken in.
    Vec2 effectiveAnchoredPosition() const;
    // The pivot's place in the parent's units, relative to the parent's pivot.
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);

    // ---- screen -----------------------------------------------------------------------
    RectPlacement placement() const;
    // Placement given the parent's (used by the layout pass, which walks top down).
    RectPlacement placeIn(const RectPlacement& parent) const;
    ScreenRect screenRect() const { return placement().screenRect(); }
    // A screen point in this element's own units (relative to its pivot, y up).
    Vec2 screenToLocal(Vec2 screenPoint) const { return placement().frame.toLocal(screenPoint); }
    Vec2 localToScreen(Vec2 localPoint) const { return placement().frame.toScreen(localPoint); }
    bool containsScreenPoint(Vec2 screenPoint) const;
    // The outermost canvas above this element, or nullptr.
    Canvas* canvas() const;

    // Writes the pivot's place into the transform's local position (z stays); called by the
    // layout pass with the parent's placement.
    void syncTransform(const RectPlacement& parent);
    // The placement of `object`'s parent for layout purposes: the canvas, an element, or
    // (for objects without a rectangle) their own parent's, recursively.
    static RectPlacement parentPlacementOf(const SceneObject& object);
    // The placement of any object under a canvas; objects without a rectangle take their
    // parent's.
    static RectPlacement placementOf(const SceneObject& object);

  private:
    // Parent rectangle in the parent's units (what the anchors are fractions of).
    UiRect parentRect() const { return parentPlacementOf(object()).rect; }
    Vec2 pendingTransformMove() const;

    Vec2 lastWrittenLocal_;
    bool written_ = false;
};

}  // namespace altar
