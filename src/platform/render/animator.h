#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/events/event.h"

namespace altar {

// One animation state as authored: a name and how long its clip runs.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    template <class F>
    static void describe(F& f) {
        f.field("name", &AnimationClip::name);
        f.field("length", &AnimationClip::length);
        f.field("loop", &AnimationClip::loop);
    }
};

// Moves to `state` when the trigger `parameter` fires, or when the boolean `parameter`
// becomes `value`.
struct AnimatorTransition {
    std::string parameter;
    bool value = true;
    std::string state;
    template <class F>
    static void describe(F& f) {
        f.field("parameter", &AnimatorTransition::parameter);
        f.field("value", &AnimatorTransition::value);
        f.field("state", &AnimatorTransition::state);
    }
};

struct AnimatorStateEventArgs {
    std::string state;
};

class Animator;

// Plays named states, one at a time, each lasting its clip's length on scaled time (times
// `speed`). A state that is not looping returns to the default state when its clip ends.
// Triggers and booleans move between states through the authored transitions; a trigger with
// no transition plays the state of the same name if there is one, and otherwise stays set
// until reset. A disabled animator holds its state and time.
class Animator : public Component {
  public:
    std::vector<AnimationClip> clips;
    std::string defaultState;  // empty: the first clip
    std::vector<AnimatorTransition> transitions;
    float speed = 1;

    template <class F>
    static void describe(F& f) {
        f.field("clips", &Animator::clips);
        f.field("defaultState", &Animator::defaultState);
        f.field("transitions", &Animator::transitions);
        f.field("speed", &Animator::speed);
    }

    // Starts a state from its beginning; an unknown state is reported and ignored.
    void play(std::string_view state);
    const std::string& currentState() const { return current_; }
    // Playing `state` and, unless it loops, its clip not yet over.
    bool isPlaying(std::string_view state) const;
    // Progress through the current clip: 0 at its start, 1 at its end (grows past 1 while a
    // looping clip repeats).
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }
    const AnimationClip* findClip(std::string_view state) const;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Raised when a non-looping clip reaches its end.
    Event<AnimatorStateEventArgs, Animator> onStateFinished;

    void onEnable() override;
    void onUpdate() override;

  private:
    struct Parameter {
        std::string name;
        float value = 0;  // booleans and triggers as 0 or 1
    };

    std::string_view resolvedDefault() const;
    Parameter* parameter(std::string_view name);
    const Parameter* parameter(std::string_view name) const;
    void setParameter(std::string_view name, float value);
    void enter(const AnimationClip& clip);

    std::string current_;
    float stateTime_ = 0;
    bool finished_ = false;
    std::vector<Parameter> parameters_;
    std::vector<std::string> triggers_;
};

}  // namespace altar
