#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/player_level/level_info.h"

namespace altar::UI {

// The level badge: "Level" and the level number, and a bar of the XP inside the level that
// moves to each new value over 0.3 s. Its elements are its children "PlayerLevel" (a text)
// and "Slider".
class PlayerLevel : public Component {
  public:
    static constexpr float kBarSeconds = 0.3f;

    Handle<Text> levelText;
    Handle<Slider> xpSlider;

    template <class F>
    static void describe(F& f) {
        f.field("levelText", &PlayerLevel::levelText);
        f.field("xpSlider", &PlayerLevel::xpSlider);
    }

    void onStart() override;
    void Refresh(const LevelInfo& info);
};

// The XP panel: the XP inside the level and its threshold, the level, the XP just gained
// (with its "XPGainedFadeUp" animation) and a tag shown on a level-up. The bar is set to the
// XP before the change and moves to the new XP over 0.8 s.
class PlayerXP : public Component {
  public:
    static constexpr float kBarSeconds = 0.8f;

    Handle<Text> totalXPText;
    Handle<Text> maxXPText;
    Handle<Text> playerLevelText;
    Handle<Slider> xpSlider;
    Handle<SceneObject> levelUpTag;
    Handle<Text> xpGainedText;

    template <class F>
    static void describe(F& f) {
        f.field("totalXPText", &PlayerXP::totalXPText);
        f.field("maxXPText", &PlayerXP::maxXPText);
        f.field("playerLevelText", &PlayerXP::playerLevelText);
        f.field("xpSlider", &PlayerXP::xpSlider);
        f.field("levelUpTag", &PlayerXP::levelUpTag);
        f.field("xpGainedText", &PlayerXP::xpGainedText);
    }

    void onStart() override;
    void Refresh(const LevelInfo& info);
};

}  // namespace altar::UI
