/*
 * Works out where a user-interface element lies by climbing the parents until a root canvas
 * supplies a placement, then applying anchors, pivot and scale on the way back down. Nothing is
 * cached, so each query repeats that climb and sees field changes at once. The transform's local
 * position acts as a second input: whatever it has moved since `syncTransform` last wrote it is
 * added to `anchoredPosition` in every calculation. Position setters cancel that difference, while
 * `syncTransform` absorbs it.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace altar {

namespace {

struct AnchorArea {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
};

// For a parent rectangle at (-100, -50) sized 200 by 100, anchors (0, 0) and (0.5, 1) give the
// area from (-100, -50) to (0, 50).
AnchorArea anchorArea(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax) {
    return {{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height},
            {parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height}};
}

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// ---- placement ----------------------------------------------------------------------------

RectPlacement RectTransform::placementOf(const SceneObject& object) {
    // Tested before the rect transform because an object may carry both, and a root canvas takes
    // its placement from itself. This is also where the climb normally ends.
    if (const Canvas* c = object.getComponent<Canvas>(); c != nullptr && c->isRoot()) {
        return c->placement();
    }
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        return rt->placeIn(parentPlacementOf(object));
    }
    return parentPlacementOf(object);
}

RectPlacement RectTransform::parentPlacementOf(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return parent != nullptr ? placementOf(*parent) : RectPlacement{};
}

RectPlacement RectTransform::placement() const {
    return placementOf(object());
}

RectPlacement RectTransform::placeIn(const RectPlacement& parent) const {
    if (const Canvas* c = getComponent<Canvas>(); c != nullptr && c->isRoot()) {
        return c->placement();
    }
    const AnchorArea area = anchorArea(parent.rect, anchorMin, anchorMax);
    const Vec2 size = area.size() + sizeDelta;
    // The pivot sits at the same fraction of the anchored area as of the element, so stretched
    // elements stay aligned whatever their pivot.
    const Vec2 pivotAt = area.min + times(area.size(), pivot) + effectiveAnchoredPosition();
    const Vec3 scale = transform().localScale();
    RectPlacement p;
    p.frame = parent.frame.child(pivotAt, {scale.x, scale.y});
    // The rectangle is relative to the pivot, which is the frame's origin: size 40 by 20 with
    // pivot (0.5, 0) gives (-20, 0, 40, 20).
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    const RectPlacement p = placement();
    return p.rect.contains(p.frame.toLocal(screenPoint));
}

Canvas* RectTransform::canvas() const {
    return Canvas::rootOf(object());
}

// ---- position and the transform mirror ------------------------------------------------------

Vec2 RectTransform::pendingTransformMove() const {
    // Before the first sync there is no written position to compare with, so the transform's
    // initial value must not count as a move.
    if (!written_) {
        return {};
    }
    const Vec3 local = transform().localPosition();
    return Vec2{local.x, local.y} - lastWrittenLocal_;
}

Vec2 RectTransform::effectiveAnchoredPosition() const {
    return anchoredPosition + pendingTransformMove();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    // Taking the transform's present position as the baseline makes the pending move zero. The
    // transform itself keeps its old position until the next sync.
    if (written_) {
        const Vec3 local = transform().localPosition();
        lastWrittenLocal_ = {local.x, local.y};
    }
}

Vec2 RectTransform::localPosition() const {
    const AnchorArea area = anchorArea(parentRect(), anchorMin, anchorMax);
    return area.min + times(area.size(), pivot) + effectiveAnchoredPosition();
}

void RectTransform::setLocalPosition(Vec2 position) {
    const AnchorArea area = anchorArea(parentRect(), anchorMin, anchorMax);
    // Inverse of `localPosition`: removes the anchor area's share and stores the rest.
    setAnchoredPosition(position - area.min - times(area.size(), pivot));
}

void RectTransform::syncTransform(const RectPlacement& parent) {
    if (const Canvas* c = getComponent<Canvas>(); c != nullptr && c->isRoot()) {
        return;  // the canvas's own transform is left to the scene
    }
    const AnchorArea area = anchorArea(parent.rect, anchorMin, anchorMax);
    // Must come before the transform and its baseline are overwritten, or the pending move would
    // be lost. With 5 stored and a tween having added 3, this becomes 8.
    anchoredPosition = effectiveAnchoredPosition();
    const Vec2 pivotAt = area.min + times(area.size(), pivot) + anchoredPosition;
    const Vec3 local = transform().localPosition();
    transform().setLocalPosition({pivotAt.x, pivotAt.y, local.z});
    lastWrittenLocal_ = pivotAt;
    written_ = true;
}

// ---- size and edges -----------------------------------------------------------------------

void RectTransform::setWidth(float width) {
    const AnchorArea area = anchorArea(parentRect(), anchorMin, anchorMax);
    // With a 200 wide anchored area, asking for 180 stores -20; with both anchors at one point the
    // width is stored as is.
    sizeDelta.x = width - area.size().x;
}

void RectTransform::setHeight(float height) {
    const AnchorArea area = anchorArea(parentRect(), anchorMin, anchorMax);
    sizeDelta.y = height - area.size().y;
}

void RectTransform::setSize(Vec2 size) {
    const AnchorArea area = anchorArea(parentRect(), anchorMin, anchorMax);
    sizeDelta = size - area.size();
}

Vec2 RectTransform::offsetMin() const {
    return effectiveAnchoredPosition() - times(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return effectiveAnchoredPosition() + times(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    // Moves the lower-left corner while the upper-right one stays. For a change of 10 and pivot
    // 0.25, the size shrinks by 10 and the pivot moves 7.5.
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    setAnchoredPosition(effectiveAnchoredPosition() + times(change, Vec2{1, 1} - pivot));
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    // Mirror case: the element grows by the change, and the pivot moves by its own fraction of it,
    // which holds the lower-left corner still.
    setAnchoredPosition(effectiveAnchoredPosition() + times(change, pivot));
}

void RectTransform::setLeft(float v) {
    setOffsetMin({v, offsetMin().y});
}
void RectTransform::setBottom(float v) {
    setOffsetMin({offsetMin().x, v});
}
void RectTransform::setRight(float v) {
    // Right and top are inward distances, so the sign flips; the other axis is read back to keep
    // it unchanged.
    setOffsetMax({-v, offsetMax().y});
}
void RectTransform::setTop(float v) {
    setOffsetMax({offsetMax().x, -v});
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    // Also discards any pending transform move, which would otherwise still shift the element.
    setAnchoredPosition({});
}

}  // namespace altar
