#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/settings/collectible.h"

namespace altar::UI {

// The collectibles panel: one card shown large and every card in a horizontal strip below it.
// Opened on a freshly unlocked card, the large card grows and the strip slides out of view;
// the toggle brings the strip back. Pressing a strip card shows it large.
class Collectibles : public Component {
  public:
    static constexpr float kMargin = 25;  // both ends of the strip and between cards
    static constexpr float kToggleSeconds = 0.3f;
    static constexpr float kFocusScale = 1.2f;  // the large card alone, the strip hidden
    static constexpr Vec2 kFocusPosition{0, 38};
    static constexpr Vec2 kListPosition{0, 195};  // the large card above the strip

    Handle<Image> cardImage;
    Handle<RectTransform> cardT;
    Handle<SceneObject> unlocked;  // shown on owned cards
    Handle<Text> cardName;
    Handle<RectTransform> allCardsPanel;
    Handle<RectTransform> scrollContent;
    Handle<RectTransform> scrollCardPrefab;  // the first strip card, template of the others
    std::vector<Collectible> allCollectibles;
    Handle<RectTransform> selectedCard;
    std::string selectedCollectibleId;
    bool newCollectibleUnlocked = false;
    bool listShown = false;

    template <class F>
    static void describe(F& f) {
        f.field("cardImage", &Collectibles::cardImage);
        f.field("cardT", &Collectibles::cardT);
        f.field("unlocked", &Collectibles::unlocked);
        f.field("cardName", &Collectibles::cardName);
        f.field("allCardsPanel", &Collectibles::allCardsPanel);
        f.field("scrollContent", &Collectibles::scrollContent);
        f.field("scrollCardPrefab", &Collectibles::scrollCardPrefab);
        f.field("selectedCollectibleId", &Collectibles::selectedCollectibleId);
        f.action("ToggleList", &Collectibles::ToggleList);
        f.action("Close", &Collectibles::Close);
    }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void ToggleList();
    void Close();

  private:
    void BuildStrip();
    void Show();
    void ShowCard(const Collectible& collectible);
    void ShowNothing();
    void Place(float scale, Vec2 cardAt, Vec2 stripAt);
    void Animate(float scale, Vec2 cardAt, Vec2 stripAt);
    // Fresh state of a card from the service: a card unlocked since the strip was built.
    Collectible Current(const Collectible& collectible) const;

    bool built_ = false;
};

}  // namespace altar::UI
