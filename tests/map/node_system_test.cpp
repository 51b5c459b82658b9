/*
 * Checks how points and prerequisites decide whether a node can be unlocked, first on a bare
 * NodeSystem, then through the NodeHolder that owns one, and last in the text NodeSlot gives for a
 * locked level. The node graphs are built in code, so no asset files are involved. Unlock state
 * lives in the system rather than in the nodes, and changes are announced through events that the
 * tests record. The order of those events is part of what is checked: the points change is raised
 * before the unlock.
 */
#include "map/node_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/node_holder.h"
#include "map/node_slot.h"
#include "support/game_world.h"

namespace altar {
namespace {

// A node graph made in code: free root, a paid child of it, a node needing both.
struct Nodes {
    // A free node still starts locked; isUnlockedByDefault only drops the price, and TryUnlockNode
    // must be called for it. Paid and loose leave the flag unset and cost one point. Prerequisites
    // are addresses of members of this same object, so a copied Nodes would still point into the
    // original.
    NodeSO root, paid, both, loose;
    Nodes() {
        root.setResourcePath("SO/Root");
        root.isUnlockedByDefault = true;
        paid.setResourcePath("SO/Paid");
        paid.prerequisiteNodesToUnlock = {&root};
        both.setResourcePath("SO/Both");
        both.prerequisiteNodesToUnlock = {&root, &paid};
        // Free but with two prerequisites, so a refusal can only come from the prerequisites and
        // not from a lack of points.
        both.isUnlockedByDefault = true;
        loose.setResourcePath("SO/Loose");
    }
};

// What a system raised, in order.
struct Journal {
    std::vector<std::string> lines;
    void watch(NodeSystem& system) {
        // The handlers capture this, so a Journal must stay at its address for as long as the
        // watched system can raise events.
        system.OnNodePointsChanged.add([this](NodeSystem* s, const EmptyEventArgs&) {
            // Reads the points while the event is being raised, so "points 0" also shows that the
            // point was already taken off by then.
            lines.push_back("points " + std::to_string(s->GetNodePoints()));
        });
        system.OnNodeUnlocked.add([this](NodeSystem*, const OnNodeUnlockedEventArgs& e) {
            lines.push_back("unlocked " + e.nodeType->assetName());
        });
    }
};

TEST(NodeSystem, UnlockRulesForFreeAndPaidNodesAndPrerequisites) {
    struct Case {
        const char* what;
        std::vector<std::string> unlockedFirst;
        int points;
        std::string node;
        // Used twice: as the expected return of TryUnlockNode and as the node's state afterwards.
        // A row whose node starts unlocked but whose attempt fails would need two separate values.
        bool unlocks;
        int pointsAfter;
        std::vector<std::string> raised;
    };
    // For example, Paid with Root unlocked and 1 point: 1 - 1 leaves 0, "points 0" is raised, then
    // "unlocked Paid". Refused rows expect unchanged points and no events.
    const std::vector<Case> cases = {
        {"free node without prerequisites, no points", {}, 0, "Root", true, 0, {"unlocked Root"}},
        {"paid node with 1 point", {"Root"}, 1, "Paid", true, 0, {"points 0", "unlocked Paid"}},
        {"paid node with 0 points", {"Root"}, 0, "Paid", false, 0, {}},
        {"paid node with negative points", {"Root"}, -3, "Paid", false, -3, {}},
        {"paid node, prerequisite locked", {}, 5, "Paid", false, 5, {}},
        {"free node, one of two prerequisites locked", {"Root"}, 5, "Both", false, 5, {}},
        {"free node, both prerequisites unlocked",
         {"Root", "Paid"},
         0,
         "Both",
         true,
         0,
         {"unlocked Both"}},
        // Not asked whether it is unlocked already: a paid node spends again, nothing else.
        {"paid node already unlocked", {"Loose"}, 2, "Loose", true, 1, {"points 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nodes n;
        // An unknown name gives nullptr, so a misspelt name in the table would put a null node
        // into the test instead of stopping it.
        auto byName = [&](const std::string& name) -> const NodeSO* {
            for (const NodeSO* node : {&n.root, &n.paid, &n.both, &n.loose}) {
                if (node->assetName() == name) {
                    return node;
                }
            }
            return nullptr;
        };
        std::vector<const NodeSO*> start;
        for (const auto& name : c.unlockedFirst) {
            start.push_back(byName(name));
        }
        NodeSystem system(start);
        system.nodePoints = c.points;
        Journal journal;
        // Attached after the starting nodes and points are in place, so the journal holds just
        // what the one TryUnlockNode call raised.
        journal.watch(system);

        EXPECT_EQ(system.TryUnlockNode(byName(c.node)), c.unlocks);
        EXPECT_EQ(system.GetNodePoints(), c.pointsAfter);
        EXPECT_EQ(journal.lines, c.raised);
        EXPECT_EQ(system.IsNodeUnlocked(byName(c.node)), c.unlocks);
    }
}

TEST(NodeSystem, NegativePointsBlockPaidUnlocksUntilRaised) {
    Nodes n;
    NodeSystem system;
    // Negative values are stored as given, not raised to zero.
    system.SetNodePoint(-3);
    EXPECT_EQ(system.GetNodePoints(), -3);
    EXPECT_FALSE(system.TryUnlockNode(&n.loose));
    // Going to 0 first makes the single added point enough: 0 + 1 = 1, and the unlock spends it.
    // Adding one to -3 would give -2 and still be refused.
    system.SetNodePoint(0);
    system.AddNodePoint();
    EXPECT_TRUE(system.TryUnlockNode(&n.loose));
    EXPECT_EQ(system.GetNodePoints(), 0);
}

TEST(NodeSystem, SavedListIsKeptWithRepeatsAndNamesEachEntry) {
    Nodes n;
    NodeSystem system({&n.root, &n.paid, &n.root, nullptr});
    // The constructor takes unlocked nodes only; points start at 0 and have to be set separately.
    EXPECT_EQ(system.GetNodePoints(), 0);
    EXPECT_TRUE(system.IsNodeUnlocked(&n.root));
    EXPECT_FALSE(system.IsNodeUnlocked(nullptr));  // a name whose asset is gone matches nothing
    EXPECT_EQ(system.GetUnlockedNodeFromResourceList(),
              (std::vector<std::string>{"Root", "Paid", "Root", ""}));

    // Unlocking never adds a node twice, so a free node already there changes nothing.
    Journal journal;
    journal.watch(system);
    EXPECT_TRUE(system.TryUnlockNode(&n.root));
    // Still the four entries passed in, with the repeat and the null counted.
    EXPECT_EQ(system.GetUnlockedNodeSOList().size(), 4u);
    EXPECT_TRUE(journal.lines.empty());
}

TEST(NodeHolder, ForwardsTheNotificationsOfEverySystemItOwns) {
    testing::GameWorld g;
    Nodes n;
    auto& holder = g.world.createObject("Holder").addComponent<NodeHolder>();
    std::vector<std::string> heard;
    holder.OnNodeBuffRequested.add(
        [&](NodeHolder*, const EmptyEventArgs&) { heard.push_back("buff"); });
    holder.OnNodePointAdded.add(
        [&](NodeHolder*, const EmptyEventArgs&) { heard.push_back("point"); });

    // The reward raises the first "point". Unlocking the paid node changes the points again,
    // giving the second, and the unlock itself then gives "buff".
    holder.OnRewardNodePoints();
    ASSERT_TRUE(holder.GetNodeSystem()->TryUnlockNode(&n.loose));
    EXPECT_EQ(heard, (std::vector<std::string>{"point", "point", "buff"}));
    EXPECT_EQ(g.world.log().count("saved 1 point(s)"), 2u);

    // A replacement system (a loaded map) is forwarded the same way; the old one is cut off.
    std::shared_ptr<NodeSystem> old = holder.SharedNodeSystem();
    // The shared pointer above keeps the replaced system alive. That allows the call on it below,
    // and it also means the new system cannot reuse its address, so comparing the pointers is
    // meaningful.
    holder.SetNode({&n.root});
    EXPECT_NE(holder.GetNodeSystem(), old.get());
    EXPECT_EQ(holder.GetNodeSystem()->GetNodePoints(), 0);
    // Drops whatever was heard so far, so that the next check covers the old system alone.
    heard.clear();
    old->AddNodePoint();
    EXPECT_TRUE(heard.empty());
    holder.TestNodePoints(7);
    EXPECT_EQ(holder.GetNodeSystem()->GetNodePoints(), 7);
    EXPECT_EQ(heard, (std::vector<std::string>{"point"}));
}

// What a press on a locked level says: the first locked level before it (by its detail, the
// map's "Level 3", else its name), else the point a paid level costs; nothing when the press
// would unlock it or it is open already.
TEST(NodeSlot, ALockedLevelSaysWhatOpensIt) {
    Nodes n;
    n.root.strDetail = "Level 1";
    // Has a name but no detail, so messages about this node must fall back to the name.
    n.paid.strName = "Misty Grove";
    NodeSystem system;
    struct Case {
        const char* what;
        const NodeSO* node;
        std::int32_t points;
        const char* reason;
    };
    // Nothing is unlocked while these rows run. A locked prerequisite is reported ahead of the
    // price: Paid with 0 points names Level 1, and Both names it even with 5 points, because root
    // comes first in its list.
    const Case before[] = {
        {"free, nothing before it", &n.root, 0, ""},
        {"its earlier level is locked", &n.paid, 0, "Unlock Level 1 first"},
        {"two before it, the first locked", &n.both, 5, "Unlock Level 1 first"},
        {"paid, no points", &n.loose, 0, "Costs 1 star point; you have 0"},
        {"paid, a point to spend", &n.loose, 1, ""},
        {"no node", nullptr, 0, ""},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.what);
        // The rows share one system, so the points are set anew each time instead of carrying
        // over.
        system.SetNodePoint(c.points);
        EXPECT_EQ(NodeSlot::LockedReason(system, c.node), c.reason);
    }
    system.SetNodePoint(0);
    ASSERT_TRUE(system.TryUnlockNode(&n.root));
    EXPECT_EQ(NodeSlot::LockedReason(system, &n.root), "");  // open already
    EXPECT_EQ(NodeSlot::LockedReason(system, &n.paid), "Costs 1 star point; you have 0");
    // Root is open now, so the search passes it and stops at Paid, the next prerequisite still
    // locked.
    EXPECT_EQ(NodeSlot::LockedReason(system, &n.both), "Unlock Misty Grove first");
}

}  // namespace
}  // namespace altar
