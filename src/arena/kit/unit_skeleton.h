#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

// A frame of a clip that calls the clip's trigger callback with its name ("HIT").
struct SkeletonTrigger {
    int frame = 0;
    std::string name;
    template <class F>
    static void describe(F& f) {
        f.field("frame", &SkeletonTrigger::frame);
        f.field("name", &SkeletonTrigger::name);
    }
};

// One clip of the skeleton ("dBareHands_Walk"): frames played at `frameRate` on game time.
struct SkeletonClip {
    std::string name;
    int frameCount = 4;
    float frameRate = 12;
    bool loop = true;
    std::vector<SkeletonTrigger> triggers;
    template <class F>
    static void describe(F& f) {
        f.field("name", &SkeletonClip::name);
        f.field("frameCount", &SkeletonClip::frameCount);
        f.field("frameRate", &SkeletonClip::frameRate);
        f.field("loop", &SkeletonClip::loop);
        f.field("triggers", &SkeletonClip::triggers);
    }
};

// A named body part ("HandR") at an offset from the skeleton, facing right; facing left
// mirrors it.
struct SkeletonPart {
    std::string name;
    Vec3 offset;
    template <class F>
    static void describe(F& f) {
        f.field("name", &SkeletonPart::name);
        f.field("offset", &SkeletonPart::offset);
    }
};

// A small sprite skeleton: directional clips, forced play, frame triggers with body-part
// positions, and a completion callback when a clip that does not loop ends. The callbacks
// are dropped with the skeleton.
class UnitSkeleton : public Component {
  public:
    using TriggerFunc = std::function<void(std::string_view trigger)>;
    using CompleteFunc = std::function<void()>;

    std::vector<SkeletonClip> clips;
    std::vector<SkeletonPart> parts;

    template <class F>
    static void describe(F& f) {
        f.field("clips", &UnitSkeleton::clips);
        f.field("parts", &UnitSkeleton::parts);
    }

    // Plays `clip` facing `dir` (a zero direction keeps the facing). Without `forced` the
    // clip playing already keeps running; with it, it starts over. An unknown clip plays as a
    // one-frame clip of that name, so callbacks still come.
    void Play(std::string_view clip, Vec3 dir, bool forced, TriggerFunc onTrigger = {},
              CompleteFunc onComplete = {});
    const std::string& currentClip() const { return current_; }
    int currentFrame() const { return frame_; }
    Vec3 facing() const { return facing_; }
    Vec3 GetBodyPartPosition(std::string_view part) const;

    void onUpdate() override;

  private:
    const SkeletonClip* find(std::string_view name) const;

    std::string current_;
    SkeletonClip fallback_;
    const SkeletonClip* clip_ = nullptr;
    Vec3 facing_{1, 0, 0};
    int frame_ = 0;
    float elapsed_ = 0;
    TriggerFunc onTrigger_;
    CompleteFunc onComplete_;
};

}  // namespace altar
