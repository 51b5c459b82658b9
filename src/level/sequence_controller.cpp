/*
 * Drives a looping beam effect from one phase, SequenceVal, which onUpdate advances and then turns
 * into the object's orbit, material values, light, particles and camera shake. Below kBuildUp the
 * effect grows; above it the beam is fully on.
 */
#include "level/sequence_controller.h"

#include <cmath>

#include "platform/math/quat.h"
#include "platform/random/random.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

std::int32_t SequenceController::Sequence() {
    // The function-local static looks the name up on the first call, so the per-frame code passes
    // an integer.
    static const std::int32_t id = Material::propertyToId("_Sequence");
    return id;
}

std::int32_t SequenceController::HeightMax() {
    static const std::int32_t id = Material::propertyToId("_HeightMax");
    return id;
}

void SequenceController::onUpdate() {
    SequenceVal += time().deltaTime * kCycleRate;
    SceneObject* cameraObject = CameraTransform.get();
    // At 0.2 per second the phase passes 1 after about 5 seconds. The camera is centred here
    // because the build-up does not write its position and would keep the last shake offset.
    if (SequenceVal > 1) {
        SequenceVal = 0;
        if (cameraObject != nullptr) {
            cameraObject->transform().setLocalPosition({0, 0, 0});
        }
    }

    // Orbit the origin, looking at it.
    const Quat turn = Quat::euler(45, SequenceVal * 120 + 15, 0);
    transform().setRotation(turn);
    // The yaw goes from 15 to 135 degrees over a cycle; at phase 0.5 it is 75. Backing off along
    // the view direction keeps the origin straight ahead.
    transform().setPosition(-(turn * Vec3(0, 0, 1) * kOrbitDistance));

    const bool buildUp = SequenceVal < kBuildUp;
    if (GroundMat != nullptr) {
        GroundMat->setFloat(Sequence(),
                            buildUp ? SequenceVal * -0.1f + 0.01f : SequenceVal * 1.09f - 0.09f);
    }
    if (BeamMat != nullptr) {
        // The fifth power keeps the beam low for most of the build-up: phase 0.05 gives 0.5^5,
        // about 0.03, and phase 0.1 reaches the 1 that the beam then holds.
        BeamMat->setFloat(HeightMax(), buildUp ? std::pow(SequenceVal * 10, 5.0f) : 1.0f);
    }
    if (Light* light = LaserLight.get()) {
        // Flicker on game time, so a paused level holds the beam still.
        const float t = static_cast<float>(time().time);
        // The ramp ends at 0.8, the level around which the flicker then swings by at most 0.07.
        light->intensity = buildUp ? SequenceVal * 8
                                   : 0.8f + 0.03f * std::sin(30 * t) + 0.03f * std::sin(50 * t) +
                                         0.01f * std::sin(7 * t);
    }
    for (auto& particles : ParticleSystems) {
        if (SceneObject* o = particles.get()) {
            o->setActive(!buildUp);
        }
    }
    if (SceneObject* lightning = LightningParticles.get()) {
        lightning->transform().setLocalScale(buildUp ? Vec3(0.4f, 0.4f, 1) : Vec3(1, 1, 1));
    }
    if (!buildUp && cameraObject != nullptr) {
        cameraObject->transform().setLocalPosition(world().random().insideUnitSphere() * 0.04f *
                                                   (1 - SequenceVal));
    }
}

}  // namespace altar
