/*
 * Fills the component registry with the UI types and their template fields, teaches the field
 * reader two UI value types, and provides the helpers through which a driver clicks, drags and
 * reads UI objects. The codecs stand ahead of the registrations because a template specialisation
 * has to be declared before a Field call first needs it. RegisterComponents ends by handing Click
 * and LabelOf to the driver as callbacks, so it must run before the driver's click or text access
 * is used. Click and Drag both refresh the UI first and only then take a screen position from it.
 */
#include "platform/ui/Registration.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/ui/Accordion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FieldTables.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MaskGraphic.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SlideTransition.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace Engine {
// Padding as [left, right, top, bottom].
template <>
struct FieldCodec<Gui::Padding> {
  // Reads into a local array first, so p keeps its old value when the read fails. The numbers are
  // passed on by position: [10, 20, 5, 0] gives left 10, right 20, top 5 and bottom 0.
  static bool Read(const nlohmann::json& j, Gui::Padding& p, FieldContext&) {
    float f[4] = {0, 0, 0, 0};
    if (!Detail::ReadFloats(j, f, 4, 4)) return false;
    p = {f[0], f[1], f[2], f[3]};
    return true;
  }
};
// Alignment by name or by value.
template <>
struct FieldCodec<Gui::TextAnchor> {
  // Writes to a only on success; a number out of range, an unknown name or another JSON type
  // returns false and leaves it as it was.
  static bool Read(const nlohmann::json& j, Gui::TextAnchor& a, FieldContext&) {
    // The order is binding, because the index of a matching name is cast straight to TextAnchor:
    // "MiddleCenter" is found at index 4 and so means the same as the integer 4. A new name needs
    // the enum value of its position, and the range test below has to grow with the table.
    static constexpr std::array<const char*, 9> NAMES = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
    if (j.is_number_integer()) {
      int v = j.get<int>();
      if (v < 0 || v > 8) return false;
      a = static_cast<Gui::TextAnchor>(v);
      return true;
    }
    // A number written as 4.0 also ends here, since the JSON library does not count it as an
    // integer.
    if (!j.is_string()) return false;
    for (size_t i = 0; i < NAMES.size(); ++i)
      if (j.get<std::string>() == NAMES[i]) {
        a = static_cast<Gui::TextAnchor>(i);
        return true;
      }
    return false;
  }
};
}  // namespace Engine

namespace Gui {
using Engine::ComponentRegistry;

namespace {

// Registers T with the fields shared by the interactive controls and returns the builder, so that
// the caller can chain the fields of its own type after them.
template <typename T>
ComponentRegistry::Builder<T> RegisterSelectable(std::string name) {
  auto b = ComponentRegistry::Register<T>(std::move(name));
  SelectableFields(b);
  return b;
}

// One field table for both the horizontal and the vertical group: T only has to offer members with
// these names. A field added here appears in both types.
template <typename T>
void Linear(std::string name) {
  ComponentRegistry::Register<T>(std::move(name))
      .Field("padding", &T::_padding)
      .Field("spacing", &T::_spacing)
      .Field("childAlignment", &T::_childAlignment)
      .Field("childControlWidth", &T::_childControlWidth)
      .Field("childControlHeight", &T::_childControlHeight);
}

// Preorder search: the object itself is tested before its children, and a child's whole subtree
// before the next sibling. With duplicate names the first in that order wins, even if a later one
// lies nearer the root. Inactive objects are not skipped.
Engine::GameObject* FindIn(Engine::GameObject& go, std::string_view name) {
  if (go.Name() == name) return &go;
  for (Engine::Transform* t : go.GetTransform().Children())
    if (auto* found = FindIn(t->GetGameObject(), name)) return found;
  return nullptr;
}

// A Text on the object itself takes precedence over one found below it, as with a button whose
// label is a child. An empty optional means that there is no Text at all, while a Text without
// content yields an empty string.
std::optional<std::string> LabelOf(Engine::GameObject& go) {
  auto* text = go.GetComponent<Text>();
  if (text == nullptr) text = go.GetComponentInChildren<Text>();
  if (text == nullptr) return std::nullopt;
  return text->GetText();
}

}  // namespace

// Works in two stages: it picks the click handler on the object itself, then checks by raycast
// that a real pointer at the object's centre would reach that same handler. The handler is called
// directly, without a press or release before it. False means that no handler was called.
bool Click(Engine::GameObject& go) {
  if (!go.ActiveInHierarchy() || go.IsDestroying()) return false;
  IPointerTarget* target = nullptr;
  // The first active and enabled component that handles clicks is taken, so component order
  // decides when there are several. Parents are not searched: clicking a label inside a button
  // returns false unless the label has a handler of its own.
  for (const auto& c : go.Components()) {
    auto* t = dynamic_cast<IPointerTarget*>(c.get());
    if (t != nullptr && (t->Handles() & IPointerTarget::Click) != 0 && c->IsActiveAndEnabled()) {
      target = t;
      break;
    }
  }
  if (target == nullptr) return false;
  // The cast goes from the pointer interface across to Selectable. A target that is no Selectable
  // has no interactable state, so it passes this test.
  if (auto* sel = dynamic_cast<Selectable*>(target); sel != nullptr && !sel->IsInteractable()) return false;
  // Has to come before the centre and the raycast, so that both are taken from the same refreshed
  // UI.
  UiSystem::Refresh();
  Engine::Vector2 at = UiSystem::ScreenCenterOf(go);
  // The hit may be another object than go, such as a label drawn on it; what counts is the handler
  // it leads to. Down and Hold are in the mask too, so a different handler that would take the
  // press makes the click fail.
  Engine::GameObject* hit = UiSystem::Raycast(at);
  if (UiSystem::FindHandler(hit, IPointerTarget::Down | IPointerTarget::Click | IPointerTarget::Hold) !=
      target)
    return false;
  PointerEventData e;
  e.position = e.pressPosition = at;
  e.hit = hit;
  target->OnPointerClick(e);
  return true;
}

// Unlike Click, this does not test whether the object is covered or handles drags. True says that
// the gesture was passed to the driver, not that anything moved.
bool Drag(Engine::Driver& driver, std::string_view path, Engine::Vector2 delta, int32_t frames) {
  Engine::GameObject* go = driver.Find(path);
  if (go == nullptr) return false;
  UiSystem::Refresh();
  Engine::Vector2 from = UiSystem::ScreenCenterOf(*go);
  driver.Drag(from, from + delta, frames);
  return true;
}

// Canvases are searched in draw order, so of two objects with the same name in different canvases
// the one in the canvas drawn first is returned.
Engine::GameObject* FindByName(std::string_view name) {
  for (Canvas* c : Canvas::InDrawOrder())
    if (auto* found = FindIn(c->GetGameObject(), name)) return found;
  return nullptr;
}

// The strings are the keys that templates use, so a member can be renamed freely while a changed
// string breaks the templates that hold it. A new component type needs an entry here before a
// template can name it.
void RegisterComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::_anchorMin)
      .Field("anchorMax", &RectTransform::_anchorMax)
      .Field("pivot", &RectTransform::_pivot)
      .Field("sizeDelta", &RectTransform::_sizeDelta)
      .Field("anchoredPosition", &RectTransform::_anchoredPosition);
  ComponentRegistry::Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::_sortingOrder)
      .Field("scaleWithScreen", &Canvas::_scaleWithScreen)
      .Field("referenceResolution", &Canvas::_referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight);
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::_alpha)
      .Field("interactable", &CanvasGroup::_interactable)
      .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
  ComponentRegistry::Register<Mask>("Mask");
  // The builder is held in a variable so that the shared ImageFields table can add its fields to
  // it.
  auto image = ComponentRegistry::Register<Image>("Image");
  ImageFields(image);
  ComponentRegistry::Register<MaskGraphic>("MaskGraphic")
      .Field("color", &MaskGraphic::_color)
      .Field("raycastTarget", &MaskGraphic::_raycastTarget);
  ComponentRegistry::Register<Text>("Text")
      .Field("text", &Text::_text)
      .Field("fontSize", &Text::_fontSize)
      .Field("color", &Text::_color)
      .Field("alignment", &Text::_alignment)
      .Field("richText", &Text::_richText)
      .Field("wrap", &Text::_wrap)
      .Field("raycastTarget", &Text::_raycastTarget);
  RegisterSelectable<Button>("Button");
  RegisterSelectable<Toggle>("Toggle")
      .Field("isOn", &Toggle::_isOn)
      .Field("graphic", &Toggle::_graphic)
      .Field("group", &Toggle::_group);
  RegisterSelectable<AccordionElement>("AccordionElement")
      .Field("isOn", &AccordionElement::_isOn)
      .Field("graphic", &AccordionElement::_graphic);
  ComponentRegistry::Register<RawImage>("RawImage")
      .Field("color", &RawImage::_color)
      .Field("raycastTarget", &RawImage::_raycastTarget);
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
  RegisterSelectable<Slider>("Slider")
      .Field("minValue", &Slider::_minValue)
      .Field("maxValue", &Slider::_maxValue)
      .Field("value", &Slider::_value)
      .Field("wholeNumbers", &Slider::_wholeNumbers)
      .Field("direction", &Slider::_direction)
      .Field("fillRect", &Slider::_fillRect)
      .Field("handleRect", &Slider::_handleRect);
  ComponentRegistry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::_content)
      .Field("viewport", &ScrollRect::_viewport)
      .Field("horizontal", &ScrollRect::_horizontal)
      .Field("vertical", &ScrollRect::_vertical)
      .Field("inertia", &ScrollRect::_inertia)
      .Field("decelerationRate", &ScrollRect::_decelerationRate)
      .Field("snap", &ScrollRect::_snap)
      .Field("snapSize", &ScrollRect::_snapSize)
      .Field("snapSpeed", &ScrollRect::_snapSpeed);
  ComponentRegistry::Register<SlideTransition>("SlideTransition")
      .Field("duration", &SlideTransition::_duration)
      .Field("ease", &SlideTransition::_ease);
  ComponentRegistry::Register<Carousel>("Carousel")
      .Field("content", &Carousel::_content)
      .Field("cellTemplate", &Carousel::_cellTemplate)
      .Field("cellWidth", &Carousel::_cellWidth)
      .Field("sideScale", &Carousel::_sideScale)
      .Field("visibleCells", &Carousel::_visibleCells)
      .Field("snapDuration", &Carousel::_snapDuration)
      .Field("snapEase", &Carousel::_snapEase);
  ComponentRegistry::Register<RecyclingList>("RecyclingList")
      .Field("scrollRect", &RecyclingList::_scrollRect)
      .Field("itemTemplate", &RecyclingList::_itemTemplate)
      .Field("itemSize", &RecyclingList::_itemSize)
      .Field("spacing", &RecyclingList::_spacing)
      .Field("buffer", &RecyclingList::_buffer)
      .Field("cellsPerLine", &RecyclingList::_cellsPerLine)
      .Field("padding", &RecyclingList::_padding);
  Linear<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  Linear<VerticalLayoutGroup>("VerticalLayoutGroup");
  // Has its own table instead of using Linear, because it takes a cell size and a constraint count
  // and offers no child control fields.
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &GridLayoutGroup::_padding)
      .Field("cellSize", &GridLayoutGroup::_cellSize)
      .Field("spacing", &GridLayoutGroup::_spacing)
      .Field("constraintCount", &GridLayoutGroup::_constraintCount)
      .Field("childAlignment", &GridLayoutGroup::_childAlignment);
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::_horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::_verticalFit);
  RegisterSelectable<InputField>("InputField")
      .Field("text", &InputField::_text)
      .Field("textComponent", &InputField::_textComponent)
      .Field("placeholder", &InputField::_placeholder)
      .Field("characterLimit", &InputField::_characterLimit)
      .Field("contentType", &InputField::_contentType);
  RegisterSelectable<Dropdown>("Dropdown")
      .Field("options", &Dropdown::_options)
      .Field("value", &Dropdown::_value)
      .Field("captionText", &Dropdown::_captionText)
      .Field("itemHeight", &Dropdown::_itemHeight)
      .Field("fontSize", &Dropdown::_fontSize);
  ComponentRegistry::Register<PointerListener>("PointerListener");

  SpriteAtlas::RegisterLoader();
  // The driver reaches the UI through these two callbacks. They capture nothing, so they depend on
  // no object's lifetime, and a repeated call merely assigns them again.
  auto& ui = Engine::Driver::Ui();
  ui.click = [](Engine::GameObject& go) { return Click(go); };
  ui.text = [](Engine::GameObject& go) { return LabelOf(go); };
}

}  // namespace Gui
