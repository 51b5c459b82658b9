#include <gtest/gtest.h>

#include "support/game_world.h"

namespace altar {
namespace {

// The shared fixture must come up and tear down cleanly with all its services.
TEST(GameWorld, StartsStepsAndStoresPreferences) {
    testing::GameWorld g;
    g.prefs.setInt("level", 2);
    g.script.press(Key::Space);
    g.run(2);
    EXPECT_EQ(g.prefs.getInt("level", 0), 2);
    EXPECT_EQ(g.world.time().frameCount, 2);
}

}  // namespace
}  // namespace altar
