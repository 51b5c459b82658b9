#include "services/ui/player_level.h"

#include "platform/render/animator.h"
#include "platform/world/world.h"
#include "services/player_level/player_level.h"

namespace altar::UI {

using LevelService = ::altar::PlayerLevel;

namespace {
void moveBar(World& world, Slider& slider, float from, float to, float seconds) {
    world.tweens().stopAllOf(slider);
    slider.setValue(from);
    Handle<Slider> h(&slider);
    world.tweens().value<float>(slider, from, to, seconds, Ease::Linear, [h](const float& v) {
        if (h) {
            h->setValue(v);
        }
    });
}
}  // namespace

void PlayerLevel::onStart() {
    if (SceneObject* label = object().childByName("PlayerLevel")) {
        levelText = label->getComponent<Text>();
    }
    if (SceneObject* bar = object().childByName("Slider")) {
        xpSlider = bar->getComponent<Slider>();
    }
    const auto info = LevelService::GetLevelInfo(world());
    if (!info) {
        return;
    }
    Refresh(*info);
    LevelService::AddOnXpChangeListener(world(), *this, [this](const LevelInfo& c) { Refresh(c); });
}

void PlayerLevel::Refresh(const LevelInfo& info) {
    if (Text* text = levelText.get()) {
        text->text = "Level" + std::to_string(info.playerLevel);
    }
    if (Slider* slider = xpSlider.get()) {
        slider->setMaxValue(static_cast<float>(info.nextLevelXP));
        moveBar(world(), *slider, slider->value, static_cast<float>(info.currentXp), kBarSeconds);
    }
}

void PlayerXP::onStart() {
    LevelService::AddOnXpChangeListener(world(), *this, [this](const LevelInfo& c) { Refresh(c); });
}

void PlayerXP::Refresh(const LevelInfo& info) {
    if (Text* t = totalXPText.get()) {
        t->text = std::to_string(info.currentXp) + " XP";
    }
    if (Text* t = maxXPText.get()) {
        t->text = std::to_string(info.nextLevelXP) + " XP";
    }
    if (Text* t = playerLevelText.get()) {
        t->text = "Level " + std::to_string(info.playerLevel);
    }
    if (Slider* slider = xpSlider.get()) {
        slider->setMaxValue(static_cast<float>(info.nextLevelXP));
        moveBar(world(), *slider, static_cast<float>(info.oldXP),
                static_cast<float>(info.currentXp), kBarSeconds);
    }
    if (Text* gained = xpGainedText.get()) {
        gained->text = "+" + std::to_string(info.xpGained);
        gained->object().setActive(info.xpGained > 0);
        if (info.xpGained > 0) {
            if (auto* animator = gained->object().getComponent<Animator>()) {
                animator->play("XPGainedFadeUp");
            }
        }
    }
    if (info.levelUp) {
        if (SceneObject* tag = levelUpTag.get()) {
            tag->setActive(true);  // never hidden again by this panel
        }
    }
}

}  // namespace altar::UI
