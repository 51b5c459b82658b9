/*
 * Exercises Event by subscribing small handlers that write to a local vector or counter, raising
 * the event, and comparing what ran and in what order. One test ties a subscription to a component
 * inside a World, because the end of the owner has to end the subscription too. Handlers capture
 * test locals by reference, so they must not be raised once those locals are gone.
 */
#include "platform/events/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/world.h"

namespace altar {
namespace {

struct ScoreArgs {
    int score = 0;
};

TEST(Events, RaisingWithoutSubscribersDoesNothing) {
    Event<ScoreArgs> event;
    event.raise(nullptr, {3});
    EXPECT_TRUE(event.empty());
}

TEST(Events, HandlersGetSenderAndArgsInSubscriptionOrder) {
    Event<ScoreArgs, int> event;
    std::vector<std::string> calls;
    int sender = 42;
    event.add(
        [&](int* s, const ScoreArgs& a) { calls.push_back("a" + std::to_string(*s + a.score)); });
    event.add([&](int*, const ScoreArgs& a) { calls.push_back("b" + std::to_string(a.score)); });
    event.raise(&sender, {1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a43", "b1"}));
}

TEST(Events, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> event;
    std::vector<std::string> calls;
    // Both ids exist before the first add because the handler captures them by reference; victim
    // gets its value later, and the handler reads it at raise time.
    Event<>::Id self = 0, victim = 0;
    self = event.add([&](void*, const EmptyEventArgs&) {
        calls.push_back("self");
        event.remove(self);    // removes itself
        event.remove(victim);  // and a later one, which must not run
        // A handler added during a raise waits for the next one. The first handler has removed
        // itself by then, so "added" is subscribed once and runs after "last".
        event.add([&](void*, const EmptyEventArgs&) { calls.push_back("added"); });
    });
    victim = event.add([&](void*, const EmptyEventArgs&) { calls.push_back("victim"); });
    event.add([&](void*, const EmptyEventArgs&) { calls.push_back("last"); });

    event.raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    event.raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
}

TEST(Events, SubscriptionsOfADestroyedOwnerAreDropped) {
    World world;
    Event<> event;
    int calls = 0;
    auto& owner = world.createObject("Listener");
    auto& component = owner.addComponent<Component>();
    // Passing the component ties the subscription to its life, so the second raise leaves the
    // counter at 1.
    event.add(component, [&](void*, const EmptyEventArgs&) { ++calls; });
    event.raise(nullptr);
    world.destroyNow(owner);
    event.raise(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(Events, ClassWideEventsResetWithClear) {
    static Event<> onAnyPlaced;  // the pattern of a class-wide static event
    int calls = 0;
    onAnyPlaced.add([&](void*, const EmptyEventArgs&) { ++calls; });
    onAnyPlaced.clear();
    onAnyPlaced.raise(nullptr);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace altar
