/*
 * Counts reported actions and unlocks a collectible card each time the count reaches an interval.
 * onCreate has to run first, since it copies the settings, loads the unlocked ids and sorts the
 * cards into locked and unlocked. UnlockAction then does the counting in the preference store,
 * picks a locked card and passes its id to UnlockCollectible, which can also be called directly.
 * Both routes end in unlock, where the flag, the two id lists, the file and the listeners are
 * brought up to date together.
 */
#include "services/collectibles/collectibles.h"

#include <algorithm>

#include "platform/math/saturating.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/constants.h"
#include "services/random_draw.h"

namespace altar {

Handle<Collectibles> Collectibles::instance;
Event<std::string> Collectibles::OnCollectibleUnlock;

namespace {
constexpr const char* kCollectiblesMissing = "Collectibles is not available in inspector!";
constexpr const char* kNoKey = "Key Not Found!";
}  // namespace

void Collectibles::onCreate() {
    instance = this;
    if (Retention* settings = Retention::of(*this, retention)) {
        retention = settings;
        // The rules are copied as well as the cards, so later edits to the settings object do not
        // reach a running service.
        rules_ = settings->collectibles;
        collectibles = rules_.collectibels;
    } else {
        log().error("Collectibles has no settings holder: no collectibles");
    }
    file_ = std::make_unique<IdListFile>(world(), Constants::UNLOCKED_COLLECTIBLES);
    unlockedCollectibles = file_->load();
    if (unlockedCollectibles.empty()) {
        // Nothing stored yet: the cards owned from the start.
        for (const Collectible& c : collectibles) {
            if (c.unlocked) {
                unlockedCollectibles.push_back(c.id);
            }
        }
        file_->save(unlockedCollectibles);
    }
    // Filling the locked list in this loop gives it settings order, which sequential unlocking
    // relies on when it takes the first entry.
    for (std::size_t i = 0; i < collectibles.size(); ++i) {
        Collectible& c = collectibles[i];
        c.index = static_cast<std::int32_t>(i);
        // For a repeated id the first position is kept, so find returns the earlier card.
        collectibleDict.emplace(c.id, i);
        // The stored list decides; a card the settings mark as owned but the stored list
        // lacks is locked, and its flag says so too.
        c.unlocked = std::find(unlockedCollectibles.begin(), unlockedCollectibles.end(), c.id) !=
                     unlockedCollectibles.end();
        if (!c.unlocked) {
            lockedCollectibles.push_back(c.id);
        }
    }
}

Collectibles* Collectibles::active(World& world) {
    Collectibles* s = instance.get();
    if (s == nullptr || &s->world() != &world) {
        world.log().error(kCollectiblesMissing);
        return nullptr;
    }
    return s;
}

// Returns the service's own record, not a copy, so that unlock can change its flag. Null means
// that the id is not in the settings.
Collectible* Collectibles::find(std::string_view collectibleId) {
    auto it = collectibleDict.find(std::string(collectibleId));
    return it == collectibleDict.end() ? nullptr : &collectibles[it->second];
}

std::int32_t Collectibles::drawInterval() {
    // Bounds the wrong way round give the lower one.
    return rules_.random ? drawInclusive(world().random(), rules_.minInterval, rules_.maxInterval)
                         : rules_.minInterval;
}

// Only the three named actions can be switched off by the rules; any other text passes the filter
// and counts. For example, with an interval of 3 and a count of 0, two actions store 1 and 2 and
// return, and the third reaches 3, unlocks a card and puts the count back to 0.
void Collectibles::UnlockAction(World& world, std::string_view action) {
    Collectibles* s = active(world);
    if (s == nullptr) {
        return;
    }
    // Stopping here also protects the pick below, which needs at least one locked card.
    if (s->lockedCollectibles.empty()) {
        world.log().info("All Collectibles Unlocked!");
        return;
    }
    const auto& rules = s->rules_;
    if ((action == LevelUp && !rules.levelUp) ||
        (action == AchievementUnlock && !rules.achievementUnlock) ||
        (action == DailyChallenge && !rules.challengeComplete)) {
        return;
    }
    auto* prefs = world.service<PreferenceStore>();
    if (prefs == nullptr) {
        world.log().error("Collectibles: no preference store, the action is not counted");
        return;
    }
    const std::int32_t count = prefs->getInt(Constants::COLLECTIBLE_COUNT, 0);
    std::int32_t interval = prefs->getInt(Constants::COLLECTIBLE_INTERVAL, 0);
    // 0 stands for an interval not drawn yet. The drawn value is stored at once, so later actions
    // count towards the same target, even after a restart.
    if (interval == 0) {
        interval = s->drawInterval();
        prefs->setInt(Constants::COLLECTIBLE_INTERVAL, interval);
    }
    // The saturating add holds a very large count at the limit instead of letting it wrap to a
    // negative number, which would postpone the unlock.
    const std::int32_t counted = saturatingAdd(count, 1);
    prefs->setInt(Constants::COLLECTIBLE_COUNT, counted);
    if (counted < interval) {
        return;
    }
    // Any sequence value other than ARRAY_SEQ draws at random. Both bounds are inclusive, hence
    // the -1: four locked cards give a position from 0 to 3.
    const std::size_t pick =
        rules.unlockSequence == ARRAY_SEQ
            ? 0
            : static_cast<std::size_t>(drawInclusive(
                  world.random(), 0, static_cast<std::int32_t>(s->lockedCollectibles.size()) - 1));
    // Counter and interval first: an unlock listener may report the next action at once.
    prefs->setInt(Constants::COLLECTIBLE_INTERVAL, s->drawInterval());
    prefs->setInt(Constants::COLLECTIBLE_COUNT, 0);
    // Passes a copy of the id, because unlock erases the list entry it came from.
    UnlockCollectible(world, std::string(s->lockedCollectibles[pick]));
}

// Unlocks one given card directly; the action counter and the interval stay as they are.
void Collectibles::UnlockCollectible(World& world, std::string_view collectibleId) {
    Collectibles* s = active(world);
    if (s == nullptr) {
        return;
    }
    Collectible* c = s->find(collectibleId);
    if (c == nullptr) {
        world.log().error(kNoKey);
        return;
    }
    if (c->unlocked) {
        world.log().info("Already Unlocked!");
        return;
    }
    s->unlock(*c);
}

// Expects a card that is still locked, which UnlockCollectible has checked; a second call would
// store the id twice.
void Collectibles::unlock(Collectible& c) {
    const std::string id = c.id;
    log().info("Collectible Unlocked: " + id);
    c.unlocked = true;
    unlockedCollectibles.push_back(id);
    // remove shifts the remaining ids forward in their order and erase cuts off the tail, so the
    // next sequential pick is still the earliest locked card.
    lockedCollectibles.erase(std::remove(lockedCollectibles.begin(), lockedCollectibles.end(), id),
                             lockedCollectibles.end());
    file_->save(unlockedCollectibles);
    // Raised last, so a listener that queries the service already sees the card as unlocked and
    // the list has been handed to the file.
    OnCollectibleUnlock.raise(nullptr, id);
}

std::vector<Collectible> Collectibles::GetAllCollectibles(World& world) {
    Collectibles* s = active(world);
    return s != nullptr ? s->collectibles : std::vector<Collectible>{};
}

std::vector<std::string> Collectibles::GetLockedCollectibles(World& world) {
    Collectibles* s = active(world);
    return s != nullptr ? s->lockedCollectibles : std::vector<std::string>{};
}

std::vector<std::string> Collectibles::GetUnlockedCollectibles(World& world) {
    Collectibles* s = active(world);
    return s != nullptr ? s->unlockedCollectibles : std::vector<std::string>{};
}

std::optional<Collectible> Collectibles::GetCollectible(World& world,
                                                        std::string_view collectibleId) {
    Collectibles* s = active(world);
    if (s == nullptr) {
        return std::nullopt;
    }
    const Collectible* c = s->find(collectibleId);
    if (c == nullptr) {
        world.log().error(kNoKey);
        return std::nullopt;
    }
    return *c;
}

// Without a service in this world the listener is dropped, not kept for later. The wrapper
// discards the event's sender argument, which unlock passes as null.
void Collectibles::AddOnCollectibleUnlockListener(World& world, const Object& owner,
                                                  Listener listener) {
    if (active(world) == nullptr) {
        return;
    }
    OnCollectibleUnlock.add(
        owner, [listener = std::move(listener)](void*, const std::string& id) { listener(id); });
}

}  // namespace altar
