#pragma once

#include <string>

#include "platform/core/component.h"

namespace altar {

// The demonstration main menu: its child "playBtn" loads the game scene through the loading
// scene, its child "websiteBtn" opens the game's web page in the system browser.
class MainMenu : public Component {
  public:
    std::string websiteUrl = "https://altarcraft.example.org/";

    template <class F>
    static void describe(F& f) {
        f.field("websiteUrl", &MainMenu::websiteUrl);
    }

    void onCreate() override;
};

}  // namespace altar
