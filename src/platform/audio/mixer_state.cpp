/*
 * Keeps a mixer's parameters as live decibel values, copied from the authored ones at
 * construction, and turns them into linear gains for groups. A transition is a list of moves that
 * refer to values by index, and tick advances them all on one shared clock. Values are added only
 * in the constructor, so those indices stay valid.
 */
#include "platform/audio/mixer_state.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"

namespace altar {

MixerState::MixerState(const AudioMixer& mixer, Log& log) : mixer_(mixer), log_(log) {
    for (const auto& p : mixer.parameters) {
        values_.push_back({p.name, p.value});
    }
}

MixerState::Value* MixerState::find(std::string_view name) {
    for (auto& v : values_) {
        if (v.name == name) {
            return &v;
        }
    }
    return nullptr;
}

const MixerState::Value* MixerState::find(std::string_view name) const {
    return const_cast<MixerState*>(this)->find(name);
}

bool MixerState::setFloat(std::string_view name, float decibels) {
    Value* v = find(name);
    if (v == nullptr) {
        log_.error("Audio mixer \"" + mixer_.resourcePath() + "\" has no exposed parameter \"" +
                   std::string(name) + "\"");
        return false;
    }
    v->decibels = decibels;
    // The pointer's distance from the first value is the index the moves use. Dropping that move
    // keeps the next tick from overwriting the value just set.
    const auto index = static_cast<std::size_t>(v - values_.data());
    std::erase_if(moves_, [index](const Move& m) { return m.index == index; });
    return true;
}

std::optional<float> MixerState::getFloat(std::string_view name) const {
    const Value* v = find(name);
    if (v == nullptr) {
        return std::nullopt;
    }
    return v->decibels;
}

void MixerState::transitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    // A new transition replaces the old one entirely: parameters it does not list stay at the
    // value they had reached, and listed ones start from there.
    moves_.clear();
    lastSnapshot_ = &snapshot;
    for (const auto& target : snapshot.values) {
        Value* v = find(target.name);
        if (v == nullptr) {
            log_.warning("Audio snapshot \"" + snapshot.resourcePath() + "\" sets \"" +
                         target.name + "\", which mixer \"" + mixer_.resourcePath() +
                         "\" does not expose");
            continue;
        }
        moves_.push_back({static_cast<std::size_t>(v - values_.data()), v->decibels, target.value});
    }
    moveElapsed_ = 0;
    moveSeconds_ = seconds;
    // With no duration tick takes t as 1, so the targets are in place before this call returns.
    if (seconds <= 0) {
        tick(0);
    }
}

void MixerState::tick(float scaledSeconds) {
    if (moves_.empty()) {
        return;
    }
    moveElapsed_ += scaledSeconds;
    const float t = moveSeconds_ > 0 ? std::min(1.0f, moveElapsed_ / moveSeconds_) : 1.0f;
    for (const Move& m : moves_) {
        // The last step lands exactly on the target, whatever rounding the steps had.
        values_[m.index].decibels = t >= 1 ? m.to : m.from + (m.to - m.from) * t;
    }
    if (t >= 1) {
        moves_.clear();
    }
}

float MixerState::decibelsToGain(float decibels) {
    if (decibels <= kSilentDb) {
        return 0;
    }
    // Amplitude ratio: 0 dB gives 1, -20 dB gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

float MixerState::groupGain(std::string_view group) const {
    for (const auto& g : mixer_.groups) {
        if (g.name == group) {
            const Value* v = g.volumeParameter.empty() ? nullptr : find(g.volumeParameter);
            return v != nullptr ? decibelsToGain(v->decibels) : 1.0f;
        }
    }
    return 1;
}

}  // namespace altar
