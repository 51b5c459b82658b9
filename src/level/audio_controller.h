#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace altar {

// The music and note sounds of object placing, as far as the spawner and the spawned object
// manager use them: the two note clip lists and the three operations they call. The full
// controller (music tracks, mixer snapshots, pitch) comes with the audio work; until then the
// operations do nothing, and they are virtual so the one that lands can replace them.
class AudioController : public Component {
  public:
    std::vector<const AudioClip*> forwardNoteClips;  // placing an object
    std::vector<const AudioClip*> reverseNoteClips;  // removing one

    template <class F>
    static void describe(F& f) {
        f.field("forwardNoteClips", &AudioController::forwardNoteClips);
        f.field("reverseNoteClips", &AudioController::reverseNoteClips);
    }

    virtual void PlayRandomClip(const std::vector<const AudioClip*>& /*audioClips*/) {}
    virtual void LowpassAudio() {}
    virtual void RemoveLowpassEffect() {}
};

}  // namespace altar
