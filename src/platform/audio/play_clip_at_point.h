#pragma once

#include "platform/math/vec.h"

namespace altar {

class AudioClip;
class AudioSource;
class World;

// Plays a clip once from a new object "One shot audio" at `position`, which removes itself
// when the clip is over. Returns its source, or none without a clip.
AudioSource* playClipAtPoint(World& world, const AudioClip* clip, Vec3 position, float volume = 1);

}  // namespace altar
