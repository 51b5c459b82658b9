/*
 * Checks the two-way link between an item and its holder, and the ingredient rules of plates.
 * SetKitchenObjectParent drives the link from the item's side: it releases the old holder,
 * registers with the new one and moves the item's transform under the holder's top point. Placing
 * an item on a counter also raises the static OnAnyObjectPlacedHere, which the fixture records in
 * placedOn. That event is shared by every counter and outlives a single test, so CounterWorld's
 * destructor empties it through ResetStaticData before the next test subscribes.
 */
#include "counters/item_object.h"

#include <gtest/gtest.h>

#include "counters/base_counter.h"
#include "counters/counter_world.h"
#include "counters/plate_kitchen_object.h"
#include "counters/player_interact.h"
#include "support/require.h"

namespace altar {
namespace {

class ItemObjectTest : public ::testing::Test {
  protected:
    // Declared before log, which is a reference into this world and is initialized from it.
    testing::CounterWorld w;
    std::vector<std::string> placedOn;
    Log& log = w.g.world.log();

    void SetUp() override {
        BaseCounter::OnAnyObjectPlacedHere.add(
            [this](BaseCounter* c, const EmptyEventArgs&) { placedOn.push_back(c->name()); });
    }
    // Builds a bare BaseCounter with just a top point, without the area and panel that
    // CounterWorld::counter adds. The point sits one unit up, so an item placed on a counter at
    // (4, 0, 0) ends at (4, 1, 0).
    BaseCounter& counter(const std::string& name, Vec3 at) {
        SceneObject& o = w.g.world.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BaseCounter>();
        SceneObject& top = w.g.world.createObject("Top", &o.transform());
        top.transform().setLocalPosition({0, 1, 0});
        c.counterTopPoint = &top;
        return c;
    }
    // Items start at (7, 0, 7), away from the counters used here, so a position on a counter
    // proves that the item was moved.
    ItemObject& item(const ItemObjectSO& kind) {
        return testing::require(w.item(kind, {7, 0, 7}).getComponent<ItemObject>(),
                                "the item's ItemObject");
    }
};

TEST_F(ItemObjectTest, MovingBetweenCountersKeepsBothSidesInStep) {
    BaseCounter& a = counter("A", {0, 0, 0});
    BaseCounter& b = counter("B", {4, 0, 0});
    ItemObject& apple = item(w.apple);

    apple.SetKitchenObjectParent(a);
    EXPECT_EQ(a.GetKitchenObject(), &apple);
    EXPECT_EQ(apple.GetKitchenObjectParent(), &a);
    // The second move must also empty A. If the old holder were not cleared, both counters would
    // claim the same apple.
    apple.SetKitchenObjectParent(b);
    EXPECT_FALSE(a.HasKitchenObject());
    EXPECT_EQ(b.GetKitchenObject(), &apple);
    EXPECT_EQ(apple.GetKitchenObjectParent(), &b);
    EXPECT_EQ(apple.transform().parent(), b.GetKitchenObjectFollowTransform());
    EXPECT_EQ(apple.transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(apple.transform().position(), Vec3(4, 1, 0));
    EXPECT_EQ(placedOn, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(log.contains("IKitchenObjectParent already has a KitchenObject!"));
}

TEST_F(ItemObjectTest, MovingOntoAnOccupiedHolderIsOnlyLogged) {
    BaseCounter& a = counter("A", {0, 0, 0});
    ItemObject& first = item(w.apple);
    ItemObject& second = item(w.pear);
    first.SetKitchenObjectParent(a);
    // The error does not stop the move: the counter now points at the pear, while the apple still
    // names the counter as its parent and stays attached to its top point. The link is then
    // one-sided for the apple.
    second.SetKitchenObjectParent(a);
    EXPECT_TRUE(log.contains(LogLevel::Error, "IKitchenObjectParent already has a KitchenObject!"));
    EXPECT_EQ(a.GetKitchenObject(), &second);
    EXPECT_EQ(first.GetKitchenObjectParent(), &a);
    EXPECT_EQ(first.transform().parent(), a.GetKitchenObjectFollowTransform());
}

TEST_F(ItemObjectTest, PlacingNothingRaisesNothingAndResetDropsSubscribers) {
    BaseCounter& a = counter("A", {0, 0, 0});
    a.SetKitchenObject(nullptr);
    EXPECT_TRUE(placedOn.empty());
    BaseCounter::ResetStaticData();
    // Without the reset this placement would add "A" to placedOn, so the empty list shows that the
    // subscriber is gone while the placing itself still works.
    a.SetKitchenObject(&item(w.apple));
    EXPECT_TRUE(placedOn.empty());
    EXPECT_TRUE(a.HasKitchenObject());
}

TEST_F(ItemObjectTest, DestroySelfClearsTheHolderWhenThereIsOne) {
    BaseCounter& a = counter("A", {0, 0, 0});
    ItemObject& held = item(w.apple);
    held.SetKitchenObjectParent(a);
    // A handle can be asked whether its object still exists, whereas the reference held must not
    // be used once the frame has ended.
    Handle<SceneObject> heldObject = &held.object();
    held.DestroySelf();
    // The holder is emptied at once, but the object itself goes with the next frame, hence the run
    // before the handle is checked.
    EXPECT_FALSE(a.HasKitchenObject());
    w.g.run(1);
    EXPECT_FALSE(heldObject.alive());

    Handle<SceneObject> loose = &item(w.pear).object();
    loose->getComponent<ItemObject>()->DestroySelf();  // no holder: simply destroyed
    w.g.run(1);
    EXPECT_FALSE(loose.alive());

    // A holder that is gone reads as none.
    BaseCounter& b = counter("B", {0, 0, 0});
    ItemObject& orphan = item(w.apple);
    orphan.SetKitchenObjectParent(b);
    orphan.transform().setParent(nullptr);  // off the counter, so it outlives it
    w.g.world.destroy(b.object());
    w.g.run(1);
    EXPECT_EQ(orphan.GetKitchenObjectParent(), nullptr);
    Handle<SceneObject> orphanObject = &orphan.object();
    orphan.DestroySelf();
    w.g.run(1);
    EXPECT_FALSE(orphanObject.alive());
}

TEST_F(ItemObjectTest, SpawnKitchenObjectPlacesANewItemOnTheHolder) {
    BaseCounter& a = counter("A", {2, 0, 0});
    ItemObject* juice = ItemObject::SpawnKitchenObject(w.g.world, &w.juice, a);
    ASSERT_NE(juice, nullptr);
    EXPECT_EQ(juice->GetKitchenObjectSO(), &w.juice);
    EXPECT_EQ(a.GetKitchenObject(), juice);
    EXPECT_EQ(juice->transform().position(), Vec3(2, 1, 0));

    BaseCounter& b = counter("B", {0, 0, 0});
    // CounterWorld gives a visualPrefab to juice alone, so spawning an apple fails and must leave
    // the holder empty.
    EXPECT_EQ(ItemObject::SpawnKitchenObject(w.g.world, &w.apple, b), nullptr);  // no template
    EXPECT_TRUE(log.contains(
        LogLevel::Error, "SpawnKitchenObject: the item kind 'ItemSO/Apple' has no visualPrefab"));
    EXPECT_FALSE(b.HasKitchenObject());
}

TEST_F(ItemObjectTest, PlatesAcceptEachValidKindOnce) {
    SceneObject& o = w.g.world.createObject("Plate");
    auto& plate = o.addComponent<PlateKitchenObject>();
    plate.validAnimalSOList = {&w.apple, &w.pear};
    std::vector<const ItemObjectSO*> added;
    plate.OnIngredientAdded.add(
        [&](PlateKitchenObject* sender, const PlateKitchenObject::OnIngredientAddedEventArgs& a) {
            EXPECT_EQ(sender, &plate);
            added.push_back(a.animalSO);
        });
    struct Step {
        const ItemObjectSO* kind;
        bool accepted;
    };
    // Juice is not in validAnimalSOList, and the second apple is a duplicate. The two refusals
    // must raise no event, which leaves apple and pear in added.
    const Step steps[] = {{&w.juice, false}, {&w.apple, true}, {&w.apple, false}, {&w.pear, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(plate.TryAddIngredient(s.kind), s.accepted) << s.kind->resourcePath();
    }
    EXPECT_EQ(added, (std::vector<const ItemObjectSO*>{&w.apple, &w.pear}));
    EXPECT_EQ(&plate.GeAnimalSOList(), &plate.animalSOList);
    EXPECT_EQ(plate.animalSOList, added);

    PlateKitchenObject* found = nullptr;
    EXPECT_TRUE(plate.TryGetPlate(found));
    EXPECT_EQ(found, &plate);
    ItemObject& apple = item(w.apple);
    // Starts as non-null so that the null afterwards proves that a failed TryGetPlate clears its
    // output argument.
    found = &plate;
    EXPECT_FALSE(apple.TryGetPlate(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(plate.GetItemObjectScore(), 1);
    EXPECT_EQ(apple.GetItemObjectScore(), 1);
}

TEST_F(ItemObjectTest, TheBaseCounterOnlyLogsThePlayersInteractions) {
    BaseCounter& a = counter("A", {0, 0, 0});
    auto& player = w.g.world.createObject("Player").addComponent<PlayerInteract>();
    a.Interact(player);
    a.InteractAlternate(player);
    a.InteractTransferItem(player);
    EXPECT_TRUE(log.contains("BaseCounter.Interact();"));
    EXPECT_TRUE(log.contains("BaseCounter.InteractAlt();"));
    EXPECT_TRUE(log.contains("BaseCounter.InteractTrans();"));
}

}  // namespace
}  // namespace altar
