#pragma once

#include <functional>
#include <string>

namespace altar {

class Popup;

// A screen of the popup kit that opens popups and wants to hear when they close. The level
// play controller is not one: the popups it opens have no opening screen.
class PopupScreen {
  public:
    virtual ~PopupScreen() = default;

    virtual void OnPopupClosed(Popup& popup) = 0;
    // Opens the confirmation popup at `templatePath` with a title and a detail line;
    // `onAccepted` runs when the player accepts.
    virtual void OpenConfirmationPopup(const std::string& templatePath, const std::string& title,
                                       const std::string& detail,
                                       std::function<void()> onAccepted) = 0;
};

}  // namespace altar
