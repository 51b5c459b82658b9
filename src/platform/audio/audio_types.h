#pragma once

namespace altar {

class TypeRegistry;

// Names the sound types for content files: component AudioSource; assets AudioClip,
// AudioMixer, AudioMixerSnapshot.
void addAudioTypes(TypeRegistry& registry);

}  // namespace altar
