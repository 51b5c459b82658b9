/*
 * Runs toggles through a small in-memory world and checks the state, the look and the group's
 * bookkeeping that follow from clicks, pointer events and direct calls. The fixture holds one
 * canvas, one group and one counting component. Its helper builds a toggle on an inactive object
 * and then activates it, so that creation sees the finished fields. Tests act on the toggle, step
 * frames where a fade is involved, and read back its image and last state. A separate test follows
 * the selection keeper over frames.
 */
#include "level/toggle_c.h"

#include <gtest/gtest.h>

#include "level/prevent_deselection_group.h"
#include "level/toggle_group_c.h"
#include "platform/content/type_registry.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_world.h"

namespace altar {
namespace {

// Counts the calls a toggle's onSelect makes to it.
class Picker : public Component {
  public:
    int picks = 0;
    template <class F>
    static void describe(F& f) {
        // This name and the type name registered in SetUp are the two strings that the onSelect
        // entry in toggle() refers to, so they have to stay equal.
        f.action("Pick", &Picker::Pick);
    }
    void Pick() { ++picks; }
};

class ToggleCTest : public ::testing::Test {
  protected:
    testing::GameWorld g;
    SceneObject& canvas = g.world.createObject("Canvas");
    SceneObject& groupObject = g.world.createObject("Group", &canvas.transform());
    ToggleGroupC& group = groupObject.addComponent<ToggleGroupC>();
    Picker& picker = g.world.createObject("Picker").addComponent<Picker>();
    Sprite normal, selected, highlighted, disabled;

    void SetUp() override {
        g.types.addComponent<Picker>("Picker");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        groupObject.addComponent<RectTransform>();
    }

    // A toggle under the group (or under `parent`) whose fields `setup` authors before its
    // creation step, as loading does.
    ToggleC& toggle(const std::string& name, ToggleTypeC type,
                    const std::function<void(ToggleC&)>& setup = {},
                    SceneObject* parent = nullptr) {
        SceneObject& o = g.world.createObject(name, &(parent ? *parent : groupObject).transform());
        // Activation runs the creation step, so the object stays inactive until the fields are
        // set; otherwise creation would work with the default type, colours and sprites.
        o.setActive(false);
        o.addComponent<RectTransform>();
        o.addComponent<Image>();
        auto& t = o.addComponent<ToggleC>();
        t.toggleType = type;
        t.sprNormal = &normal;
        t.sprSelected = &selected;
        t.sprHighlighted = &highlighted;
        t.sprDisabled = &disabled;
        t.colorNormal = Color(0.5f, 0.5f, 0.5f, 1);
        t.colorSelected = Color(1, 0.5f, 0, 1);
        t.onSelect.push_back({Handle<SceneObject>(&picker.object()), "Picker", "Pick", nullptr});
        if (setup) {
            setup(t);
        }
        o.setActive(true);
        return t;
    }
    static void click(ToggleC& t, PointerButton b = PointerButton::Left) {
        PointerEvent e;
        e.button = b;
        t.onPointerClick(e);
    }
    static Color shown(ToggleC& t) { return t.getComponent<Image>()->color; }
};

// Picks run 1 for a, 2 for b and 3 for b again; the click that turns b off adds none. A member
// turned off by another one leaves the group's object visible, whereas a toggle-off click hides
// it.
TEST_F(ToggleCTest, OneMemberOnTurnsTheOthersOffAndClicksFollowTheGroupsRule) {
    ToggleC& a = toggle("A", ToggleTypeC::Color);
    ToggleC& b = toggle("B", ToggleTypeC::Color);
    ASSERT_EQ(group.togglez.size(), 2u);
    EXPECT_EQ(a.lastState, ToggleStateC::Normal);
    EXPECT_EQ(shown(a), Color(0.5f, 0.5f, 0.5f, 1));

    click(a);
    EXPECT_EQ(picker.picks, 1);
    EXPECT_TRUE(a.isOn);
    EXPECT_EQ(group.currToggle.get(), &a);
    EXPECT_EQ(shown(a), Color(1, 0.5f, 0, 1));
    click(b);
    EXPECT_FALSE(a.isOn);
    EXPECT_EQ(a.lastState, ToggleStateC::Normal);
    EXPECT_EQ(group.currToggle.get(), &b);
    EXPECT_TRUE(groupObject.activeSelf());

    // Without toggle-off a click on the on member selects it again.
    click(b);
    EXPECT_EQ(picker.picks, 3);
    EXPECT_TRUE(b.isOn);
    // With it the click turns the member off and hides the group's object.
    group.allowToggleOff = true;
    click(b);
    EXPECT_EQ(picker.picks, 3);
    EXPECT_FALSE(b.isOn);
    EXPECT_FALSE(groupObject.activeSelf());

    // Only the primary button counts.
    groupObject.setActive(true);
    click(a, PointerButton::Right);
    EXPECT_FALSE(a.isOn);
}

// Starting on gives Selected without calling onSelect, as the zero picks further down show.
// Disabling also turns the toggle off, so enabling it again yields Normal rather than the earlier
// Selected.
TEST_F(ToggleCTest, ADisabledToggleIgnoresClicksPointerAndSetIsOn) {
    ToggleC& a = toggle("A", ToggleTypeC::Color, [](ToggleC& t) { t.isOn = true; });
    EXPECT_EQ(a.lastState, ToggleStateC::Selected);
    a.SetDisabled(true);
    EXPECT_FALSE(a.isOn);
    EXPECT_EQ(a.lastState, ToggleStateC::Disabled);
    click(a);
    a.onPointerEnter({});
    a.SetIsOn(true);
    EXPECT_FALSE(a.isOn);
    EXPECT_EQ(a.lastState, ToggleStateC::Disabled);
    EXPECT_EQ(picker.picks, 0);
    a.SetDisabled(false);
    EXPECT_EQ(a.lastState, ToggleStateC::Normal);
    a.onPointerEnter({});
    EXPECT_EQ(a.lastState, ToggleStateC::Highlighted);
    a.onPointerExit({});
    EXPECT_EQ(a.lastState, ToggleStateC::Normal);
}

TEST_F(ToggleCTest, FadesTakeFadeTimeOnUnscaledTimeAndEndExactly) {
    ToggleC& a = toggle("A", ToggleTypeC::Color, [](ToggleC& t) { t.useFade = true; });
    EXPECT_EQ(shown(a), Color(0.5f, 0.5f, 0.5f, 1));  // creation is instant
    g.world.setTimeScale(0);                          // a paused level
    a.SetIsOn(true);
    EXPECT_EQ(shown(a), Color(0.5f, 0.5f, 0.5f, 1));
    g.run(6, 0.02f);  // 0.12 of 0.25 s
    EXPECT_NEAR(shown(a).g, 0.5f, 1e-4f);
    // Red runs from 0.5 to 1, so 48% of the way is 0.74; green is 0.5 in both colours and must not
    // move.
    EXPECT_NEAR(shown(a).r, 0.5f + 0.5f * 0.12f / 0.25f, 1e-3f);
    // Thirteen frames make 0.26 s, just past the fade time, so the colour must equal the target
    // exactly and the fade must be over.
    g.run(7, 0.02f);
    EXPECT_EQ(shown(a), Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(a.Fading());

    // No fade time is no fade.
    ToggleC& b = toggle("B", ToggleTypeC::Color, [](ToggleC& t) {
        t.useFade = true;
        t.fadeTime = 0;
    });
    b.SetIsOn(true);
    EXPECT_EQ(shown(b), Color(1, 0.5f, 0, 1));
    g.run(2);
    EXPECT_EQ(shown(b), Color(1, 0.5f, 0, 1));
}

// The look uses two images: the target shows the new state, the toggle's own image the one before.
// Without fading their alphas become 1 and 0 at once; with it they start at 0 and 1 and have
// changed places when the fade ends.
TEST_F(ToggleCTest, SpriteLooksCrossFadeFromTheLastStateToTheNew) {
    SceneObject& pictureObject = g.world.createObject("Picture", &canvas.transform());
    Image& picture = pictureObject.addComponent<Image>();
    ToggleC& a = toggle("A", ToggleTypeC::Sprite, [&](ToggleC& t) { t.TargetGraphic = &picture; });
    EXPECT_EQ(picture.sprite, &normal);
    EXPECT_EQ(picture.color.a, 1);
    a.SetIsOn(true);
    EXPECT_EQ(picture.sprite, &selected);
    EXPECT_EQ(a.getComponent<Image>()->sprite, &normal);
    EXPECT_EQ(a.getComponent<Image>()->color.a, 0);

    a.useFade = true;
    a.SetIsOn(false);
    EXPECT_EQ(picture.color.a, 0);
    EXPECT_EQ(a.getComponent<Image>()->color.a, 1);
    g.runSeconds(0.26f);
    EXPECT_EQ(picture.color.a, 1);
    EXPECT_EQ(a.getComponent<Image>()->color.a, 0);

    // Without a target the sprite look reports and keeps its last state.
    ToggleC& lost = toggle("Lost", ToggleTypeC::Sprite);
    EXPECT_EQ(lost.lastState, static_cast<ToggleStateC>(0));
    lost.SetIsOn(true);
    // One report comes from creation and one from SetIsOn; both attempts leave lastState at zero.
    EXPECT_EQ(g.world.log().count("[ToggleC] TargetGraphic is not set!"), 2u);
    EXPECT_EQ(lost.lastState, static_cast<ToggleStateC>(0));
}

TEST_F(ToggleCTest, LooksWithoutAPictureDisableCleanlyAndTypeZeroShowsNothing) {
    ToggleC& anim = toggle("Anim", ToggleTypeC::Animation, [](ToggleC& t) {
        // The animator has to be there before activation. The NoAnimator toggle below shows
        // creation without one, which reports and leaves lastState at zero.
        t.object().addComponent<Animator>();
        t.animationDisabled = "Off";
    });
    anim.SetDisabled(true);
    EXPECT_EQ(anim.lastState, ToggleStateC::Disabled);
    EXPECT_TRUE(anim.animator->isTriggerSet("Off"));

    ToggleC& plain = toggle("Plain", ToggleTypeC::CanvasGroup);
    plain.SetDisabled(true);
    EXPECT_EQ(plain.lastState, ToggleStateC::Disabled);

    ToggleC& none = toggle("None", static_cast<ToggleTypeC>(0));
    const Color before = shown(none);
    // For type zero the colour stays as it was, yet lastState still follows isOn to Selected.
    none.SetIsOn(true);
    EXPECT_EQ(shown(none), before);
    EXPECT_EQ(none.lastState, ToggleStateC::Selected);

    ToggleC& noAnimator = toggle("NoAnimator", ToggleTypeC::Animation);
    EXPECT_TRUE(g.world.log().contains("[ToggleC] Animator is not set!"));
    EXPECT_EQ(noAnimator.lastState, static_cast<ToggleStateC>(0));
}

TEST_F(ToggleCTest, DeadMembersAreSkippedAndAToggleWithoutAGroupStillToggles) {
    ToggleC& a = toggle("A", ToggleTypeC::Color);
    ToggleC& b = toggle("B", ToggleTypeC::Color);
    // The reference b must not be used after this. The click on a and DeselectAll have to work
    // although the group's second member was destroyed.
    g.world.destroyNow(b.object());
    click(a);
    EXPECT_EQ(group.currToggle.get(), &a);
    group.DeselectAll();
    EXPECT_FALSE(a.isOn);
    EXPECT_EQ(group.currToggle.get(), nullptr);

    // Parented to the canvas, it has no group above it, so toggleGroup stays empty; clicking and
    // OnDeselect still change its state.
    ToggleC& alone = toggle("Alone", ToggleTypeC::Color, {}, &canvas);
    EXPECT_FALSE(alone.toggleGroup);
    click(alone);
    EXPECT_TRUE(alone.isOn);
    EXPECT_EQ(alone.lastState, ToggleStateC::Selected);
    alone.OnDeselect();
    EXPECT_FALSE(alone.isOn);
}

// With nothing selected each frame logs "None". After the selection is cleared, sel still holds
// the button, but "Button" has been logged just once, so the last frame did not log the kept
// selection.
TEST(PreventDeselectionGroupTest, LogsTheSelectionEveryFrameAndKeepsTheLastOne) {
    testing::GameWorld g;
    auto& keeper = g.world.createObject("Keeper").addComponent<PreventDeselectionGroup>();
    SceneObject& button = g.world.createObject("Button");
    g.run(2);
    EXPECT_EQ(g.world.log().count("None"), 2u);
    g.ui.setSelected(&button);
    g.run(1);
    EXPECT_EQ(keeper.sel.get(), &button);
    g.ui.clearSelection();
    g.run(1);
    EXPECT_EQ(keeper.sel.get(), &button);
    EXPECT_EQ(g.world.log().count("Button"), 1u);
}

}  // namespace
}  // namespace altar
