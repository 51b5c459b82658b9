/*
 * Drives the map screen inside a test world: a record is saved where a starting state is needed,
 * the screen is built and opened, and the world runs one step before the results are checked. The
 * record has to be on disk before the screen opens, because the load puts its nodes and points
 * into the holder's system, which the display then binds to. Presses and key input change that
 * system, and the outcome is read from button colours, the points label, preferences and counted
 * scene loads. The last test covers the character model shown on the map, which is chosen as its
 * objects become active.
 */
#include "map/nodes_display_ui.h"

#include <gtest/gtest.h>

#include "map/map_fixture.h"
#include "map/player_visual.h"
#include "map/record_json.h"

namespace altar::maptest {
namespace {

const Color kWhite(1, 1, 1, 1);
// Colour tells only whether a node is unlocked. A locked node is dimmed whether or not it can be
// pressed; that is what interactable shows.
const Color kDimmed(0.7f, 0.7f, 0.7f, 0.5f);

// Call it before the screen is opened. The ASSERT requires a void function, and a failure there
// leaves this helper only, not the calling test.
void saveMap(MapWorld& w, std::vector<std::string> unlocked, int points) {
    SaveObject record;
    record.savedResourceNodeSOList = std::move(unlocked);
    record.savedNodePoints = points;
    ASSERT_TRUE(SaveSystem::Save(w.world, writeRecordText(record)));
}

TEST(NodesDisplay, OneButtonPerLevelNodeAndAnUnlockedOneEntersItsLevel) {
    Disk disk;
    MapWorld w(disk);
    saveMap(w, {"Forest", "River", "Cave"}, 0);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);

    // Peak and Lake are still locked but have buttons too. The count leaves out the hidden
    // template, which is child 0 of the content.
    ASSERT_EQ(s.buttonCount(), 5);
    EXPECT_FALSE(s.content->child(0)->activeSelf());  // the template stays hidden
    ASSERT_EQ(s.display->nodeSlotButtonList.size(), 5u);
    const std::vector<std::string> names = {"Forest", "River", "Cave", "Peak", "Lake"};
    for (int i = 0; i < 5; ++i) {
        const NodeSlot& slot = s.display->nodeSlotButtonList[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.index, i);
        EXPECT_EQ(slot.nodeSO, w.node(names[static_cast<std::size_t>(i)]));
        EXPECT_EQ(s.label(i), names[static_cast<std::size_t>(i)]);  // the name replaced the id
    }

    // Cave is slot 2, and the press on its unlocked node stores that 2 under "level" at once. The
    // scene load is checked after one more step.
    s.control(2)->invoke();
    EXPECT_EQ(w.prefs.getInt("level", -1), 2);
    EXPECT_TRUE(w.world.log().contains("Cave"));
    w.run(1);
    EXPECT_EQ(w.sceneLoads["Cave"], 1);
}

TEST(NodesDisplay, ButtonLooksFollowTheNodeStates) {
    Disk disk;
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    // Forest has no prerequisites: it can be unlocked. River needs Forest.
    EXPECT_EQ(s.image(0)->color, kDimmed);
    EXPECT_TRUE(s.control(0)->interactable);
    // River's prerequisite, Forest, is still locked, so the button cannot be pressed at all.
    EXPECT_FALSE(s.control(1)->interactable);

    s.control(0)->invoke();  // free
    EXPECT_EQ(s.image(0)->color, kWhite);
    EXPECT_EQ(s.image(1)->color, kDimmed);
    // Pressable as soon as Forest is open, although there are no points: interactable follows the
    // prerequisites, not the price. A lack of points is met at the press instead, as the last
    // lines show.
    EXPECT_TRUE(s.control(1)->interactable);
    EXPECT_TRUE(w.sceneLoads.empty());  // the unlocking press does not enter the level
    // Another step, so that a load that was merely delayed would show up as well.
    w.run(1);
    EXPECT_TRUE(w.sceneLoads.empty());

    s.control(1)->invoke();  // River costs a point; there is none
    EXPECT_FALSE(s.holder->GetNodeSystem()->IsNodeUnlocked(w.node("River")));
}

TEST(NodesDisplay, AutomaticUnlockingFollowsTheListOrder) {
    struct Case {
        const char* group;
        int savedPoints;
        std::vector<std::string> unlocked;
        int pointsLeft;
    };
    // The pass does not return to nodes it has gone by. With 0 points the forward chain opens
    // completely, since each prerequisite comes up before the node that needs it, while the
    // backward one gets no further than ChainA. In TwoPaid the single point goes to PaidX, 1 - 1 =
    // 0, and PaidY stays locked.
    const std::vector<Case> cases = {
        {"ChainForward", 0, {"ChainA", "ChainB", "ChainC"}, 0},
        {"ChainBackward", 0, {"ChainA"}, 0},
        {"TwoPaid", 1, {"PaidX"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Disk disk;
        MapWorld w(disk);
        saveMap(w, {}, c.savedPoints);
        MapScreenOptions options;
        options.group = c.group;
        options.autoSpend = true;
        MapScreen s = buildMapScreen(w, options);
        open(s);
        w.run(1);
        EXPECT_EQ(unlockedNames(*s.holder), c.unlocked);
        EXPECT_EQ(s.points->text, "AVAILABLE: " + std::to_string(c.pointsLeft));
    }
}

// The display must bind to the system the map load puts into the holder, whichever of the
// display and the main manager starts first.
TEST(NodesDisplay, BindsAfterTheSavedMapIsLoaded) {
    for (bool displayFirst : {true, false}) {
        SCOPED_TRACE(displayFirst ? "display starts first" : "manager starts first");
        Disk disk;
        MapWorld w(disk);
        saveMap(w, {"Forest", "River"}, 1);
        MapScreenOptions options;
        options.displayStartsFirst = displayFirst;
        MapScreen s = buildMapScreen(w, options);
        open(s);
        w.run(1);
        // Compares addresses: a display that had bound to the holder's system from before the load
        // would fail here, even with equal contents.
        EXPECT_EQ(s.display->GetNodeSystem(), s.holder->GetNodeSystem());
        EXPECT_EQ(s.points->text, "AVAILABLE: 1");
        EXPECT_EQ(s.image(1)->color, kWhite);
        EXPECT_EQ(s.image(2)->color, kDimmed);

        s.control(2)->invoke();  // Cave, with the loaded point
        EXPECT_TRUE(s.holder->GetNodeSystem()->IsNodeUnlocked(w.node("Cave")));
        // The label drops from 1 to 0 on the press, so the display is listening to the loaded
        // system and did not just read it once.
        EXPECT_EQ(s.points->text, "AVAILABLE: 0");
    }
}

TEST(NodesDisplay, ManyUnlocksLeaveOneStartLevelActionPerButton) {
    Disk disk;
    MapWorld w(disk);
    // Exactly enough for the presses below: River, Cave and Lake cost a point each, Forest and
    // Peak are free.
    saveMap(w, {}, 3);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    // Taken after the first step, because the load replaces the holder's system and an earlier
    // reference would belong to the old one.
    NodeSystem& system = *s.holder->GetNodeSystem();
    for (int i = 0; i < 5; ++i) {
        s.control(i)->invoke();  // Forest, River, Cave, Peak, Lake: five unlocks
    }
    // Pays for PaidX and PaidY; the three chain nodes are free. Five unlocks by button and five
    // here make the ten checked below.
    system.SetNodePoint(2);
    for (const char* other : {"ChainA", "ChainB", "ChainC", "PaidX", "PaidY"}) {
        system.TryUnlockNode(w.node(other));  // five more, each redrawing the buttons
    }
    ASSERT_EQ(system.GetUnlockedNodeSOList().size(), 10u);

    // Had the redraws piled up start actions, this one press would log and load Forest several
    // times. The count of 1 also shows that the press that unlocked Forest did not start it.
    s.control(0)->invoke();
    EXPECT_EQ(w.world.log().count("Forest"), 1u);
    EXPECT_EQ(w.prefs.getInt("level", -1), 0);
    w.run(1);
    EXPECT_EQ(w.sceneLoads["Forest"], 1);
    EXPECT_EQ(w.sceneLoads.size(), 1u);
}

TEST(NodesDisplay, HoldingUUnlocksWhatCanBeUnlocked) {
    Disk disk;
    MapWorld w(disk);
    saveMap(w, {}, 2);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    w.script.keyDown(Key::U);
    w.run(1);
    // Two points reach this far: Forest is free, River and Cave take one each, Peak is free, and
    // Lake finds none left. Automatic spending was not asked for, so the key is what causes the
    // unlocks.
    EXPECT_EQ(unlockedNames(*s.holder),
              (std::vector<std::string>{"Forest", "River", "Cave", "Peak"}));
}

TEST(NodesDisplay, ASkillPageBindsItsPresetButtonsWithoutEnteringLevels) {
    Disk disk;
    MapWorld w(disk);
    saveMap(w, {"Forest"}, 0);
    MapScreenOptions options;
    options.unlockType = NodeType::UnlockType::Skill;
    options.autoSpend = true;   // forced off on a skill page
    options.presetButtons = 3;  // fewer buttons than nodes: the rest get none
    MapScreen s = buildMapScreen(w, options);
    open(s);
    w.run(1);

    ASSERT_EQ(s.display->nodeSlotButtonList.size(), 3u);
    EXPECT_FALSE(s.display->autoSpend);
    EXPECT_EQ(unlockedNames(*s.holder), (std::vector<std::string>{"Forest"}));
    EXPECT_EQ(s.buttonCount(), 0);  // nothing generated
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* button = s.display->nodeSlotPresetButtonList[i].get();
        EXPECT_TRUE(button->activeSelf());
        // Preset buttons are numbered from -1, so the three have -1, 0 and 1. Generated level
        // buttons start at 0.
        EXPECT_EQ(s.display->nodeSlotButtonList[i].index, static_cast<int>(i) - 1);
        EXPECT_EQ(button->find("Button/Text")->getComponent<Text>()->text,
                  s.display->nodeSlotButtonList[i].nodeSO->strName);
    }
    // Unlocked skill buttons do not start levels; they stay as authored in colour too.
    s.display->nodeSlotButtonList[0].InvokeButton();
    w.run(1);
    EXPECT_TRUE(w.sceneLoads.empty());
    // The second button is still white although Forest is the only unlocked node; a level page
    // would have dimmed it.
    EXPECT_EQ(s.display->nodeSlotPresetButtonList[1]->child(0)->getComponent<Image>()->color,
              kWhite);
}

// Character selection as the map sees it.
struct FakeCharacters : Component, EquippedCharacterSource {
    // Empty stands for a character source that is present but has nothing equipped, which must
    // lead to the default model just as having no source does.
    std::optional<EquippedCharacter> equipped;
    std::optional<EquippedCharacter> EquippedCharacterForMap() const override { return equipped; }
};

TEST(PlayerVisual, ShowsTheEquippedCharacterOrTheDefaultModel) {
    enum class Service { None, NoCharacters, Knight };
    for (Service service : {Service::None, Service::NoCharacters, Service::Knight}) {
        SCOPED_TRACE(static_cast<int>(service));
        Disk disk;
        MapWorld w(disk);
        if (service != Service::None) {
            auto& characters = w.world.createObject("Characters").addComponent<FakeCharacters>();
            if (service == Service::Knight) {
                characters.equipped =
                    EquippedCharacter{"knight", w.library.loadTemplate("Characters/Knight")};
            }
        }
        SceneObject& root = w.world.createObject("Map");
        // Kept inactive while the parts are put together, so PlayerVisual does not act before its
        // spawn point and default model are set.
        root.setActive(false);
        SceneObject& spawn = w.world.createObject("Spawn", &root.transform());
        spawn.transform().setPosition({2, 0, 3});
        SceneObject& fallback = w.world.createObject("Default", &root.transform());
        // Starts hidden, so finding it active later is the work of PlayerVisual.
        fallback.setActive(false);
        auto& visual =
            w.world.createObject("Visual", &root.transform()).addComponent<PlayerVisual>();
        visual.spwnPt = &spawn;
        visual.defaultCharacter = &fallback;
        // Activation makes the choice: the checks follow directly, without running the world. The
        // character source therefore has to exist before this line.
        root.setActive(true);

        if (service == Service::Knight) {
            ASSERT_EQ(spawn.childCount(), 1);
            EXPECT_EQ(spawn.child(0)->name(), "Knight");
            // The model appears at the spawn point's position, not at the origin.
            EXPECT_EQ(spawn.child(0)->transform().position(), Vec3(2, 0, 3));
            EXPECT_FALSE(fallback.activeSelf());
        } else {
            EXPECT_EQ(spawn.childCount(), 0);
            EXPECT_TRUE(fallback.activeSelf());
        }
    }
}

}  // namespace
}  // namespace altar::maptest
