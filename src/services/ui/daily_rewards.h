#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar::UI {

// The daily reward panel: the reward day, what the reward is, and the claim button, which
// hands the reward out and removes the panel.
class DailyRewards : public Component {
  public:
    Handle<Text> dayText;
    Handle<Image> rewardImage;
    Handle<Text> qtyText;

    template <class F>
    static void describe(F& f) {
        f.field("dayText", &DailyRewards::dayText);
        f.field("rewardImage", &DailyRewards::rewardImage);
        f.field("qtyText", &DailyRewards::qtyText);
        f.action("Claim", &DailyRewards::Claim);
    }

    void onStart() override;
    void Claim();
};

}  // namespace altar::UI
