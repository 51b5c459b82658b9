#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace altar {

// A text label filling its element, aligned inside it.
class Text : public Graphic {
  public:
    Text() { color = Color(0.2f, 0.2f, 0.2f, 1); }

    std::string text;
    float fontSize = 14;
    TextAlign alignment = TextAlign::UpperLeft;

    template <class F>
    static void describe(F& f) {
        Graphic::describe(f);
        f.field("text", &Text::text);
        f.field("fontSize", &Text::fontSize);
        f.field("alignment", &Text::alignment);
    }

    // The size the text needs, in canvas units: measured by the renderer's font when it
    // provides a measurer, estimated otherwise.
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    Vec2 preferredSize() const;

    // Without font metrics: half the font size per character, 1.2 font sizes per line.
    static Vec2 estimateSize(const std::string& text, float fontSize);

    void draw(DrawList& list, const ScreenRect& rect, Color tint,
              float pixelsPerUnit) const override;
};

}  // namespace altar
