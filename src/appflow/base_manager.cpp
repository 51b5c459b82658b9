/*
 * Turns on date-bound decorations at start and gives derived managers shared sound and skip
 * helpers. `onStart` checks each seasonal entry against the clock's current day, with both dates
 * read by `ParseIsoDate`; a match activates its effect and plays its clip. A derived class that
 * overrides `onStart` without calling this one skips that step.
 */
#include "appflow/base_manager.h"

#include <cctype>
#include <string>
#include <tuple>

#include "platform/audio/play_clip_at_point.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/text/number_format.h"
#include "platform/time/clock.h"
#include "platform/world/world.h"

namespace altar {

namespace {

bool digits(std::string_view text) {
    // The cast matters: isdigit is undefined for a negative char. Empty text would pass, but the
    // fixed-length slices below cannot be empty.
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// Tuples compare year first, then month, then day, so the time of day plays no part.
std::tuple<int, int, int> dayOf(const LocalDateTime& t) {
    return {t.year, t.month, t.day};
}

}  // namespace

std::optional<LocalDateTime> BaseManager::ParseIsoDate(std::string_view text) {
    // The length test comes first, which makes the fixed indexes and slices valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text.substr(0, 4)) ||
        !digits(text.substr(5, 2)) || !digits(text.substr(8, 2))) {
        return std::nullopt;
    }
    const int year = parseInt32(text.substr(0, 4)).value_or(0);
    const int month = parseInt32(text.substr(5, 2)).value_or(0);
    const int day = parseInt32(text.substr(8, 2)).value_or(0);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    // A day the month does not have (31 April) comes back as another date.
    const LocalDateTime back = dateTimeFromSeconds(daysSinceYearOne(year, month, day) * 86400);
    if (back.year != year || back.month != month || back.day != day) {
        return std::nullopt;
    }
    LocalDateTime out;
    out.year = year;
    out.month = month;
    out.day = day;
    return out;
}

void BaseManager::onStart() {
    StartSeasonalContents();
}

void BaseManager::StartSeasonalContents() {
    const LocalDateTime today = world().clock().today();
    for (const SeasonalContent& entry : seasonalContents) {
        const auto start = ParseIsoDate(entry.startDate);
        const auto end = ParseIsoDate(entry.endDate);
        if (!start || !end) {
            log().warning("BaseManager: seasonal entry '" + entry.name + "' left off: " +
                          (!start ? "startDate '" + entry.startDate + "'"
                                  : "endDate '" + entry.endDate + "'") +
                          " is not a date like 2026-12-24");
            continue;
        }
        // Both ends are included: 2026-12-24 to 2026-12-26 still matches on the 26th. The year
        // counts, so an entry does not recur annually, and a start after its end matches no day.
        if (dayOf(today) < dayOf(*start) || dayOf(*end) < dayOf(today)) {
            continue;
        }
        if (ParticleEffect* effect = entry.particleSystem.get()) {
            effect->object().setActive(true);
        }
        if (entry.audioClip != nullptr) {
            PlaySound(entry.audioClip, Vec3{}, 1);
        }
    }
}

void BaseManager::OnInitializeMethod() {
    if (!OnSkipLevel.empty()) {
        OnSkipLevel.raise(this);
    }
    log().info("called");
}

void BaseManager::PlaySound(const AudioClip* clip, Vec3 position, float volumeMultiplier) {
    playClipAtPoint(world(), clip, position, volume * volumeMultiplier);
}

}  // namespace altar
