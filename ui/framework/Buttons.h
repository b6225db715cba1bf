#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Ostrelvane::UI {

// A button that, while disabled, shows its disabled sprite (through the UI root's sprite cache)
// and its label at half alpha.
class BaseButton : public Gui::Button {
 public:
  [[nodiscard]] Gui::RectTransform* rectTransform() const noexcept { return _rectTransform.Get(); }

  void Awake() override;
  void LateUpdate() override;

  std::string _disableImage;
  std::shared_ptr<Gui::SpriteAtlas> _atlas;
  Engine::Ref<Gui::Text> _buttonText;

 private:
  void ApplyState(bool disabled);

  Engine::Ref<Gui::RectTransform> _rectTransform;
  std::optional<bool> _shownDisabled;
  std::shared_ptr<const Gui::Sprite> _normalSprite;
};

// A menu button that grows and moves its icon when selected and pops the icon when selected again.
class ActingButton : public Engine::Component {
 public:
  static constexpr int32_t SELECT_SOUND = 13;
  static constexpr Engine::Vector3 INACTIVE_SIZE{1, 1, 1};

  virtual void UpdateUnlock() {}
  virtual void Select(bool select);
  virtual void OnClickedButton() {}
  [[nodiscard]] Gui::RectTransform* contentRect() const noexcept { return _contentRect.Get(); }

  void Awake() override;
  void OnDisable() override;

  Engine::Vector3 _activeButtonSize;
  Engine::Vector3 _InactiveButtonSize;
  Engine::Vector3 _activeSize;
  Engine::Vector3 _alreadyActiveSize;
  Engine::Vector2 _activeIconPosition;
  Engine::Vector2 _inactiveIconPosition;
  bool _active = false;
  bool _unlocked = true;
  Engine::Ref<Engine::GameObject> _lock;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::RectTransform> _contentRect;
  Animation::AnimationCurve _contentAnimCurve;
  Engine::Ref<Gui::RectTransform> _textRect;
  Engine::Ref<Engine::GameObject> _effect;

 private:
  Engine::Routine SelectRoutine();
  Engine::Routine PopRoutine();
  void SetContentScale(Engine::Vector3 scale);

  Engine::Ref<Gui::RectTransform> _rectTransform;
  Engine::RoutineHandle _selectButtonCoroutine;
  Engine::RoutineHandle _iconRectCoroutine;
};

// A toggle with a normal and an active label, an overlay button that catches taps while it is
// disabled, a lock with its cover, and a disabled label colour.
class Toggle : public Gui::Toggle {
 public:
  using DisableCallback = std::function<void(int32_t)>;

  void Set(int32_t index, const std::string& text, bool interactable, DisableCallback callback);
  void SetText(const std::string& text);
  void SetEnable(bool isEnable);
  void SetUnlock(bool isUnLock);
  [[nodiscard]] bool isLock() const noexcept { return _isLock; }
  [[nodiscard]] int32_t index() const noexcept { return _index; }

  Engine::Ref<Gui::Text> _label;
  Engine::Ref<Gui::Text> _activeLabel;
  Engine::Ref<Gui::Button> _disableButton;
  Engine::Color _disableColor{0, 0, 0, 0};
  Engine::Ref<Engine::GameObject> _block;

 private:
  void ShowDisableButton(bool show);

  Engine::Color _initialTextColor{0, 0, 0, 0};
  bool _isLock = false;
  int32_t _index = 0;
  DisableCallback _disableCallback;
  bool _wired = false;
};

// A tab bar of toggles under one toggle group, addressed by the index each was given, with an
// optional highlight that slides to the active tab on real time.
class ButtonGroup : public Engine::Component {
 public:
  using Callback = std::function<void(bool, int32_t)>;
  using DisableCallback = Toggle::DisableCallback;
  static constexpr float SLIDE_SPEED = 12;  // a slide takes 1/12 s

  Toggle* AddButton(int32_t index, const std::string& title, Callback callback,
                    DisableCallback disableCallback, bool interactable);
  Toggle* SetButton(Engine::GameObject* button, int32_t index, const std::string& title, Callback callback,
                    DisableCallback disableCallback, bool interactable);
  Toggle* SetButton(Toggle* toggle, int32_t index, const std::string& title, Callback callback,
                    DisableCallback disableCallback, bool interactable);
  void SetOn(int32_t index, bool isOn);
  void SetisOnWithoutNotify(int32_t index, bool isOn);
  void SetText(int32_t index, const std::string& title);
  [[nodiscard]] bool IsEnable(int32_t index) const;
  void SetEnable(int32_t index, bool isEnable);
  void ShowButton(int32_t index, bool isShow);
  [[nodiscard]] bool IsEmpty() const noexcept { return _toggles.empty(); }
  [[nodiscard]] const std::vector<Engine::Ref<Toggle>>& toggles() const noexcept { return _toggles; }
  [[nodiscard]] int32_t prevToggleIndex() const noexcept { return _prevToggleIndex; }

  Engine::Ref<Engine::GameObject> _parent;
  std::string _button;  // template of one tab
  Engine::Ref<Gui::RectTransform> _activeImage;
  bool _useSlideAnim = false;
  Engine::Ref<Gui::ToggleGroup> _toggleGroup;

 private:
  [[nodiscard]] Toggle* Find(int32_t index) const;
  Engine::Routine Slide(int32_t curIndex);
  [[nodiscard]] Gui::RectTransform* TabRect(int32_t i) const;

  int32_t _prevToggleIndex = 0;
  std::vector<Engine::Ref<Toggle>> _toggles;
  std::vector<Engine::Ref<Gui::RectTransform>> _togglesTransform;
  Engine::RoutineHandle _slideAnimCoroutine;
};

// Plays a sound effect on each click of its button.
class ButtonSound : public Engine::Component {
 public:
  void Awake() override;
  Engine::Ref<Gui::Button> _button;
  int32_t _soundId = 0;
};

// Plays a sound effect each time its toggle turns on.
class ToggleSound : public Engine::Component {
 public:
  void Awake() override;
  Engine::Ref<Gui::Toggle> _toggle;
  int32_t _soundId = 0;
};

}  // namespace Ostrelvane::UI
