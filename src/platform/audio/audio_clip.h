#pragma once

#include <string>

#include "platform/content/asset.h"

namespace altar {

// A sound: a WAV file of the content folder. `length` is what content says; once the audio
// system has read the file, the file's own length counts (AudioSystem::lengthOf).
class AudioClip : public Asset {
  public:
    std::string file;  // relative to the content folder
    float length = 0;  // seconds

    template <class F>
    static void describe(F& f) {
        f.field("file", &AudioClip::file);
        f.field("length", &AudioClip::length);
    }
};

}  // namespace altar
