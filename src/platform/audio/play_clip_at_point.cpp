#include "platform/audio/play_clip_at_point.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/world/world.h"

namespace altar {

AudioSource* playClipAtPoint(World& world, const AudioClip* clip, Vec3 position, float volume) {
    if (clip == nullptr) {
        return nullptr;
    }
    SceneObject& o = world.createObject("One shot audio");
    o.transform().setPosition(position);
    auto& source = o.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = clip;
    source.volume = volume;
    source.play();
    // The object's removal counts scaled time while the sound plays on unscaled time; a
    // nearly stopped game still lets it go soon after the sound has ended.
    const float delay = source.clipLength() * std::max(world.time().timeScale, 0.01f);
    world.destroy(o, delay);
    return &source;
}

}  // namespace altar
