/*
 * Loads achievement records from a text file into the settings holder, changes them there and
 * writes them back as JSON. Start-up has to settle the list before it builds the id-to-index map,
 * because find turns an id into a place in that list. The static operations reach the service
 * through active, work on its records and hand a percentage to the game-services backend. The
 * backend's answer arrives in a callback that looks the record up again and sets its synced flag.
 * Save carries the records to the file, while FetchAchievement and SaveAchievement move raw text
 * past them.
 */
#include "services/achievements/achievements.h"

#include <cmath>
#include <limits>

#include "platform/game_services/game_services.h"
#include "platform/json/json.h"
#include "platform/text/blank.h"
#include "platform/world/world.h"
#include "services/collectibles/collectibles.h"
#include "services/constants.h"
#include "services/json_number.h"

namespace altar {

Handle<Achievements> Achievements::instance;

namespace {

constexpr const char* kAchievementsMissing = "Achievements not active";

// The keys written here must match those groupFromJson looks up: it skips a key it does not know
// and leaves the default in place, so a mismatch would lose the value silently on the next load.
Json groupToJson(const Retention::Achievements& group) {
    Json list = Json::array();
    for (const Achievement& a : group.achievements) {
        Json o = Json::object();
        o["name"] = a.name;
        o["achievementId"] = a.achievementId;
        o["progress"] = jsonNumber(a.progress);
        o["maxProgress"] = jsonNumber(a.maxProgress);
        o["syncedWithGameService"] = a.syncedWithGameService;
        list.push_back(std::move(o));
    }
    Json root = Json::object();
    root["useAchievements"] = group.useAchievements;
    root["achievements"] = std::move(list);
    return root;
}

// An absent key counts as success and leaves `out` at its default. On failure `why` names only the
// key; the caller puts the list position in front, giving for example "achievements[2].progress:
// expected a number".
bool floatMember(const Json& o, const char* key, float& out, std::string& why) {
    auto it = o.find(key);
    if (it == o.end()) {
        return true;
    }
    if (!it->is_number()) {
        why = key;
        why += ": expected a number";
        return false;
    }
    const double v = it->get<double>();
    // The range is checked while the value is still a double, since converting one beyond float's
    // range is undefined behaviour. 1e39 is a valid double but is refused here.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        why = key;
        why += ": out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// One member of the wrong type rejects the whole text, so a partly read list never replaces the
// settings' list. Missing members are accepted and keep their defaults.
std::optional<Retention::Achievements> groupFromJson(const Json& value, std::string& why) {
    if (!value.is_object()) {
        why = "expected an object";
        return std::nullopt;
    }
    Retention::Achievements group;
    if (auto it = value.find("useAchievements"); it != value.end()) {
        if (!it->is_boolean()) {
            why = "useAchievements: expected true or false";
            return std::nullopt;
        }
        group.useAchievements = it->get<bool>();
    }
    auto list = value.find("achievements");
    if (list == value.end()) {
        return group;
    }
    if (!list->is_array()) {
        why = "achievements: expected an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& o = (*list)[i];
        const std::string at = "achievements[" + std::to_string(i) + "]";
        if (!o.is_object()) {
            why = at + ": expected an object";
            return std::nullopt;
        }
        Achievement a;
        std::string field;
        // Both string members share one check; each key is paired with the field of `a` it fills.
        for (const auto& [key, into] : {std::pair<const char*, std::string*>{"name", &a.name},
                                        {"achievementId", &a.achievementId}}) {
            if (auto it = o.find(key); it != o.end()) {
                if (!it->is_string()) {
                    why = at + "." + key + ": expected a string";
                    return std::nullopt;
                }
                *into = it->get<std::string>();
            }
        }
        if (!floatMember(o, "progress", a.progress, field) ||
            !floatMember(o, "maxProgress", a.maxProgress, field)) {
            why = at + "." + field;
            return std::nullopt;
        }
        if (auto it = o.find("syncedWithGameService"); it != o.end()) {
            if (!it->is_boolean()) {
                why = at + ".syncedWithGameService: expected true or false";
                return std::nullopt;
            }
            a.syncedWithGameService = it->get<bool>();
        }
        group.achievements.push_back(std::move(a));
    }
    return group;
}

}  // namespace

void Achievements::onCreate() {
    instance = this;
    file_ = std::make_unique<ServiceTextFile>(world(), Constants::ACHIEVEMENT_PATH);
    Retention* r = Retention::of(*this, retention);
    if (r == nullptr) {
        log().error("Achievements has no settings holder: no achievements");
        return;
    }
    // Has to be set before the Save below, which does nothing without a holder.
    retention = r;
    const std::optional<std::string> text = file_->read();
    std::optional<Retention::Achievements> stored;
    // A missing or blank file is treated as a first start: no warning and no copy, just the
    // settings' list written out.
    if (text && !isBlank(*text)) {
        std::string why;
        std::optional<Json> json = parseJson(*text, &why);
        stored = json ? groupFromJson(*json, why) : std::nullopt;
        if (!stored) {
            // Remembered before Save runs, so that Save copies the unusable text aside before it
            // overwrites the file.
            broken_ = *text;
            log().warning(file_->path().string() + " is not a list of achievements (" + why +
                          "); the settings' list is used and the file's content is kept in a "
                          "copy before it is written again");
        }
    }
    if (stored) {
        achievementsJson = *text;
        r->achievements = std::move(*stored);
    } else {
        Save();
        log().debug(achievementsJson);  // the raw record
    }
    // Runs after the list is final, since the map holds indices into it. emplace keeps the first
    // entry for a repeated id: with ids a, b, a the map holds a at 0 and b at 1.
    for (std::size_t i = 0; i < r->achievements.achievements.size(); ++i) {
        achievements.emplace(r->achievements.achievements[i].achievementId, i);
    }
}

void Achievements::onStart() {
    SyncWithGameService(world());
}

// The static handle is shared by all worlds and refers to the service created last, so a service
// belonging to another world is treated as absent.
Achievements* Achievements::active(World& world) {
    Achievements* s = instance.get();
    return s != nullptr && &s->world() == &world ? s : nullptr;
}

GameServices* Achievements::backend() const {
    return world().service<GameServices>();
}

// Returns nullptr for an unknown id, a missing settings holder or an index past the end of a list
// that has since shrunk. The pointer leads into a vector, so it must not be held across changes to
// the list's size.
Achievement* Achievements::find(std::string_view achievementId) {
    Retention* r = retention.get();
    auto it = achievements.find(std::string(achievementId));
    if (r == nullptr || it == achievements.end() ||
        it->second >= r->achievements.achievements.size()) {
        return nullptr;
    }
    return &r->achievements.achievements[it->second];
}

void Achievements::Save() {
    Retention* r = retention.get();
    if (r == nullptr) {
        return;
    }
    achievementsJson = dumpJson(groupToJson(r->achievements));
    if (broken_) {
        // If the copy fails, `broken_` stays set and the file is left untouched, so the next Save
        // tries the copy again. achievementsJson already holds the new text by then.
        if (!file_->keepCopy(*broken_)) {
            log().error(file_->path().string() +
                        " is not written: its earlier content could not be kept in a copy");
            return;
        }
        broken_.reset();
    }
    file_->write(achievementsJson);
}

std::optional<float> Achievements::Percent(World& world, const Achievement& a) {
    // Written as a negated comparison so that a NaN target is refused as well. There is no upper
    // limit: 3 of 4 gives 75, and 110 of 100 gives 110.
    if (!(a.maxProgress > 0)) {
        world.log().warning("Achievement " + a.achievementId +
                            " has no target above 0; its progress is not reported");
        return std::nullopt;
    }
    return a.progress / a.maxProgress * 100.0f;
}

void Achievements::SyncWithGameService(World& world) {
    Achievements* s = active(world);
    if (s == nullptr) {
        world.log().error(kAchievementsMissing);
        return;
    }
    GameServices* services = s->backend();
    if (services == nullptr || !services->IsSignedIn() || s->retention.get() == nullptr) {
        return;
    }
    Handle<Achievements> self(s);
    for (const Achievement& a : s->retention->achievements.achievements) {
        if (a.syncedWithGameService || !(a.progress > 0)) {
            continue;
        }
        const auto percent = Percent(world, a);
        if (!percent || !(*percent > 0)) {
            continue;
        }
        const std::string id = a.achievementId;
        // The callback holds a handle and its own copy of the id, as the service or the record may
        // be gone when the answer comes. It changes only a flag, so even an answer given during
        // this call leaves the loop's iteration intact. A failed report leaves the record unsynced
        // and eligible for the next pass.
        services->ReportProgress(id, static_cast<double>(*percent), [self, id](bool success) {
            if (Achievements* still = self.get()) {
                if (success) {
                    if (Achievement* found = still->find(id)) {
                        found->syncedWithGameService = true;
                    }
                }
            }
        });
    }
    s->Save();
}

void Achievements::IncrementProgress(World& world, std::string_view achievementId,
                                     float incrementBy) {
    Achievements* s = active(world);
    if (s == nullptr) {
        world.log().error(kAchievementsMissing);
        return;
    }
    Achievement* a = s->find(achievementId);
    if (a == nullptr) {
        world.log().error("Achievement doesn't exist");
        return;
    }
    // A record with progress 0 and target 0 already counts as completed and stops here, before
    // Percent is asked.
    if (a->progress >= a->maxProgress) {
        world.log().info("Achievement Completed Already");
        return;
    }
    // Added before the sign-in check, so progress made while signed out is kept and saved too. The
    // sum is not capped at the target.
    a->progress += incrementBy;
    GameServices* services = s->backend();
    if (services == nullptr || !services->IsSignedIn()) {
        world.log().warning("User not authenticated");
        a->syncedWithGameService = false;
        s->Save();
        return;
    }
    const auto percent = Percent(world, *a);
    if (!percent) {
        s->Save();
        return;
    }
    Handle<Achievements> self(s);
    const std::string id(achievementId);
    services->ReportProgress(id, static_cast<double>(*percent), [self, id](bool success) {
        Achievements* still = self.get();
        if (still == nullptr) {
            return;  // the service is gone: nobody is left to take the answer
        }
        still->log().info(std::string("Server: ") + (success ? "True" : "False"));
        if (Achievement* found = still->find(id)) {
            // A failure clears the flag, which makes the record eligible for the sync pass again.
            // Saving on either answer writes the flag and the new progress together.
            found->syncedWithGameService = success;
        }
        still->Save();
    });
    // Judged from the local percentage without waiting for the backend's answer. Going from 90 to
    // 110 of 100 unlocks here; a further call stops at the completed check above.
    if (*percent >= 100.0f) {
        world.log().info("Achievement Complete");
        Collectibles::UnlockAction(world, Collectibles::AchievementUnlock);
    }
}

Achievement* Achievements::GetAchievementInfo(World& world, std::string_view achievementId) {
    Achievements* s = active(world);
    if (s == nullptr) {
        world.log().error(kAchievementsMissing);
        return nullptr;
    }
    return s->find(achievementId);
}

// Reads the file directly, so it works without an active service. A file that cannot be read and
// an empty one both give an empty string.
std::string Achievements::FetchAchievement(World& world) {
    return ServiceTextFile(world, Constants::ACHIEVEMENT_PATH).read().value_or("");
}

// Replaces the text but does not parse it into the records, so a later Save writes the records
// over it. Without an active service the file is still written.
bool Achievements::SaveAchievement(World& world, std::string_view json) {
    if (Achievements* s = active(world)) {
        s->achievementsJson = std::string(json);
    }
    return ServiceTextFile(world, Constants::ACHIEVEMENT_PATH).write(json);
}

}  // namespace altar
