/*
 * Checks how objects and components are found, referred to and arranged: handles that turn empty
 * when their target dies, lookups by concrete type, base or plain interface, and a transform tree
 * with paths, sibling order and reparenting. Most tests build a small hierarchy in their own World
 * and query it directly, without stepping a frame, because these operations take effect at once.
 * The final test covers rotation maths and needs no world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/world/world.h"

namespace altar {
namespace {

// Deliberately not a Component, so finding it through an object or a handle has to work across
// unrelated bases.
struct Interactable {
    virtual ~Interactable() = default;
    virtual int use() = 0;
};
struct Counter : Component {};
// With two bases, the Interactable part may lie at a different address from the Counter part. The
// tests therefore cast to the interface with static_cast before comparing pointers.
struct ScoringCounter : Counter, Interactable {
    int use() override { return 7; }
};
struct Other : Component {};

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyedEvenWhenTheSlotIsReused) {
    World world;
    auto& a = world.createObject("A");
    auto& counter = a.addComponent<Counter>();
    Handle<SceneObject> object(a);
    Handle<Counter> component(counter);
    world.destroyNow(a);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    // A new object may take the freed slot; the old handles must not see it.
    auto& b = world.createObject("B");
    b.addComponent<Counter>();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

TEST(Handles, InterfaceHandlesAndHandlesOutlivingTheWorld) {
    // Declared outside the block so that it outlives the world. Reading it afterwards must give
    // empty instead of touching memory that the world has released.
    Handle<Interactable> interactable;
    {
        World world;
        auto& s = world.createObject("S").addComponent<ScoringCounter>();
        interactable = Handle<Interactable>(static_cast<Interactable*>(&s));
        ASSERT_TRUE(interactable);
        EXPECT_EQ(interactable->use(), 7);
    }
    // A static instance field may keep a handle after its world is gone.
    EXPECT_FALSE(interactable);
    Handle<Interactable> copy = interactable;
    EXPECT_FALSE(copy);
    std::vector<Handle<Interactable>> list{interactable, copy};
    // Both entries are empty, the copy included, so the count is 2.
    EXPECT_EQ(dropDead(list), 2u);
}

TEST(Components, LookupByTypeBaseAndInterfaceOnObjectChildrenAndParents) {
    World world;
    auto& root = world.createObject("Root");
    auto& mid = world.createObject("Mid", &root.transform());
    auto& leaf = world.createObject("Leaf", &mid.transform());
    auto& scoring = leaf.addComponent<ScoringCounter>();
    mid.addComponent<Other>();

    EXPECT_EQ(leaf.getComponent<Counter>(), &scoring);
    EXPECT_EQ(leaf.getComponent<Interactable>(), static_cast<Interactable*>(&scoring));
    EXPECT_EQ(root.getComponentInChildren<Counter>(), &scoring);
    // The upward search from Leaf finds the component on Mid. The same search from Root finds
    // nothing, since Mid lies below it.
    EXPECT_NE(leaf.getComponentInParent<Other>(), nullptr);
    EXPECT_EQ(root.getComponentInParent<Other>(), nullptr);

    // Leaf's own switch stays on, but it is inactive through Mid, so a plain search skips it and
    // only the search with true still reaches it.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Counter>(true), &scoring);
    // The two are Other on Mid and ScoringCounter on Leaf; asking for the common base matches
    // both.
    EXPECT_EQ(root.getComponentsInChildren<Component>(true).size(), 2u);
}

TEST(Components, FindAllFollowsCreationOrderAndSkipsInactiveUnlessAsked) {
    World world;
    auto& a = world.createObject("A");
    auto& c1 = a.addComponent<Counter>();
    auto& s1 = world.createObject("B").addComponent<ScoringCounter>();
    auto& hidden = world.createObject("C");
    auto& c2 = hidden.addComponent<Counter>();
    hidden.setActive(false);

    EXPECT_EQ(world.findAll<Counter>(), (std::vector<Counter*>{&c1, &s1}));
    EXPECT_EQ(world.findAll<Counter>(true), (std::vector<Counter*>{&c1, &s1, &c2}));
    // The first counter in creation order lacks the interface, so the search passes over it and
    // gives the second.
    EXPECT_EQ(world.findFirst<Interactable>(), static_cast<Interactable*>(&s1));
    EXPECT_EQ(world.findFirst<Other>(), nullptr);
    world.destroyNow(a);
    EXPECT_EQ(world.findAll<Counter>(), (std::vector<Counter*>{&s1}));
}

TEST(Components, RemovedAtRunTimeStopUpdating) {
    struct Ticks : Component {
        // Must be set before the first step, because onUpdate dereferences it without a check.
        int* count = nullptr;
        void onUpdate() override { ++*count; }
    };
    World world;
    int count = 0;
    auto& o = world.createObject("O");
    auto& t = o.addComponent<Ticks>();
    t.count = &count;
    world.step(0.02f);
    // Destroys the component alone. The object stays, which is why it can still be asked for the
    // component at the end.
    world.destroy(t);
    world.step(0.02f);  // still updates in the frame it is removed
    world.step(0.02f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(o.getComponent<Ticks>(), nullptr);
}

TEST(Hierarchy, PathsChildrenAndSiblingOrder) {
    World world;
    auto& canvas = world.createObject("Canvas");
    auto& popup = world.createObject("Popup", &canvas.transform());
    auto& a = world.createObject("A", &popup.transform());
    auto& b = world.createObject("B", &popup.transform());
    auto& hidden = world.createObject("Template", &popup.transform());
    hidden.setActive(false);

    EXPECT_EQ(world.findObject("Canvas/Popup/B"), &b);
    EXPECT_EQ(world.findObject("Canvas/Nope"), nullptr);
    EXPECT_EQ(b.path(), "Canvas/Popup/B");
    EXPECT_EQ(popup.childCount(), 3);  // hidden children count too
    EXPECT_EQ(popup.child(2), &hidden);
    EXPECT_EQ(popup.child(3), nullptr);

    // The order A, B, Template becomes B, A, Template, which moves A to index 1. Moving B last
    // then gives A, Template, B.
    b.transform().setSiblingIndex(0);
    EXPECT_EQ(popup.child(0), &b);
    EXPECT_EQ(a.transform().siblingIndex(), 1);
    b.transform().setAsLastSibling();
    EXPECT_EQ(popup.child(2), &b);
}

TEST(Hierarchy, ReparentingKeepsOrResetsWorldPlacement) {
    World world;
    auto& parent = world.createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("Child");
    child.transform().setLocalPosition({1, 2, 3});

    // With true the world placement is kept: the child stays at (1, 2, 3), and its local scale has
    // to become 0.5 to cancel the parent's 2.
    child.transform().setParent(&parent.transform(), true);
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-4);

    auto& second = world.createObject("Second");
    second.transform().setLocalPosition({1, 2, 3});
    // With false the local values are kept, so the object moves in the world. Scaling gives (2, 4,
    // 6), the rotation turns that into (6, 4, -2), and the parent's position adds 10 to x.
    second.transform().setParent(&parent.transform(), false);
    EXPECT_EQ(second.transform().localPosition(), (Vec3{1, 2, 3}));
    // Rotated 90 degrees about y and scaled 2: local (1,2,3) lands at (10+6, 4, -2).
    const Vec3 q = second.transform().position();
    EXPECT_NEAR(q.x, 16, 1e-4);
    EXPECT_NEAR(q.y, 4, 1e-4);
    EXPECT_NEAR(q.z, -2, 1e-4);
    EXPECT_TRUE(child.transform().isChildOf(parent.transform()));
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    auto& off = world.createObject("Off");
    off.setActive(false);
    auto& o = world.createObject("O");
    // O is never switched off itself; it becomes inactive by moving below an inactive parent.
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    world.log().setConsole(false);
    // Accepting this would make each object the ancestor of the other and close the tree into a
    // loop. The refusal leaves Off as a root.
    off.transform().setParent(&o.transform());  // into its own descendant: refused
    EXPECT_EQ(off.parent(), nullptr);
}

TEST(Quaternions, EulerRoundTrip) {
    // The angles stay clear of 90 degrees, where two axes can line up and one rotation has many
    // sets of angles, so comparing them one by one makes sense here.
    const Quat q = Quat::euler(30, 45, 60);
    const Vec3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // A look rotation turns the forward axis onto the given direction, here the x axis.
    const Vec3 f = Quat::lookRotation({1, 0, 0}) * Vec3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
}

}  // namespace
}  // namespace altar
