#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// The services demo screen: signs the player in with the game-services backend, opens the
// collectibles panel on a new card, the reward panel on a new daily reward and the XP panel
// on a level-up, and offers one button action per service operation. Its listeners go with
// it; panels and buttons name panels by their path, as the map screen's controls do.
class ExampleScript : public Component {
  public:
    static constexpr std::int32_t kCurrencyStep = 20;  // what AddCurrency adds

    Handle<SceneObject> collectiblesPanel;
    Handle<SceneObject> dailyRewardPanel;
    Handle<SceneObject> playerXpPanel;
    std::string dieAchievementId;  // the backend id that Die advances

    template <class F>
    static void describe(F& f) {
        f.field("collectiblesPanel", &ExampleScript::collectiblesPanel);
        f.field("dailyRewardPanel", &ExampleScript::dailyRewardPanel);
        f.field("playerXpPanel", &ExampleScript::playerXpPanel);
        f.field("dieAchievementId", &ExampleScript::dieAchievementId);
        f.action("ShowPanel", &ExampleScript::ShowPanel);
        f.action("HidePanel", &ExampleScript::HidePanel);
        f.action("Die", &ExampleScript::Die);
        f.action("ShowCollectibles", &ExampleScript::ShowCollectibles);
        f.action("SendCollectibleAction", &ExampleScript::SendCollectibleAction);
        f.action("ShowCurrencyPanel", &ExampleScript::ShowCurrencyPanel);
        f.action("AddCurrency", &ExampleScript::AddCurrency);
        f.action("DailyChallengeAction", &ExampleScript::DailyChallengeAction);
        f.action("CompleteOneDay", &ExampleScript::CompleteOneDay);
        f.action("AddXp", &ExampleScript::AddXp);
        f.action("ServiceAchievements", &ExampleScript::ServiceAchievements);
    }

    void onStart() override;

    void ShowPanel(std::string path);
    void HidePanel(std::string path);
    void Die();
    void ShowCollectibles();
    void SendCollectibleAction(std::string actionId);
    void ShowCurrencyPanel(std::string currencyId);
    void AddCurrency(std::string currencyId);
    void DailyChallengeAction(std::string actionId);
    void CompleteOneDay();
    void AddXp(std::int32_t xp);
    void ServiceAchievements();

  private:
    SceneObject* panelAt(const std::string& path);
};

}  // namespace altar
