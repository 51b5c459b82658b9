/*
 * Turns objects and whole worlds into JSON and compares the text exactly. The dump uses the same
 * form as scene files, with references written as object paths or resource paths, so it depends on
 * content and not on memory addresses. The tests cover one object's full text, the order of
 * scenes, equal output from equal runs, and a copy matching its source.
 */
#include "platform/content/scene_dump.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/content/copy.h"
#include "platform/content/scene_files.h"

namespace altar::test {
namespace {

TEST(SceneDump, AnObjectIsWrittenInSceneFileFormWithFieldsInDeclarationOrder) {
    ContentWorld c;
    SceneObject& panel = c.world.createObject("Panel");
    panel.setLayer(5);
    // 0.1 and the 0.3 below have no exact float form. The dump must print them in short form, as
    // 0.1 and not as the longer digits of the widened double.
    panel.transform().setLocalPosition({0.1f, -2, 0});
    auto& gauge = panel.addComponent<Gauge>();
    gauge.fillAmount = 0.3f;
    gauge.label = "hp";
    SceneObject& bar = c.world.createObject("Bar", &panel.transform());
    bar.setActive(false);
    auto& linker = bar.addComponent<Linker>();
    linker.target = &panel;
    // A component reference is written as the path of the object that holds it, so `target` and
    // `gauge` both come out as "Panel". The unset `popup` is written as null and not left out.
    linker.gauge = &gauge;
    linker.item = c.library->load<Item>("ItemSO/Apple");
    // A type without a registration is still listed, under its C++ type name and with empty
    // fields, so the dump does not hide that it is there.
    bar.addComponent<Unregistered>().setEnabled(false);

    // Both objects keep the default rotation and scale, so the end of their transform text is
    // shared.
    const std::string identity = R"("rotation":[0.0,0.0,0.0,1.0],"scale":[1.0,1.0,1.0]},)";
    EXPECT_EQ(dumpObject(panel).dump(),
              R"({"name":"Panel","tag":"Untagged","layer":5,"active":true,)"
              R"("transform":{"position":[0.1,-2.0,0.0],)" +
                  identity +
                  R"("components":[{"type":"Gauge","enabled":true,"fields":{"fillAmount":0.3,)"
                  R"("count":0,"label":"hp","tint":[1.0,1.0,1.0,1.0],"size":[10.0,10.0]}}],)"
                  R"("children":[{"name":"Bar","tag":"Untagged","layer":0,"active":false,)"
                  R"("transform":{"position":[0.0,0.0,0.0],)" +
                  identity +
                  R"("components":[{"type":"Linker","enabled":true,"fields":{"target":"Panel",)"
                  R"("gauge":"Panel","others":[],"item":"ItemSO/Apple","popup":null}},)"
                  R"({"type":"altar::test::Unregistered","enabled":false,"fields":{}}],)"
                  R"("children":[]}]})");
}

TEST(SceneDump, TheTreeListsTheActiveSceneThenThePersistentOne) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Menu"));
    SceneObject& keeper = c.world.createObject("Services");
    // Moves the object out of the active scene, so it is listed in the second entry and not next
    // to Title.
    c.world.keepAcrossScenes(keeper);
    const FieldJson tree = dumpTree(c.world);
    ASSERT_EQ(tree["scenes"].size(), 2u);
    EXPECT_EQ(tree["scenes"][0]["name"], "Menu");
    EXPECT_EQ(tree["scenes"][0]["objects"][0]["name"], "Title");
    EXPECT_EQ(tree["scenes"][1]["name"], "Persistent");
    EXPECT_EQ(tree["scenes"][1]["objects"][0]["name"], "Services");
}

TEST(SceneDump, TheSameStateGivesTheSameBytes) {
    // Two runs that load the same scene and copy the same template the same way.
    auto run = [] {
        // Each run builds its own world and library. Anything that depends on addresses, hash
        // order or earlier runs would make the two texts differ.
        ContentWorld c;
        EXPECT_TRUE(useContentScenes(c.world));
        EXPECT_TRUE(c.world.scenes().loadNow("Level1"));
        // The placement combines a world position, a rotation and a parent, which brings computed
        // local values into the comparison and not only authored ones.
        copyTemplate(c.world, *c.library->loadTemplate("Popups/ConfirmationPopup"),
                     CopyPlacement::at({1.5f, 0, 0}, Quat::euler(0, 30, 0),
                                       &c.world.findObject("Canvas")->transform()));
        c.world.step(0.02f);
        return dumpTree(c.world).dump(2);
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // Guards against a hollow pass: two dumps that both lack the popup would also be equal.
    EXPECT_NE(first.find("\"ConfirmationPopup\""), std::string::npos);
}

TEST(SceneDump, ACopyDumpsLikeItsSource) {
    ContentWorld c;
    ASSERT_TRUE(useContentScenes(c.world));
    ASSERT_TRUE(c.world.scenes().loadNow("Level1"));
    SceneObject* timer = c.world.findObject("Canvas/Timer");
    SceneObject* copy =
        copyObject(c.world, *timer, CopyPlacement::under(*timer->transform().parent()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dumpObject(*copy).dump(), dumpObject(*timer).dump());
}

}  // namespace
}  // namespace altar::test
