#pragma once

namespace altar {

class TypeRegistry;

// Names the camera components for content files: Camera, VirtualCamera.
void addCameraTypes(TypeRegistry& registry);

}  // namespace altar
