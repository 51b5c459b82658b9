#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

class AudioMixer;
class AudioMixerSnapshot;
class Log;

// The live values of one mixer. Values are decibels; setFloat takes a parameter out of any
// running transition, transitionTo moves every parameter the snapshot lists in a straight
// line (in decibels) to its value over the given seconds of scaled time.
class MixerState {
  public:
    static constexpr float kSilentDb = -80;

    MixerState(const AudioMixer& mixer, Log& log);

    // False (with an error line) when the mixer exposes no such parameter.
    bool setFloat(std::string_view name, float decibels);
    std::optional<float> getFloat(std::string_view name) const;
    void transitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    bool isTransitioning() const { return !moves_.empty(); }
    const AudioMixerSnapshot* lastSnapshot() const { return lastSnapshot_; }

    // Linear gain of a group (1 for a group that follows no parameter or does not exist).
    float groupGain(std::string_view group) const;
    static float decibelsToGain(float decibels);

    void tick(float scaledSeconds);

  private:
    struct Value {
        std::string name;
        float decibels;
    };
    struct Move {
        std::size_t index;
        float from, to;
    };

    Value* find(std::string_view name);
    const Value* find(std::string_view name) const;

    const AudioMixer& mixer_;
    Log& log_;
    std::vector<Value> values_;
    std::vector<Move> moves_;
    float moveElapsed_ = 0;
    float moveSeconds_ = 0;
    const AudioMixerSnapshot* lastSnapshot_ = nullptr;
};

}  // namespace altar
