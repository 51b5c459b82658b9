/*
 * Builds short-lived effects from plain world objects. The local effect() helper creates an
 * object, places it and schedules its removal; the public functions then add the drawing, rotation
 * or motion they need. Moving effects get an EffectMotion with a starting velocity, and random
 * values come from the world's own generator.
 */
#include "arena/kit/effects.h"

#include <cmath>
#include <string>

#include "arena/kit/angles.h"
#include "arena/kit/effect_motion.h"
#include "platform/core/scene_object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/world_text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Turns x and y about the z axis and keeps z: (1, 0) turned by 90 degrees becomes (0, 1).
Vec3 rotateZ(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

SceneObject& effect(World& world, const char* name, Vec3 at, float life) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    // Removal is scheduled at creation, so callers only add components and need no clean-up.
    world.destroy(o, life);
    return o;
}

}  // namespace

void Effects::Blood(World& world, Vec3 at, Vec3 dir, int count) {
    const Vec3 d = dir.normalized();
    for (int i = 0; i < count; ++i) {
        SceneObject& o = effect(world, "Blood", at, 1.0f);
        // Each drop gets its own angle, up to 30 degrees either side of `dir`, and its own speed.
        const Vec3 spread = rotateZ(d, world.random().range(-30.0f, 30.0f));
        o.addComponent<EffectMotion>().velocity = spread * world.random().range(20.0f, 60.0f);
    }
}

void Effects::MuzzleFlash(World& world, Vec3 at, Vec3 dir) {
    SceneObject& o = effect(world, "MuzzleFlash", at, 0.1f);
    const Vec3 d = dir.normalized();
    // atan2 gives radians, and dividing by kDegToRad turns them into degrees: a direction of (0,
    // 1) gives 90.
    o.transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) / kDegToRad});
}

void Effects::Tracer(World& world, Vec3 from, Vec3 to) {
    SceneObject& o = effect(world, "Tracer", from, 0.1f);
    auto& line = o.addComponent<LineRenderer>();
    line.positions = {from, to};
    line.startWidth = line.endWidth = 0.6f;
    line.startColor = line.endColor = Color{1, 0.9f, 0.4f, 1};
    line.sortingOrder = 100;
}

void Effects::ShellCasing(World& world, Vec3 at, Vec3 dir) {
    SceneObject& o = effect(world, "ShellCasing", at, 2.0f);
    auto& motion = o.addComponent<EffectMotion>();
    motion.velocity = dir.normalized() * world.random().range(30.0f, 50.0f);
    // Twice the default drag, so a casing slows down sooner than a blood drop.
    motion.drag = 6;
}

void Effects::ShellFromShot(World& world, Vec3 gunEnd, Vec3 shotDir, float setBack) {
    const Vec3 d = shotDir.normalized();
    float angle = world.random().range(95.0f, 130.0f);
    // Mirrors the throw so that casings fly back and towards positive y on both sides: at 110
    // degrees a shot along (1, 0) throws along about (-0.34, 0.94), and one along (-1, 0) along
    // about (0.34, 0.94).
    if (d.x < 0) {
        angle = -angle;
    }
    ShellCasing(world, gunEnd - d * setBack, rotateZ(d, angle));
}

void Effects::DamagePopup(World& world, Vec3 at, std::int32_t amount, bool critical) {
    SceneObject& o = effect(world, "DamagePopup", at, 1.0f);
    auto& text = o.addComponent<WorldText>();
    text.text = std::to_string(amount);
    text.characterSize = critical ? 6.0f : 4.5f;
    text.color = critical ? Color{1, 0.2f, 0.1f, 1} : Color{1, 0.77f, 0, 1};
    text.sortingOrder = 20000;
    o.addComponent<EffectMotion>().velocity = {0, 20, 0};
}

}  // namespace altar
