#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace altar {

// A self-running altar beam: every 5 seconds the object orbits the origin once more while a
// tenth of the cycle builds up (ground glow, beam height, light) and the rest is the beam
// itself (flickering light, particles, a camera shake that fades over the cycle).
class SequenceController : public Component {
  public:
    static constexpr float kCycleRate = 0.2f;  // phase per second
    static constexpr float kBuildUp = 0.1f;    // the first tenth of the cycle
    static constexpr float kOrbitDistance = 2.5f;

    float SequenceVal = 0;
    const Material* GroundMat = nullptr;
    const Material* BeamMat = nullptr;
    Handle<Light> LaserLight;
    std::vector<Handle<SceneObject>> ParticleSystems;
    Handle<SceneObject> LightningParticles;
    Handle<SceneObject> CameraTransform;

    // The ground's "_Sequence" and the beam's height, looked up once.
    static std::int32_t Sequence();
    static std::int32_t HeightMax();

    template <class F>
    static void describe(F& f) {
        f.field("SequenceVal", &SequenceController::SequenceVal);
        f.field("GroundMat", &SequenceController::GroundMat);
        f.field("BeamMat", &SequenceController::BeamMat);
        f.field("LaserLight", &SequenceController::LaserLight);
        f.field("ParticleSystems", &SequenceController::ParticleSystems);
        f.field("LightningParticles", &SequenceController::LightningParticles);
        f.field("CameraTransform", &SequenceController::CameraTransform);
    }

    void onUpdate() override;
};

}  // namespace altar
