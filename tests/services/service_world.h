#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "platform/world/world.h"
#include "services/achievements/achievements.h"
#include "services/challenges/daily_challenges.h"
#include "services/characters/character_selection.h"
#include "services/collectibles/collectibles.h"
#include "services/currency/currency_manager.h"
#include "services/player_level/player_level.h"
#include "services/retention.h"
#include "services/rewards/daily_rewards.h"
#include "services/service_types.h"
#include "services/toast/toast.h"
#include "services/web/web.h"
#include "support/game_world.h"

namespace altar::testing {

// Child positions of the services in the test holder. Positions 2, 3 and 4 are the
// designer's: they hold the services that are always on.
inline constexpr int kRewardsSlot = 0;
inline constexpr int kLevelSlot = 1;
inline constexpr int kCurrencySlot = 2;
inline constexpr int kToastSlot = 3;
inline constexpr int kAchievementsSlot = 5;
inline constexpr int kChallengesSlot = 6;
inline constexpr int kCharacterSlot = 8;
inline constexpr int kCollectiblesSlot = 9;

inline IGCurrency currency(std::string id, std::vector<BuyPackage> packages = {},
                           bool iap = false) {
    IGCurrency c;
    c.id = id;
    c.name = id + " name";
    c.iap = iap;
    c.packages = std::move(packages);
    return c;
}

// Whether a line of this level contains `part`.
inline bool logHas(const Log& log, LogLevel level, std::string_view part) {
    for (const auto& line : log.captured()) {
        if (line.level == level && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A game world with the services' types, a canvas, a toast template and a settings holder
// built the way a scene builds it: the whole tree first, then creation parent before children.
struct ServiceWorld {
    World prototypes;  // where the templates live; nothing in it is ever created
    Template toastPanel;
    GameWorld g;
    World& world = g.world;
    SceneObject* canvas = nullptr;
    SceneObject* holder = nullptr;
    Retention* retention = nullptr;

    ServiceWorld() {
        prototypes.log().setConsole(false);
        prototypes.beginBuild();
        registerUiTypes(g.types);
        registerServiceTypes(g.types);
        ResetStaticData();
        buildToastTemplate();
    }
    ~ServiceWorld() { ResetStaticData(); }
    static void ResetStaticData() {
        CurrencyManager::ResetStaticData();
        Collectibles::ResetStaticData();
        DailyChallenges::ResetStaticData();
        DailyRewards::ResetStaticData();
        PlayerLevel::ResetStaticData();
    }
    ServiceWorld(const ServiceWorld&) = delete;
    ServiceWorld& operator=(const ServiceWorld&) = delete;

    // A strip anchored to the bottom edge, 60 units high, with its text child.
    void buildToastTemplate() {
        SceneObject& root = prototypes.createObject("ToastPanel");
        auto& rect = root.addComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.pivot = {0.5f, 0};
        rect.sizeDelta = {-40, 60};  // inset, so the toast's own edge offsets show
        rect.anchoredPosition = {13, 7};
        SceneObject& text = prototypes.createObject("Text", &root.transform());
        text.addComponent<RectTransform>();
        text.addComponent<Text>();
        toastPanel.setRoot(&root);
    }

    // The holder with ten children, each optional service on its own (switched by its flag);
    // `configure` sets the settings before anything is created.
    Retention& buildHolder(const std::function<void(Retention&)>& configure = {}) {
        world.beginBuild();
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        holder = &world.createObject("Retention");
        retention = &holder->addComponent<Retention>();
        retention->canvas = canvas;
        if (configure) {
            configure(*retention);
        }
        for (int i = 0; i < 10; ++i) {
            SceneObject& slot =
                world.createObject("Slot" + std::to_string(i), &holder->transform());
            if (i == kRewardsSlot) {
                slot.addComponent<DailyRewards>();
            } else if (i == kLevelSlot) {
                slot.addComponent<PlayerLevel>();
            } else if (i == kCurrencySlot) {
                slot.addComponent<CurrencyManager>();
            } else if (i == kToastSlot) {
                slot.addComponent<Toast>().toastPanelPrefab = &toastPanel;
            } else if (i == kCharacterSlot) {
                slot.addComponent<CharacterSelection>();
            } else if (i == kAchievementsSlot) {
                slot.addComponent<Achievements>();
            } else if (i == kChallengesSlot) {
                slot.addComponent<Web>();
                slot.addComponent<DailyChallenges>();
            } else if (i == kCollectiblesSlot) {
                slot.addComponent<Collectibles>();
            }
        }
        world.endBuild();
        world.createTree(*canvas);
        world.createTree(*holder);
        return *retention;
    }

    // A holder with the given currencies and characters, the character service switched on.
    Retention& buildWith(std::vector<IGCurrency> currencies,
                         std::vector<Character> characters = {}) {
        return buildHolder([&](Retention& r) {
            r.currency.currencies = std::move(currencies);
            r.characterSelection.useMultipleCharacters = true;
            r.characterSelection.characters = std::move(characters);
        });
    }

    std::int32_t quantity(const std::string& id) {
        return CurrencyManager::GetCurrencyDetails(world, id).quantity;
    }
    Log& log() { return world.log(); }
};

}  // namespace altar::testing
