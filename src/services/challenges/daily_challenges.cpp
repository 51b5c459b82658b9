/*
 * Runs the slots of today's challenges from loading to saving. At start the stored list is loaded,
 * then a set is fetched; Arrive either takes it whole or keeps it as pending and lets Rotate fill
 * finished slots. Later, Action and SkipChallenge change slots and call Replace to fill a finished
 * one from what is still pending. The pending challenges live only in memory and come again with
 * the next fetch. Listeners are called in the middle of these operations, so the code checks its
 * handle again after raising events.
 */
#include "services/challenges/daily_challenges.h"

#include "platform/text/blank.h"
#include "platform/world/world.h"
#include "services/challenges/challenge_host.h"
#include "services/challenges/challenge_json.h"
#include "services/collectibles/collectibles.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"

namespace altar {

Handle<DailyChallenges> DailyChallenges::instance;
Event<DC> DailyChallenges::OnTodaysChallengesFetch;
Event<DailyChallenges::SlotArgs> DailyChallenges::OnChallengeActionDone;
Event<DailyChallenges::SlotArgs> DailyChallenges::OnChallengeSkip;
Event<DailyChallenges::SlotArgs> DailyChallenges::OnNewChallengeArrive;

namespace {
constexpr const char* kChallengesMissing = "Daily Challenges not activated!";

// The slot a hit names, looked up again for each hit: listeners run between hits and may end
// the service or change its list. Null when the service or the slot is gone.
DailyChallenge* liveSlot(const Handle<DailyChallenges>& self, std::int32_t index) {
    DailyChallenges* s = self.get();
    // A negative index becomes a huge unsigned number and fails the same range test.
    if (s == nullptr || !s->todaysChallenges ||
        static_cast<std::size_t>(index) >= s->todaysChallenges->challenges.size()) {
        return nullptr;
    }
    return &s->todaysChallenges->challenges[static_cast<std::size_t>(index)];
}

// Unpacks the event's arguments for a plain listener. The first handler argument is dropped, since
// the slot events are raised with nullptr there.
Event<DailyChallenges::SlotArgs>::Handler slotHandler(DailyChallenges::SlotListener listener) {
    return [listener = std::move(listener)](void*, const DailyChallenges::SlotArgs& a) {
        listener(a.challenge, a.index);
    };
}
}  // namespace

// The events are class-wide and outlive a service, so their listeners must be dropped explicitly.
// `instance` is left alone; active() checks it on each use.
void DailyChallenges::ResetStaticData() {
    OnTodaysChallengesFetch.clear();
    OnChallengeActionDone.clear();
    OnChallengeSkip.clear();
    OnNewChallengeArrive.clear();
}

// Settles the source and creates both file objects before onStart, which uses them without a null
// test. That is why the files are made even when there are no settings.
void DailyChallenges::onCreate() {
    instance = this;
    if (Retention* r = Retention::of(*this, retention)) {
        retention = r;
        tabType = r->dailyChallenges.tabType;
    } else {
        log().error("DailyChallenges has no settings holder: no challenge source");
    }
    // Must come after the settings are read, or their `tabType` would override the command-line
    // address.
    if (world().service<ChallengeHost>() != nullptr) {
        tabType = SERVERFILE;
    }
    todayFile_ = std::make_unique<ServiceTextFile>(world(), Constants::TODAYS_CHALLENGE_PATH);
    serverFile_ = std::make_unique<ServiceTextFile>(world(), Constants::SIM_SERVER_CHALLENGE_PATH);
}

// Loading has to come first. The simulated server calls back before FetchChallengesOnline returns,
// and without the loaded slots Convert could not drop known challenges and Arrive would write the
// new set over the saved progress.
void DailyChallenges::onStart() {
    LoadToday();
    Handle<DailyChallenges> self(this);
    FetchChallengesOnline([self](const DC& challenges) {
        if (DailyChallenges* s = self.get()) {
            s->Arrive(challenges);
        }
    });
}

// A missing or blank file simply means no list yet. Only text that cannot be read as a list is
// remembered for copying.
void DailyChallenges::LoadToday() {
    todaysChallenges.reset();
    const std::optional<std::string> text = todayFile_->read();
    if (!text || isBlank(*text)) {
        return;
    }
    std::string why;
    std::optional<Json> json = parseJson(*text, &why);
    // `why` is filled by whichever step fails, the parsing or the conversion.
    std::optional<DC> list = json ? challengesFromJson(*json, why) : std::nullopt;
    if (!list) {
        todayBroken_ = *text;
        log().warning(todayFile_->path().string() + " is not a list of challenges (" + why +
                      "); it is taken as empty and its content is kept in a copy before it is "
                      "written again");
        return;
    }
    todaysChallenges = std::move(*list);
}

// Without a list nothing is written, so a file that could not be read stays as it is until a first
// set arrives.
void DailyChallenges::SaveToday() {
    if (!todaysChallenges) {
        return;
    }
    if (todayBroken_) {
        // If the copy fails, the changes stay in memory only. `todayBroken_` is still set, so the
        // next save tries the copy again.
        if (!todayFile_->keepCopy(*todayBroken_)) {
            log().error(todayFile_->path().string() +
                        " is not written: its earlier content could not be kept in a copy");
            return;
        }
        todayBroken_.reset();
    }
    todayFile_->write(dumpJson(challengesToJson(*todaysChallenges)));
}

// A stored list that is empty counts like none: the set becomes the slots directly. Both branches
// leave `todaysChallenges` filled, which the copy below relies on.
void DailyChallenges::Arrive(const DC& challenges) {
    if (todaysChallenges && !todaysChallenges->challenges.empty()) {
        // Replaces what was pending and does not add to it, so the pending challenges come from
        // one set and share its start date.
        serverChallanges = challenges;
        Rotate();
    } else {
        todaysChallenges = challenges;
        SaveToday();
    }
    // Listeners get a copy, because they may change the list or end the service while it is being
    // handed round. No member is touched after the raise.
    const DC today = *todaysChallenges;
    OnTodaysChallengesFetch.raise(nullptr, today);
}

void DailyChallenges::Rotate() {
    if (serverChallanges.challenges.empty()) {
        log().warning("No Challenges on Server!");
        return;
    }
    // The first one speaks for the rest, as Convert gives each challenge of a set the same start.
    const std::int64_t newest = serverChallanges.challenges.front().startDate;
    bool changed = false;
    auto& slots = todaysChallenges->challenges;
    // Suppose three slots from day 1000 meet three challenges from day 87400, with slots 0 and 2
    // finished and slot 1 open. Slots 0 and 2 take the first two; the third waits in
    // `serverChallanges` until slot 1 is finished. The loop also ends when nothing is pending.
    for (std::size_t i = 0; i < slots.size() && !serverChallanges.challenges.empty(); ++i) {
        const DailyChallenge& slot = slots[i];
        if ((slot.completed || slot.skipped) && slot.startDate < newest) {
            slots[i].Copy(serverChallanges.challenges.front());
            serverChallanges.challenges.erase(serverChallanges.challenges.begin());
            log().info("Completed " + std::to_string(i));
            changed = true;
        }
    }
    if (changed) {
        SaveToday();
    }
}

// Does not ask whether the slot is finished: both callers set the completed or skipped mark first.
// It does not save either; the callers do that once after their loop.
void DailyChallenges::Replace(std::size_t index) {
    if (serverChallanges.challenges.empty()) {
        return;
    }
    DailyChallenge& slot = todaysChallenges->challenges[index];
    // A finished challenge of the current set stays in its slot: with 87400 on both sides nothing
    // moves. This also keeps a set from replacing its own challenges.
    if (slot.startDate >= serverChallanges.challenges.front().startDate) {
        return;
    }
    log().info("New tasks on server");
    slot.Copy(serverChallanges.challenges.front());
    serverChallanges.challenges.erase(serverChallanges.challenges.begin());
    // The arguments hold a copy of the slot, so listeners may change the list while they run.
    OnNewChallengeArrive.raise(nullptr, {slot, static_cast<std::int32_t>(index)});
}

// A service that lives in another world counts as absent, although `instance` is shared by all
// worlds.
DailyChallenges* DailyChallenges::active(World& world) {
    DailyChallenges* s = instance.get();
    if (s == nullptr || &s->world() != &world) {
        return nullptr;
    }
    return s;
}

// The pointers lead into the list's own storage and hold only until the list is replaced or
// resized. Code that raises events while going through the hits must use the index and look the
// slot up again.
std::vector<TempChallenge> DailyChallenges::GetChallengesWithActionId(World& world,
                                                                      std::string_view actionId) {
    std::vector<TempChallenge> hits;
    DailyChallenges* s = active(world);
    if (s == nullptr || !s->todaysChallenges) {
        return hits;
    }
    auto& slots = s->todaysChallenges->challenges;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].actionId == actionId) {
            hits.push_back({static_cast<std::int32_t>(i), &slots[i]});
        }
    }
    return hits;
}

std::vector<TempChallenge> DailyChallenges::GetChallengesWithChallengeId(
    World& world, std::string_view challengeId) {
    std::vector<TempChallenge> hits;
    DailyChallenges* s = active(world);
    if (s == nullptr || !s->todaysChallenges) {
        return hits;
    }
    auto& slots = s->todaysChallenges->challenges;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].challengeId == challengeId) {
            hits.push_back({static_cast<std::int32_t>(i), &slots[i]});
        }
    }
    return hits;
}

bool DailyChallenges::HasActionId(World& world, std::string_view actionId) {
    return !GetChallengesWithActionId(world, actionId).empty();
}

bool DailyChallenges::HasChallengeId(World& world, std::string_view challengeId) {
    return !GetChallengesWithChallengeId(world, challengeId).empty();
}

// Advances the matching slots one by one. The hits are gathered beforehand and each is visited
// once, so a challenge that Replace puts into a slot gets nothing from this pass.
void DailyChallenges::Action(World& world, std::string_view actionIdView,
                             std::int32_t incrementBy) {
    DailyChallenges* s = active(world);
    if (s == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    // Copied because the view may point at a slot's own text, which Replace overwrites while the
    // id is still needed for the log.
    const std::string actionId(actionIdView);
    const std::vector<TempChallenge> hits = GetChallengesWithActionId(world, actionId);
    if (hits.empty()) {
        world.log().warning("No Action Id found!");
        return;
    }
    Handle<DailyChallenges> self(s);
    bool completedOne = false;
    for (const TempChallenge& hit : hits) {
        DailyChallenge* slot = liveSlot(self, hit.index);
        if (slot == nullptr) {
            return;
        }
        DailyChallenge& c = *slot;
        if (c.completed) {
            world.log().info(actionId + " Already Completed");
            continue;
        }
        c.progress += static_cast<float>(incrementBy);
        // Reaching the target exactly completes: 2 of 3 plus 1 is no longer below 3. Progress is
        // not cut at the target, so 2 plus 5 is stored as 7.
        if (c.progress < c.maxProgress) {
            OnChallengeActionDone.raise(nullptr, {c, hit.index});
            continue;
        }
        c.completed = true;
        completedOne = true;
        // Taken before the raise, because a listener may change the list and leave `c` dangling.
        // The order also lets listeners see the completed challenge before a new one takes its
        // slot.
        const std::string rewardId = c.rewardId;
        const std::int32_t rewardAmount = c.rewardAmount;
        OnChallengeActionDone.raise(nullptr, {c, hit.index});
        CurrencyManager::AddQuantity(world, rewardId, rewardAmount);
        // The service may have ended during the raise or the payment, so the handle is asked again
        // before Replace.
        if ((s = self.get()) == nullptr) {
            return;
        }
        s->Replace(static_cast<std::size_t>(hit.index));
        world.log().info(actionId + " Challenge Completed");
        Collectibles::UnlockAction(world, Collectibles::DailyChallenge);
    }
    if ((s = self.get()) == nullptr) {
        return;
    }
    // Only a log line depends on this. A pending challenge means more can still arrive, and a slot
    // that was skipped but not completed makes `all` false.
    if (completedOne && s->serverChallanges.challenges.empty() && s->todaysChallenges) {
        bool all = true;
        for (const DailyChallenge& c : s->todaysChallenges->challenges) {
            all = all && c.completed;
        }
        if (all) {
            world.log().info("All today's challenges complete");
        }
    }
    // One save covers all hits, including those that only advanced. The early returns above skip
    // it because the service or the slot is gone by then.
    s->SaveToday();
}

// Works through the hits like Action, but pays nothing. Completed and already skipped slots are
// passed over, so neither raises the skip event nor takes a pending challenge again.
void DailyChallenges::SkipChallenge(World& world, std::string_view challengeIdView) {
    DailyChallenges* s = active(world);
    if (s == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    const std::string challengeId(challengeIdView);
    const std::vector<TempChallenge> hits = GetChallengesWithChallengeId(world, challengeId);
    if (hits.empty()) {
        world.log().warning("No ChallengeId Id found!");
        return;
    }
    Handle<DailyChallenges> self(s);
    bool skippedOne = false;
    for (const TempChallenge& hit : hits) {
        DailyChallenge* slot = liveSlot(self, hit.index);
        if (slot == nullptr) {
            return;
        }
        DailyChallenge& c = *slot;
        if (c.completed) {
            world.log().warning(challengeId + " Challenge already completed! Can't skip now");
            continue;
        }
        if (c.skipped) {
            world.log().warning(challengeId + " Challenge aready skipped");
            continue;
        }
        c.skipped = true;
        skippedOne = true;
        // Raised before Replace, so listeners receive the challenge that was skipped and not its
        // successor. `c` is not used after this point.
        OnChallengeSkip.raise(nullptr, {c, hit.index});
        if ((s = self.get()) == nullptr) {
            return;
        }
        s->Replace(static_cast<std::size_t>(hit.index));
        world.log().info(challengeId + " Skipped Challenge");
    }
    if (skippedOne) {
        // Asked once more, since the listeners of a new arrival ran inside the last Replace.
        if ((s = self.get()) != nullptr) {
            s->SaveToday();
        }
    }
}

void DailyChallenges::AddOnTodaysChallengeFetchListener(World& world, const Object& owner,
                                                        FetchListener listener) {
    DailyChallenges* s = active(world);
    if (s == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    OnTodaysChallengesFetch.add(
        owner, [listener = std::move(listener)](void*, const DC& list) { listener(list); });
    // Lets a listener that registers after the set arrived still get the list, during the
    // registration itself. The raise goes to the whole event, so earlier listeners are called
    // again with the same list and must cope with repeats.
    if (s->todaysChallenges) {
        const DC today = *s->todaysChallenges;
        OnTodaysChallengesFetch.raise(nullptr, today);
    }
}

void DailyChallenges::AddOnChallengeActionDoneListener(World& world, const Object& owner,
                                                       SlotListener listener) {
    if (active(world) == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    OnChallengeActionDone.add(owner, slotHandler(std::move(listener)));
}

void DailyChallenges::AddOnNewChallengeArriveListener(World& world, const Object& owner,
                                                      SlotListener listener) {
    if (active(world) == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    OnNewChallengeArrive.add(owner, slotHandler(std::move(listener)));
}

void DailyChallenges::AddOnChallengeSkipListener(World& world, const Object& owner,
                                                 SlotListener listener) {
    if (active(world) == nullptr) {
        world.log().error(kChallengesMissing);
        return;
    }
    OnChallengeSkip.add(owner, slotHandler(std::move(listener)));
}

// Opens the file anew by name, apart from the service's own file objects, so it works without a
// running service. A missing file and an empty one both give "".
std::string DailyChallenges::Fetch(World& world, std::string_view fileName) {
    return ServiceTextFile(world, fileName).read().value_or("");
}

// The text is passed on without a test that it is JSON. The list in memory does not change, so
// when this is today's file, the next SaveToday writes over the text.
bool DailyChallenges::Save(World& world, std::string_view json, std::string_view fileName) {
    return ServiceTextFile(world, fileName).write(json);
}

}  // namespace altar
