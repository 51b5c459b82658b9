#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/content/sprite.h"
#include "platform/core/handle.h"
#include "platform/render/particle_effect.h"

namespace altar {

// A decoration bound to a date range: its particle effect is switched on, and its sound
// played once, while today lies between `startDate` and `endDate` (both days included). Dates
// are ISO dates, "2026-12-24", read the same in every locale.
struct SeasonalContent {
    std::string name;
    Handle<ParticleEffect> particleSystem;
    std::string startDate;
    std::string endDate;
    const Sprite* img = nullptr;  // not used by the manager
    const AudioClip* audioClip = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("name", &SeasonalContent::name);
        f.field("particleSystem", &SeasonalContent::particleSystem);
        f.field("startDate", &SeasonalContent::startDate);
        f.field("endDate", &SeasonalContent::endDate);
        f.field("img", &SeasonalContent::img);
        f.field("audioClip", &SeasonalContent::audioClip);
    }
};

}  // namespace altar
