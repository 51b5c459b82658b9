/*
 * Copies live objects and loaded templates into a small world and checks what comes out: where
 * references and authored calls point, when creation and start steps run, where the copy is
 * placed, and what is logged when a copy is refused. ContentWorld gives each test its own world,
 * content library and captured log. Lifecycle order is read from log lines such as "create <path>"
 * and from the flags on Probe. Creation belongs to the copy call and start to the next world step,
 * so the checks on either side of a step() cannot trade places.
 */
#include "platform/content/copy.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"

namespace altar::test {
namespace {

TEST(Copy, InternalReferencesPointIntoTheCopyAndExternalOnesStay) {
    ContentWorld c;
    SceneObject& outside = c.world.createObject("Outside");
    auto& outsideGauge = outside.addComponent<Gauge>();
    SceneObject& source = c.world.createObject("Row");
    // The label is a child of the source, so it lies inside the copied tree. That makes it the
    // internal target for both the linker and the first click call.
    SceneObject& label = c.world.createObject("Label", &source.transform());
    auto& labelGauge = label.addComponent<Gauge>();
    labelGauge.label = "hello";
    auto& linker = source.addComponent<Linker>();
    linker.target = &label;
    linker.gauge = &outsideGauge;
    // The list holds three kinds of entry: the copied root itself, an object outside the tree, and
    // an empty handle. The copy must keep all three slots in order, because dropping the empty one
    // would shift later entries.
    linker.others = {Handle<SceneObject>(&source), Handle<SceneObject>(&outside), {}};
    auto& tally = label.addComponent<Tally>();
    auto& clicker = source.addComponent<Clicker>();
    // An entry holds the target object, the component type name, the action name and the argument.
    // Only the first is invoked below; the second is there so that a call to an outside object can
    // be checked for keeping its target.
    clicker.onClick.push_back({&label, "Tally", "Add", 1});
    clicker.onClick.push_back({&outside, "Gauge", "Nothing", nullptr});

    SceneObject* copy = copyObject(c.world, source, CopyPlacement::under(outside.transform()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->childCount(), 1);
    SceneObject* copiedLabel = copy->child(0);
    EXPECT_EQ(copy->name(), "Row");  // no suffix: automation finds copies by path
    EXPECT_EQ(copiedLabel->getComponent<Gauge>()->label, "hello");

    const auto* copiedLinker = copy->getComponent<Linker>();
    // Comparing against the child of the copy, not just against non-null, catches a copy that
    // still points at the source's label.
    EXPECT_EQ(copiedLinker->target.get(), copiedLabel);
    EXPECT_EQ(copiedLinker->gauge.get(), &outsideGauge);
    ASSERT_EQ(copiedLinker->others.size(), 3u);
    EXPECT_EQ(copiedLinker->others[0].get(), copy);
    EXPECT_EQ(copiedLinker->others[1].get(), &outside);
    EXPECT_FALSE(copiedLinker->others[2]);

    const auto* copiedClicker = copy->getComponent<Clicker>();
    ASSERT_EQ(copiedClicker->onClick.size(), 2u);
    EXPECT_EQ(copiedClicker->onClick[0].target.get(), copiedLabel);
    EXPECT_EQ(copiedClicker->onClick[1].target.get(), &outside);
    // Invoking the copied call shows that the remapped target is used when the action runs. It
    // adds 1 to the Tally on the copied label, while the source's Tally stays at 0.
    copiedClicker->onClick[0].invoke();
    EXPECT_EQ(copiedLabel->getComponent<Tally>()->value, 1);
    EXPECT_EQ(tally.value, 0);  // the source's own target is untouched

    // The source itself is unchanged.
    EXPECT_EQ(linker.target.get(), &label);
    EXPECT_EQ(source.parent(), nullptr);
}

TEST(Copy, ATemplateCopyIsCreatedInsideTheCallAndStartsBeforeItsFirstFrame) {
    ContentWorld c;
    const Template* popup = c.library->loadTemplate("Popups/ConfirmationPopup");
    ASSERT_NE(popup, nullptr);
    SceneObject& canvas = c.world.createObject("Canvas");
    // The canvas gets its frame and the log is emptied before the copy, so the create and start
    // lines searched for below can only come from the popup.
    c.world.step(0.02f);
    c.world.log().clearCapture();

    SceneObject* copy = copyTemplate(c.world, *popup, CopyPlacement::under(canvas.transform()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path(), "Canvas/ConfirmationPopup");
    EXPECT_TRUE(c.world.log().contains("create Canvas/ConfirmationPopup"));
    EXPECT_TRUE(c.world.log().contains("create Canvas/ConfirmationPopup/Panel/Text"));
    // RowTemplate is inactive in the template. It is copied with the rest but gets no creation
    // step, so no create line carries its path.
    EXPECT_FALSE(c.world.log().contains("create Canvas/ConfirmationPopup/Panel/RowTemplate"));
    const auto* probe = copy->getComponent<Probe>();
    EXPECT_TRUE(probe->isCreated());
    EXPECT_FALSE(probe->hasStarted());  // the opener can still set it up
    // The bare prefix with its trailing space matches a start line for whatever path, which works
    // only because the capture was cleared above.
    EXPECT_FALSE(c.world.log().contains("start "));

    c.world.step(0.02f);
    EXPECT_TRUE(probe->hasStarted());
    EXPECT_TRUE(c.world.log().contains("start Canvas/ConfirmationPopup/Panel/Text"));
    EXPECT_FALSE(c.world.log().contains("start Canvas/ConfirmationPopup/Panel/RowTemplate"));

    // Template references land inside the copy; asset references are the shared assets.
    SceneObject* panel = copy->find("Panel");
    const auto* linker = copy->getComponent<Linker>();
    EXPECT_EQ(linker->target.get(), copy->find("Panel/Text"));
    EXPECT_EQ(linker->gauge.get(), panel->getComponent<Gauge>());
    // This compares pointers: loading the same path again must give the same asset, and the copy
    // must refer to it rather than to a duplicate.
    EXPECT_EQ(linker->item, c.library->load<Item>("ItemSO/Pear"));
    EXPECT_EQ(panel->transform().localPosition(), Vec3(0, -40, 0));

    // A second copy is independent of the first.
    SceneObject* second = copyTemplate(c.world, *popup, CopyPlacement::under(canvas.transform()));
    ASSERT_NE(second, nullptr);
    // The first copy took index 0, so the second is appended at index 1. Its linker must point to
    // its own Panel/Text, not to the one in the first copy.
    EXPECT_EQ(canvas.child(1), second);
    EXPECT_EQ(second->getComponent<Linker>()->target.get(), second->find("Panel/Text"));
}

TEST(Copy, AHiddenTemplateChildCopiesInactiveAndIsCreatedWhenShown) {
    ContentWorld c;
    const Template* popup = c.library->loadTemplate("Popups/ConfirmationPopup");
    // Without a placement the copy does not go under a given parent. Its parts are reached through
    // the returned pointer instead of a world path.
    SceneObject* panelCopy = copyTemplate(c.world, *popup);
    ASSERT_NE(panelCopy, nullptr);
    SceneObject* container = panelCopy->find("Panel");
    SceneObject* hidden = container->find("RowTemplate");
    c.world.step(0.02f);

    // The source here is a hidden part of an earlier copy, so a reference that was internal to the
    // popup becomes external to the row. Only what lies below the copied object is remapped.
    SceneObject* row = copyObject(c.world, *hidden, CopyPlacement::under(container->transform()));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_EQ(container->child(container->childCount() - 1), row);  // last child
    // Being inactive, the row has its components but its creation step is still pending.
    // setActive(true) runs that step within the call, as the check right after it shows.
    EXPECT_FALSE(row->getComponent<Probe>()->isCreated());

    row->setActive(true);
    EXPECT_TRUE(row->getComponent<Probe>()->isCreated());
    // Its call targets the panel outside the copied row, which stays the same object.
    const auto* clicker = row->getComponent<Clicker>();
    EXPECT_EQ(clicker->onClick[0].target.get(), container);
    clicker->click();
    EXPECT_EQ(container->getComponent<Tally>()->value, 1);
}

TEST(Copy, PlacementForms) {
    ContentWorld c;
    SceneObject& source = c.world.createObject("Model");
    source.transform().setLocalPosition({5, 0, 0});
    source.transform().setLocalScale({3, 3, 3});
    SceneObject& holder = c.world.createObject("Holder");
    // The holder is both moved and scaled, so local and world placement give different numbers and
    // a mix-up of the two shows.
    holder.transform().setLocalPosition({0, 10, 0});
    holder.transform().setLocalScale({2, 2, 2});

    SceneObject* under = copyObject(c.world, source, CopyPlacement::under(holder.transform()));
    EXPECT_EQ(under->parent(), &holder);
    EXPECT_EQ(under->transform().localPosition(), Vec3(5, 0, 0));  // the source's local placement

    const Quat turn = Quat::euler(0, 90, 0);
    // A position given without a parent is a world position, and the copy becomes a root of the
    // active scene.
    SceneObject* at = copyObject(c.world, source, CopyPlacement::at({1, 2, 3}, turn));
    EXPECT_EQ(at->parent(), nullptr);
    EXPECT_EQ(at->scene(), &c.world.activeScene());
    EXPECT_EQ(at->transform().position(), Vec3(1, 2, 3));

    // The position is in world space even with a parent, while the scale is local. Under a holder
    // at (0, 10, 0) with scale 2, world (4, 12, 0) corresponds to local (2, 1, 0), yet localScale
    // stays 0.8 and is not divided by 2. The position is compared with a tolerance because it
    // passes through the holder's transform.
    SceneObject* scaled =
        copyObject(c.world, source,
                   {&holder.transform(), Vec3{4, 12, 0}, Quat::identity(), Vec3{0.8f, 0.8f, 0.8f}});
    EXPECT_EQ(scaled->parent(), &holder);
    const Vec3 p = scaled->transform().position();
    EXPECT_NEAR(p.x, 4, 1e-5f);
    EXPECT_NEAR(p.y, 12, 1e-5f);
    EXPECT_EQ(scaled->transform().localScale(), Vec3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(holder.child(holder.childCount() - 1), scaled);

    // Under its own source: the copy holds the source's children as they were, once.
    SceneObject* nested = copyObject(c.world, holder, CopyPlacement::under(holder.transform()));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent(), &holder);
    EXPECT_EQ(nested->childCount(), 2);
    EXPECT_EQ(holder.childCount(), 3);
}

TEST(Copy, RefusedForUnregisteredComponentsDestroyedSourcesAndBrokenTemplates) {
    ContentWorld c;
    SceneObject& source = c.world.createObject("Thing");
    // The component without a registration sits on a child, so the refusal has to come from
    // looking through the whole tree and not just its root.
    c.world.createObject("Inner", &source.transform()).addComponent<Unregistered>();
    // Counted after the source exists and before the copy is tried, so a partly built root left
    // behind would raise the number.
    const std::size_t roots = c.world.activeScene().roots().size();
    EXPECT_EQ(copyObject(c.world, source), nullptr);
    EXPECT_EQ(c.world.activeScene().roots().size(), roots);  // nothing half made
    EXPECT_TRUE(c.world.log().contains(
        "Cannot copy 'Thing': component type altar::test::Unregistered on 'Thing/Inner' is "
        "not registered"));

    SceneObject& doomed = c.world.createObject("Doomed");
    c.world.destroyNow(doomed);
    EXPECT_EQ(copyObject(c.world, doomed), nullptr);
    // The refusal still gives the object's name after its destruction, which tells a maintainer
    // which copy was asked for too late.
    EXPECT_TRUE(c.world.log().contains("Cannot copy 'Doomed': it has been destroyed"));

    ScratchContent content;
    content.write("templates/Popups/Bad.json",
                  R"({"root": {"name": "Bad", "components": [{"type": "Nope"}]}})");
    ContentWorld broken(content.dir());
    EXPECT_EQ(broken.library->loadTemplate("Popups/Bad"), nullptr);
    // This template has only a resource path and no content. The copy must return null and use the
    // path in its message.
    Template unbuilt;
    unbuilt.setResourcePath("Popups/Unbuilt");
    EXPECT_EQ(copyTemplate(broken.world, unbuilt), nullptr);
    EXPECT_TRUE(broken.world.log().contains(
        "Cannot copy template 'Popups/Unbuilt': it could not be loaded"));
}

// A component copying a template in its own creation step (a popup opened on creation).
struct Opener : Component {
    const Template* what = nullptr;
    SceneObject* made = nullptr;
    bool createdInCall = false;
    void onCreate() override {
        made = copyTemplate(world(), *what, CopyPlacement::under(transform()));
        createdInCall = made != nullptr && made->getComponent<Probe>()->isCreated();
    }
};

TEST(Copy, ACopyMadeInACreationStepIsCreatedWithinThatStep) {
    ContentWorld c;
    SceneObject& host = c.world.createObject("Host");
    // The build bracket holds back the creation step while the component is added, leaving time to
    // set `what`. createTree then runs onCreate on the finished host. Adding the component outside
    // the bracket would risk running onCreate with `what` still null.
    c.world.beginBuild();
    auto& opener = host.addComponent<Opener>();
    opener.what = c.library->loadTemplate("Popups/ConfirmationPopup");
    c.world.endBuild();
    c.world.createTree(host);
    ASSERT_NE(opener.made, nullptr);
    EXPECT_TRUE(opener.createdInCall);
    EXPECT_EQ(opener.made->path(), "Host/ConfirmationPopup");
}

}  // namespace
}  // namespace altar::test
