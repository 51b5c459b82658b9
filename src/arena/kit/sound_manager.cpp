/*
 * Searches the asset table for a sound by name and plays its clip. Without the table Initialize
 * logs a warning and PlaySound returns silently.
 */
#include "arena/kit/sound_manager.h"

#include "arena/assets/game_assets.h"
#include "platform/audio/play_clip_at_point.h"
#include "platform/world/world.h"

namespace altar {

void SoundManager::Initialize(World& world) {
    if (!GameAssets::Instance) {
        world.log().warning("SoundManager: no GameAssets; the arena plays no sounds");
    }
}

void SoundManager::PlaySound(World& world, std::string_view sound, Vec3 position) {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr) {
        return;
    }
    for (const SoundAudioClip& entry : assets->soundAudioClipArray) {
        // An entry without a clip is passed over, so a later one of the same name can still play.
        if (entry.sound == sound && entry.audioClip != nullptr) {
            playClipAtPoint(world, entry.audioClip, position);
            return;
        }
    }
}

}  // namespace altar
