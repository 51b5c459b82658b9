/*
 * Checks that resource paths, written without folder kind or extension, resolve to typed assets
 * that are loaded once and then shared. Most checks compare pointers, because content refers to
 * other content by address and two copies of one asset would break that. Tests that only read use
 * the fixture folder directly, while tests that write content first make a scratch copy and open
 * the world on it. Failures are seen as null results together with the lines captured in the
 * world's log.
 */
#include "platform/content/asset_library.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/content/sprite.h"
#include "platform/content/text_asset.h"

namespace altar::test {
namespace {

TEST(AssetLibrary, EveryLoadAndEveryReferenceIsTheSameInstance) {
    ContentWorld c;
    const Item* apple = c.library->load<Item>("ItemSO/Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(c.library->load<Item>("ItemSO/Apple"), apple);
    // The untyped load must give the same object, seen through its base type.
    EXPECT_EQ(c.library->load("ItemSO/Apple"), apple);

    // The recipe lists the apple twice: both entries and the library agree on one instance.
    const Recipe* salad = c.library->load<Recipe>("RecipeSO/FruitSalad");
    ASSERT_NE(salad, nullptr);
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(salad->inputKitchenSOList.size(), 3u);
    EXPECT_EQ(salad->inputKitchenSOList[0], apple);
    EXPECT_EQ(salad->inputKitchenSOList[1], apple);
    const Item* pear = c.library->load<Item>("ItemSO/Pear");
    EXPECT_EQ(salad->inputKitchenSOList[2], pear);
    EXPECT_EQ(salad->outputItemSO, pear);
    EXPECT_TRUE(c.errors().empty());
}

TEST(AssetLibrary, DataAssetFieldsAndUnauthoredDefaults) {
    ContentWorld c;
    const Item* apple = c.library->load<Item>("ItemSO/Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->resourcePath(), "ItemSO/Apple");
    EXPECT_EQ(apple->assetName(), "Apple");
    EXPECT_EQ(apple->fruitName, "Apple");
    // Differs from the 100 that Item starts with, so the value must come from the content.
    EXPECT_EQ(apple->itemCost, 25);
    EXPECT_TRUE(apple->stackable);  // not authored: the creation default stays
    // Templates are shared like assets: the field and a direct load give one instance.
    EXPECT_EQ(apple->visualPrefab, c.library->loadTemplate("Items/AppleModel"));
    ASSERT_NE(apple->visualPrefab, nullptr);
    EXPECT_TRUE(apple->visualPrefab->valid());
    EXPECT_EQ(apple->icon, c.library->load<Sprite>("Icons/Apple"));
}

TEST(AssetLibrary, ReferenceCyclesLoadOnceAndPointAtEachOther) {
    ContentWorld c;
    const Node* a = c.library->load<Node>("SO/NodeA");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->prerequisiteNodesToUnlock.size(), 1u);
    // B is first reached through A's reference, and the load by path afterwards must find that
    // same instance.
    const Node* b = a->prerequisiteNodesToUnlock[0];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, c.library->load<Node>("SO/NodeB"));
    ASSERT_EQ(b->prerequisiteNodesToUnlock.size(), 1u);
    // The cycle closes on the very A whose load brought B in. A second copy of A here would mean
    // the reference started a new load.
    EXPECT_EQ(b->prerequisiteNodesToUnlock[0], a);
    EXPECT_EQ(a->sceneRef.name(), "Level1");
    EXPECT_EQ(b->id, 2);
    EXPECT_TRUE(c.errors().empty());
}

TEST(AssetLibrary, SpritesFromPicturesGlyphFilesAndGlyphPaths) {
    ContentWorld c;
    const Sprite* apple = c.library->load<Sprite>("Icons/Apple");
    ASSERT_NE(apple, nullptr);
    // The file is kept relative to the content folder, including the kind folder and the extension
    // that the resource path leaves out.
    EXPECT_EQ(apple->file, "sprites/Icons/Apple.png");
    EXPECT_EQ(apple->pixelSize, Vec2(3, 2));  // read from the picture's header

    const Sprite* star = c.library->load<Sprite>("Icons/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->glyph, "⭐");
    EXPECT_EQ(star->tint, Color(1, 0.8f, 0, 1));

    // This icon comes from a path that spells out the glyph itself. Such sprites are shared too,
    // as the last check shows.
    const Sprite* pearIcon = c.library->load<Item>("ItemSO/Pear")->icon;
    ASSERT_NE(pearIcon, nullptr);
    EXPECT_EQ(pearIcon->glyph, "🍐");
    EXPECT_EQ(pearIcon->resourcePath(), "glyph:🍐");
    EXPECT_EQ(c.library->load<Sprite>("glyph:🍐"), pearIcon);
}

TEST(AssetLibrary, TextResourcesHoldTheWholeFileWithoutByteOrderMark) {
    // Declared before the ContentWorld so that it is destroyed after it, and the folder outlives
    // the library reading it.
    ScratchContent content;
    // The first three bytes are the UTF-8 byte order mark. Only they may go; the final newline
    // stays.
    content.write("text/Notes/Hello.txt", "\xEF\xBB\xBFhello\nworld\n");
    ContentWorld c(content.dir());
    const TextAsset* hello = c.library->load<TextAsset>("Notes/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "hello\nworld\n");

    // The scratch folder starts as a full copy of the fixtures, so their files load beside the one
    // written above.
    const TextAsset* pool = c.library->load<TextAsset>("Challenges/Pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(FieldJson::parse(pool->text)["challenges"].size(), 3u);
}

TEST(AssetLibrary, MissingPathsWrongTypesAndEscapingPathsGiveNothing) {
    ContentWorld c;
    EXPECT_EQ(c.library->load("ItemSO/Banana"), nullptr);
    EXPECT_TRUE(c.world.log().contains("No asset at resource path 'ItemSO/Banana'"));
    // Looking up the missing path gives null after the failed load as well.
    EXPECT_EQ(c.library->find("ItemSO/Banana"), nullptr);

    // A type mismatch gives null and logs both types under their registered names, not their C++
    // names.
    EXPECT_EQ(c.library->load<Recipe>("ItemSO/Apple"), nullptr);
    EXPECT_TRUE(
        c.world.log().contains("Asset 'ItemSO/Apple' is a ItemObjectSO, not a CraftingRecipeSO"));
    EXPECT_NE(c.library->load<Item>("ItemSO/Apple"), nullptr);  // still there for its own type

    // Malformed paths, such as one with a parent step, a leading slash or a doubled slash, are not
    // found. The path is added to the message to tell which one failed.
    for (const char* path : {"../fixtures/ItemSO/Apple", "/ItemSO/Apple", "ItemSO//Apple", ""}) {
        EXPECT_EQ(c.library->find(path), nullptr) << path;
        EXPECT_FALSE(c.library->exists(path)) << path;
    }
}

TEST(AssetLibrary, ABrokenAssetIsRefusedOnceAndStaysRefused) {
    ScratchContent content;
    // Replaces the copied apple with one whose whole number field holds text.
    content.write("assets/ItemSO/Apple.json",
                  R"({"type": "ItemObjectSO", "fields": {"itemCost": "cheap"}})");
    ContentWorld c(content.dir());
    EXPECT_EQ(c.library->load("ItemSO/Apple"), nullptr);
    EXPECT_EQ(c.library->load("ItemSO/Apple"), nullptr);
    // The message leads with the file, then the registered type and field, so an author can find
    // the mistake.
    const std::string line = (content.dir() / "assets/ItemSO/Apple.json").generic_string() +
                             ": ItemObjectSO.itemCost: expected a whole number";
    // Two loads but one line and one reported error: the refusal is remembered and not repeated.
    EXPECT_EQ(c.world.log().count(line), 1u);
    EXPECT_EQ(c.library->report().errors(), 1);
}

TEST(AssetLibrary, AddedFileKindsLoadThroughTheSameLookup) {
    ScratchContent content;
    content.write("sounds/Ui/Click.wav", "RIFF....WAVE");
    ContentWorld c(content.dir());
    // Ties a folder and its extensions to a loader, which hands over ownership of the asset it
    // makes. This loader ignores the file's bytes and keeps the relative path, so the test can see
    // what it was given.
    c.library->addFileKind("sounds", {".wav"},
                           [](const std::filesystem::path&, const std::string& relative,
                              std::string*) -> std::unique_ptr<Asset> {
                               auto text = std::make_unique<TextAsset>();
                               text->text = relative;
                               return text;
                           });
    const auto* click = c.library->load<TextAsset>("Ui/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->text, "sounds/Ui/Click.wav");
    // The loader builds a new object on each call, so an equal pointer shows that the first result
    // was kept.
    EXPECT_EQ(c.library->load("Ui/Click"), click);
}

}  // namespace
}  // namespace altar::test
