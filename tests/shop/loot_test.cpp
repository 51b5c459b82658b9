/*
 * Runs loot and chests through simulated frames and checks speeds, flags, positions, log lines and
 * whether object handles still resolve. LootWorld puts a ground slab, a tagged collector and a
 * seeded random source on top of ShopWorld; hops() advances the world and records each bounce;
 * ChestWorld adds a chest whose coins are copied from a template kept in a second world. Contacts
 * are mostly fed in by calling onTriggerEnter directly, which fixes the exact frame they happen
 * in, while one test moves the collector and lets physics report the touch.
 */
#include "shop/loot.h"

#include <gtest/gtest.h>

#include "inventory/item_world.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/random/random.h"
#include "shop/chest.h"
#include "shop/shop_world.h"

namespace altar {
namespace {

// The slab sits on this layer and loot() builds its mask from the same number; changing only one
// of them would leave the loot with no matching ground to land on.
constexpr int kGroundLayer = 8;

// A 3D ground slab under the origin and helpers to drop loot above it.
struct LootWorld : testing::ShopWorld {
    // The slab is 1 high and centred at -0.5, so its top surface lies at y = 0.
    SceneObject& ground = at("Ground", {0, -0.5f, 0});
    // Still above the 200-wide slab, but far from loot dropped near the origin, so nothing is
    // picked up until a test asks for it.
    SceneObject& collector = at("Collector", {50, 0, 0});
    BoxCollider& collectorBox = collector.addComponent<BoxCollider>();

    LootWorld() {
        ground.setLayer(kGroundLayer);
        ground.addComponent<BoxCollider>().size = {200, 1, 200};
        collector.setTag("Player");
        // Launch speeds are drawn at random; a fixed seed makes every LootWorld replay the same
        // draws.
        g.world.random().reseed(7);
    }
    Loot& loot(const std::string& name, Vec3 position, PickUpType type = PickUpType::AFTER) {
        SceneObject& o = at(name, position);
        o.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        // This child has to exist before the Loot is added, because the loot finds it as its
        // pickUpCollision and switches it off on creation.
        at("Hurt", {}, &o.transform()).addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        Loot& l = o.addComponent<Loot>();
        // No frame has run yet, so a test can still override these settings on the returned loot
        // before it starts.
        l.settings.pickUpType = type;
        l.groundLayer = layerBit(kGroundLayer);
        return l;
    }
};

// The upward speed of each hop as it begins, until the loot settles (or `frames` pass); the
// sideways speed of each hop goes to `sideways` when asked for.
std::vector<float> hops(LootWorld& w, Loot& l, std::vector<Vec3>* sideways = nullptr,
                        int frames = 600) {
    std::vector<float> out;
    int seen = 0;
    // isGrounded counts only once the loot has started. A loot that never settles ends the loop at
    // the frame limit, so callers check isGrounded or the number of hops afterwards.
    for (int i = 0; i < frames && !(l.hasStarted() && l.isGrounded); ++i) {
        w.g.run(1);
        // The counter is compared once a frame, right after the step, so the speeds are read
        // before a later frame can change them.
        if (l.bounces != seen) {
            seen = l.bounces;
            out.push_back(l.afterVelocity);
            if (sideways != nullptr) {
                sideways->push_back(l.groundVelocity);
            }
        }
    }
    return out;
}

// Each bounce divides the speeds by 1.5: an upward speed of 6.6 becomes 4.4 and then about 2.93,
// after which the next landing is final.
TEST(Loot, HopsThreeTimesEachWeakerThenSettlesAndBecomesCollectable) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 0.5f, 0});
    EXPECT_FALSE(l.pickUpCollision->enabled());  // "Hurt" is off from creation
    std::vector<Vec3> sideways;
    const std::vector<float> up = hops(w, l, &sideways);
    // Both sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(up.size(), 3u);
    ASSERT_EQ(sideways.size(), 3u);
    for (std::size_t i = 1; i < sideways.size(); ++i) {
        EXPECT_NEAR(sideways[i].x, sideways[i - 1].x / 1.5f, 1e-5f);
        EXPECT_NEAR(sideways[i].z, sideways[i - 1].z / 1.5f, 1e-5f);
    }
    EXPECT_LE(std::abs(sideways[0].x), 2.0f);
    // Holds for the fixed seed; it shows that a sideways speed was really drawn, as the ratio
    // checks above would also pass with zeros.
    EXPECT_NE(sideways[0].x, 0.0f);
    EXPECT_GE(up[0], 6.0f);
    EXPECT_LE(up[0], 6.67f);
    EXPECT_NEAR(up[1], up[0] / 1.5f, 1e-4f);
    EXPECT_NEAR(up[2], up[1] / 1.5f, 1e-4f);
    EXPECT_TRUE(l.isGrounded);
    EXPECT_TRUE(l.canCollect);
    EXPECT_TRUE(l.pickUpCollision->enabled());
    EXPECT_TRUE(l.pickUpCollision->isTrigger);
    // The y part goes 1, 0.667, 0.444: three hops but two reductions, since the first hop leaves
    // at full speed.
    EXPECT_EQ(l.groundVelocity.y, 1 / (1.5f * 1.5f));  // started at 1, reduced at two bounces
    // Settled for good: it no longer moves.
    const Vec3 rest = l.transform().position();
    w.g.run(10);
    EXPECT_EQ(l.transform().position(), rest);
}

// Each pass builds a new LootWorld, whose constructor reseeds, so the flights are compared for
// exact equality with no tolerance.
TEST(Loot, TheSameSeedGivesTheSameFlight) {
    std::vector<float> first;
    Vec3 landedFirst;
    for (int run = 0; run < 2; ++run) {
        LootWorld w;
        Loot& l = w.loot("Coin", {0, 0.5f, 0});
        const auto up = hops(w, l);
        if (run == 0) {
            first = up;
            landedFirst = l.transform().position();
        } else {
            EXPECT_EQ(up, first);
            EXPECT_EQ(l.transform().position(), landedFirst);
        }
    }
}

TEST(Loot, WhenItCanBePickedUpFollowsItsPickUpType) {
    struct Case {
        PickUpType type;
        bool atStart, settled;
    };
    for (const Case c :
         {Case{PickUpType::IMMEDIATELY, true, true}, Case{PickUpType::AFTER, false, true},
          Case{PickUpType::NEVER, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LootWorld w;
        Loot& l = w.loot("Coin", {0, 0.5f, 0}, c.type);
        // One frame is enough for the loot to start but not to land, so this reads the flag while
        // it is still in the air.
        w.g.run(1);
        EXPECT_EQ(l.canCollect, c.atStart);
        hops(w, l);
        EXPECT_TRUE(l.isGrounded);
        EXPECT_EQ(l.canCollect, c.settled);
        int picked = 0;
        l.OnPickupLoot.add([&picked](Loot*, const OnPickedUpLootEventArgs&) { ++picked; });
        // The contact is handed over directly, so for NEVER the refusal comes from the loot's own
        // check and not from a missed collision.
        l.onTriggerEnter(w.collectorBox);
        EXPECT_EQ(picked, c.settled ? 1 : 0);
    }
}

TEST(Loot, APickupHappensOnceAndTheLootGoesAFewTenthsLater) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 0.5f, 0}, PickUpType::IMMEDIATELY);
    w.g.run(1);
    std::vector<Collider*> pickers;
    l.OnPickupLoot.add([&pickers](Loot*, const OnPickedUpLootEventArgs& e) {
        pickers.push_back(e.colPickup.get());
    });
    SceneObject& stranger = w.at("Stranger", {50, 0, 0});
    auto& strangerBox = stranger.addComponent<BoxCollider>();
    l.onTriggerEnter(strangerBox);  // not tagged as the collector
    l.onTriggerEnter(w.collectorBox);
    l.onTriggerEnter(w.collectorBox);  // a second contact before the removal
    // Comparing the whole list checks two things at once: a single event was raised, and it
    // carried the collector's collider, not the stranger's.
    EXPECT_EQ(pickers, std::vector<Collider*>{&w.collectorBox});
    EXPECT_EQ(w.g.world.log().count("Coin has been picked up"), 1u);
    // A handle turns false when its object is destroyed, whereas the reference l would dangle.
    Handle<SceneObject> coin = l.object();
    // The object is still there 0.2 seconds after the pickup and gone at 0.4, which brackets the
    // delayed removal without fixing its exact moment.
    w.g.runSeconds(0.2f);
    EXPECT_TRUE(coin);
    w.g.runSeconds(0.2f);
    EXPECT_FALSE(coin);
}

TEST(Loot, TheCollectorPicksItUpByTouchingIt) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 0.5f, 0});
    hops(w, l);
    ASSERT_TRUE(l.canCollect);
    Handle<SceneObject> coin = l.object();
    w.collector.transform().setPosition(l.transform().position());
    // Half a second covers both the physics step that notices the overlap and the delay before the
    // object is removed.
    w.g.runSeconds(0.5f);
    EXPECT_TRUE(w.g.world.log().contains("Coin has been picked up"));
    EXPECT_FALSE(coin);
}

TEST(Loot, ALootInStateNoneStaysPutButCanBeCollectedAtOnce) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 3, 0}, PickUpType::IMMEDIATELY);
    // Set before the first frame, so the loot never launches: after 30 frames it still hangs at y
    // = 3.
    l.state = Loot::State::None;
    w.g.run(30);
    EXPECT_EQ(l.transform().position(), Vec3(0, 3, 0));
    EXPECT_TRUE(l.canCollect);
}

TEST(Loot, ATaggedObstacleStopsTheSidewaysMotion) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 0.5f, 0});
    l.settings.colliderTags = {"Wall"};
    // The loot has to be started and moving before the wall touches it, or there would be no
    // sideways motion to stop.
    w.g.run(1);
    SceneObject& wall = w.at("Wall", {0, 0, 0});
    wall.setTag("Wall");
    l.onTriggerEnter(wall.addComponent<BoxCollider>());
    EXPECT_TRUE(l.collide);
    const Vec3 before = l.transform().position();
    w.g.run(3);
    // Only x and z are compared, because the obstacle does not end the vertical hop.
    EXPECT_EQ(l.transform().position().x, before.x);
    EXPECT_EQ(l.transform().position().z, before.z);
}

TEST(Loot, AReducerOfZeroLeavesItsSpeedWithAWarning) {
    LootWorld w;
    Loot& l = w.loot("Coin", {0, 0.5f, 0});
    // The reducers are divisors, so using 0 would give an infinite speed; the loot skips the
    // division instead, and every hop keeps the first one's speed.
    l.settings.YReducer = 0;
    l.settings.XReducer = 0;
    const auto up = hops(w, l);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[1], up[0]);
    EXPECT_EQ(l.groundVelocity.y, 1);
    EXPECT_TRUE(w.g.world.log().contains(LogLevel::Warning,
                                         "Loot 'Coin': YReducer is 0; the speed is left as it is"));
}

TEST(Loot, ItsTimedRemovalEndsWithTheBehaviour) {
    for (bool removeBehaviour : {false, true}) {
        SCOPED_TRACE(removeBehaviour);
        LootWorld w;
        Loot& l = w.loot("Coin", {0, 0.5f, 0});
        l.settings.destroyTime = 1;
        Handle<SceneObject> coin = l.object();
        w.g.run(2);
        if (removeBehaviour) {
            w.g.world.destroyNow(l);
        }
        w.g.runSeconds(1.2f);
        // With the behaviour in place the object is gone after its 1 second; with the behaviour
        // removed early the timer ends too and the object stays.
        EXPECT_EQ(static_cast<bool>(coin), removeBehaviour);
    }
}

TEST(Loot, AWorldItemMadeFromALootModelLiesStill) {
    LootWorld w;
    // The model lives in a world of its own, so looking up "Apple" in the game world can only find
    // the spawned copy.
    World prototypes;
    prototypes.log().setConsole(false);
    prototypes.beginBuild();
    SceneObject& model = prototypes.createObject("Apple");
    model.addComponent<BoxCollider>();
    model.addComponent<Loot>();
    Template visual;
    visual.setRoot(&model);
    ItemObjectSO apple;
    apple.visualPrefab = &visual;
    ItemWorld::SpawnItemWorld(w.g.world, {0, 4, 0}, std::make_shared<Item>(&apple), apple);
    SceneObject* copy = w.g.world.findObject("Apple");
    ASSERT_NE(copy, nullptr);
    // The copy loses the Loot its model carries; otherwise it would hop away from where the item
    // was placed.
    EXPECT_EQ(copy->getComponent<Loot>(), nullptr);
    w.g.run(5);
    EXPECT_EQ(copy->transform().position(), Vec3(0, 4, 0));
}

// ---- chests ----------------------------------------------------------------------------------

struct ChestWorld : LootWorld {
    World prototypes;
    Template coin;
    // The chest's parent also receives the released coins, which is why coins() searches the
    // room's children.
    SceneObject& room = at("Room", {});
    SceneObject& chestObject = at("Chest", {2, 1, 3}, &room.transform());
    SceneObject& lid = at("Lid", {}, &chestObject.transform());
    Chest* chest = nullptr;

    ChestWorld() {
        prototypes.log().setConsole(false);
        prototypes.beginBuild();
        SceneObject& c = prototypes.createObject("CoinLoot");
        c.setLayer(3);
        coin.setRoot(&c);
        auto& box = chestObject.addComponent<BoxCollider>();
        box.size = {1, 1, 1};
        box.isTrigger = true;
        chest = &chestObject.addComponent<Chest>();
        chest->coinPrefab = &coin;
        chest->selectedVisual = {lid};
    }
    std::vector<SceneObject*> coins() const {
        std::vector<SceneObject*> out;
        for (int i = 0; i < room.childCount(); ++i) {
            // Released coins carry a number after the template's name, as in CoinLoot1, so the
            // match is on the prefix.
            if (room.child(i)->name().rfind("CoinLoot", 0) == 0) {
                out.push_back(room.child(i));
            }
        }
        return out;
    }
};

TEST(Chest, ThePlayersFirstTouchReleasesItsCoinsOneAFrame) {
    ChestWorld w;
    SceneObject& stranger = w.at("Stranger", {50, 0, 0});
    w.chest->onTriggerEnter(stranger.addComponent<BoxCollider>());
    EXPECT_FALSE(w.chest->spawn);
    w.chest->onTriggerEnter(w.collectorBox);
    EXPECT_TRUE(w.chest->spawn);
    EXPECT_FALSE(w.lid.activeSelf());
    // The first coin comes out inside the touch itself, before any frame runs; the other two
    // follow on later frames.
    EXPECT_EQ(w.coins().size(), 1u);
    w.g.run(1);
    EXPECT_EQ(w.coins().size(), 2u);
    w.chest->onTriggerEnter(w.collectorBox);  // opened already: nothing more
    w.g.run(5);
    const auto released = w.coins();
    ASSERT_EQ(released.size(), 3u);
    for (std::size_t i = 0; i < released.size(); ++i) {
        EXPECT_EQ(released[i]->name(), "CoinLoot" + std::to_string(i + 1));
        EXPECT_EQ(released[i]->transform().position(), Vec3(2, 1, 3));
    }
}

TEST(Chest, TheLookIsHiddenAgainAfterTheOpenTime) {
    ChestWorld w;
    w.chest->onTriggerEnter(w.collectorBox);
    // Opening has already hidden the lid, so it is shown again by hand to make the timer's own
    // hiding visible. The checks at 1.9 and 2.1 seconds put that timer near 2 seconds after the
    // touch.
    w.lid.setActive(true);
    w.g.runSeconds(1.9f);
    EXPECT_TRUE(w.lid.activeSelf());
    w.g.runSeconds(0.2f);
    EXPECT_FALSE(w.lid.activeSelf());
}

TEST(Chest, AChestRemovedMidwayReleasesNoMoreAndItsTimerEnds) {
    ChestWorld w;
    w.chest->onTriggerEnter(w.collectorBox);
    // Only the behaviour is destroyed, after one coin is out. The wait of 2.5 seconds then
    // outlasts both the remaining releases and the hide timer, so the coin count and the lid show
    // that neither ran.
    w.g.world.destroyNow(*w.chest);
    w.lid.setActive(true);
    w.g.runSeconds(2.5f);
    EXPECT_EQ(w.coins().size(), 1u);
    EXPECT_TRUE(w.lid.activeSelf());
}

}  // namespace
}  // namespace altar
