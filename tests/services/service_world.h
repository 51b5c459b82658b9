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
#include "services/characters/character_selection.h"
#include "services/currency/currency_manager.h"
#include "services/retention.h"
#include "services/service_types.h"
#include "services/toast/toast.h"
#include "support/game_world.h"

namespace altar::testing {

// Child positions of the services in the test holder. Positions 2, 3 and 4 are the
// designer's: they hold the services that are always on.
inline constexpr int kCurrencySlot = 2;
inline constexpr int kToastSlot = 3;
inline constexpr int kCharacterSlot = 8;

inline IGCurrency currency(std::string id, std::vector<BuyPackage> packages = {},
                           bool iap = false) {
    IGCurrency c;
    c.id = id;
    c.name = id + " name";
    c.iap = iap;
    c.packages = std::move(packages);
    return c;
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
        CurrencyManager::ResetStaticData();
        buildToastTemplate();
    }
    ~ServiceWorld() { CurrencyManager::ResetStaticData(); }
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

    // The holder with ten children; `configure` sets the settings before anything is created.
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
            if (i == kCurrencySlot) {
                slot.addComponent<CurrencyManager>();
            } else if (i == kToastSlot) {
                slot.addComponent<Toast>().toastPanelPrefab = &toastPanel;
            } else if (i == kCharacterSlot) {
                slot.addComponent<CharacterSelection>();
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
