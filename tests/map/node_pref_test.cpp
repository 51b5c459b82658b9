/*
 * Checks how a level's point is recorded and paid out. NodePref keeps a JSON record under the
 * preference key "data_key", with one entry per level seen, while the node system in the holder
 * counts the points of the current run. LevelPoint wires both to a pickup in an inactive tree and
 * activates it; one frame then lets NodePref load the level's entry. Tests seed the stored text
 * beforehand, because it is read at creation, and afterwards compare the text, the counts and the
 * pickup's effect.
 */
#include "map/node_pref.h"

#include <gtest/gtest.h>

#include "map/map_fixture.h"
#include "map/point_pickup.h"
#include "map/record_json.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/game_world.h"

namespace altar {
namespace {

using maptest::FakeLevelController;

// A level scene's point pieces: a controller playing `level`, the holder and the NodePref.
struct LevelPoint {
    // The controller keeps the address of this member, so a LevelPoint must not be copied or moved
    // after construction.
    NodeSO level;
    FakeLevelController* controller = nullptr;
    NodeHolder* holder = nullptr;
    NodePref* pref = nullptr;

    // With pickupFirst the pickup comes before NodePref in the tree, so its creation step runs
    // before NodePref has loaded the level's state. In both orders all fields are wired before the
    // root is activated.
    LevelPoint(World& world, int id, bool pickupFirst = false) {
        level.id = id;
        SceneObject& root = world.createObject("Level");
        root.setActive(false);
        if (pickupFirst) {
            addPickup(world, root);
        }
        controller =
            &world.createObject("Game", &root.transform()).addComponent<FakeLevelController>();
        controller->node = &level;
        holder = &world.createObject("Holder", &root.transform()).addComponent<NodeHolder>();
        pref = &world.createObject("Pref", &root.transform()).addComponent<NodePref>();
        pref->nodeHolder = holder;
        pref->gm = controller;
        if (!pickupFirst) {
            addPickup(world, root);
        }
        root.setActive(true);
    }
    void addPickup(World& world, SceneObject& root) {
        SceneObject& object = world.createObject("Pickup", &root.transform());
        // Away from the origin, where the test bodies start, so nothing touches it until a test
        // moves something there.
        object.transform().setPosition({5, 0, 0});
        // No vfx field is assigned here, yet the tests read one after activation, so this child
        // has to exist before then.
        world.createObject("Sparkle", &object.transform());
        object.addComponent<SphereCollider>().isTrigger = true;
        pickup = &object.addComponent<PointPickup>();
    }
    PointPickup* pickup = nullptr;
    int points() const { return holder->GetNodeSystem()->GetNodePoints(); }
};

// A missing key is filled with an empty record at once. Text that cannot be read gives an empty
// record and a warning but stays stored unchanged; valid JSON with a string in place of a number
// is treated the same way.
TEST(NodePref, TheRecordIsReadFromDataKeyWithARecoveryForBadText) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no key
        int points;
        std::size_t entries;
        const char* storedAfter;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"no key yet", nullptr, 0, 0, R"({"unlockedPoints":0,"collectibleNodePointList":[]})",
         false},
        {"a stored record",
         R"({"unlockedPoints":2,"collectibleNodePointList":[{"id":4,"IsUnlocked":true}]})", 2, 1,
         R"({"unlockedPoints":2,"collectibleNodePointList":[{"id":4,"IsUnlocked":true}]})", false},
        {"text that is not JSON", "{unlockedPoints", 0, 0, "{unlockedPoints", true},
        {"a field of the wrong kind", R"({"unlockedPoints":"two"})", 0, 0,
         R"({"unlockedPoints":"two"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameWorld g;
        if (c.stored != nullptr) {
            g.prefs.setString("data_key", c.stored);
        }
        // The object is active, so the creation step runs inside addComponent and the record can
        // be checked without a frame. The key therefore has to be stored before this line.
        auto& pref = g.world.createObject("Pref").addComponent<NodePref>();
        EXPECT_EQ(pref.playerData.unlockedPoints, c.points);
        EXPECT_EQ(pref.playerData.collectibleNodePointList.size(), c.entries);
        EXPECT_EQ(g.prefs.getString("data_key"), c.storedAfter);
        EXPECT_EQ(maptest::logHas(g.world, LogLevel::Warning, "\"data_key\" cannot be read"),
                  c.warned);
    }
}

TEST(NodePref, ALevelSeenForTheFirstTimeGetsOneEntry) {
    testing::GameWorld g;
    LevelPoint level(g.world, 7);
    g.run(1);  // NodePref's start loads the level's state
    EXPECT_EQ(g.prefs.getString("data_key"),
              R"({"unlockedPoints":0,"collectibleNodePointList":[{"id":7,"IsUnlocked":false}]})");
    // The start step has already added the entry for id 7; loading again finds it and adds no
    // second one.
    level.pref->LoadNodePointUnlockState();
    EXPECT_EQ(level.pref->playerData.collectibleNodePointList.size(), 1u);
    EXPECT_FALSE(level.pref->GetNodePointUnlockState());
}

TEST(NodePref, CollectingAddsAPointAndCountsEveryVisitedLevel) {
    testing::GameWorld g;
    g.prefs.setString("data_key", R"({"unlockedPoints":0,"collectibleNodePointList":[)"
                                  R"({"id":1,"IsUnlocked":true},{"id":2,"IsUnlocked":false}]})");
    LevelPoint level(g.world, 3);
    g.run(1);
    level.pref->TryUnlockNodeState();
    EXPECT_EQ(level.points(), 1);
    EXPECT_TRUE(level.pref->GetNodePointUnlockState());
    // Three levels have entries, one of them collected before: every entry counts.
    EXPECT_EQ(g.prefs.getString("data_key"),
              R"({"unlockedPoints":3,"collectibleNodePointList":[{"id":1,"IsUnlocked":true},)"
              R"({"id":2,"IsUnlocked":false},{"id":3,"IsUnlocked":true}]})");

    // Replaces the node system's 1 with the stored 3; adding the two would give 4.
    level.pref->LoadNodePoints();
    EXPECT_EQ(level.points(), 3);
}

TEST(NodePref, ClearingDeletesEveryStoredValueAndASecondOneRemovesItself) {
    testing::GameWorld g;
    g.prefs.setInt("igc_coin", 500);
    auto& first = g.world.createObject("Pref").addComponent<NodePref>();
    SceneObject& secondObject = g.world.createObject("Pref2");
    secondObject.addComponent<NodePref>();
    // A handle turns empty once its object is destroyed, so it can still be tested after the
    // second NodePref has removed itself; the reference could not.
    const Handle<SceneObject> second = &secondObject;
    g.run(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(NodePref::Instance.get(), &first);

    // This also removes keys that NodePref did not write, such as igc_coin here, so a call affects
    // whatever else is kept in the preferences.
    first.OnClearPlayerData();
    EXPECT_FALSE(g.prefs.hasKey("igc_coin"));
    EXPECT_FALSE(g.prefs.hasKey("data_key"));
}

// The player runs into the pickup through the physics world.
TEST(PointPickup, CollectsOnceWhenThePlayerTouchesIt) {
    testing::GameWorld g;
    LevelPoint level(g.world, 3);
    SceneObject& stranger = g.world.createObject("Crate");
    stranger.addComponent<SphereCollider>();
    stranger.addComponent<RigidBody>().isKinematic = true;
    SceneObject& player = g.world.createObject("Hero");
    player.setTag("Player");
    player.addComponent<SphereCollider>();
    player.addComponent<RigidBody>().isKinematic = true;
    g.run(2);
    EXPECT_FALSE(level.pickup->vfx->activeSelf());  // not collected: hidden

    // The crate has a collider and a body like the hero but no Player tag, so its contact must not
    // pay. It stays in place while the hero comes and goes.
    stranger.transform().setPosition({5, 0, 0});
    g.run(3);
    EXPECT_EQ(level.points(), 0);

    for (int touch = 0; touch < 2; ++touch) {  // touch, leave, touch again
        player.transform().setPosition({5, 0, 0});
        g.run(3);
        player.transform().setPosition({0, 0, 0});
        g.run(3);
    }
    EXPECT_EQ(level.points(), 1);
    EXPECT_TRUE(level.pref->IsCurrentLevelPointCollected());
}

// A later play of a collected level: the pickup may be created before NodePref has loaded
// the level's state, so its own copy says "not collected"; the record still prevents a
// second collection.
TEST(PointPickup, ALevelWhosePointWasCollectedDoesNotPayAgain) {
    for (bool pickupFirst : {false, true}) {
        SCOPED_TRACE(pickupFirst ? "pickup created first" : "NodePref created first");
        testing::GameWorld g;
        g.prefs.setString(
            "data_key",
            R"({"unlockedPoints":1,"collectibleNodePointList":[{"id":3,"IsUnlocked":true}]})");
        LevelPoint level(g.world, 3, pickupFirst);
        g.run(1);
        level.pickup->OnSuccessLevelUnlockNodePoint();
        // Zero and not the stored 1: the start step does not load the points into the node system,
        // and the record stops a new one from being paid.
        EXPECT_EQ(level.points(), 0);
    }
}

TEST(PointPickup, ShowsItsEffectWhenTheStateItCopiedIsCollected) {
    testing::GameWorld g;
    auto& pref = g.world.createObject("Pref").addComponent<NodePref>();
    // Set by hand, with no level behind it: the pickup copies this flag into isLevelUnlocked at
    // creation and shows its effect accordingly.
    pref.IsNodePointStateUnlocked = true;
    SceneObject& object = g.world.createObject("Pickup");
    object.setActive(false);
    SceneObject& sparkle = g.world.createObject("Sparkle", &object.transform());
    auto& pickup = object.addComponent<PointPickup>();
    object.setActive(true);
    EXPECT_TRUE(pickup.isLevelUnlocked);
    EXPECT_TRUE(sparkle.activeSelf());
}

// A level scene creates the pickup in the same build as NodePref, before NodePref's start
// has loaded the level's state: the record decides how it looks. Collecting shows the effect
// at once; touching it again changes nothing.
TEST(PointPickup, ItsEffectFollowsTheRecordFromCreationAndShowsOnceCollected) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: a new player
        bool shownAtCreation;
        int pointsAfterTap;
    };
    const std::vector<Case> cases = {
        {"a new player", nullptr, false, 1},
        {"this level was visited, its point not taken",
         R"({"unlockedPoints":0,"collectibleNodePointList":[{"id":3,"IsUnlocked":false}]})", false,
         1},
        {"this level's point was taken",
         R"({"unlockedPoints":1,"collectibleNodePointList":[{"id":3,"IsUnlocked":true}]})", true,
         0},
        {"another level's point was taken",
         R"({"unlockedPoints":1,"collectibleNodePointList":[{"id":4,"IsUnlocked":true}]})", false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameWorld g;
        if (c.stored != nullptr) {
            g.prefs.setString("data_key", c.stored);
        }
        LevelPoint level(g.world, 3);
        // Checked before the first frame, so the look comes from the record at creation. An entry
        // with IsUnlocked false, or one for another id, leaves the effect hidden.
        EXPECT_EQ(level.pickup->vfx->activeSelf(), c.shownAtCreation);
        g.run(1);
        level.pickup->OnSuccessLevelUnlockNodePoint();
        // The second call must change nothing: a new player stays at 1 point, and a level already
        // paid stays at 0.
        level.pickup->OnSuccessLevelUnlockNodePoint();
        EXPECT_EQ(level.points(), c.pointsAfterTap);
        EXPECT_TRUE(level.pickup->vfx->activeSelf());
        EXPECT_TRUE(level.pref->IsCurrentLevelPointCollected());
    }
}

// A map saver in a level adds a collected point to the saved map instead of writing the
// level's own, never loaded, map over it.
TEST(PointPickup, APointCollectedInALevelJoinsTheSavedMap) {
    maptest::Disk disk;
    maptest::MapWorld w(disk);
    SaveObject saved;
    saved.savedResourceNodeSOList = {"Forest", "River"};
    saved.savedNodePoints = 2;
    ASSERT_TRUE(SaveSystem::Save(w.world, writeRecordText(saved)));

    LevelPoint level(w.world, 2);
    auto& saver = w.world.createObject("MapSaver").addComponent<SaveLoadNode>();
    // The saver sits on an active object, so its creation step has already passed; these fields
    // are in place in time for the start step in the run below.
    saver.gameManager = level.controller;
    saver.nodeTreeHolder = level.holder;
    w.run(1);
    EXPECT_EQ(level.pref->playerData.collectibleNodePointList.size(), 1u);

    level.pickup->OnSuccessLevelUnlockNodePoint();
    const Json record = maptest::newestRecord(w);
    // The saved map keeps its two names and its points go from 2 to 3; writing this level's own
    // node system over it would store a count of 1.
    EXPECT_EQ(record["savedResourceNodeSOList"], Json::array({"Forest", "River"}));
    EXPECT_EQ(record["savedNodePoints"], 3);
}

}  // namespace
}  // namespace altar
