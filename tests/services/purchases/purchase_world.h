#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/store/simulated_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "platform/world/world.h"
#include "services/currency/currency_manager.h"
#include "services/purchases/iap_manager.h"
#include "services/retention.h"
#include "services/service_types.h"
#include "services/toast/toast.h"

namespace altar::testing {

// The currencies of the purchase tests: coins bought with gems, gems bought with two store
// products (a pack each), and the two real-money currencies that stand for the products.
inline std::vector<IGCurrency> purchaseCurrencies() {
    auto make = [](std::string id, std::string name, bool iap, std::vector<BuyPackage> packs) {
        IGCurrency c;
        c.id = std::move(id);
        c.name = std::move(name);
        c.iap = iap;
        c.packages = std::move(packs);
        return c;
    };
    return {
        make("igc_coin", "Coins", false, {{100, "igc_gem", 1}, {550, "igc_gem", 5}}),
        make("igc_gem", "Gems", false, {{5, "rm_small", 1}, {30, "rm_medium", 1}}),
        make("rm_small", "Pouch", true, {}),
        make("rm_medium", "Sack", true, {}),
    };
}

// Whether a line of the log contains `part`.
inline bool logHas(const Log& log, std::string_view part) {
    for (const auto& line : log.captured()) {
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One run of the game over a data folder (preferences, purchase ledger, store ledger) that
// outlives it, so a test can restart over the same folder. The settings holder has the
// currency manager, the toast service and the purchases service on children 2, 3 and 4.
struct PurchaseRun {
    World prototypes;  // where the templates live; nothing in it is ever created
    Template toastPanel;
    World world;
    TypeRegistry& types = world.addService<TypeRegistry>();
    UiSystem& ui = world.addService<UiSystem>();
    PreferenceStore& prefs;
    DataFolder& data;
    SimulatedStore& store;
    SceneObject* canvas = nullptr;
    SceneObject* holder = nullptr;
    IAPManager* iap = nullptr;

    explicit PurchaseRun(const std::filesystem::path& root, SimulatedStore::Settings settings = {},
                         std::vector<IGCurrency> currencies = purchaseCurrencies())
        : prefs(quiet(world).addService<PreferenceStore>(world.log(), root / "prefs.sqlite")),
          data(world.addService<DataFolder>(world.log(), root)),
          store(world.addService<SimulatedStore>(world, &data, std::move(settings))) {
        world.exposeService<Store>(store);
        prototypes.log().setConsole(false);
        prototypes.beginBuild();
        registerUiTypes(types);
        registerServiceTypes(types);
        CurrencyManager::ResetStaticData();
        IAPManager::ResetStaticData();
        buildToastTemplate();
        buildHolder(std::move(currencies));
    }
    ~PurchaseRun() { CurrencyManager::ResetStaticData(); }
    PurchaseRun(const PurchaseRun&) = delete;
    PurchaseRun& operator=(const PurchaseRun&) = delete;

    static World& quiet(World& w) {
        w.log().setConsole(false);
        return w;
    }

    void buildToastTemplate() {
        SceneObject& root = prototypes.createObject("ToastPanel");
        root.addComponent<RectTransform>().sizeDelta = {-40, 60};
        SceneObject& text = prototypes.createObject("Text", &root.transform());
        text.addComponent<RectTransform>();
        text.addComponent<Text>();
        toastPanel.setRoot(&root);
    }

    void buildHolder(std::vector<IGCurrency> currencies) {
        world.beginBuild();
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>().sizeDelta = {960, 540};
        holder = &world.createObject("Retention");
        auto& retention = holder->addComponent<Retention>();
        retention.canvas = canvas;
        retention.currency.currencies = std::move(currencies);
        for (const IGCurrency& c : retention.currency.currencies) {
            if (c.iap) {
                retention.IAP_Ids.push_back({c.id, true});
            }
        }
        for (int i = 0; i < 5; ++i) {
            SceneObject& slot =
                world.createObject("Slot" + std::to_string(i), &holder->transform());
            if (i == 2) {
                slot.addComponent<CurrencyManager>();
            } else if (i == 3) {
                slot.addComponent<Toast>().toastPanelPrefab = &toastPanel;
            } else if (i == 4) {
                iap = &slot.addComponent<IAPManager>();
            }
        }
        world.endBuild();
        world.createTree(*canvas);
        world.createTree(*holder);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(0.02f);
        }
    }
    // Past the start steps and the store's initialisation.
    void start() { run(6); }

    std::int32_t quantity(const std::string& id) {
        return CurrencyManager::GetCurrencyDetails(world, id).quantity;
    }
    // The texts of the toasts on the canvas, oldest first.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : canvas->children()) {
            if (child->name() != "ToastPanel") {
                continue;
            }
            if (SceneObject* label = child->childByName("Text")) {
                if (auto* t = label->getComponent<Text>()) {
                    out.push_back(t->text);
                }
            }
        }
        return out;
    }
    Log& log() { return world.log(); }
};

}  // namespace altar::testing
