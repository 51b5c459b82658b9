#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/challenges/daily_challenge.h"

namespace altar::UI {

// The daily challenges panel: one slot per challenge of today's list with its progress,
// reward and skip button. Progress moves over 0.2 s; a challenge arriving in a slot is
// covered, redrawn and uncovered.
class DailyChallenges : public Component {
  public:
    static constexpr float kProgressSeconds = 0.2f;
    static constexpr float kArrivalDelay = 0.6f;
    static constexpr float kFadeSeconds = 0.2f;

    // The elements of one slot.
    struct UI {
        Handle<Slider> challengeProgressSlider;
        Handle<Text> challengeNameText;
        Handle<Text> challengeProgressText;
        Handle<Image> challengeRewardImage;
        Handle<Text> challengeRewardAmount;
        Handle<Image> challengeDoneImage;
        Handle<Button> challengeSkipButton;
        Handle<SceneObject> skipped;
        Handle<Image> hidePanel;  // covers the slot while it changes

        template <class F>
        static void describe(F& f) {
            f.field("challengeProgressSlider", &UI::challengeProgressSlider);
            f.field("challengeNameText", &UI::challengeNameText);
            f.field("challengeProgressText", &UI::challengeProgressText);
            f.field("challengeRewardImage", &UI::challengeRewardImage);
            f.field("challengeRewardAmount", &UI::challengeRewardAmount);
            f.field("challengeDoneImage", &UI::challengeDoneImage);
            f.field("challengeSkipButton", &UI::challengeSkipButton);
            f.field("skipped", &UI::skipped);
            f.field("hidePanel", &UI::hidePanel);
        }
    };

    std::vector<UI> ui;
    DC todaysChallenges;  // the list last received

    template <class F>
    static void describe(F& f) {
        f.field("ui", &DailyChallenges::ui);
    }

    void onStart() override;

  private:
    void FillAll(const DC& list);
    void Redraw(std::size_t slot, bool animated);
    void Arrive(std::size_t slot);
    void Fade(std::size_t slot, float to, std::function<void()> then);
    bool Exists(std::size_t slot) const;

    std::vector<std::uint64_t> skipHandlers_;  // the one skip listener of each slot
};

}  // namespace altar::UI
