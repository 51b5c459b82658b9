/*
 * Drives the character selection panel inside a live service world and checks what a player would
 * see and own. The fixture seeds the coin balance and four characters, then builds a single
 * template page that the panel multiplies into a row. Tests press page buttons or call the paging
 * methods, then read back the page children, the row's x position, the toasts on the canvas, and
 * the balance and equipped character held by the services. Page children are looked up by index,
 * so the helpers depend on the order in which the fixture creates them.
 */
#include "services/ui/character_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/characters/character_selection.h"
#include "services/service_world.h"
#include "support/require.h"

namespace altar::testing {
namespace {

constexpr float kScreen = 800;  // the canvas width in canvas units (1280 pixels at scale 1.6)

// The picture is kept as a plain pointer, so the sprite must outlive the character. The default
// currency is the coin that the fixture funds.
Character character(std::string id, std::int32_t price, const Sprite* image, bool owned = false,
                    std::string currencyId = "igc_coin") {
    Character c;
    c.characterId = id;
    c.name = id + " name";
    c.currencyId = std::move(currencyId);
    c.characterAmount = price;
    c.unlocked = owned;
    c.characterImage = image;
    return c;
}

// The services come first and the panel second: the canvas that the panel hangs under is null
// until buildWith has run.
struct CharacterSelectionPanelWorld : ServiceWorld {
    Sprite coinIcon, knightPicture;
    SceneObject* row = nullptr;
    UI::CharacterSelection* panel = nullptr;

    explicit CharacterSelectionPanelWorld(std::int32_t coins = 0) {
        IGCurrency coin = currency("igc_coin");
        coin.singleImage = &coinIcon;
        // Stored under the currency's id before the holder is created, so the currency service
        // starts from this balance.
        g.prefs.setInt("igc_coin", coins);
        // Each character stands for one case: the knight is for sale at 100, the mage is already
        // owned, the rogue costs 300, and the prince is priced in a currency flagged as IAP.
        buildWith({coin, currency("pack_small", {}, true)},
                  {character("knight", 100, &knightPicture), character("mage", 50, nullptr, true),
                   character("rogue", 300, nullptr),
                   character("prince", 1, nullptr, false, "pack_small")});

        SceneObject& panelObject = world.createObject("CharacterPanel", &canvas->transform());
        panelObject.addComponent<RectTransform>();
        row = &world.createObject("Row", &panelObject.transform());
        auto& rowRect = row->addComponent<RectTransform>();
        SceneObject& page = world.createObject("Page", &row->transform());
        auto& pageRect = page.addComponent<RectTransform>();
        // An offset and a scale other than the defaults, so a page that loses the template's
        // placement shows up in the tests.
        pageRect.anchoredPosition = {10, 20};
        page.transform().setLocalScale({0.9f, 0.9f, 1});
        page.addComponent<Image>();
        page.addComponent<Button>();
        // Creation order fixes the child indices used by the helpers: Character 0, Currency 1,
        // then Amount 2, Name 3 and Stamp 4 from the next loop. Inserting a child earlier would
        // shift them.
        for (const char* name : {"Character", "Currency"}) {
            SceneObject& child = world.createObject(name, &page.transform());
            child.addComponent<RectTransform>();
            child.addComponent<Image>();
        }
        for (const char* name : {"Amount", "Name", "Stamp"}) {
            SceneObject& child = world.createObject(name, &page.transform());
            child.addComponent<RectTransform>();
            child.addComponent<Text>();
        }
        panel = &panelObject.addComponent<UI::CharacterSelection>();
        panel->singlePanelPrefab = &pageRect;
        panel->charactersPanel = &rowRect;
        // One frame runs before a test looks at the pages.
        g.run(1);
    }

    SceneObject& page(int i) {
        return testing::require(row->child(i), "the page " + std::to_string(i));
    }
    SceneObject& pagePart(int i, int part) {
        return testing::require(page(i).child(part),
                                "part " + std::to_string(part) + " of page " + std::to_string(i));
    }
    std::string stamp(int i) {
        return testing::require(pagePart(i, 4).getComponent<Text>(), "the stamp's text").text;
    }
    // The currency icon and the amount must be shown or hidden together. A mismatch is reported
    // here, and the icon's state is returned.
    bool priceShown(int i) {
        const bool image = pagePart(i, 1).activeSelf();
        EXPECT_EQ(image, pagePart(i, 2).activeSelf());
        return image;
    }
    // Tests read the outcome straight after this call with no frame in between, so the panel has
    // to update its page within the press itself.
    void press(int i) {
        testing::require(page(i).getComponent<Button>(), "the button of page " + std::to_string(i))
            .invoke();
    }
    // Turning pages moves the whole row left: page i is in view at -800 * i.
    float rowX() { return row->getComponent<RectTransform>()->effectiveAnchoredPosition().x; }
    std::string equipped() {
        return testing::require(CharacterSelection::GetEquippedCharacter(world),
                                "the equipped character")
            .characterId;
    }
    // The character panel is a child of the same canvas, so toasts are told apart by the
    // template's object name.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : canvas->children()) {
            if (child->name() == "ToastPanel" && !child->isDestroyed()) {
                SceneObject& label =
                    testing::require(child->childByName("Text"), "the toast's Text");
                out.push_back(
                    testing::require(label.getComponent<Text>(), "the toast's text").text);
            }
        }
        return out;
    }
};

TEST(CharacterSelectionPanel, BuildsOnePagePerCharacterOneScreenApart) {
    CharacterSelectionPanelWorld s;
    ASSERT_EQ(s.row->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto* rect = s.page(i).getComponent<RectTransform>();
        // Page i sits at 10 + 800 * i, so the pages are at x 10, 810, 1610 and 2410, and y stays
        // at the template's 20.
        EXPECT_EQ(rect->effectiveAnchoredPosition(),
                  (Vec2{10 + kScreen * static_cast<float>(i), 20}));
        EXPECT_FLOAT_EQ(s.page(i).transform().localScale().x, 0.9f);
    }
    ASSERT_EQ(s.panel->ui.size(), 4u);
    // An owned character shows its stamp instead of a price.
    EXPECT_EQ(s.stamp(1), "Unlocked");
    EXPECT_FALSE(s.priceShown(1));
    EXPECT_EQ(s.stamp(0), "");
    EXPECT_TRUE(s.priceShown(0));
    EXPECT_EQ(s.panel->ui[0].characterAmount->text, "100");
    EXPECT_EQ(s.panel->ui[0].name->text, "knight name");
    EXPECT_EQ(s.panel->ui[0].charatcerImage->sprite, &s.knightPicture);
    EXPECT_EQ(s.panel->ui[0].currencyImage->sprite, &s.coinIcon);
    EXPECT_EQ(s.panel->ui[2].characterAmount->text, "300");
    // Caused by the prince, whose currency is the IAP one.
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "Can't buy character with IAP!"));
    EXPECT_EQ(s.panel->selectedIndex, 0);
    EXPECT_FLOAT_EQ(s.rowX(), 0);
}

TEST(CharacterSelectionPanel, PressingAPageEquipsOrBuys) {
    // 150 coins cover the knight at 100, and the 50 left over are too few for the rogue at 300.
    CharacterSelectionPanelWorld s(150);
    s.press(1);  // owned
    EXPECT_EQ(s.equipped(), "mage");
    EXPECT_EQ(s.stamp(1), "Selected");

    // Buying also equips the character, yet the stamp reads "Sold Out" until the page is pressed
    // again.
    s.press(0);  // affordable
    EXPECT_EQ(s.stamp(0), "Sold Out");
    EXPECT_FALSE(s.priceShown(0));
    EXPECT_EQ(s.equipped(), "knight");
    EXPECT_EQ(s.quantity("igc_coin"), 50);
    EXPECT_EQ(s.stamp(1), "Selected");  // other pages keep their stamps

    s.press(2);  // too dear: the refusal is toasted and nothing changes
    EXPECT_EQ(s.toasts(), std::vector<std::string>{"Not enough money!"});
    EXPECT_EQ(s.stamp(2), "");
    EXPECT_TRUE(s.priceShown(2));
    EXPECT_EQ(s.quantity("igc_coin"), 50);
    EXPECT_EQ(s.equipped(), "knight");

    // The second press only equips: the balance stays at 50, so nothing is charged twice.
    s.press(0);  // owned now
    EXPECT_EQ(s.stamp(0), "Selected");
    EXPECT_EQ(s.quantity("igc_coin"), 50);
}

TEST(CharacterSelectionPanel, PagingStopsAtBothEnds) {
    CharacterSelectionPanelWorld s;
    // Already on the first page, so neither the index nor the row moves.
    s.panel->Previous();
    s.g.run(20);
    EXPECT_EQ(s.panel->selectedIndex, 0);
    EXPECT_FLOAT_EQ(s.rowX(), 0);

    s.panel->Next();
    // 7 frames of 0.02 s are 0.14 s, which catches the row between two pages. The 8 frames below
    // complete 0.3 s.
    s.g.run(7);
    EXPECT_LT(s.rowX(), 0);
    EXPECT_GT(s.rowX(), -kScreen);
    s.g.run(8);  // 0.3 s
    EXPECT_FLOAT_EQ(s.rowX(), -kScreen);
    // Three calls without a frame between them: the index goes from 1 to 2 to 3 and the last call
    // is ignored. The row must end at -2400, the place of the final index, however the slides
    // overlap.
    s.panel->Next();
    s.panel->Next();
    s.panel->Next();  // past the last page: nothing
    s.g.run(20);
    EXPECT_EQ(s.panel->selectedIndex, 3);
    EXPECT_FLOAT_EQ(s.rowX(), -3 * kScreen);
    s.panel->Previous();
    s.g.run(20);
    EXPECT_EQ(s.panel->selectedIndex, 2);
    EXPECT_FLOAT_EQ(s.rowX(), -2 * kScreen);
}

TEST(CharacterSelectionPanel, ShowingThePanelTurnsToTheEquippedCharacter) {
    CharacterSelectionPanelWorld s;
    // Both changes go through the service, not the panel, so the panel has to look up the equipped
    // character when it is shown.
    CharacterSelection::UnlockCharacter(s.world, "rogue");
    CharacterSelection::EquipCharacter(s.world, "rogue");
    // The panel is already active, so it is hidden first to make the next call a real showing. No
    // frame runs afterwards: the row must be at -1600 at once, without sliding.
    s.panel->object().setActive(false);
    s.panel->object().setActive(true);
    EXPECT_EQ(s.panel->selectedIndex, 2);
    EXPECT_FLOAT_EQ(s.rowX(), -2 * kScreen);
}

}  // namespace
}  // namespace altar::testing
