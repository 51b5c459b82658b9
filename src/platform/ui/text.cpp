/*
 * Measures a text and adds it to the draw list. Measuring prefers the user-interface system's text
 * measurer and falls back on a rough estimate from character and line counts.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

// Assumes half the font size per character and 1.2 times it per line: "ab", a newline and "cde" at
// size 10 give 15 by 24. A trailing newline counts as another line.
Vec2 Text::estimateSize(const std::string& s, float size) {
    if (s.empty()) {
        return {0, 0};
    }
    int lines = 1;
    int column = 0;
    int widest = 0;
    for (unsigned char ch : s) {
        if (ch == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            ++column;
            widest = std::max(widest, column);
        }
    }
    return {widest * size * 0.5f, lines * size * 1.2f};
}

Vec2 Text::preferredSize() const {
    if (const UiSystem* ui = world().service<UiSystem>(); ui != nullptr && ui->textMeasurer()) {
        return ui->textMeasurer()->measure(text, fontSize);
    }
    return estimateSize(text, fontSize);
}

void Text::draw(DrawList& list, const ScreenRect& rect, Color tint, float pixelsPerUnit) const {
    if (text.empty()) {
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = rect;
    c.text = text;
    // Converts the size to pixels, to match the screen rectangle.
    c.fontSize = fontSize * pixelsPerUnit;
    c.align = alignment;
    c.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    list.add(std::move(c));
}

}  // namespace altar
