#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/input/input_source.h"

namespace altar {

// The input events of one window event: nothing for events that are not input, two for a
// press that also moves the pointer. Finger positions arrive as fractions of the window and
// become pixels of `screenSize`.
std::vector<InputEvent> translateWindowEvent(const SDL_Event& event, Vec2 screenSize);
// The key of a window key code; Key::None for keys the game has no name for.
Key keyFromWindowKeycode(SDL_Keycode code);

// The player's input: drains the window system's event queue once per frame. The window (and
// with it the window system) is set up by the renderer; without it there is nothing to read.
// Events that are not input (resizes, focus) go to `setOtherEvents`' handler.
class WindowInput : public InputSource {
  public:
    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    // Touch positions are scaled to this size when the event names no live window.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void setOtherEvents(std::function<void(const SDL_Event&)> handler) {
        otherEvents_ = std::move(handler);
    }

  private:
    Vec2 screenSize_{1280, 720};
    std::function<void(const SDL_Event&)> otherEvents_;
};

}  // namespace altar
