/*
 * Runs a small state machine whose current state is a clip name in current_, looked up in clips
 * when needed. Calls, transitions and the end of a clip all change state through enter, which
 * restarts the clock. onUpdate advances that clock and falls back to the default state when a
 * non-looping clip ends. Transitions hold no source state, so they apply from whichever state is
 * playing.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/time/frame_time.h"

namespace altar {

const AnimationClip* Animator::findClip(std::string_view state) const {
    for (const auto& c : clips) {
        if (c.name == state) {
            return &c;
        }
    }
    return nullptr;
}

// A non-empty defaultState is returned even when no clip has that name; findClip then gives null,
// and a state that ends is held. The view points into this animator's own strings.
std::string_view Animator::resolvedDefault() const {
    if (!defaultState.empty()) {
        return defaultState;
    }
    return clips.empty() ? std::string_view() : std::string_view(clips.front().name);
}

void Animator::enter(const AnimationClip& clip) {
    current_ = clip.name;
    stateTime_ = 0;
    finished_ = false;
}

void Animator::play(std::string_view state) {
    const AnimationClip* clip = findClip(state);
    if (clip == nullptr) {
        log().warning("Animator on \"" + object().path() + "\": no state \"" + std::string(state) +
                      "\"");
        return;
    }
    enter(*clip);
}

bool Animator::isPlaying(std::string_view state) const {
    return !current_.empty() && current_ == state && !finished_;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = findClip(current_);
    if (clip == nullptr) {
        return 0;
    }
    if (clip->length <= 0) {
        return 1;
    }
    const float t = stateTime_ / clip->length;
    // Three seconds into a two-second clip reads 1.5 when looping and 1 otherwise.
    return clip->loop ? t : std::min(t, 1.0f);
}

void Animator::onEnable() {
    // Only an animator without a state enters the default, so one that is disabled and enabled
    // again resumes where it was.
    if (current_.empty()) {
        if (const AnimationClip* clip = findClip(resolvedDefault())) {
            enter(*clip);
        }
    }
}

void Animator::onUpdate() {
    const AnimationClip* clip = findClip(current_);
    if (clip == nullptr || finished_) {
        return;
    }
    stateTime_ += time().deltaTime * speed;
    if (clip->loop || stateTime_ < clip->length) {
        return;
    }
    const std::string ended = current_;
    const AnimationClip* next = findClip(resolvedDefault());
    // A default state that has itself just ended is not restarted: it stays current, marked
    // finished, with its time held at the clip's length.
    if (next != nullptr && next != clip) {
        enter(*next);
    } else {
        finished_ = true;
        stateTime_ = clip->length;
    }
    // Raised last, so a handler sees the new state in place and can call play without being
    // overwritten.
    onStateFinished.raise(this, AnimatorStateEventArgs{ended});
}

Animator::Parameter* Animator::parameter(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::parameter(std::string_view name) const {
    return const_cast<Animator*>(this)->parameter(name);
}

void Animator::setParameter(std::string_view name, float value) {
    if (Parameter* p = parameter(name)) {
        p->value = value;
    } else {
        parameters_.push_back({std::string(name), value});
    }
}

void Animator::setTrigger(std::string_view name) {
    // The first transition in authored order whose state has a clip wins; one naming an unknown
    // state is passed over. Entries with value false serve setBool.
    for (const auto& t : transitions) {
        if (t.parameter == name && t.value) {
            if (const AnimationClip* clip = findClip(t.state)) {
                enter(*clip);
                resetTrigger(name);
                return;
            }
        }
    }
    if (const AnimationClip* clip = findClip(name)) {
        enter(*clip);
        resetTrigger(name);
        return;
    }
    if (!isTriggerSet(name)) {
        triggers_.emplace_back(name);
    }
}

void Animator::resetTrigger(std::string_view name) {
    std::erase_if(triggers_, [name](const std::string& t) { return t == name; });
}

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::setBool(std::string_view name, bool value) {
    // Worked out before the write. The first write counts as a change even when it is false, which
    // getBool already reports for an unknown name, so a transition on false can fire. Repeating a
    // value does not restart its state.
    const bool changed = getBool(name) != value || parameter(name) == nullptr;
    setParameter(name, value ? 1.0f : 0.0f);
    if (!changed) {
        return;
    }
    for (const auto& t : transitions) {
        if (t.parameter == name && t.value == value) {
            if (const AnimationClip* clip = findClip(t.state)) {
                enter(*clip);
                return;
            }
        }
    }
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p != nullptr && p->value != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    setParameter(name, value);
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p != nullptr ? p->value : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    // Values are kept as float, so whole numbers beyond 16777216 in size may be rounded.
    setParameter(name, static_cast<float>(value));
}

int Animator::getInteger(std::string_view name) const {
    return static_cast<int>(getFloat(name));
}

}  // namespace altar
