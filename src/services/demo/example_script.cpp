/*
 * Connects the demo screen to the services. Starting begins the sign-in and registers three
 * listeners, which open or fill panels when a service reports a collectible, a reward or a
 * level-up. The remaining methods are button actions that pass straight to a service or switch a
 * panel; panels held by handle may be absent and are then skipped silently, while panels looked up
 * by path log an error.
 */
#include "services/demo/example_script.h"

#include "platform/game_services/game_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/achievements/achievements.h"
#include "services/challenges/daily_challenges.h"
#include "services/collectibles/collectibles.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"
#include "services/player_level/player_level.h"
#include "services/rewards/daily_rewards.h"
#include "services/ui/collectibles.h"
#include "services/ui/player_level.h"

namespace altar {

void ExampleScript::onStart() {
    if (const auto* folder = world().service<DataFolder>()) {
        log().info(folder->root().string());
    }
    if (auto* services = world().service<GameServices>()) {
        // The answer may come after this component is gone, so the callback holds a handle and
        // checks it before using the world. Achievements are synced only after a successful
        // sign-in.
        Handle<ExampleScript> self(this);
        services->SignIn([self](bool success) {
            if (ExampleScript* still = self.get(); still != nullptr && success) {
                Achievements::SyncWithGameService(still->world());
            }
        });
    } else {
        log().warning("ExampleScript: no game-services backend to sign in with");
    }
    Collectibles::AddOnCollectibleUnlockListener(world(), *this, [this](const std::string& id) {
        SceneObject* panel = collectiblesPanel.get();
        if (panel == nullptr) {
            return;
        }
        if (auto* ui = panel->getComponent<UI::Collectibles>()) {
            // Hidden first, so that showing it runs its show step with the new card.
            panel->setActive(false);
            ui->selectedCollectibleId = id;
            ui->newCollectibleUnlocked = true;
        }
        // Runs even when the panel has no collectibles component, so the panel still opens, only
        // without a chosen card.
        panel->setActive(true);
    });
    DailyRewards::AddOnRewardReceiveListener(world(), *this, [this] {
        if (SceneObject* panel = dailyRewardPanel.get()) {
            panel->setActive(true);
        }
    });
    PlayerLevel::AddOnXpChangeListener(world(), *this, [this](const LevelInfo& change) {
        // Listeners also hear of plain XP gains, which must not open the panel.
        if (!change.levelUp) {
            return;
        }
        SceneObject* panel = playerXpPanel.get();
        if (panel == nullptr) {
            return;
        }
        panel->setActive(true);
        if (auto* xp = panel->getComponent<UI::PlayerXP>()) {
            xp->Refresh(change);
        }
    });
}

// Logs the missing path itself, so callers need only a null check.
SceneObject* ExampleScript::panelAt(const std::string& path) {
    SceneObject* panel = world().findObject(path);
    if (panel == nullptr) {
        log().error("ExampleScript: no panel at '" + path + "'");
    }
    return panel;
}

void ExampleScript::ShowPanel(std::string path) {
    if (SceneObject* panel = panelAt(path)) {
        panel->setActive(true);
    }
}

void ExampleScript::HidePanel(std::string path) {
    if (SceneObject* panel = panelAt(path)) {
        panel->setActive(false);
    }
}

void ExampleScript::Die() {
    Achievements::IncrementProgress(world(), dieAchievementId, 1);
}

void ExampleScript::ShowCollectibles() {
    if (SceneObject* panel = collectiblesPanel.get()) {
        panel->setActive(true);
    }
}

void ExampleScript::SendCollectibleAction(std::string actionId) {
    Collectibles::UnlockAction(world(), actionId);
}

void ExampleScript::ShowCurrencyPanel(std::string currencyId) {
    CurrencyManager::ShowBuyCurrencyUI(world(), currencyId);
}

void ExampleScript::AddCurrency(std::string currencyId) {
    // Each press asks for the fixed step of 20, so three presses ask for 60.
    CurrencyManager::AddQuantity(world(), currencyId, kCurrencyStep);
}

void ExampleScript::DailyChallengeAction(std::string actionId) {
    DailyChallenges::Action(world(), actionId, 1);
}

void ExampleScript::CompleteOneDay() {
    if (auto* prefs = world().service<PreferenceStore>()) {
        // The time is kept as text. Only the stored value changes here; the reward service is not
        // told.
        prefs->setString(Constants::DAILY_REWARD_TIME, "0");
    } else {
        log().error("ExampleScript: no preference store");
    }
}

void ExampleScript::AddXp(std::int32_t xp) {
    PlayerLevel::AddXP(world(), xp);
}

void ExampleScript::ServiceAchievements() {
    // Without a backend or a signed-in player the press does nothing and logs nothing.
    if (auto* services = world().service<GameServices>();
        services != nullptr && services->IsSignedIn()) {
        services->ShowAchievementsUI();
    }
}

}  // namespace altar
