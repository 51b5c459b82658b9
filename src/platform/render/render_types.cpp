#include "platform/render/render_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/type_registry.h"
#include "platform/render/animator.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace altar {

void addRenderTypes(TypeRegistry& registry) {
    registry.addComponent<Camera>("Camera");
    registry.addComponent<VirtualCamera>("VirtualCamera");
    registry.addComponent<SpriteRenderer>("SpriteRenderer");
    registry.addComponent<MeshRenderer>("MeshRenderer");
    registry.addComponent<LineRenderer>("LineRenderer");
    registry.addComponent<Light>("Light");
    registry.addComponent<ParticleEffect>("ParticleEffect");
    registry.addComponent<Animator>("Animator");
    registry.addComponent<AudioSource>("AudioSource");
    registry.addAsset<Sprite>("Sprite");
    registry.addAsset<Material>("Material");
    registry.addAsset<AudioClip>("AudioClip");
    registry.addAsset<AudioMixer>("AudioMixer");
    registry.addAsset<AudioMixerSnapshot>("AudioMixerSnapshot");
}

}  // namespace altar
