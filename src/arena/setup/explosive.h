#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/renderable.h"

namespace altar {

// A 3D prop that, knocked hard enough (or told to), blinks for a countdown and then blows
// every body within `radius` away.
class Explosive : public Component, public CollisionListener {
  public:
    float radius = 2;
    float power = 500;
    float collisionThreshold = 1;
    float explosionCountDown = 5;
    int blinkFrequency = 1;
    const Material* explosiveMaterial = nullptr;
    const Template* explosionParticle = nullptr;
    float impulseSource = 0.5f;  // strength of the camera shake at the blast
    bool alreadyExploded = false;
    const Material* defaultMaterial = nullptr;
    Handle<Renderable> rend;
    Handle<RigidBody> rb;

    template <class F>
    static void describe(F& f) {
        f.field("radius", &Explosive::radius);
        f.field("power", &Explosive::power);
        f.field("collisionThreshold", &Explosive::collisionThreshold);
        f.field("explosionCountDown", &Explosive::explosionCountDown);
        f.field("blinkFrequency", &Explosive::blinkFrequency);
        f.field("explosiveMaterial", &Explosive::explosiveMaterial);
        f.field("explosionParticle", &Explosive::explosionParticle);
        f.field("impulseSource", &Explosive::impulseSource);
        f.action("WaitAndExplode", &Explosive::WaitAndExplode);
        f.action("Detonate", &Explosive::Detonate);
    }

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

    void WaitAndExplode();
    void Detonate();
    bool isCountingDown() const { return counting_; }
    // The blink rule: the ping-pong of frames × time scale over L = 10 ÷ blinkFrequency
    // (whole numbers) equals L. A frequency of 0 or less, or an L below 1, never blinks.
    static bool BlinksAt(long frames, float timeScale, int blinkFrequency);

  private:
    bool counting_ = false;
    float elapsed_ = 0;
    long frames_ = 0;
    bool showingExplosive_ = false;
};

}  // namespace altar
