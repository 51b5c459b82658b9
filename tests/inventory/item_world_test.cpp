/*
 * Checks how inventory entries become objects in the world: plain spawns from a shared template,
 * drops with a push, spawns from an asset's own model, and a spawner that is replaced by its item.
 * The fixture builds its templates in a separate world and hangs them on an ItemAssets component
 * in the game world, which the spawn calls depend on. Each test then reads the position, sprite,
 * label or body of the result, or the log when a step could not be done.
 */
#include "inventory/item_world.h"

#include <gtest/gtest.h>

#include "inventory/item_assets.h"
#include "inventory/item_world_spawner.h"
#include "inventory/panel_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_types.h"

namespace altar {
namespace {

// World items from a template with a sprite, a body without gravity and a "Text" label.
class ItemWorldTest : public ::testing::Test {
  protected:
    testing::PanelWorld w;
    World templates;
    Template worldItem, bodiless;
    Sprite sword, potion;
    // Uses w in its initializer, so it has to be declared after w.
    ItemAssets& assets = w.g.world.createObject("ItemAssets").addComponent<ItemAssets>();

    void SetUp() override {
        templates.log().setConsole(false);
        templates.beginBuild();
        w.g.types.addComponent<SpriteRenderer>("SpriteRenderer");
        w.g.types.addComponent<WorldText>("WorldText");
        w.g.types.addComponent<RigidBody>("RigidBody");
        w.g.types.addComponent<SphereCollider>("SphereCollider");
        build(worldItem, "pfItemWorld", true);
        build(bodiless, "Bodiless", false);
        assets.pfItemWorld = &worldItem;
        assets.s_Sword = &sword;
        assets.s_HealthPotion = &potion;
    }

    // The body flag is the only structural difference between the two templates; without a body, a
    // drop has nothing to push. The root is handed to the template last, when its label child
    // already exists.
    void build(Template& t, const std::string& name, bool body) {
        SceneObject& root = templates.createObject(name);
        root.addComponent<SpriteRenderer>();
        root.addComponent<SphereCollider>();
        if (body) {
            // With gravity off, the velocity read after a drop comes from the push alone.
            root.addComponent<RigidBody>().useGravity = false;
        }
        root.addComponent<ItemWorld>();
        templates.createObject("Text", &root.transform()).addComponent<WorldText>();
        t.setResourcePath("templates/" + name);
        t.setRoot(&root);
    }
    static std::shared_ptr<Item> entry(std::int32_t amount, ItemType type = ItemType::None) {
        auto e = std::make_shared<Item>();
        e->amount = amount;
        e->itemType = type;
        return e;
    }
    static std::string label(ItemWorld& shown) { return shown.textMeshPro->text; }
};

// Covers both sides of the label rule: an amount of 1 leaves the text empty, while 5 is written
// out as "5".
TEST_F(ItemWorldTest, ASpawnShowsTheSpriteOfItsKindAndACountFromTwo) {
    ItemWorld* one = ItemWorld::SpawnItemWorld(w.g.world, {1, 2, 0}, entry(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(label(*one), "");
    EXPECT_EQ(one->spriteRenderer->sprite, &sword);  // game items are of kind None
    ItemWorld* five = ItemWorld::SpawnItemWorld(w.g.world, {}, entry(5, ItemType::HealthPotion));
    EXPECT_EQ(label(*five), "5");
    EXPECT_EQ(five->spriteRenderer->sprite, &potion);
    EXPECT_EQ(five->GetItem()->amount, 5);
    five->DestroySelf();
    // The object is still there right after DestroySelf, so a handle can be taken here; it goes
    // dead once a frame has run.
    Handle<ItemWorld> gone(five);
    w.g.run(1);
    EXPECT_FALSE(gone.alive());
}

TEST_F(ItemWorldTest, ADropLandsEightAwayInThePlaneAndIsPushedTheSameWay) {
    const Vec3 from{3, -2, 5};
    // Repeated because the direction may differ from drop to drop. The checks assume none: they
    // only need a length of 8 in the XY plane.
    for (int i = 0; i < 5; ++i) {
        ItemWorld* dropped = ItemWorld::DropItem(w.g.world, from, entry(1));
        ASSERT_NE(dropped, nullptr);
        const Vec3 offset = dropped->transform().position() - from;
        EXPECT_NEAR(offset.length(), 8, 1e-4f);
        EXPECT_NEAR(offset.z, 0, 1e-6f);
        const Vec3 v = dropped->getComponent<RigidBody>()->velocity();
        EXPECT_NEAR(v.length(), 40, 1e-3f);  // an impulse of 40 on a body of mass 1
        // The cross product is zero for parallel vectors, but also for opposite ones. With offset
        // (8, 0), velocities (40, 0) and (-40, 0) both give 0; the dot product below tells them
        // apart as 320 and -320.
        EXPECT_NEAR(v.x * offset.y - v.y * offset.x, 0, 1e-2f);  // the same direction
        EXPECT_GT(v.x * offset.x + v.y * offset.y, 0);
    }
}

TEST_F(ItemWorldTest, TheAssetVariantUsesTheModelOneUnitAwayWithoutAPush) {
    ItemWorld* dropped = ItemWorld::DropItem(w.g.world, {}, entry(3), w.apple);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->object().name(), "Apple");
    // The drop starts at the origin, so the length of the position is the distance itself.
    EXPECT_NEAR(dropped->transform().position().length(), 1, 1e-4f);
    EXPECT_EQ(dropped->GetItem()->amount, 3);

    ItemObjectSO bare;
    bare.setResourcePath("ItemSO/Bare");
    // Without a model the asset variant returns null and logs the asset's path; it does not fall
    // back to the shared template.
    EXPECT_EQ(ItemWorld::SpawnItemWorld(w.g.world, {}, entry(1), bare), nullptr);
    EXPECT_TRUE(w.g.world.log().contains("ItemWorld: 'ItemSO/Bare' has no visualPrefab to spawn"));
}

TEST_F(ItemWorldTest, MissingItemAssetsOrBodySkipThatStep) {
    // The item still spawns from this template; only the push is skipped and logged.
    assets.pfItemWorld = &bodiless;
    ItemWorld* dropped = ItemWorld::DropItem(w.g.world, {}, entry(1));
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(
        w.g.world.log().contains("ItemWorld '" + dropped->object().path() + "': no body to push"));
    // The assets reference dangles from here on, so nothing below may use it.
    w.g.world.destroyNow(assets.object());
    EXPECT_EQ(ItemWorld::SpawnItemWorld(w.g.world, {}, entry(1)), nullptr);
    EXPECT_TRUE(w.g.world.log().contains(
        "ItemWorld: no ItemAssets with a pfItemWorld template to spawn from"));
}

TEST_F(ItemWorldTest, ASpawnerBecomesAWorldItemWhereItStands) {
    SceneObject& marker = w.g.world.createObject("Marker");
    // Kept inactive until the position and the item are set, so that the spawner does not act
    // before it has both.
    marker.setActive(false);
    marker.transform().setPosition({4, 1, 0});
    marker.addComponent<ItemWorldSpawner>().item = entry(2);
    Handle<SceneObject> spawner(&marker);
    marker.setActive(true);
    w.g.run(1);
    EXPECT_FALSE(spawner.alive());
    const auto shown = w.g.world.findAll<ItemWorld>();
    // Exactly one item after one frame, at the marker's position, while the marker itself is gone.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().position(), Vec3(4, 1, 0));
    EXPECT_EQ(label(*shown[0]), "2");
}

}  // namespace
}  // namespace altar
