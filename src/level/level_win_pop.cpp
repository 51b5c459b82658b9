#include "level/level_win_pop.h"

#include "level/inventory_saver.h"
#include "level/sound_service.h"
#include "platform/audio/audio_source.h"
#include "platform/touch/touch_spawner.h"
#include "platform/world/world.h"

namespace altar {

void LevelWinPop::onStart() {
    EndGamePopup::onStart();
    if (!SoundService::IsEnabled(*this, SoundService::kSoundKey)) {
        return;
    }
    if (AudioSource* sound = getComponent<AudioSource>()) {
        sound->play();
    }
}

void LevelWinPop::dim(const Handle<Image>& star, const Handle<ParticleEffect>& particles) {
    if (Image* image = star.get()) {
        image->sprite = disabledStarSprite;
    }
    if (ParticleEffect* effect = particles.get()) {
        effect->setShown(false);
    }
}

void LevelWinPop::SetStars(std::int32_t star) {
    switch (star) {
        case 0:
            dim(star1, star1Particles);
            dim(star2, star2Particles);
            dim(star3, star3Particles);
            if (SceneObject* reward = rewardButton.get()) {
                reward->setActive(false);
            }
            if (SceneObject* retry = retryButton.get()) {
                retry->setActive(true);
            }
            break;
        case 1:
            dim(star2, star2Particles);
            dim(star3, star3Particles);
            break;
        case 2:
            dim(star3, star3Particles);
            break;
        default:
            break;  // three stars, or a count the popup does not know: shown as authored
    }
}

void LevelWinPop::SetReason(const std::string& reason) {
    if (Text* line = scoreText.get()) {
        line->text = reason;
    }
}

void LevelWinPop::OnNextButtonPressed() {
    saveInventory();
    // Game time: while the game is paused the map waits until it runs again.
    world().scheduler().after(*this, kLeaveSeconds, [this] { world().scenes().load(kMapScene); });
}

void LevelWinPop::saveInventory() {
    // Units taken out of the bag but never placed go back into it before it is written.
    for (TouchSpawner* spawner : world().findAll<TouchSpawner>()) {
        spawner->ClearTemplate();
    }
    InventorySaver* saver = InventorySaver::Instance.get();
    const auto* saverObject = dynamic_cast<const Object*>(saver);
    if (saverObject == nullptr || &saverObject->world() != &world()) {
        log().error("LevelWinPop on '" + object().path() +
                    "': no SaveLoadItem in the scene; the inventory is not saved");
        return;
    }
    saver->SaveToJson();
}

}  // namespace altar
