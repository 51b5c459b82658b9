#include <gtest/gtest.h>

#include "arena/assets/game_assets.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "shop/door_anims.h"
#include "shop/key.h"
#include "shop/key_door.h"
#include "shop/key_holder.h"
#include "shop/shop_world.h"
#include "shop/ui_key_holder.h"

namespace altar {
namespace {

using shop::Key;
using KT = Key::KeyType;

class KeysTest : public ::testing::Test {
  protected:
    testing::ShopWorld w;
    SceneObject& player = w.at("Player", {0, 0, 0});
    KeyHolder& holder = player.addComponent<KeyHolder>();
    int changes = 0;

    void SetUp() override {
        player.addComponent<Rigidbody2D>();
        w.box2d(player, {1, 1}, true);
        holder.OnKeysChanged.add([this](KeyHolder*, const EmptyEventArgs&) { ++changes; });
    }
    SceneObject& door(const std::string& name, KT type, Vec3 position) {
        SceneObject& d = w.at(name, position);
        d.addComponent<Animator>();
        d.addComponent<DoorAnims>();
        d.addComponent<KeyDoor>().keyType = type;
        w.box2d(d, {1, 1}, false);
        return d;
    }
};

TEST_F(KeysTest, RemoveKeyTakesTheFirstMatchAndEveryChangeIsAnnounced) {
    holder.AddKey(KT::Red);
    holder.AddKey(KT::Blue);
    holder.AddKey(KT::Red);
    holder.RemoveKey(KT::Red);
    EXPECT_EQ(holder.GetKeyList(), (std::vector<KT>{KT::Blue, KT::Red}));
    EXPECT_TRUE(holder.ContainsKey(KT::Red));
    EXPECT_FALSE(holder.ContainsKey(KT::Green));
    holder.RemoveKey(KT::Green);  // none held: the list stays, the change is still announced
    EXPECT_EQ(holder.GetKeyList().size(), 2u);
    EXPECT_EQ(changes, 5);
}

TEST_F(KeysTest, TouchingADoorSpendsAMatchingKeyOrPlaysTheRefusal) {
    holder.AddKey(KT::Red);
    holder.AddKey(KT::Red);
    SceneObject& red = door("RedDoor", KT::Red, {0.3f, 0, 0});
    SceneObject& blue = door("BlueDoor", KT::Blue, {-0.3f, 0, 0});
    w.g.run(2);
    EXPECT_EQ(holder.GetKeyList(), std::vector<KT>{KT::Red});
    EXPECT_TRUE(red.getComponent<Animator>()->getBool("Open"));
    EXPECT_FALSE(red.getComponent<Animator>()->isTriggerSet("OpenFail"));
    EXPECT_FALSE(blue.getComponent<Animator>()->getBool("Open"));
    EXPECT_TRUE(blue.getComponent<Animator>()->isTriggerSet("OpenFail"));
}

TEST_F(KeysTest, AKeyObjectGivesItsKeyOnceAndGoes) {
    // Two colliders of one key enter the holder in the same step.
    SceneObject& key = w.at("GreenKey", {0.2f, 0, 0});
    key.addComponent<Key>().keyType = KT::Green;
    w.box2d(key, {0.4f, 0.4f}, true);
    w.box2d(key, {0.6f, 0.6f}, true);
    Handle<SceneObject> keyHandle = key;
    w.g.run(2);
    EXPECT_EQ(holder.GetKeyList(), std::vector<KT>{KT::Green});
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(keyHandle);
}

TEST(Key, ColoursOfTheKeyTypes) {
    EXPECT_EQ(Key::GetColor(KT::Red), Color(1, 0, 0, 1));
    EXPECT_EQ(Key::GetColor(KT::Green), Color(0, 1, 0, 1));
    EXPECT_EQ(Key::GetColor(KT::Blue), Color(0, 0, 1, 1));
    EXPECT_EQ(Key::GetColor(static_cast<KT>(7)), Color(0, 1, 0, 1));
}

class UiKeyHolderTest : public ::testing::Test {
  protected:
    testing::ShopWorld w;
    KeyHolder& holder = w.at("Player", {}).addComponent<KeyHolder>();
    SceneObject& panel = w.ui("UI_KeyHolder", w.canvas);
    SceneObject& container = w.ui("container", panel);
    SceneObject& templ = w.ui("keyTemplate", container);
    UI_KeyHolder* ui = nullptr;

    void SetUp() override {
        w.ui("image", templ).addComponent<Image>();
        ui = &panel.addComponent<UI_KeyHolder>();
        ui->keyHolder = holder;
        w.g.run(1);
    }
    std::vector<SceneObject*> icons() const {
        std::vector<SceneObject*> out;
        for (int i = 0; i < container.childCount(); ++i) {
            if (container.child(i) != &templ && !container.child(i)->isDestroyed()) {
                out.push_back(container.child(i));
            }
        }
        return out;
    }
};

TEST_F(UiKeyHolderTest, TheRowIsCentredAndEachIconTintedByItsKey) {
    EXPECT_FALSE(templ.activeSelf());
    holder.AddKey(KT::Green);
    holder.AddKey(KT::Blue);
    holder.AddKey(static_cast<KT>(5));  // an unknown kind shows red
    EXPECT_EQ(container.getComponent<RectTransform>()->anchoredPosition, Vec2(-80, -234));
    const auto row = icons();
    ASSERT_EQ(row.size(), 3u);
    const Color tints[] = {Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(row[i]->activeSelf());
        EXPECT_EQ(row[i]->getComponent<RectTransform>()->anchoredPosition,
                  Vec2(static_cast<float>(i) * 80, 0));
        EXPECT_EQ(row[i]->find("image")->getComponent<Image>()->color, tints[i]);
    }
    holder.RemoveKey(KT::Green);
    EXPECT_EQ(icons().size(), 2u);
    EXPECT_EQ(container.getComponent<RectTransform>()->anchoredPosition, Vec2(-40, -234));
    EXPECT_FALSE(templ.activeSelf());
}

TEST_F(UiKeyHolderTest, ThePanelsSubscriptionGoesWithIt) {
    w.g.world.destroyNow(panel);
    EXPECT_EQ(holder.OnKeysChanged.subscriberCount(), 0u);
    holder.AddKey(KT::Red);  // reaches nothing
    EXPECT_EQ(holder.GetKeyList().size(), 1u);
}

class DoorColourTest : public ::testing::Test {
  protected:
    testing::ShopWorld w;
    Material red, green, blue, redHole, greenHole, blueHole;
};

TEST_F(DoorColourTest, EachColourGivesItsDoorAndKeyHoleMaterialsSkippingMissingParts) {
    auto& assets = w.at("GameAssets", {}).addComponent<GameAssets>();
    assets.m_DoorRed = &red;
    assets.m_DoorGreen = &green;
    assets.m_DoorBlue = &blue;
    assets.m_DoorKeyHoleRed = &redHole;
    assets.m_DoorKeyHoleGreen = &greenHole;
    assets.m_DoorKeyHoleBlue = &blueHole;
    SceneObject& door = w.at("Door", {});
    for (const char* part : {"DoorLeft", "DoorRight", "DoorKeyHoleLeft"}) {  // no right hole
        w.at(part, {}, &door.transform()).addComponent<SpriteRenderer>();
    }
    auto& anims = door.addComponent<DoorAnims>();
    const auto materialOf = [&](const char* part) {
        return door.find(part)->getComponent<SpriteRenderer>()->sharedMaterial;
    };
    struct Case {
        DoorAnims::ColorName colour;
        const Material* door;
        const Material* hole;
    };
    const Case cases[] = {
        {DoorAnims::ColorName::Green, &green, &greenHole},
        {DoorAnims::ColorName::Blue, &blue, &blueHole},
        {DoorAnims::ColorName::Red, &red, &redHole},
        {static_cast<DoorAnims::ColorName>(9), &red, &redHole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        anims.SetColor(DoorAnims::ColorName::Blue == c.colour ? DoorAnims::ColorName::Green
                                                              : DoorAnims::ColorName::Blue);
        anims.SetColor(c.colour);
        EXPECT_EQ(materialOf("DoorLeft"), c.door);
        EXPECT_EQ(materialOf("DoorRight"), c.door);
        EXPECT_EQ(materialOf("DoorKeyHoleLeft"), c.hole);
    }
}

TEST_F(DoorColourTest, WithoutTheAssetTableTheDoorKeepsItsLookAndSaysSo) {
    SceneObject& door = w.at("Door", {});
    auto& left = w.at("DoorLeft", {}, &door.transform()).addComponent<SpriteRenderer>();
    left.sharedMaterial = &red;
    door.addComponent<DoorAnims>().SetColor(DoorAnims::ColorName::Blue);
    EXPECT_EQ(left.sharedMaterial, &red);
    EXPECT_TRUE(w.g.world.log().contains(
        LogLevel::Error, "DoorAnims: no GameAssets in the scene; the door keeps its colour"));
}

TEST_F(DoorColourTest, OpenCloseAndRefusalDriveTheAnimator) {
    SceneObject& door = w.at("Door", {});
    auto& animator = door.addComponent<Animator>();
    auto& anims = door.addComponent<DoorAnims>();
    anims.OpenDoor();
    EXPECT_TRUE(animator.getBool("Open"));
    anims.CloseDoor();
    EXPECT_FALSE(animator.getBool("Open"));
    anims.PlayOpenFailAnim();
    EXPECT_TRUE(animator.isTriggerSet("OpenFail"));
}

}  // namespace
}  // namespace altar
