#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

class Sprite;

// A rectangle in screen pixels, origin at the top left, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const ScreenRect&) const = default;
};

enum class FillMethod { Horizontal, Vertical, Radial };
enum class FillOrigin { Start, End };  // left/bottom, or right/top
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One thing to draw. The UI and the world renderer emit commands in back-to-front order; the
// backend (window or off-screen surface) executes them.
struct DrawCommand {
    enum class Kind { Rect, RectOutline, Sprite, Text, Line, Circle };
    Kind kind = Kind::Rect;
    ScreenRect rect{};
    Color color = Color::white();
    const Sprite* sprite = nullptr;
    float fillAmount = 1;  // the shown part of a sprite or rect, 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    std::string text{};
    float fontSize = 14;
    TextAlign align = TextAlign::MiddleCenter;
    Vec2 from{}, to{};  // Line
    float width = 1;    // Line width, outline width
    // Only the part inside `clip` is drawn (a scrolled list's viewport).
    bool clipped = false;
    ScreenRect clip{};
};

class DrawList {
  public:
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    void rect(ScreenRect r, Color c) {
        DrawCommand command;
        command.rect = r;
        command.color = c;
        add(std::move(command));
    }
    void clear() { commands_.clear(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

  private:
    std::vector<DrawCommand> commands_;
};

// Font metrics, provided by the renderer's font backend; the UI uses them for preferred sizes
// and wrapping. Without a backend the UI falls back to an estimate.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual Vec2 measure(const std::string& text, float fontSize) const = 0;
};

}  // namespace altar
