/*
 * Loads scenes from content files through the world's scene list and checks the objects, values,
 * references, lifecycle steps and authored calls that result. useContentScenes must come before a
 * load, since it fills the build list. loadNow switches scenes within the call, while load takes
 * effect in a later world step. The last tests change a scratch content folder to show that a
 * broken scene leaves the current one running and that a dumped scene can be loaded again.
 */
#include "platform/content/scene_files.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/content/scene_dump.h"

namespace altar::test {
namespace {

TEST(SceneFiles, TheBuildListLoadsScenesFromContent) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    EXPECT_EQ(c.world.scenes().sceneCount(), 2);
    EXPECT_EQ(c.world.scenes().nameAt(0), "Menu");
    EXPECT_EQ(c.world.scenes().buildIndexOf("Level1"), 1);

    ASSERT_TRUE(c.world.scenes().loadNow("Menu"));
    ASSERT_NE(c.world.findObject("Title"), nullptr);
    // This load only queues the switch. The step below carries it out, and only after that are
    // Title gone and the objects of Level1 findable.
    ASSERT_TRUE(c.world.scenes().load("Level1"));
    c.world.step(0.02f);
    EXPECT_EQ(c.world.activeScene().name(), "Level1");
    EXPECT_EQ(c.world.findObject("Title"), nullptr);
    EXPECT_NE(c.world.findObject("Canvas/Timer"), nullptr);
    EXPECT_TRUE(c.errors().empty());
}

TEST(SceneFiles, ObjectsTransformsComponentsAndFieldsAreAsAuthored) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Level1"));

    SceneObject* canvas = c.world.findObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->layer(), 5);
    EXPECT_EQ(canvas->tag(), "Untagged");
    ASSERT_EQ(canvas->childCount(), 2);

    SceneObject* timer = canvas->child(0);
    EXPECT_EQ(timer->name(), "Timer");
    const Transform& t = timer->transform();
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    // Turning forward, (0, 0, 1), by 90 degrees about y gives (1, 0, 0). Checking the turned
    // vector avoids comparing quaternions, where q and -q mean the same rotation.
    const Vec3 turned = t.localRotation() * Vec3::forward();  // 90 degrees about y
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.z, 0, 1e-5f);
    auto* gauge = timer->getComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.25f);
    EXPECT_EQ(gauge->count, 3);
    EXPECT_EQ(gauge->label, "time");
    EXPECT_EQ(gauge->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(gauge->size, Vec2(4, 5));

    SceneObject* popup = canvas->child(1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(popup->tag(), "Hidden");
    // The popup is authored inactive, yet its components and their fields are filled in during
    // loading. Only its creation step waits.
    EXPECT_EQ(popup->getComponent<Tally>()->value, 2);

    SceneObject* logic = c.world.findObject("Logic");
    auto* linker = logic->getComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.get(), popup);  // a base class field
    // The file names an object path, and the loader picks the component of the field's type on
    // that object, here the timer's Gauge.
    EXPECT_EQ(linker->gauge.get(), gauge);
    ASSERT_EQ(linker->others.size(), 2u);
    EXPECT_EQ(linker->others[0].get(), canvas);
    EXPECT_EQ(linker->others[1].get(), logic);
    EXPECT_EQ(linker->item, c.library->load<Item>("ItemSO/Apple"));
    // Assets and templates are compared by pointer: the scene must use the same shared instance
    // that the library hands out for that path.
    EXPECT_EQ(linker->popup, c.library->loadTemplate("Popups/ConfirmationPopup"));
    EXPECT_FALSE(logic->getComponent<Gauge>()->enabled());
}

TEST(SceneFiles, CreationStepsRunWhenTheSceneIsCompleteAndStartsNextFrame) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Level1"));
    EXPECT_TRUE(c.world.log().contains("create Canvas"));
    EXPECT_FALSE(c.world.log().contains("create Canvas/Popup"));  // authored inactive
    // Creation has run by the time loadNow returns, but start waits for the first step. That
    // leaves room to set objects up in between.
    EXPECT_FALSE(c.world.log().contains("start Canvas"));
    c.world.step(0.02f);
    EXPECT_TRUE(c.world.log().contains("start Canvas"));
}

TEST(SceneFiles, AuthoredCallsInvokeTheirActionWithItsArgument) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Level1"));
    auto* tally = c.world.findObject("Canvas/Popup")->getComponent<Tally>();
    const auto* clicker = c.world.findObject("Logic")->getComponent<Clicker>();
    ASSERT_EQ(clicker->onClick.size(), 2u);
    EXPECT_EQ(clicker->onClick[0].target.get(), c.world.findObject("Canvas/Popup"));

    clicker->click();
    // The popup's Tally was authored with 2 and the first call adds 3, giving 5. The second call
    // passes an asset as its argument, which arrives in `picked`. Both work although the target
    // object is inactive.
    EXPECT_EQ(tally->value, 2 + 3);
    EXPECT_EQ(tally->picked, c.library->load<Item>("ItemSO/Pear"));

    // A call whose target has lost its component says so instead of calling anything.
    c.world.destroyNow(*tally);
    EXPECT_FALSE(clicker->onClick[0].invoke());
    EXPECT_TRUE(
        c.world.log().contains("Call Tally.Add on 'Canvas/Popup': the object has no Tally"));
}

TEST(SceneFiles, ABrokenSceneIsRefusedAndTheOldSceneStays) {
    ScratchContent content;
    content.write("build.json", R"({"scenes": ["Menu", "Level1", "Broken"]})");
    // The valid object comes first on purpose. A loader that created objects while still reading
    // would have run Ok's creation step before reaching the bad fillAmount.
    content.write("scenes/Broken.json", R"({"objects": [
        {"name": "Ok", "components": [{"type": "Probe"}]},
        {"name": "Canvas", "children": [
            {"name": "Timer", "components": [{"type": "Gauge", "fields": {"fillAmount": "full"}}]}]}
    ]})");
    ContentWorld c(content.dir());
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Menu"));
    SceneObject* title = c.world.findObject("Title");
    ASSERT_NE(title, nullptr);

    // The request is accepted because the name is in the build list. The bad content comes to
    // light only in the step, so success here says nothing about the file.
    ASSERT_TRUE(c.world.scenes().load("Broken"));
    c.world.step(0.02f);
    EXPECT_EQ(c.world.activeScene().name(), "Menu");
    // The same pointer as before, so the old scene was kept and not unloaded and loaded again.
    EXPECT_EQ(c.world.findObject("Title"), title);
    EXPECT_EQ(c.world.findObject("Ok"), nullptr);
    EXPECT_FALSE(c.world.log().contains("create Ok"));  // nothing of the broken scene ran
    const std::string file = (content.dir() / "scenes/Broken.json").generic_string();
    // The order counts: first the exact place in the file, then the scene that failed because of
    // it.
    EXPECT_EQ(c.errors(), (std::vector<std::string>{
                              file + ": Canvas/Timer: Gauge.fillAmount: expected a number",
                              "Scene 'Broken' could not be loaded"}));
    c.world.step(0.02f);  // and the game goes on
    EXPECT_EQ(c.world.findObject("Title"), title);
}

TEST(SceneFiles, ADumpedSceneReadsBackAsTheSameScene) {
    ContentWorld first;
    ASSERT_TRUE(useContentScenes(first.world));
    ASSERT_TRUE(first.world.scenes().loadNow("Level1"));
    const FieldJson dumped = dumpTree(first.world);
    ASSERT_EQ(dumped["scenes"][0]["name"], "Level1");

    ScratchContent content;
    // Only the objects are carried over. The scene's name is left out because the file name
    // supplies it.
    FieldJson scene = {{"objects", dumped["scenes"][0]["objects"]}};
    content.write("scenes/Level1.json", scene.dump(2));
    ContentWorld second(content.dir());
    ASSERT_TRUE(useContentScenes(second.world));
    ASSERT_TRUE(second.world.scenes().loadNow("Level1"));
    EXPECT_TRUE(second.errors().empty());
    // Neither world has been stepped after loading, so both dumps show the state straight after
    // creation. Comparing the whole text covers fields, references and child order at once.
    EXPECT_EQ(dumpTree(second.world).dump(), dumped.dump());
}

}  // namespace
}  // namespace altar::test
