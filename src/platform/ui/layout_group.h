#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace altar {

// Space kept free inside a layout group's edges.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    template <class F>
    static void describe(F& f) {
        f.field("left", &Padding::left);
        f.field("right", &Padding::right);
        f.field("top", &Padding::top);
        f.field("bottom", &Padding::bottom);
    }
};

// Where a layout's block of children sits inside it (the same nine places as text).
using ChildAlignment = TextAlign;

// Base of the layouts that place their element's active children (those with a rectangle) in
// sibling order, every time the user-interface system lays out. So a list built by copying a
// hidden template lays itself out: the template is skipped while hidden, each copy takes the
// next place. Children are anchored at the group's top left corner and keep their pivots.
class LayoutGroup : public Component {
  public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    // Grows or shrinks the group along its layout direction to hold its children exactly
    // (a scroll view's content).
    bool resizeToFit = false;

    template <class F>
    static void describe(F& f) {
        f.field("padding", &LayoutGroup::padding);
        f.field("childAlignment", &LayoutGroup::childAlignment);
        f.field("resizeToFit", &LayoutGroup::resizeToFit);
    }

    // Called children first, so nested fitting groups know their children's sizes.
    virtual void fitToChildren() = 0;
    virtual void arrange() = 0;

  protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Places `child` with its top-left corner at (left, top) below the group's top-left
    // corner, with the given size.
    static void place(RectTransform& child, float left, float top, Vec2 size);
    // The share of free space before the block: 0, half or all of it per axis.
    Vec2 alignmentShare() const;
};

}  // namespace altar
