#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/asset.h"

namespace altar {

// When a loot can be picked up.
enum class PickUpType : std::int32_t {
    IMMEDIATELY = 0,  // from the start
    NEVER = 1,
    AFTER = 2,  // once it has settled
};

// How a loot pops out, hops and settles.
struct LootSettings {
    float YReducer = 1.5f;  // each hop's upward speed is divided by it
    float XReducer = 1.5f;  // sideways speed (x and y) is divided by it on each bounce
    float ZReducer = 1.5f;  // sideways speed (z) is divided by it on each bounce
    std::int32_t numberOfBounces = 3;
    float velocity = 10;  // the first upward speed is drawn from [velocity - 1, velocity]
    float horizontalForce = 2;
    float gravity = -30;
    std::string collectorTag = "Player";
    PickUpType pickUpType = PickUpType::AFTER;
    bool shadow = true;
    float destroyTime = 0;  // above 0: the loot removes itself after that many seconds
    std::vector<std::string> colliderTags;  // these stop the sideways motion on contact

    template <class F>
    static void describe(F& f) {
        f.field("YReducer", &LootSettings::YReducer);
        f.field("XReducer", &LootSettings::XReducer);
        f.field("ZReducer", &LootSettings::ZReducer);
        f.field("numberOfBounces", &LootSettings::numberOfBounces);
        f.field("velocity", &LootSettings::velocity);
        f.field("horizontalForce", &LootSettings::horizontalForce);
        f.field("gravity", &LootSettings::gravity);
        f.field("collectorTag", &LootSettings::collectorTag);
        f.field("pickUpType", &LootSettings::pickUpType);
        f.field("shadow", &LootSettings::shadow);
        f.field("destroyTime", &LootSettings::destroyTime);
        f.field("colliderTags", &LootSettings::colliderTags);
    }
};

// The same tuning as an authored asset.
class SplashSettings : public Asset {
  public:
    float YReducer = 1.5f;
    float XReducer = 1.5f;
    float ZReducer = 1.5f;
    std::int32_t numberOfBounces = 3;
    float velocity = 10;
    float horizontalForce = 2;
    float gravity = -30;
    std::string collectorTag = "Player";
    PickUpType pickUpType = PickUpType::AFTER;
    bool shadow = true;
    float destroyTime = 0;
    std::vector<std::string> colliderTags;

    template <class F>
    static void describe(F& f) {
        f.field("YReducer", &SplashSettings::YReducer);
        f.field("XReducer", &SplashSettings::XReducer);
        f.field("ZReducer", &SplashSettings::ZReducer);
        f.field("numberOfBounces", &SplashSettings::numberOfBounces);
        f.field("velocity", &SplashSettings::velocity);
        f.field("horizontalForce", &SplashSettings::horizontalForce);
        f.field("gravity", &SplashSettings::gravity);
        f.field("collectorTag", &SplashSettings::collectorTag);
        f.field("pickUpType", &SplashSettings::pickUpType);
        f.field("shadow", &SplashSettings::shadow);
        f.field("destroyTime", &SplashSettings::destroyTime);
        f.field("colliderTags", &SplashSettings::colliderTags);
    }

    LootSettings ToSettings() const {
        return {YReducer, XReducer,     ZReducer,   numberOfBounces, velocity,    horizontalForce,
                gravity,  collectorTag, pickUpType, shadow,          destroyTime, colliderTags};
    }
};

}  // namespace altar
