/*
 * Checks the collectibles panel in its two layouts: the normal one, with the strip in view and the
 * large card above it, and the one for a newly unlocked card, with the strip lowered out of view
 * and the card enlarged. The fixture builds the widgets by hand around one template card, which
 * the panel repeats for each collectible. Tests set the panel's selection fields while it is
 * hidden, show it or toggle the strip, and compare positions, scales, texts and sprites. The sizes
 * chosen in the fixture are the source of the expected coordinates.
 */
#include "services/ui/collectibles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/collectibles/collectibles.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

// The image is kept as a plain pointer and tests compare it by address, so it has to point at a
// sprite that outlives the card.
Collectible card(std::string id, const Sprite* image, bool owned = false) {
    Collectible c;
    c.id = id;
    c.name = id + " card";
    c.image = image;
    c.unlocked = owned;
    return c;
}

// The panel with its large card, the strip (100 high) and the strip's first card (80 wide),
// over three cards of which the second is owned. The panel starts hidden when asked.
struct CollectiblesPanelWorld : ServiceWorld {
    Sprite fox, owl, elk;
    SceneObject* panelObject = nullptr;
    SceneObject* content = nullptr;
    SceneObject* marker = nullptr;
    UI::Collectibles* panel = nullptr;

    // An empty list alone could not be told from the default argument, so useDefault decides:
    // while it is true the passed cards are replaced by the three standard ones, and ({}, false)
    // gives a panel without cards.
    explicit CollectiblesPanelWorld(std::vector<Collectible> cards = {}, bool useDefault = true) {
        if (useDefault) {
            cards = {card("fox", &fox), card("owl", &owl, true), card("elk", &elk)};
        }
        // The settings are filled in before the services are created. Capturing by reference is
        // fine because buildHolder calls this before it returns.
        buildHolder([&](Retention& r) {
            r.collectibles.useCollectibles = true;
            // Equal bounds leave the interval no spread.
            r.collectibles.minInterval = r.collectibles.maxInterval = 1;
            r.collectibles.collectibels = cards;
        });
        panelObject = &world.createObject("CollectiblesPanel", &canvas->transform());
        panelObject->addComponent<RectTransform>();
        SceneObject& large = world.createObject("Card", &panelObject->transform());
        auto& largeRect = large.addComponent<RectTransform>();
        auto& largeImage = large.addComponent<Image>();
        marker = &world.createObject("Owned", &large.transform());
        SceneObject& name = world.createObject("Name", &panelObject->transform());
        name.addComponent<RectTransform>();
        auto& nameText = name.addComponent<Text>();
        SceneObject& strip = world.createObject("Strip", &panelObject->transform());
        auto& stripRect = strip.addComponent<RectTransform>();
        // The height of 100 is also how far the strip is lowered when hidden, so the expected y of
        // -100 follows from it.
        stripRect.sizeDelta = {700, 100};
        content = &world.createObject("Content", &strip.transform());
        auto& contentRect = content->addComponent<RectTransform>();
        // The width of 10 is a placeholder that the panel must replace with the width of the
        // laid-out cards, while the height of 90 must survive.
        contentRect.sizeDelta = {10, 90};
        SceneObject& first = world.createObject("Card0", &content->transform());
        auto& firstRect = first.addComponent<RectTransform>();
        // The layout uses this unscaled width of 80, so half a card is 40. The 0.8 scale below is
        // carried over to the copies but does not change the spacing.
        firstRect.sizeDelta = {80, 90};
        first.transform().setLocalScale({0.8f, 0.8f, 1});
        first.addComponent<Button>();
        // Picture must stay child 0 and Label child 1, since the layout test reads them by index.
        SceneObject& picture = world.createObject("Picture", &first.transform());
        picture.addComponent<RectTransform>();
        picture.addComponent<Image>();
        SceneObject& label = world.createObject("Label", &first.transform());
        label.addComponent<RectTransform>();
        label.addComponent<Text>();

        panel = &panelObject->addComponent<UI::Collectibles>();
        panel->cardImage = &largeImage;
        panel->cardT = &largeRect;
        panel->unlocked = marker;
        panel->cardName = &nameText;
        panel->allCardsPanel = &stripRect;
        panel->scrollContent = &contentRect;
        panel->scrollCardPrefab = &firstRect;
        // The panel is active here, so with the standard cards it has already been shown normally,
        // with the fox large, before a test begins.
        g.run(1);
    }

    // The child is dereferenced unchecked, so i must be below the number of strip cards.
    SceneObject& stripCard(int i) { return *content->child(i); }
    std::string largeName() { return panel->cardName->text; }
    const Sprite* largeImage() { return panel->cardImage->sprite; }
    Vec2 cardAt() { return panel->cardT->effectiveAnchoredPosition(); }
    float cardScale() { return panel->cardT->transform().localScale().x; }
    Vec2 stripAt() { return panel->allCardsPanel->effectiveAnchoredPosition(); }
};

TEST(CollectiblesPanel, TheStripLaysCardsOutWithMarginsOf25) {
    CollectiblesPanelWorld s;
    ASSERT_EQ(s.content->children().size(), 3u);
    // 25 + 40 = 65, then 65 + 40 + 25 + 40 = 170, 275; the content ends 25 after the last.
    const float xs[] = {65, 170, 275};
    const char* names[] = {"fox card", "owl card", "elk card"};
    const Sprite* images[] = {&s.fox, &s.owl, &s.elk};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject& c = s.stripCard(i);
        EXPECT_EQ(c.getComponent<RectTransform>()->effectiveAnchoredPosition(), (Vec2{xs[i], 0}));
        EXPECT_FLOAT_EQ(c.transform().localScale().x, 0.8f);
        EXPECT_EQ(c.child(0)->getComponent<Image>()->sprite, images[i]);
        EXPECT_EQ(c.child(1)->getComponent<Text>()->text, names[i]);
    }
    // The last card is centred at 275, so its right edge is at 315, and the margin of 25 brings
    // the content to 340.
    EXPECT_FLOAT_EQ(s.content->getComponent<RectTransform>()->width(), 340);
    EXPECT_FLOAT_EQ(s.content->getComponent<RectTransform>()->height(), 90);

    // Shown normally: the first card large, above the strip.
    EXPECT_EQ(s.largeName(), "fox card");
    EXPECT_FALSE(s.marker->activeSelf());
    EXPECT_EQ(s.cardAt(), (Vec2{0, 195}));
    EXPECT_FLOAT_EQ(s.cardScale(), 1);
    EXPECT_EQ(s.stripAt(), (Vec2{0, 0}));
    EXPECT_TRUE(s.panel->listShown);

    // Pressing a strip card shows it large, with the owned marker.
    s.stripCard(1).getComponent<Button>()->invoke();
    EXPECT_EQ(s.largeName(), "owl card");
    EXPECT_EQ(s.largeImage(), &s.owl);
    EXPECT_TRUE(s.marker->activeSelf());
}

TEST(CollectiblesPanel, ANewCardOpensLargeWithTheStripOutOfView) {
    CollectiblesPanelWorld s;
    // The panel is hidden while the card is unlocked and the selection is set, because the id and
    // the flag take effect when it is next shown.
    s.panelObject->setActive(false);
    Collectibles::UnlockCollectible(s.world, "elk");
    s.panel->selectedCollectibleId = "elk";
    s.panel->newCollectibleUnlocked = true;
    s.panelObject->setActive(true);
    EXPECT_EQ(s.largeName(), "elk card");
    EXPECT_TRUE(s.marker->activeSelf());  // owned since the strip was built
    // No frame has run since the showing, so this layout is applied at once. Only the toggle
    // animates.
    EXPECT_FLOAT_EQ(s.cardScale(), 1.2f);
    EXPECT_EQ(s.cardAt(), (Vec2{0, 38}));
    EXPECT_EQ(s.stripAt(), (Vec2{0, -100}));
    EXPECT_FALSE(s.panel->listShown);

    // The toggle brings the strip back over 0.3 s.
    s.panel->ToggleList();
    // 0.14 s is inside the 0.3 s slide, so the strip must be strictly between its two positions.
    // The next 0.2 s make 0.34 s in all, past the end.
    s.g.runSeconds(0.14f);
    EXPECT_GT(s.stripAt().y, -100);
    EXPECT_LT(s.stripAt().y, 0);
    s.g.runSeconds(0.2f);
    EXPECT_EQ(s.stripAt(), (Vec2{0, 0}));
    EXPECT_EQ(s.cardAt(), (Vec2{0, 195}));
    EXPECT_FLOAT_EQ(s.cardScale(), 1);
    EXPECT_TRUE(s.panel->listShown);
    // A second toggle returns to the enlarged card, so the switch works in both directions.
    s.panel->ToggleList();
    s.g.runSeconds(0.34f);
    EXPECT_EQ(s.stripAt(), (Vec2{0, -100}));
    EXPECT_FLOAT_EQ(s.cardScale(), 1.2f);

    // Hiding clears the flag, so the next showing is the normal one.
    s.panel->Close();
    EXPECT_FALSE(s.panelObject->activeSelf());
    EXPECT_FALSE(s.panel->newCollectibleUnlocked);
    // The elk was the last selection, but with the flag cleared the showing starts from the first
    // card again.
    s.panelObject->setActive(true);
    EXPECT_EQ(s.largeName(), "fox card");
    EXPECT_EQ(s.cardAt(), (Vec2{0, 195}));
}

TEST(CollectiblesPanel, NoCardsOrAnUnknownSelectionShowNothing) {
    {
        CollectiblesPanelWorld s({}, false);
        // With no cards the template is left as the only child of the content.
        EXPECT_EQ(s.content->children().size(), 1u);
        EXPECT_EQ(s.largeName(), "");
        EXPECT_FALSE(s.panel->cardImage->object().activeSelf());
        EXPECT_FALSE(s.marker->activeSelf());
    }
    {
        // No card has the id "gnu". The fox was large after the first frame, so the empty name and
        // null sprite also prove that earlier content is cleared and not left behind.
        CollectiblesPanelWorld s;
        s.panelObject->setActive(false);
        s.panel->selectedCollectibleId = "gnu";
        s.panel->newCollectibleUnlocked = true;
        s.panelObject->setActive(true);
        EXPECT_EQ(s.largeName(), "");
        EXPECT_EQ(s.largeImage(), nullptr);
    }
}

}  // namespace
}  // namespace altar::testing
