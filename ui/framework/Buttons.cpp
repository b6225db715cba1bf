/*
 * Handles how menu buttons look, sound and behave as tabs, mainly through click and value events
 * subscribed when a component wakes or is set up. BaseButton redraws only when its interactable
 * state differs from the one last shown, while ActingButton runs short per-frame routines that a
 * new selection replaces. ButtonGroup::SetButton wires a tab's events, gives it its index through
 * Toggle::Set and joins it to the toggle group; later calls find the tab by that index. With the
 * slide on, a tab's own value event comes back through SetOn, which starts the highlight moving.
 */
#include "ui/framework/Buttons.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

void PlaySfx(int32_t idx) {
  // With no sound manager the effect is skipped and the click goes on as usual.
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}

void SetAlpha(Gui::Text* text, float alpha) {
  if (text == nullptr) return;
  // The current colour is read first so that only the alpha changes and the label keeps its tint.
  Engine::Color c = text->GetColor();
  c.a = alpha;
  text->SetColor(c);
}

// t is not clamped here, so callers pass 0 to 1; from 1 to 3, a t of 0.5 gives 2.
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// ---- BaseButton

void BaseButton::Awake() {
  Gui::Button::Awake();
  _rectTransform = GetComponent<Gui::RectTransform>();
}

void BaseButton::LateUpdate() {
  Gui::Button::LateUpdate();
  bool disabled = !IsInteractable();
  // An empty optional differs from both true and false, so the first LateUpdate applies a state
  // whichever it is; after that only a change does.
  if (_shownDisabled != disabled) ApplyState(disabled);
}

void BaseButton::ApplyState(bool disabled) {
  _shownDisabled = disabled;
  auto* image = dynamic_cast<Gui::Image*>(_targetGraphic.Get());
  if (disabled) {
    // The swap needs an Image graphic, a sprite name, an atlas and a live UI root. If one is
    // lacking the sprite stays and only the label dims.
    if (image != nullptr && !_disableImage.empty() && _atlas != nullptr && Manager::Verify()) {
      // Saved at the moment of disabling, not in Awake, so a sprite set at run time is the one
      // that comes back.
      _normalSprite = image->GetSprite();
      image->SetSprite(Manager::Instance()->sprites().GetSprite(_atlas.get(), _disableImage));
    }
    SetAlpha(_buttonText.Get(), 0.5f);
  } else {
    // The saved sprite is emptied as it is restored, so a button that never swapped, as on its
    // first pass while enabled, keeps the image it has.
    if (image != nullptr && _normalSprite != nullptr) image->SetSprite(std::exchange(_normalSprite, nullptr));
    SetAlpha(_buttonText.Get(), 1);
  }
}

// ---- ActingButton

void ActingButton::Awake() {
  _rectTransform = GetComponent<Gui::RectTransform>();
  // The base handler is empty: a click selects nothing until a subclass overrides OnClickedButton.
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClickedButton(); });
}

void ActingButton::OnDisable() {
  _selectButtonCoroutine.Stop();
}

void ActingButton::SetContentScale(Engine::Vector3 scale) {
  if (_contentRect) _contentRect->GetTransform().SetLocalScale(scale);
  if (_textRect) _textRect->GetTransform().SetLocalScale(scale);
}

// Selecting an inactive button grows it, selecting an active one pops it, and deselecting snaps it
// back without animation. The sound plays in all three cases.
void ActingButton::Select(bool select) {
  PlaySfx(SELECT_SOUND);
  if (_rectTransform) {
    Engine::Vector3 size = select ? _activeButtonSize : _InactiveButtonSize;
    _rectTransform->SetSizeDelta({size.x, size.y});
  }
  // Both routines write the same scales, so they stop before a new one starts or the inactive
  // values are set; a leftover one would overwrite them on its next frame.
  _selectButtonCoroutine.Stop();
  _iconRectCoroutine.Stop();
  if (select && _active) {
    _iconRectCoroutine = Engine::StartRoutine(PopRoutine());
  } else if (select) {
    _active = true;
    _selectButtonCoroutine = Engine::StartRoutine(SelectRoutine());
  } else {
    _active = false;
    SetContentScale(INACTIVE_SIZE);
    if (_contentRect) _contentRect->SetAnchoredPosition(_inactiveIconPosition);
    if (_textRect) _textRect->GetGameObject().SetActive(false);
  }
  // Each branch above has settled _active by now, so the effect matches the new state.
  if (_effect) _effect->SetActive(_active);
}

// Grows the content and moves the icon in about a tenth of a second. With frames of 0.03 s, p runs
// 0.3, 0.6, 0.9, 1.2, and the last is clamped to 1.
Engine::Routine ActingButton::SelectRoutine() {
  // The weak handle is tested after each wait, so the loop ends before touching members of a
  // destroyed button.
  Engine::Ref<ActingButton> self(this);
  if (_textRect) _textRect->GetGameObject().SetActive(true);
  for (float p = 0; self;) {
    p += Engine::Time::deltaTime() * 10;
    float t = std::clamp(p, 0.0f, 1.0f);
    SetContentScale(Lerp(INACTIVE_SIZE, _activeSize, t));
    if (_contentRect)
      _contentRect->SetAnchoredPosition(Engine::Vector2::Lerp(_inactiveIconPosition, _activeIconPosition, t));
    // The exit comes after the values are set, so the frame that reaches 1 still applies the end
    // size and position.
    if (p >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine ActingButton::PopRoutine() {
  Engine::Ref<ActingButton> self(this);
  for (float p = 0; self;) {
    p += Engine::Time::deltaTime() * 10;
    // The curve decides how far the scale stands between the two sizes, so one that ends at 0
    // leaves the normal active size. It is read with the raw p, which can pass 1 on the last
    // frame; only its result is clamped.
    float c = std::clamp(_contentAnimCurve.Evaluate(p), 0.0f, 1.0f);
    SetContentScale(Lerp(_activeSize, _alreadyActiveSize, c));
    if (p >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
}

// ---- Toggle

void Toggle::Set(int32_t index, const std::string& text, bool interactable, DisableCallback callback) {
  _index = index;
  SetText(text);
  _disableCallback = std::move(callback);
  // Set may run again to give the toggle a new index, text or callback. The events are subscribed
  // once, and the handlers read the members, so they see the latest values.
  if (!_wired) {
    _wired = true;
    if (_activeLabel)
      OnValueChanged().Subscribe([this](bool on) {
        if (_isLock) return;
        if (_activeLabel) _activeLabel->GetGameObject().SetActive(on);
        if (_label) _label->GetGameObject().SetActive(!on);
      });
    if (auto* b = _disableButton.Get())
      b->OnClick().Subscribe([this] {
        if (_disableCallback) _disableCallback(_index);
      });
  }
  ShowDisableButton(!interactable);
  // Kept for SetEnable, which returns to this colour after showing _disableColor.
  if (_label) _initialTextColor = _label->GetColor();
  SetInteractable(interactable);
}

void Toggle::SetText(const std::string& text) {
  if (_label) _label->SetText(text);
  if (_activeLabel) _activeLabel->SetText(text);
}

void Toggle::ShowDisableButton(bool show) {
  if (_disableButton) _disableButton->GetGameObject().SetActive(show);
}

void Toggle::SetEnable(bool isEnable) {
  ShowDisableButton(!isEnable);
  if (_label) {
    const Engine::Color c = _initialTextColor;
    // A squared length this small means the saved colour is still all zeros, as when SetEnable
    // runs before Set. The label's own colour is then saved before it can be replaced.
    if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f) _initialTextColor = _label->GetColor();
    _label->SetColor(isEnable ? _initialTextColor : _disableColor);
  }
  SetInteractable(isEnable);
}

void Toggle::SetUnlock(bool isUnLock) {
  // A lock leaves the interactable state alone: it shows the cover, holds the labels as they are
  // and makes ButtonGroup::SetOn refuse.
  _isLock = !isUnLock;
  if (_block) _block->SetActive(_isLock);
}

// ---- ButtonGroup

Toggle* ButtonGroup::AddButton(int32_t index, const std::string& title, Callback callback,
                               DisableCallback disableCallback, bool interactable) {
  Engine::GameObject* parent = _parent ? _parent.Get() : &GetGameObject();
  Engine::GameObject* button = Detail::InstantiateUI(_button, &parent->GetTransform());
  return SetButton(button, index, title, std::move(callback), std::move(disableCallback), interactable);
}

Toggle* ButtonGroup::SetButton(Engine::GameObject* button, int32_t index, const std::string& title,
                               Callback callback, DisableCallback disableCallback, bool interactable) {
  if (button == nullptr) return nullptr;
  return SetButton(button->GetComponent<Toggle>(), index, title, std::move(callback),
                   std::move(disableCallback), interactable);
}

Toggle* ButtonGroup::SetButton(Toggle* toggle, int32_t index, const std::string& title, Callback callback,
                               DisableCallback disableCallback, bool interactable) {
  // An object without a Toggle ends here as well, so the caller gets null and no tab is added.
  if (toggle == nullptr) return nullptr;
  if (_useSlideAnim) {
    // Slide uses a tab's index as its place in this list, so sliding tabs have to be added with
    // the indexes 0, 1, 2 and so on, in that order.
    _togglesTransform.emplace_back(toggle->GetComponent<Gui::RectTransform>());
    // The group may go before a tab that lives elsewhere: the tab holds it by a weak handle.
    toggle->OnValueChanged().Subscribe([self = Engine::Ref<ButtonGroup>(this), toggle, index](bool) {
      if (self) self->SetOn(index, toggle->IsOn());
    });
  }
  if (callback)
    toggle->OnValueChanged().Subscribe(
        [toggle, index, callback = std::move(callback)](bool) { callback(toggle->IsOn(), index); });
  toggle->Set(index, title, interactable, std::move(disableCallback));
  // The group's own object supplies the toggle group when none was assigned; with neither, the tab
  // is still added but not registered.
  if (!_toggleGroup) _toggleGroup = GetComponent<Gui::ToggleGroup>();
  if (Gui::ToggleGroup* group = _toggleGroup.Get()) {
    toggle->_group = group;
    group->Register(*toggle);
  }
  _toggles.emplace_back(toggle);
  return toggle;
}

Toggle* ButtonGroup::Find(int32_t index) const {
  // Handles of destroyed tabs are passed over, and if two tabs share an index the one added first
  // is found.
  for (const auto& t : _toggles)
    if (t && t->index() == index) return t.Get();
  return nullptr;
}

void ButtonGroup::SetOn(int32_t index, bool isOn) {
  Toggle* toggle = Find(index);
  if (toggle == nullptr || toggle->isLock()) return;
  toggle->SetIsOn(isOn);
  // A tab turning off arrives here too; when it is the one highlighted, the index check ends the
  // call without a slide.
  if (!_useSlideAnim || index == _prevToggleIndex) return;
  // An unfinished slide is dropped so that two never move the highlight at once. _prevToggleIndex
  // changes only when a slide completes, so the next one sets out from the last tab reached, not
  // from where the highlight stood.
  StopCoroutine(_slideAnimCoroutine);
  _slideAnimCoroutine = StartCoroutine(Slide(index), Engine::RoutineSegment::RealtimeUpdate);
}

Gui::RectTransform* ButtonGroup::TabRect(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(_togglesTransform.size())
             ? _togglesTransform[static_cast<size_t>(i)].Get()
             : nullptr;
}

Engine::Routine ButtonGroup::Slide(int32_t curIndex) {
  Gui::RectTransform* from = TabRect(_prevToggleIndex);
  Gui::RectTransform* to = TabRect(curIndex);
  if (from == nullptr || to == nullptr || !_activeImage) co_return;
  // Both positions are read once, before the wait, so a tab that moves during the slide is not
  // followed.
  const Engine::Vector3 start = from->GetTransform().Position();
  const Engine::Vector3 end = to->GetTransform().Position();
  co_await Engine::Wait::NextFrame();
  for (float progress = 0;;) {
    // Unscaled time keeps the highlight moving while the game is paused. With frames of 0.02 s,
    // progress gains 0.24 a step and passes 1 on the fifth.
    progress += Engine::Time::unscaledDeltaTime() * SLIDE_SPEED;
    float t = std::clamp(progress, 0.0f, 1.0f);
    if (_activeImage)
      _activeImage->GetTransform().SetPosition({start.x + (end.x - start.x) * t,
                                                start.y + (end.y - start.y) * t,
                                                start.z + (end.z - start.z) * t});
    if (progress >= 1) {
      _prevToggleIndex = curIndex;
      co_return;
    }
    co_await Engine::Wait::NextFrame();
  }
}

void ButtonGroup::SetisOnWithoutNotify(int32_t index, bool isOn) {
  if (Toggle* t = Find(index)) t->SetIsOn(isOn, false);
}

void ButtonGroup::SetText(int32_t index, const std::string& title) {
  if (Toggle* t = Find(index)) t->SetText(title);
}

bool ButtonGroup::IsEnable(int32_t index) const {
  Toggle* t = Find(index);
  return t != nullptr && t->Interactable();
}

void ButtonGroup::SetEnable(int32_t index, bool isEnable) {
  if (Toggle* t = Find(index)) t->SetEnable(isEnable);
}

void ButtonGroup::ShowButton(int32_t index, bool isShow) {
  // A hidden tab stays in the lists, so its index still finds it.
  if (Toggle* t = Find(index)) t->GetGameObject().SetActive(isShow);
}

// ---- sounds

void ButtonSound::Awake() {
  // A button assigned beforehand wins over the one on this object; with neither, the component
  // stays silent.
  if (!_button) _button = GetComponent<Gui::Button>();
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { PlaySfx(_soundId); });
}

void ToggleSound::Awake() {
  if (!_toggle) _toggle = GetComponent<Gui::Toggle>();
  if (auto* t = _toggle.Get())
    t->OnValueChanged().Subscribe([this](bool on) {
      // Turning off is silent, so switching from one tab to another plays one sound, not two.
      if (on) PlaySfx(_soundId);
    });
}

}  // namespace Ostrelvane::UI
