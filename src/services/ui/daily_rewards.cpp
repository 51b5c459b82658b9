#include "services/ui/daily_rewards.h"

#include "platform/world/world.h"
#include "services/characters/character_selection.h"
#include "services/currency/currency_manager.h"
#include "services/rewards/daily_rewards.h"

namespace altar::UI {

void DailyRewards::onStart() {
    const auto reward = ::altar::DailyRewards::GetReward(world());
    if (!reward) {
        return;
    }
    if (Text* day = dayText.get()) {
        day->text = "Day " + reward->dayNumber;
    }
    if (reward->rewardType == Reward::CHARACTER) {
        const auto character =
            ::altar::CharacterSelection::GetCharacter(world(), reward->rewardRelativeId);
        if (!character) {
            return;
        }
        if (Text* qty = qtyText.get()) {
            qty->text = character->name.empty() ? "New Character " : character->name + " Unlocked";
        }
        if (Image* image = rewardImage.get()) {
            image->sprite = character->characterImage;
        }
    } else if (reward->rewardType == Reward::CURRENCY) {
        if (Text* qty = qtyText.get()) {
            qty->text = std::to_string(reward->rewardquantity);
        }
        if (Image* image = rewardImage.get()) {
            image->sprite =
                CurrencyManager::GetCurrencyDetails(world(), reward->rewardRelativeId).bundleImage;
        }
    }
}

void DailyRewards::Claim() {
    ::altar::DailyRewards::ClaimReward(world());
    world().destroy(object());
}

}  // namespace altar::UI
