/*
 * Ties the drawable component types and the Material asset to the strings that content files use
 * for them, in one function run against the caller's TypeRegistry.
 */
#include "platform/render/render_types.h"

#include "platform/content/type_registry.h"
#include "platform/render/animator.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace altar {

void addRenderTypes(TypeRegistry& registry) {
    // The string is separate from the C++ class name: a class can be renamed freely, but changing
    // a string breaks content that uses it.
    registry.addComponent<SpriteRenderer>("SpriteRenderer");
    registry.addComponent<WorldText>("WorldText");
    registry.addComponent<MeshRenderer>("MeshRenderer");
    registry.addComponent<LineRenderer>("LineRenderer");
    registry.addComponent<Light>("Light");
    registry.addComponent<ParticleEffect>("ParticleEffect");
    registry.addComponent<Animator>("Animator");
    registry.addAsset<Material>("Material");
}

}  // namespace altar
