#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/log/log.h"
#include "platform/world/frame_system.h"

namespace altar {

// What the player is doing this frame: keys, mouse buttons, pointer, wheel and touches.
//
// The state is latched once per frame, at the start of the frame (the input hook), from the
// events every source reported since the last frame; so "went down this frame" reads the same
// in every component for the whole frame, and holding a key reports "went down" only once.
class Input : public FrameSystem {
  public:
    explicit Input(Log& log);

    template <class S, class... Args>
    S& addSource(Args&&... args) {
        auto source = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }
    void clearSources() { sources_.clear(); }

    void onInput(World& world) override;
    // Takes in the events of `frame`; a second call for the same frame changes nothing, so
    // services that need fresh input early in the frame may call it themselves.
    void latch(std::int64_t frame);
    std::int64_t latchedFrame() const { return latchedFrame_; }

    // ---- keys (Key::None never reads as pressed) ------------------------------------------
    bool keyWentDown(Key key) const { return flag(key, kWentDown); }
    bool keyHeld(Key key) const { return flag(key, kHeld); }
    bool keyWentUp(Key key) const { return flag(key, kWentUp); }
    bool anyKeyWentDown() const { return anyKeyWentDown_; }

    // ---- mouse: buttons 0 left, 1 right, 2 middle -------------------------------------
    bool mouseWentDown(int button) const { return mouse(button, kWentDown); }
    bool mouseHeld(int button) const { return mouse(button, kHeld); }
    bool mouseWentUp(int button) const { return mouse(button, kWentUp); }
    // Screen pixels, origin at the top left.
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mousePosition_ - previousMousePosition_; }
    // Wheel notches this frame; y > 0 when rolled away from the player.
    Vec2 scrollDelta() const { return scrollDelta_; }

    // ---- touches ----------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int index) const;

    // ---- named buttons: "Fire1" (left mouse, left control), "Fire2", "Fire3", "Jump",
    // "Submit" (return, keypad enter, space), "Cancel" (escape) ----------------------------
    bool buttonWentDown(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonWentUp(std::string_view name) const;
    void setButton(std::string name, std::vector<Key> keys, std::vector<int> mouseButtons);

    // The window asked to close (the player closed it); stays set.
    bool quitRequested() const { return quitRequested_; }

    // ---- observing, for recordings ----------------------------------------------------
    // Every event applied, with the frame it was applied in, in order.
    using Observer = std::function<void(std::int64_t frame, const InputEvent& event)>;
    std::uint64_t recordEvents(Observer observer);
    void stopRecording(std::uint64_t id);
    // The events applied in the latched frame.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

  private:
    enum Flag : std::uint8_t { kHeld = 1, kWentDown = 2, kWentUp = 4 };
    static constexpr std::size_t kKeySlots = 512;
    struct Binding {
        std::vector<Key> keys;
        std::vector<int> mouseButtons;
    };

    static std::size_t slotOf(Key key) {
        const auto code = static_cast<std::size_t>(key);
        return code < kKeySlots ? code : 0;
    }
    bool flag(Key key, std::uint8_t bit) const {
        return key != Key::None && (keys_[slotOf(key)] & bit) != 0;
    }
    bool mouse(int button, std::uint8_t bit) const {
        return button >= 0 && button < kMouseButtonCount &&
               (mouseButtons_[static_cast<std::size_t>(button)] & bit) != 0;
    }
    void apply(const InputEvent& event);
    static void press(std::uint8_t& state);
    static void release(std::uint8_t& state);
    bool binding(std::string_view name, std::uint8_t bit) const;

    Log& log_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::int64_t latchedFrame_ = -1;
    std::array<std::uint8_t, kKeySlots> keys_{};
    std::array<std::uint8_t, kMouseButtonCount> mouseButtons_{};
    bool anyKeyWentDown_ = false;
    Vec2 mousePosition_;
    Vec2 previousMousePosition_;
    Vec2 scrollDelta_;
    std::vector<Touch> touches_;
    bool quitRequested_ = false;
    std::unordered_map<std::string, Binding> bindings_;
    mutable std::set<std::string, std::less<>> unknownButtonsReported_;
    std::vector<InputEvent> frameEvents_;
    std::vector<std::pair<std::uint64_t, Observer>> observers_;
    std::uint64_t nextObserverId_ = 1;
};

}  // namespace altar
