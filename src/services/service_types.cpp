/*
 * Ties the names used in content files to the component classes of the services and their panels.
 * It holds no state; the registry passed in receives one entry per class.
 */
#include "services/service_types.h"

#include "platform/content/type_registry.h"
#include "services/achievements/achievements.h"
#include "services/challenges/daily_challenges.h"
#include "services/characters/character_selection.h"
#include "services/collectibles/collectibles.h"
#include "services/currency/currency_manager.h"
#include "services/currency/currency_quantity.h"
#include "services/demo/example_script.h"
#include "services/demo/scene_link.h"
#include "services/player_level/player_level.h"
#include "services/purchases/iap_manager.h"
#include "services/retention.h"
#include "services/rewards/daily_rewards.h"
#include "services/toast/toast.h"
#include "services/ui/character_selection.h"
#include "services/ui/collectibles.h"
#include "services/ui/currency_purchase.h"
#include "services/ui/daily_challenges.h"
#include "services/ui/daily_rewards.h"
#include "services/ui/player_level.h"
#include "services/web/web.h"

namespace altar {

// The strings are what content refers to, so renaming a class leaves content working as long as
// its string stays, while changing a string breaks content that uses the old one. A new service
// component needs its own line here before content can name it.
void registerServiceTypes(TypeRegistry& types) {
    types.addComponent<Retention>("Retention");
    types.addComponent<CurrencyManager>("CurrencyManager");
    types.addComponent<CurrencyQuantity>("CurrencyQuantity");
    types.addComponent<Toast>("Toast");
    types.addComponent<IAPManager>("IAPManager");
    types.addComponent<CurrencyPurchase>("CurrencyPurchase");
    types.addComponent<CharacterSelection>("CharacterSelection");
    // Panels in the UI namespace can share a class name with their service, so the "UI." prefix
    // keeps the two entries apart.
    types.addComponent<UI::CharacterSelection>("UI.CharacterSelection");
    types.addComponent<Collectibles>("Collectibles");
    types.addComponent<UI::Collectibles>("UI.Collectibles");
    types.addComponent<Web>("Web");
    types.addComponent<DailyChallenges>("DailyChallenges");
    types.addComponent<UI::DailyChallenges>("UI.DailyChallenges");
    types.addComponent<DailyRewards>("DailyRewards");
    types.addComponent<UI::DailyRewards>("UI.DailyRewards");
    types.addComponent<Achievements>("Achievements");
    types.addComponent<PlayerLevel>("PlayerLevel");
    types.addComponent<UI::PlayerLevel>("UI.PlayerLevel");
    // This panel class is registered without the prefix, and content has to name it that way.
    types.addComponent<UI::PlayerXP>("PlayerXP");
    types.addComponent<ExampleScript>("ExampleScript");
    types.addComponent<SceneLink>("SceneLink");
}

}  // namespace altar
