#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace altar::UI {

// The character panel: one page per character, side by side one screen width apart in a
// row, paged with Previous and Next; pressing a page equips an owned character or buys the
// character, reporting a refusal by toast.
//
// "Screen width" is the width of the canvas the panel lies on, in canvas units, the units of
// the pages' anchored positions.
class CharacterSelection : public Component {
  public:
    // The elements of one page: its children in this order, and the page itself as button.
    struct UI {
        Handle<Image> charatcerImage;
        Handle<Image> currencyImage;
        Handle<Text> characterAmount;
        Handle<Button> buyCharacter;
        Handle<Text> name;
        Handle<Text> stamp;

        template <class F>
        static void describe(F& f) {
            f.field("charatcerImage", &UI::charatcerImage);
            f.field("currencyImage", &UI::currencyImage);
            f.field("characterAmount", &UI::characterAmount);
            f.field("buyCharacter", &UI::buyCharacter);
            f.field("name", &UI::name);
            f.field("stamp", &UI::stamp);
        }
    };

    static constexpr float kPageSeconds = 0.3f;

    Handle<RectTransform> singlePanelPrefab;  // page 0, also the template of the others
    Handle<RectTransform> charactersPanel;    // the row holding the pages
    std::vector<UI> ui;
    std::int32_t selectedIndex = 0;

    template <class F>
    static void describe(F& f) {
        f.field("singlePanelPrefab", &CharacterSelection::singlePanelPrefab);
        f.field("charactersPanel", &CharacterSelection::charactersPanel);
        f.field("ui", &CharacterSelection::ui);
        f.field("selectedIndex", &CharacterSelection::selectedIndex);
        f.action("Previous", &CharacterSelection::Previous);
        f.action("Next", &CharacterSelection::Next);
    }

    void onStart() override;
    // Every later showing turns the row to the equipped character (the first is onStart's).
    void onEnable() override;

    void Previous();
    void Next();

  private:
    void BuildPages();
    void FillPage(std::size_t page);
    void PressPage(std::size_t page);
    void ShowEquipped();
    void MoveRow();
    float screenWidth() const;

    std::vector<std::string> pageIds_;  // the character of each page
};

}  // namespace altar::UI
