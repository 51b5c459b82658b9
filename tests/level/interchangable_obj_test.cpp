/*
 * Builds a holder with item children and a thumbnail row in a test world, then moves the selection
 * and reads back which child is active and which sprite the holder draws. SetUp makes the row and
 * its template; build() then assembles the holder and sets obj, so each test calls build() before
 * using obj. The selection is driven through the step methods, through a direct index and through
 * a thumbnail's toggle event, and the refusals are checked through the world's log.
 */
#include "level/interchangable_obj.h"

#include <gtest/gtest.h>

#include "platform/platform_types.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/game_world.h"

namespace altar {
namespace {

// An object with three alternatives (children with an ItemObject and a sprite), one plain
// child, and a thumbnail row.
class InterchangableObjTest : public ::testing::Test {
  protected:
    // Declared first because row and holder are initialised from g.world, and members initialise
    // in declaration order.
    testing::GameWorld g;
    // The sprites are told apart by address, so they need no content.
    Sprite a, b, c;
    SceneObject& row = g.world.createObject("Row");
    SceneObject& holder = g.world.createObject("Holder");
    // Null until build() runs.
    InterchangableObj* obj = nullptr;

    void SetUp() override {
        registerPlatformTypes(g.types);
        row.addComponent<RectTransform>();
        // The copies made from this template keep its child names, which is how the sprite test
        // finds NameText and ItemImage under thumb2.
        SceneObject& thumb = g.world.createObject("thumbTemplate", &row.transform());
        thumb.addComponent<RectTransform>();
        thumb.addComponent<Image>();
        thumb.addComponent<Toggle>();
        g.world.createObject("NameText", &thumb.transform()).addComponent<Text>();
        g.world.createObject("ItemImage", &thumb.transform()).addComponent<Image>();
    }

    // The holder stays inactive while it is put together, so the children, ObjType and container
    // are in place before it goes active and the first frame runs.
    void build(ObjDimensionType type, bool alternatives = true) {
        holder.setActive(false);
        holder.addComponent<SpriteRenderer>();
        if (alternatives) {
            // The first entry spells out std::pair so the list's element type can be deduced as a
            // name and a Sprite pointer; the other two brace lists convert to it.
            for (auto [name, sprite] : {std::pair{"Apple", &a}, {"Pear", &b}, {"Plum", &c}}) {
                SceneObject& alt = g.world.createObject(name, &holder.transform());
                alt.addComponent<ItemObject>();
                alt.addComponent<SpriteRenderer>().sprite = sprite;
            }
        }
        g.world.createObject("Label", &holder.transform());
        obj = &holder.addComponent<InterchangableObj>();
        obj->ObjType = type;
        obj->container = &row;
        holder.setActive(true);
        g.run(1);
    }
    // Reads the active flags in the order the alternatives were created, so {false, false, true}
    // means index 2. Needs build() with alternatives, because each child found is dereferenced.
    std::vector<bool> shown() {
        std::vector<bool> out;
        for (const char* n : {"Apple", "Pear", "Plum"}) {
            out.push_back(holder.childByName(n)->activeSelf());
        }
        return out;
    }
    // Looks at the holder's own renderer, not at those of the alternatives.
    const Sprite* drawn() { return holder.getComponent<SpriteRenderer>()->sprite; }
};

TEST_F(InterchangableObjTest, SpriteModeShowsTheChoiceWrapsAroundAndBuildsThumbnails) {
    build(ObjDimensionType::Sprite);
    // The holder has four children, but Label has no ItemObject and is not counted.
    ASSERT_EQ(obj->createdObj.size(), 3u);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(drawn(), &a);
    EXPECT_TRUE(holder.childByName("Label")->activeSelf());  // never touched
    EXPECT_FALSE(row.childByName("thumbTemplate")->activeSelf());
    // Thumbnail names count from zero, so thumb2 belongs to the third alternative, Plum.
    SceneObject* thumb2 = row.childByName("thumb2");
    ASSERT_NE(thumb2, nullptr);
    EXPECT_EQ(thumb2->find("NameText")->getComponent<Text>()->text, "Plum");
    EXPECT_EQ(thumb2->find("ItemImage")->getComponent<Image>()->sprite, &c);

    // Forward steps, then one back.
    const std::vector<std::pair<bool, const Sprite*>> steps = {
        {true, &b},
        {true, &c},
        {true, &a},   // wraps to the first
        {false, &c},  // and back to the last
    };
    // Starting from index 0 the selection runs 1, 2, 0, 2, which covers the wrap at both ends.
    for (const auto& [forward, sprite] : steps) {
        if (forward) {
            obj->PositiveItemIndex();
        } else {
            obj->NegativeItemIndex();
        }
        EXPECT_EQ(drawn(), sprite);
    }
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(obj->currentObj->name(), "Plum");

    // A thumbnail chooses whether its toggle goes on or off.
    row.childByName("thumb1")->getComponent<Toggle>()->onValueChanged.invoke(true);
    EXPECT_EQ(obj->ObjIndex, 1);
    EXPECT_EQ(drawn(), &b);
    // Moves on to Plum first, so that the event with false has to bring Pear back; without this
    // step the check would pass even if the event were ignored.
    obj->PositiveItemIndex();
    row.childByName("thumb1")->getComponent<Toggle>()->onValueChanged.invoke(false);
    EXPECT_EQ(drawn(), &b);
}

TEST_F(InterchangableObjTest, ObjectModeShowsTheObjectMakesNoThumbnailsAndChecksTheIndex) {
    build(ObjDimensionType::Object);
    EXPECT_EQ(row.childCount(), 1);  // the template only
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The holder does have a SpriteRenderer here, yet sr stays empty in this mode.
    EXPECT_FALSE(obj->sr);
    obj->SelectItemIndex(2);  // the sprite refresh, without a renderer of its own
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(drawn(), nullptr);
    // With three alternatives the valid indexes are 0 to 2, so 3 is refused and both the index and
    // the visible child stay as they were.
    obj->SelectItemIndex(3);
    EXPECT_EQ(obj->ObjIndex, 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(g.world.log().contains("InterchangableObj 'Holder': no alternative 3 among 3"));
}

TEST_F(InterchangableObjTest, WithoutAlternativesNothingHappensAndThatIsSaidOnce) {
    // Leaves Label as the sole child, so there is nothing to choose from.
    build(ObjDimensionType::Sprite, false);
    obj->PositiveItemIndex();
    obj->NegativeItemIndex();
    obj->SelectItemIndex(0);
    EXPECT_EQ(obj->ObjIndex, 0);
    EXPECT_EQ(row.childCount(), 1);
    // Start-up and three further calls all meet the empty list, yet the message may appear just
    // once.
    EXPECT_EQ(g.world.log().count(
                  "InterchangableObj 'Holder': no child with an ItemObject to choose from"),
              1u);
}

}  // namespace
}  // namespace altar
