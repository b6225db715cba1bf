#pragma once
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Engine {
class Driver;
class GameObject;
}  // namespace Engine

namespace Gui {

// Registers every UI component type with the component registry under these names (template
// field names in brackets follow the member names without their underscore):
//   "RectTransform" (anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition), "Canvas"
//   (sortingOrder, scaleWithScreen, referenceResolution, matchWidthOrHeight), "CanvasGroup"
//   (alpha, interactable, blocksRaycasts), "Mask", "Image" (color, raycastTarget, sprite,
//   filled, fillMethod, fillAmount, cornerRadius), "Text" (text, fontSize, color, alignment,
//   richText, wrap, raycastTarget), "Button", "Toggle" (isOn, graphic, group), "ToggleGroup"
//   (allowSwitchOff), "Slider" (minValue, maxValue, value, wholeNumbers, direction, fillRect,
//   handleRect), "ScrollRect" (content, viewport, horizontal, vertical, inertia,
//   decelerationRate, snap, snapSize, snapSpeed), "RecyclingList" (scrollRect, itemTemplate,
//   itemSize, spacing, buffer, cellsPerLine, padding), "HorizontalLayoutGroup" /
//   "VerticalLayoutGroup" (padding, spacing, childAlignment, childControlWidth,
//   childControlHeight), "GridLayoutGroup"
//   (padding, cellSize, spacing, constraintCount, childAlignment), "ContentSizeFitter"
//   (horizontalFit, verticalFit), "InputField" (text, textComponent, placeholder,
//   characterLimit, contentType), "Dropdown" (options, value, captionText, itemHeight,
//   fontSize), "PointerListener". Selectables also take interactable, targetGraphic,
//   normalColor, pressedColor, disabledColor. Enums are integers; alignments may be names
//   ("MiddleCenter"). Also registers the sprite atlas loader and lends the headless driver its
//   click and text access. Call once at start-up; calling again is harmless.
void RegisterComponents();

// The first object with that name in the enabled canvases (depth first, canvas order), or null.
[[nodiscard]] Engine::GameObject* FindByName(std::string_view name);

// As the driver's click: the object is active, its click handler interactable and the topmost
// hit at its centre leads to that handler (nothing covers it). False otherwise.
bool Click(Engine::GameObject& go);

// Drags with the pointer from the centre of the UI object at path by delta screen pixels (y down)
// over the given frames, through the driver's input; false when the object is missing.
bool Drag(Engine::Driver& driver, std::string_view path, Engine::Vector2 delta, int32_t frames = 10);

}  // namespace Gui
