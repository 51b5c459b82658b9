/*
 * Checks how a Retention holder switches its service children by position, gives way to an earlier
 * holder and copes with missing children. Recorders on the holder and its slots write
 * "label:event" entries into a journal, which shows what was created or started as well as what is
 * active now. The flags have to be set before createTree, since the holder acts on them during its
 * own creation, ahead of its children. The scene test gives each holder a new label, so that
 * entries of the surviving one and the rejected one can be told apart.
 */
#include "services/retention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/service_world.h"
#include "support/recorder.h"

namespace altar::testing {
namespace {

// The fields follow the child positions they control: 0, 1, 5, 6, 8 and 9. The case tables fill
// them by position, so reordering them would silently change the cases.
struct Flags {
    bool dailyReward, playerLevel, achievements, challenges, characters, collectibles;
};

void apply(Retention& r, const Flags& f) {
    r.dailyReward.useDailyReward = f.dailyReward;
    r.playerLevel.usePlayerLevel = f.playerLevel;
    r.achievements.useAchievements = f.achievements;
    r.dailyChallenges.useDailyChallenges = f.challenges;
    r.characterSelection.useMultipleCharacters = f.characters;
    r.collectibles.useCollectibles = f.collectibles;
}

// Compares whole entries, so "R/1:create" is not satisfied by an entry for another slot or another
// event.
bool has(const std::vector<std::string>& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

// A holder named `name` with ten recorded children, built inside an open build (a scene's or
// the test's own). Slot 3 (not a service position) and slot 5 are left inactive by the
// designer; a recorder after the holder on its own object shows whether the object went on.
SceneObject& recordedHolder(World& w, const std::string& name, std::vector<std::string>& journal,
                            const Flags& flags, const std::string& objectName = "Holder") {
    SceneObject& holder = w.createObject(objectName);
    apply(holder.addComponent<Retention>(), flags);
    record(holder, journal).label = name;
    for (int i = 0; i < 10; ++i) {
        SceneObject& slot = w.createObject("Slot" + std::to_string(i), &holder.transform());
        record(slot, journal).label = name + "/" + std::to_string(i);
        // Slot 5 belongs to a service, so starting it inactive proves that a set flag switches a
        // child on. The other service slots start active and prove the opposite direction.
        if (i == 3 || i == 5) {
            slot.setActive(false);
        }
    }
    return holder;
}

TEST(Retention, SwitchesItsServiceChildrenBeforeTheyAreCreated) {
    struct Case {
        const char* what;
        Flags flags;
    };
    // The two alternating cases are complements, and neighbouring flags differ in both. A flag
    // wired to the next service's child would therefore fail.
    const Case cases[] = {
        {"all off", {false, false, false, false, false, false}},
        {"all on", {true, true, true, true, true, true}},
        {"alternating", {true, false, true, false, true, false}},
        {"alternating the other way", {false, true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;  // outlives the world, whose end is recorded too
        ServiceWorld s;
        s.world.beginBuild();
        SceneObject& holder = recordedHolder(s.world, "R", journal, c.flags);
        s.world.endBuild();
        s.world.createTree(holder);
        // Creation happens in createTree, but the start entries need frames to be stepped.
        s.g.run(2);

        // Pairs each service position with its flag. Positions 2, 3, 4 and 7 are absent because no
        // flag controls them.
        const std::pair<int, bool> services[] = {
            {0, c.flags.dailyReward}, {1, c.flags.playerLevel}, {5, c.flags.achievements},
            {6, c.flags.challenges},  {8, c.flags.characters},  {9, c.flags.collectibles},
        };
        for (const auto& [position, on] : services) {
            SCOPED_TRACE(position);
            EXPECT_EQ(holder.child(position)->activeSelf(), on);
            // A service switched off was never created, so it never registered.
            EXPECT_EQ(has(journal, "R/" + std::to_string(position) + ":create"), on);
            EXPECT_EQ(has(journal, "R/" + std::to_string(position) + ":start"), on);
        }
        // The designer's children stay as they were left.
        for (int position : {2, 4, 7}) {
            EXPECT_TRUE(holder.child(position)->activeSelf());
            EXPECT_TRUE(has(journal, "R/" + std::to_string(position) + ":create"));
        }
        // Slot 3 shows that the holder does not activate a child outside its service positions.
        EXPECT_FALSE(holder.child(3)->activeSelf());
        EXPECT_FALSE(has(journal, "R/3:create"));
    }
}

TEST(Retention, ASecondHolderRemovesItselfAndTheFirstSurvivesSceneLoads) {
    std::vector<std::string> journal;
    ServiceWorld s;
    const Flags allOn{true, true, true, true, true, true};
    auto& scenes = s.world.scenes();
    int built = 0;  // each copy of the holder records under its own label
    scenes.addScene("Map", [&](World& w, Scene&) {
        recordedHolder(w, "H" + std::to_string(++built), journal, allOn);
        return true;
    });
    scenes.addScene("Level", [&](World& w, Scene&) {
        recordedHolder(w, "H" + std::to_string(++built), journal, allOn);
        w.createObject("LevelThing");
        return true;
    });
    ASSERT_TRUE(scenes.loadNow("Map"));
    s.g.run(2);
    Retention* first = Retention::instance.get();
    ASSERT_NE(first, nullptr);
    // A handle turns empty when its object is destroyed, so it can be tested after each scene load
    // without touching a dead object.
    const Handle<SceneObject> firstObject(first->object());
    EXPECT_TRUE(has(journal, "H1/8:start"));

    // Each load builds another holder, H2 to H4, while H1 is alive. "Map" comes up again, so
    // returning to the first scene is covered too.
    for (const char* next : {"Level", "Map", "Level"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(scenes.load(next));
        // The load is only requested above; these frames let the scene change and the removal of
        // the new holder take place.
        s.g.run(3);
        const std::string later = "H" + std::to_string(built) + "/";
        EXPECT_EQ(Retention::instance.get(), first);
        ASSERT_TRUE(firstObject);
        // The first holder has left the scene that built it, which is why unloading that scene
        // does not take it away.
        EXPECT_EQ(firstObject->scene(), &s.world.persistentScene());
        // The second holder's object was destroyed in its creation step: nothing on it or
        // below it was created, started or told about its end.
        EXPECT_FALSE(std::any_of(journal.begin(), journal.end(), [&](const std::string& e) {
            // For H2, the prefix "H2/" matches the entries of its slots and "H2:" those of the
            // recorder on the holder itself. rfind with position 0 tests only the start of the
            // entry.
            return e.rfind(later, 0) == 0 || e.rfind("H" + std::to_string(built) + ":", 0) == 0;
        }));
        EXPECT_EQ(s.world.findAll<Retention>(true).size(), 1u);
        EXPECT_FALSE(has(journal, "H1/8:destroy"));
    }
    // One loadNow and three loads: the builder ran every time, so the later holders existed and
    // were removed, not skipped.
    EXPECT_EQ(built, 4);
    // Only the extra holder is removed; the rest of the Level scene stays.
    EXPECT_NE(s.world.findObject("LevelThing"), nullptr);
}

TEST(Retention, AMissingServiceChildIsReportedNotFatal) {
    ServiceWorld s;
    s.world.beginBuild();
    SceneObject& holder = s.world.createObject("Short");
    auto& r = holder.addComponent<Retention>();
    // With two slots in all, this service asks for position 8, which does not exist, while
    // playerLevel finds its child at position 1. One missing child must not stop the others from
    // being switched.
    r.characterSelection.useMultipleCharacters = true;
    r.playerLevel.usePlayerLevel = true;
    s.world.createObject("Slot0", &holder.transform());
    s.world.createObject("Slot1", &holder.transform());
    s.world.endBuild();
    s.world.createTree(holder);
    s.g.run(1);
    EXPECT_FALSE(holder.child(0)->activeSelf());
    EXPECT_TRUE(holder.child(1)->activeSelf());
    EXPECT_TRUE(s.log().contains(LogLevel::Warning,
                                 "Retention has no child at position 8 for the character "
                                 "selection service"));
    // Position 9 is missing as well, but its service is off, so there is nothing to report.
    EXPECT_FALSE(s.log().contains(LogLevel::Warning,
                                  "Retention has no child at position 9 for the collectibles "
                                  "service"));
}

}  // namespace
}  // namespace altar::testing
