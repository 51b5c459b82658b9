#pragma once

#include <vector>

#include "level/popup_screen.h"
#include "platform/content/authored_call.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"

namespace altar {

// The base of every popup: runs the authored open and close calls, tells the opening screen
// when it closes, and plays the "Close" animation before the popup disappears.
class Popup : public Component {
  public:
    // How long a popup with an animator stays after Close, for its "Close" animation.
    static constexpr float kCloseSeconds = 0.5f;

    Handle<PopupScreen> ParentScreen;  // none for the popups the level controller opens
    std::vector<AuthoredCall> OnOpen;
    std::vector<AuthoredCall> OnClose;
    Handle<Animator> animator;  // taken from the popup's own object on creation

    template <class F>
    static void describe(F& f) {
        f.field("ParentScreen", &Popup::ParentScreen);
        f.field("OnOpen", &Popup::OnOpen);
        f.field("OnClose", &Popup::OnClose);
        f.action("Close", &Popup::Close);
    }

    void onCreate() override;
    void onStart() override;

    // Runs OnClose, tells the opening screen, then removes the popup: at once, or after the
    // "Close" animation when it has an animator. The removal after the animation counts real
    // time, so a popup closed while the game is paused still goes away.
    void Close();
    bool IsClosing() const { return closing_; }

  protected:
    // Removes the popup's object now.
    void Remove();

  private:
    bool closing_ = false;
};

}  // namespace altar
