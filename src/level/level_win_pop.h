#pragma once

#include <cstdint>
#include <string>

#include "level/end_game_popup.h"
#include "platform/content/sprite.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/image.h"

namespace altar {

// The level's end popup ("Pop" names a popup): 0 to 3 stars, the reward control unless no star was
// earned, and the next control that saves the inventory and returns to the map. With no star
// it says why and shows its retry control instead of the reward.
class LevelWinPop : public EndGamePopup {
  public:
    static constexpr const char* kMapScene = "LevelScreen";
    static constexpr float kLeaveSeconds = 1;  // game time between next and the map

    Handle<Image> star1;
    Handle<Image> star2;
    Handle<Image> star3;
    Handle<ParticleEffect> star1Particles;
    Handle<ParticleEffect> star2Particles;
    Handle<ParticleEffect> star3Particles;
    const Sprite* disabledStarSprite = nullptr;
    Handle<SceneObject> rewardButton;
    Handle<SceneObject> retryButton;  // optional; authored hidden, shown with no star

    template <class F>
    static void describe(F& f) {
        EndGamePopup::describe(f);
        f.field("star1", &LevelWinPop::star1);
        f.field("star2", &LevelWinPop::star2);
        f.field("star3", &LevelWinPop::star3);
        f.field("star1Particles", &LevelWinPop::star1Particles);
        f.field("star2Particles", &LevelWinPop::star2Particles);
        f.field("star3Particles", &LevelWinPop::star3Particles);
        f.field("disabledStarSprite", &LevelWinPop::disabledStarSprite);
        f.field("rewardButton", &LevelWinPop::rewardButton);
        f.field("retryButton", &LevelWinPop::retryButton);
        f.action("OnNextButtonPressed", &LevelWinPop::OnNextButtonPressed);
    }

    // Plays the popup's own sound when sound is switched on.
    void onStart() override;

    // 0, 1 or 2 grey out the stars not earned and hide their effects (0 also hides the
    // reward control and shows the retry control); any other value leaves the popup as
    // authored.
    void SetStars(std::int32_t star);
    // Shows what the player missed in the score line.
    void SetReason(const std::string& reason);
    // Saves the inventory, then loads the map 1 second of game time later. Without an
    // inventory saver in the scene the save is skipped with an error line.
    void OnNextButtonPressed();

  private:
    void dim(const Handle<Image>& star, const Handle<ParticleEffect>& particles);
    void saveInventory();
};

}  // namespace altar
