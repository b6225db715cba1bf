/*
 * Builds the popup from new objects at each Show and destroys them at Hide, so its items, sizes
 * and highlight are those of the moment it opened. The list reference doubles as the open state,
 * which Press uses to choose between the two. Choosing an item goes through SetValue, which
 * updates the caption and notifies, before the popup is closed.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace Gui {
using Engine::GameObject;
using Engine::Vector2;

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // The selection is kept by index, not by text: with value 4, a new list of three options leaves
  // 2 and an empty list leaves 0. No change event is raised.
  _value = std::clamp(_value, 0, std::max(0, static_cast<int32_t>(_options.size()) - 1));
  RefreshShownValue();
}

void Dropdown::SetValue(int32_t v, bool notify) {
  if (_options.empty()) return;
  v = std::clamp(v, 0, static_cast<int32_t>(_options.size()) - 1);
  // Choosing the option already selected stops here, so it closes the list without a change event.
  if (v == _value) return;
  _value = v;
  RefreshShownValue();
  if (notify) _onValueChanged.Raise(v);
}

void Dropdown::RefreshShownValue() {
  Text* caption = _captionText.Get();
  if (caption == nullptr) return;
  caption->SetText(_value >= 0 && _value < static_cast<int32_t>(_options.size())
                       ? _options[static_cast<size_t>(_value)]
                       : std::string());
}

bool Dropdown::Press() {
  if (!IsInteractable()) return false;
  if (IsExpanded())
    Hide();
  else
    Show();
  return true;
}

void Dropdown::Show() {
  if (IsExpanded()) return;
  auto* canvas = GetGameObject().GetComponentInParent<Canvas>();
  auto* self = GetComponent<RectTransform>();
  if (canvas == nullptr || self == nullptr) return;
  Engine::Transform& root = canvas->GetTransform();
  float sf = canvas->ScaleFactor();

  // Created before the list under the same root, so the list is drawn above it and takes the
  // presses on its items first.
  GameObject* blocker = GameObject::Create("Blocker", &root);
  auto* brt = blocker->AddComponent<RectTransform>();
  brt->SetAnchorMin({0, 0});
  brt->SetAnchorMax({1, 1});
  brt->SetSizeDelta({0, 0});
  auto* bimg = blocker->AddComponent<Image>();
  bimg->_color = Engine::Color::Clear();
  bimg->_raycastTarget = true;
  blocker->AddComponent<Button>()->OnClick().Subscribe([this] { Hide(); });
  _blocker = blocker;

  // Below the dropdown, in the canvas's own units around its centre.
  Engine::Rect r = self->ScreenRect();
  Vector2 center = Screen::Size() * 0.5f;
  // The rectangle's origin is at the bottom left, so r.y is the dropdown's lower edge; the pivot's
  // y of 1 hangs the list's top from it. With a centre y of 360, r.y 300 and scale 2, the list
  // starts at -30.
  Vector2 at{(r.Center().x - center.x) / sf, (r.y - center.y) / sf};
  GameObject* list = GameObject::Create("Dropdown List", &root);
  auto* lrt = list->AddComponent<RectTransform>();
  lrt->SetPivot({0.5f, 1});
  lrt->SetSizeDelta({r.width / sf, _itemHeight * static_cast<float>(_options.size())});
  lrt->SetAnchoredPosition(at);
  auto* limg = list->AddComponent<Image>();
  limg->_color = {0.16f, 0.18f, 0.22f, 1};
  limg->_raycastTarget = true;
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->_childControlWidth = true;
  for (size_t i = 0; i < _options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i), &list->GetTransform());
    item->AddComponent<RectTransform>()->SetSizeDelta({r.width / sf, _itemHeight});
    auto* img = item->AddComponent<Image>();
    img->_color = static_cast<int32_t>(i) == _value ? Engine::Color{0.3f, 0.42f, 0.6f, 1}
                                                    : Engine::Color{0.22f, 0.24f, 0.3f, 1};
    img->_raycastTarget = true;
    auto index = static_cast<int32_t>(i);
    item->AddComponent<Button>()->OnClick().Subscribe([this, index] {
      SetValue(index);
      Hide();
    });
    GameObject* label = GameObject::Create("Label", &item->GetTransform());
    auto* lrt2 = label->AddComponent<RectTransform>();
    lrt2->SetAnchorMin({0, 0});
    lrt2->SetAnchorMax({1, 1});
    // With the anchors stretched over the item, the size delta makes the label 20 units narrower
    // than the item.
    lrt2->SetSizeDelta({-20, 0});
    auto* text = label->AddComponent<Text>();
    text->_text = _options[i];
    text->_fontSize = _fontSize;
    text->_alignment = TextAnchor::MiddleLeft;
  }
  _list = list;
}

void Dropdown::Hide() {
  if (auto* b = _blocker.Get()) Engine::Destroy(b);
  if (auto* l = _list.Get()) Engine::Destroy(l);
  // Clearing the references makes IsExpanded false right away and lets a repeated Hide do nothing.
  _blocker = nullptr;
  _list = nullptr;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The popup hangs under the canvas, not under the dropdown, so disabling the dropdown alone
  // would leave it open.
  Hide();
}

}  // namespace Gui
