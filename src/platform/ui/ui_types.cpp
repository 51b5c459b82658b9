/*
 * Ties the user-interface component classes to the names that content files use for them, in one
 * call on the registry.
 */
#include "platform/ui/ui_types.h"

#include "platform/content/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace altar {

void registerUiTypes(TypeRegistry& registry) {
    // The string is the key, not the class name: a class can be renamed freely, but changing its
    // string breaks content that uses it. Shared bases such as Graphic and Selectable have no
    // entry of their own; Text and Toggle pass on the base's fields by calling its describe.
    registry.addComponent<Canvas>("Canvas");
    registry.addComponent<RectTransform>("RectTransform");
    registry.addComponent<Image>("Image");
    registry.addComponent<Text>("Text");
    registry.addComponent<Button>("Button");
    registry.addComponent<Toggle>("Toggle");
    registry.addComponent<Slider>("Slider");
    registry.addComponent<CanvasGroup>("CanvasGroup");
    registry.addComponent<ScrollRect>("ScrollRect");
    registry.addComponent<RectMask>("RectMask");
    registry.addComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.addComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.addComponent<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace altar
