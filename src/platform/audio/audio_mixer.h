#pragma once

#include <string>
#include <vector>

#include "platform/content/asset.h"

namespace altar {

// A named mixer value in decibels: 0 is full volume, -80 silence.
struct MixerParameter {
    std::string name;
    float value = 0;
    template <class F>
    static void describe(F& f) {
        f.field("name", &MixerParameter::name);
        f.field("value", &MixerParameter::value);
    }
};

// A group of sources whose volume follows one exposed parameter ("Music" follows
// "MusicVolume"). A group without a parameter plays at full volume.
struct MixerGroup {
    std::string name;
    std::string volumeParameter;
    template <class F>
    static void describe(F& f) {
        f.field("name", &MixerGroup::name);
        f.field("volumeParameter", &MixerGroup::volumeParameter);
    }
};

// The authored layout of a mixer: its exposed parameters with their start values and its
// groups. The live values belong to the audio system (AudioSystem::mixer).
class AudioMixer : public Asset {
  public:
    std::vector<MixerParameter> parameters;
    std::vector<MixerGroup> groups;

    template <class F>
    static void describe(F& f) {
        f.field("parameters", &AudioMixer::parameters);
        f.field("groups", &AudioMixer::groups);
    }
};

// A stored mix: target values for some of a mixer's parameters. Parameters it does not
// list keep their values when the mixer moves to it.
class AudioMixerSnapshot : public Asset {
  public:
    std::vector<MixerParameter> values;

    template <class F>
    static void describe(F& f) {
        f.field("values", &AudioMixerSnapshot::values);
    }
};

}  // namespace altar
