#pragma once

namespace altar {

class TypeRegistry;

// Names the cameras, renderer models and sound types for content files: components Camera,
// VirtualCamera, SpriteRenderer, MeshRenderer, LineRenderer, Light, ParticleEffect, Animator,
// AudioSource; assets Sprite, Material, AudioClip, AudioMixer, AudioMixerSnapshot.
void addRenderTypes(TypeRegistry& registry);

}  // namespace altar
