/*
 * Checks the on-screen currency counter: it shows the held quantity, pops when its own currency
 * changes, and stops listening when its scene goes. The tests build a counter by hand, let frames
 * run so that it starts and subscribes, then change quantities through the manager and read the
 * text and scale. Time matters, because the text changes within the call while the scale moves
 * over later frames.
 */
#include "services/currency/currency_quantity.h"

#include <gtest/gtest.h>

#include "services/currency/currency_manager.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

// A counter laid out as designers build it: "Image" and "Quantity" children.
CurrencyQuantity& counter(World& w, const std::string& currencyId, Transform* parent = nullptr) {
    SceneObject& root = w.createObject("Counter", parent);
    root.addComponent<RectTransform>();
    SceneObject& image = w.createObject("Image", &root.transform());
    image.addComponent<RectTransform>();
    image.addComponent<Image>();
    SceneObject& quantity = w.createObject("Quantity", &root.transform());
    quantity.addComponent<RectTransform>();
    quantity.addComponent<Text>();
    // Added once both children exist, because the counter looks them up when it starts. Starting
    // waits for a later frame, which leaves time to set the id afterwards.
    auto& c = root.addComponent<CurrencyQuantity>();
    c.currencyId = currencyId;
    return c;
}

float scaleOf(const CurrencyQuantity& c) {
    return c.currencyQuantityRect->transform().localScale().x;
}

struct CounterWorld : ServiceWorld {
    Sprite coinIcon;
    CounterWorld() {
        IGCurrency coin = currency("igc_coin");
        coin.singleImage = &coinIcon;
        // Stored before the manager is built, which is when quantities are read.
        g.prefs.setInt("igc_coin", 12);
        buildWith({coin, currency("gem")});
    }
};

TEST(CurrencyQuantity, ShowsItsCurrencyAndPopsOnlyForItsOwnChanges) {
    CounterWorld s;
    CurrencyQuantity& c = counter(s.world, "igc_coin");
    s.g.run(1);  // started: found its children, shown, listening
    ASSERT_TRUE(c.currencyQuantityText);
    EXPECT_EQ(c.currencyImage->sprite, &s.coinIcon);
    EXPECT_EQ(c.currencyQuantityText->text, "12");
    s.g.run(5);
    EXPECT_GT(scaleOf(c), 1.0f);  // the pop on appearance
    s.g.runSeconds(0.4f);
    EXPECT_FLOAT_EQ(scaleOf(c), 1.0f);

    CurrencyManager::AddQuantity(s.world, "gem", 5);
    s.g.run(5);
    EXPECT_FLOAT_EQ(scaleOf(c), 1.0f);  // another currency: refreshed, no pop

    CurrencyManager::AddQuantity(s.world, "igc_coin", 25);
    // 12 + 25, read before any frame has run: the text does not wait for the pop.
    EXPECT_EQ(c.currencyQuantityText->text, "37");
    s.g.run(1);
    const float early = scaleOf(c);
    s.g.run(6);  // 0.14 s: near the top of the pop
    EXPECT_GT(scaleOf(c), 1.2f);
    EXPECT_GE(scaleOf(c), early);
    s.g.runSeconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(c), 1.0f);
}

// Stands for any widget of a scene: counts the change notifications it receives.
class ChangeCounter : public Component {
  public:
    // Points at a counter in the test, not in the component, so it can still be read after the
    // widget is destroyed. It must be set before the first notification.
    int* heard = nullptr;
    void onStart() override {
        CurrencyManager::AddOnCurrenciesChangeListener(
            world(), *this, [this](const CurrencyManager::Currencies&) { ++*heard; });
    }
};

TEST(CurrencyQuantity, AWidgetOfAnOldSceneIsNeverCalledAfterItsSceneIsGone) {
    int oldHeard = 0;
    int newHeard = 0;
    CounterWorld s;
    auto& scenes = s.world.scenes();
    // A handle turns false once its object is gone, where a plain pointer would dangle.
    Handle<CurrencyQuantity> oldCounter;
    scenes.addScene("Map", [&](World& w, Scene&) {
        oldCounter = &counter(w, "igc_coin");
        w.createObject("Widget").addComponent<ChangeCounter>().heard = &oldHeard;
        return true;
    });
    scenes.addScene("Level", [&](World& w, Scene&) {
        w.createObject("Widget").addComponent<ChangeCounter>().heard = &newHeard;
        return true;
    });
    ASSERT_TRUE(scenes.loadNow("Map"));
    s.g.run(2);
    ASSERT_TRUE(oldCounter);
    EXPECT_EQ(oldHeard, 1);  // its own registration

    // Unlike loadNow above, this load is given frames to finish before the old scene is checked.
    ASSERT_TRUE(scenes.load("Level"));
    s.g.run(2);
    EXPECT_FALSE(oldCounter);
    EXPECT_EQ(newHeard, 1);
    oldHeard = 0;
    newHeard = 0;
    CurrencyManager::AddQuantity(s.world, "igc_coin", 1);
    EXPECT_EQ(oldHeard, 0);
    EXPECT_EQ(newHeard, 1);
    // The old scene had two subscribers, the counter and the widget; only the new widget's may
    // remain.
    EXPECT_EQ(CurrencyManager::OnCurrenciesChange.subscriberCount(), 1u);
}

}  // namespace
}  // namespace altar::testing
