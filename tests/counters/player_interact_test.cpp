/*
 * Checks how the player picks and uses interactables with the E key, and how it acts as a holder
 * of items. A scripted key press is followed by frames of the world; in them the player looks for
 * colliders within reach and calls Interact on the nearest interactable. Lever records these calls
 * by object name, so a test can tell which object was chosen and how often. The last test bypasses
 * the keyboard and hands the player an item directly.
 */
#include "counters/player_interact.h"

#include <gtest/gtest.h>

#include "counters/counter_world.h"
#include "counters/score_counter.h"

namespace altar {
namespace {

// An interactable that notes who used it.
class Lever : public Component, public IInteractable {
  public:
    // Must be set before the first interaction, since Interact writes through it without a check.
    std::vector<std::string>* used = nullptr;
    void Interact(Transform&) override { used->push_back(object().name()); }
    std::string GetInteractText() override { return "pull"; }
    Transform& GetTransform() override { return transform(); }
};

// The world comes first among the members because the player object is created in it.
class PlayerInteractTest : public ::testing::Test {
  protected:
    testing::CounterWorld w;
    SceneObject& playerObject = w.g.world.createObject("Player");
    PlayerInteract& player = playerObject.addComponent<PlayerInteract>();
    std::vector<std::string> used;

    void lever(const std::string& name, Vec3 at) {
        SceneObject& o = w.g.world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = Vec3(0.2f, 0.2f, 0.2f);
        o.addComponent<Lever>().used = &used;
    }
    // Runs two frames for one press. The tests expect exactly one interaction from this, so a
    // press must not repeat in the second frame.
    void pressE() {
        w.g.script.press(Key::E);
        w.g.run(2);
    }
};

TEST(PlayerInteract, EUsesTheNearestInteractableInReach) {
    struct Case {
        const char* what;
        Vec3 first, second;  // created in this order, so the query lists the first one first
        std::vector<std::string> used;
    };
    // In the last case the box has a half size of 0.1, so its near face is at 1.95 although its
    // centre is at 2.05. The face is what counts for being in reach; at distance 3 the face at 2.9
    // is too far.
    const Case cases[] = {
        {"the nearer one", {1.5f, 0, 0}, {0, 0, 0.8f}, {"Second"}},
        {"a tie goes to the one listed first", {1, 0, 0}, {-1, 0, 0}, {"First"}},
        {"a tie the other way round", {-1, 0, 0}, {1, 0, 0}, {"First"}},
        {"nothing within reach", {3, 0, 0}, {0, 0, -3}, {}},
        {"a collider reaching into the sphere counts", {2.05f, 0, 0}, {0, 0, 5}, {"First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps the levers of earlier cases out of the query.
        testing::CounterWorld cw;
        auto& p = cw.g.world.createObject("Player").addComponent<PlayerInteract>();
        std::vector<std::string> got;
        for (auto [name, at] : {std::pair{"First", c.first}, std::pair{"Second", c.second}}) {
            SceneObject& o = cw.g.world.createObject(name);
            o.transform().setPosition(at);
            o.addComponent<BoxCollider>().size = Vec3(0.2f, 0.2f, 0.2f);
            o.addComponent<Lever>().used = &got;
        }
        cw.g.run(1);
        // The lookup works without a key press, so it is checked before E is pressed.
        EXPECT_EQ(p.GetInteractableObject() != nullptr, !c.used.empty());
        cw.g.script.press(Key::E);
        cw.g.run(2);
        EXPECT_EQ(got, c.used);
    }
}

TEST_F(PlayerInteractTest, NothingHappensWithoutTheKey) {
    lever("Near", {0.5f, 0, 0});
    w.g.script.press(Key::F);
    w.g.run(5);
    EXPECT_TRUE(used.empty());
    // The same lever answers to E, which shows that the five idle frames before were due to the
    // key and not to the distance.
    pressE();
    EXPECT_EQ(used, std::vector<std::string>{"Near"});
}

TEST_F(PlayerInteractTest, PressingETwiceShowsAndHidesTheCountersPanel) {
    auto& counter = w.counter<ScoreCounter>("Counter", {1, 0, 0});
    // The helper puts its collider on the child Area as a trigger. This one sits on the counter
    // object itself, next to the interactable component.
    counter.object().addComponent<BoxCollider>();
    pressE();
    EXPECT_TRUE(counter.isOpen);
    EXPECT_EQ(testing::panelAlpha(counter), 1.0f);
    pressE();
    EXPECT_FALSE(counter.isOpen);
    EXPECT_EQ(testing::panelAlpha(counter), 0.0f);
}

TEST_F(PlayerInteractTest, HoldingAnItemAnnouncesThePickUpOnly) {
    SceneObject& hand = w.g.world.createObject("Hand", &playerObject.transform());
    hand.transform().setLocalPosition({0, 1, 0.5f});
    player.kitchenObjectHoldPoint = &hand;
    int picked = 0;
    player.OnPickedSomething.add([&](PlayerInteract*, const EmptyEventArgs&) { ++picked; });

    auto& apple = *w.item(w.apple, {5, 0, 5}).getComponent<ItemObject>();
    apple.SetKitchenObjectParent(player);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(player.GetKitchenObject(), &apple);
    EXPECT_EQ(apple.transform().parent(), &hand.transform());
    // The apple leaves (5, 0, 5) for the hold point at (0, 1, 0.5), the player being at the
    // origin.
    EXPECT_EQ(apple.transform().position(), hand.transform().position());

    player.ClearKitchenObject();
    // Letting go and setting null are not pick-ups, so the count stays at 1.
    player.SetKitchenObject(nullptr);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(player.HasKitchenObject());
    EXPECT_FALSE(player.IsMoving());
}

}  // namespace
}  // namespace altar
