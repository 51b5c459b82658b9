#pragma once

#include <cstdint>

namespace altar {

// How RigidBody::addForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,           // newtons, spread over the next physics step (mass matters)
    Acceleration,    // metres per second squared over the next step (mass ignored)
    Impulse,         // newton-seconds, applied at once (mass matters)
    VelocityChange,  // metres per second, added at once (mass ignored)
};

}  // namespace altar
