#pragma once

namespace altar {

class TypeRegistry;

// Names the user-interface components for content files: "Canvas", "RectTransform",
// "Image", "Text", "Button", "Toggle", "Slider", "CanvasGroup", "ScrollRect", "RectMask",
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup".
void registerUiTypes(TypeRegistry& registry);

}  // namespace altar
