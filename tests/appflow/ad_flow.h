#pragma once

#include <string>

#include "ads/ad_manager.h"
#include "ads/adapter_ad_mob.h"
#include "appflow/ad_control.h"
#include "level/game_logic.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/world/world.h"

namespace altar::testing {

// A level's game logic whose flags the test sets.
class FakeGameLogic : public Component, public GameLogic {
  public:
    bool won = false;
    bool lost = false;
    bool GameWon() const override { return won; }
    bool GameLost() const override { return lost; }
};

// The simulated ad network as the world's ad SDK.
inline SimulatedAdNetwork& addAdNetwork(World& world) {
    auto& network = world.addService<SimulatedAdNetwork>(world);
    world.exposeService<AdSdk>(network);
    return network;
}

// The ad control as the content has it: lamps, and its manager as a child with an AdMob
// adapter below it.
inline AdControl& addAdControl(World& world, const std::string& name = "Ads") {
    world.beginBuild();
    SceneObject& root = world.createObject(name);
    auto& control = root.addComponent<AdControl>();
    for (const char* lamp : {"Interstitial", "Rewarded", "Banner"}) {
        SceneObject& o = world.createObject(lamp, &root.transform());
        o.addComponent<Image>().color = Color(0.5f, 0.5f, 0.5f, 1);
    }
    control.StatusInterstitial = root.find("Interstitial")->getComponent<Image>();
    control.StatusRewarded = root.find("Rewarded")->getComponent<Image>();
    control.StatusBanner = root.find("Banner")->getComponent<Image>();
    SceneObject& managerObject = world.createObject("AdManager", &root.transform());
    auto& manager = managerObject.addComponent<AdManager>();
    SceneObject& adapterObject = world.createObject("AdMob", &managerObject.transform());
    auto& adapter = adapterObject.addComponent<AdapterAdMob>();
    adapter.AndroidPlacements = {true, "i", true, "r", true, "b"};
    manager.Adapters.push_back(&adapter);
    world.endBuild();
    world.createTree(root);
    return control;
}

inline const Image& lamp(World& world, const std::string& path) {
    return *world.findObject(path)->getComponent<Image>();
}

}  // namespace altar::testing
