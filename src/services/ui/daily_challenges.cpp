/*
 * Keeps a copy of today's list and redraws single slots as the challenges service reports changes.
 * Each listener first stores the changed challenge in todaysChallenges, then calls Redraw or
 * Arrive, which read it back from there by slot number. A slot number counts in both the panel's
 * elements and the list, and Exists tells whether both have it. A new challenge takes the longer
 * way through Arrive and Fade, so that its slot changes under the cover.
 */
#include "services/ui/daily_challenges.h"

#include "platform/text/number_format.h"
#include "platform/world/world.h"
#include "services/challenges/daily_challenges.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"

namespace altar::UI {

using ChallengesService = ::altar::DailyChallenges;

namespace {
void setShown(SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->setActive(shown);
    }
}
}  // namespace

void DailyChallenges::onStart() {
    // The service has to be running in this same world; otherwise the component removes itself
    // before it subscribes to anything.
    if (ChallengesService::instance.get() == nullptr ||
        &ChallengesService::instance->world() != &world()) {
        log().error("Enable DailyChallenges in Retention script first!");
        world().destroy(*this);
        return;
    }
    // Sized before the listeners are added, because Redraw indexes it by slot; 0 stands for no
    // skip listener yet. The number of slots must not grow afterwards.
    skipHandlers_.assign(ui.size(), 0);
    ChallengesService::AddOnTodaysChallengeFetchListener(world(), *this,
                                                         [this](const DC& list) { FillAll(list); });
    ChallengesService::AddOnChallengeActionDoneListener(
        world(), *this, [this](const DailyChallenge& c, std::int32_t i) {
            if (i >= 0 && static_cast<std::size_t>(i) < todaysChallenges.challenges.size()) {
                todaysChallenges.challenges[static_cast<std::size_t>(i)] = c;
                Redraw(static_cast<std::size_t>(i), true);
            }
        });
    ChallengesService::AddOnChallengeSkipListener(
        world(), *this, [this](const DailyChallenge& c, std::int32_t i) {
            if (i >= 0 && static_cast<std::size_t>(i) < todaysChallenges.challenges.size()) {
                todaysChallenges.challenges[static_cast<std::size_t>(i)] = c;
                Redraw(static_cast<std::size_t>(i), true);
            }
        });
    ChallengesService::AddOnNewChallengeArriveListener(
        world(), *this, [this](const DailyChallenge& c, std::int32_t i) {
            if (i >= 0 && static_cast<std::size_t>(i) < todaysChallenges.challenges.size()) {
                todaysChallenges.challenges[static_cast<std::size_t>(i)] = c;
                Arrive(static_cast<std::size_t>(i));
            }
        });
}

bool DailyChallenges::Exists(std::size_t slot) const {
    return slot < ui.size() && slot < todaysChallenges.challenges.size();
}

// Slots are set without animation, as a whole new list has no earlier progress to move from.
void DailyChallenges::FillAll(const DC& list) {
    todaysChallenges = list;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Constants::dailyChallangesCount); ++i) {
        Redraw(i, false);
    }
}

void DailyChallenges::Redraw(std::size_t slot, bool animated) {
    if (!Exists(slot)) {
        return;  // slots beyond the list or the panel stay as they are
    }
    const DailyChallenge& c = todaysChallenges.challenges[slot];
    UI& entry = ui[slot];
    if (Slider* slider = entry.challengeProgressSlider.get()) {
        slider->setMaxValue(c.maxProgress);
        // Stopped in both cases: an older progress tween would overwrite the value set directly,
        // or run against the new one.
        world().tweens().stopAllOf(*slider);
        if (animated) {
            Handle<Slider> h(slider);
            world().tweens().value<float>(*slider, slider->value, c.progress, kProgressSeconds,
                                          Ease::Linear, [h](const float& v) {
                                              if (h) {
                                                  h->setValue(v);
                                              }
                                          });
        } else {
            slider->setValue(c.progress);
        }
    }
    if (Text* name = entry.challengeNameText.get()) {
        name->text = c.name;
    }
    if (Text* progress = entry.challengeProgressText.get()) {
        progress->text = formatShortest(c.progress) + "/" + formatShortest(c.maxProgress);
    }
    SceneObject* done = entry.challengeDoneImage ? &entry.challengeDoneImage->object() : nullptr;
    SceneObject* skip = entry.challengeSkipButton ? &entry.challengeSkipButton->object() : nullptr;
    // One of the three is shown at a time, and completion wins: a challenge both completed and
    // skipped shows only the done image.
    setShown(done, c.completed);
    setShown(skip, !c.completed && !c.skipped);
    setShown(entry.skipped.get(), !c.completed && c.skipped);
    if (Button* button = entry.challengeSkipButton.get()) {
        // One handler per slot: the one of the challenge drawn last.
        if (skipHandlers_[slot] != 0) {
            button->onClick.removeListener(skipHandlers_[slot]);
        }
        // The id is copied into the listener, so a press skips the challenge that was drawn,
        // whatever the list holds by then.
        const std::string id = c.challengeId;
        skipHandlers_[slot] = button->addListener(
            *this, [this, id] { ChallengesService::SkipChallenge(world(), id); });
    }
    if (Image* reward = entry.challengeRewardImage.get()) {
        reward->sprite = CurrencyManager::GetCurrencyDetails(world(), c.rewardId).singleImage;
    }
    if (Text* amount = entry.challengeRewardAmount.get()) {
        amount->text = std::to_string(c.rewardAmount);
    }
}

// Moves the cover's alpha from its present value to the target, then runs the continuation.
// Without a cover the continuation runs at once, so the redraw in Arrive still happens. The slot
// is not checked here; callers make sure that it exists.
void DailyChallenges::Fade(std::size_t slot, float to, std::function<void()> then) {
    Image* cover = ui[slot].hidePanel.get();
    if (cover == nullptr) {
        if (then) {
            then();
        }
        return;
    }
    Handle<Image> h(cover);
    world().tweens().value<float>(
        *cover, cover->color.a, to, kFadeSeconds, Ease::Linear,
        [h](const float& a) {
            if (h) {
                h->setAlpha(a);
            }
        },
        std::move(then));
}

// The list already holds the new challenge while the slot still shows the old one. The cover
// starts closing after 0.6 s and is full at 0.8 s; then the slot is redrawn, and it is clear again
// at 1.0 s.
void DailyChallenges::Arrive(std::size_t slot) {
    if (!Exists(slot)) {
        return;
    }
    world().scheduler().after(*this, kArrivalDelay, [this, slot] {
        Fade(slot, 1, [this, slot] {
            // Drawn under the full cover, so the change of texts and images is hidden; the
            // progress then moves while the cover fades, both taking 0.2 s.
            Redraw(slot, true);
            Fade(slot, 0, {});
        });
    });
}

}  // namespace altar::UI
