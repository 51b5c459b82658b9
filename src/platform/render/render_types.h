#pragma once

namespace altar {

class TypeRegistry;

// Names the renderer models for content files: components SpriteRenderer, MeshRenderer,
// LineRenderer, Light, ParticleEffect, Animator; asset Material.
void addRenderTypes(TypeRegistry& registry);

}  // namespace altar
