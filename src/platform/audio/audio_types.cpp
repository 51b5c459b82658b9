/*
 * Binds each sound class to its name in the registry: the source as a component, the clip, mixer
 * and snapshot as assets.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"

namespace altar {

void addAudioTypes(TypeRegistry& registry) {
    registry.addComponent<AudioSource>("AudioSource");
    registry.addAsset<AudioClip>("AudioClip");
    registry.addAsset<AudioMixer>("AudioMixer");
    registry.addAsset<AudioMixerSnapshot>("AudioMixerSnapshot");
}

}  // namespace altar
