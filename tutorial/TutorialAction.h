/*
 * Declares the steps of a tutorial, the hooks that run around them and the group that plays them
 * in order. Steps share a base that keeps the running and finished flags, and each kind overrides
 * the calls where it has something to do. A step reaches the overlay and the manager through
 * references and reads its settings from an info record it does not own, so all three must outlive
 * it. Groups own their steps, and steps own their hooks.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "tables/ConfigEnums.h"
#include "tables/LinkType.h"
#include "tutorial/ITutorialUIManager.h"
#include "tutorial/TutorialSettings.h"

namespace Gui {
class Button;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace Gui

namespace Ostrelvane::Tutorial {

// What a group needs to know of a step. isFinished is asked first, and PreStart and Start are
// called while isRunning is still false.
class IAction {
 public:
  virtual ~IAction() = default;
  [[nodiscard]] virtual bool isRunning() const = 0;
  [[nodiscard]] virtual bool isFinished() const = 0;
  virtual void PreStart() = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void Reset() = 0;
};

// Runs before its step starts. It keeps a reference to the step's settings, not a copy.
class TutorialPreAction {
 public:
  explicit TutorialPreAction(const TutorialActionInfo& info) : _info(info) {}
  virtual ~TutorialPreAction() = default;
  virtual void PreStart() {}

 protected:
  const TutorialActionInfo& _info;
};

class TutorialPostAction {
 public:
  explicit TutorialPostAction(const TutorialActionInfo& info) : _info(info) {}
  virtual ~TutorialPostAction() = default;
  virtual void Start() {}

 protected:
  const TutorialActionInfo& _info;
};

// Keeps the player from scrolling the list around the step's target while the step runs.
class ScrollDeactivePreAction : public TutorialPreAction {
 public:
  using TutorialPreAction::TutorialPreAction;
  void PreStart() override;
};

// The counterpart of ScrollDeactivePreAction: switches the scroll view around the target back on
// once the step completes.
class ScrollActivePostAction : public TutorialPostAction {
 public:
  using TutorialPostAction::TutorialPostAction;
  void Start() override;
};

// Makes the hooks and opens screens for the steps. The Create calls come from the constructor of
// TutorialAction, so the manager must be able to answer them before the step exists, and it may
// return null for no hook.
class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;
  virtual void ShortCut(LinkType type) = 0;
  // Whether a shortcut handler answers ShortCut.
  [[nodiscard]] virtual bool CanShortCut() const = 0;
  virtual std::unique_ptr<TutorialPreAction> CreatePreAction(const TutorialActionInfo& info,
                                                             PreActionType type) = 0;
  virtual std::unique_ptr<TutorialPostAction> CreatePostAction(const TutorialActionInfo& info,
                                                               PostActionType type) = 0;
};

// The engine object at a path, when active in the hierarchy: a path from a scene root, or a bare
// name among the UI's canvases.
[[nodiscard]] Engine::GameObject* FindActive(const std::string& path);

// An override of Start has to call this one: it sets the running flag, and without that a group
// would start the step again on every frame.
class TutorialAction : public IAction {
 public:
  TutorialAction(ITutorialManager& manager, UI::ITutorialUIManager& ui, const TutorialActionInfo& info);

  [[nodiscard]] bool isRunning() const override { return _isRunning; }
  [[nodiscard]] bool isFinished() const override { return _isFinished; }
  void PreStart() override;
  void Start() override { _isRunning = true; }
  // Not part of IAction, so a group cannot stop its steps; the caller needs the step itself.
  virtual void Stop();
  void Update() override {}
  void Reset() override;
  virtual void Complete();
  void PostStart();

 protected:
  void Pause() const;

  bool _isRunning = false;
  // _isRunning stays true after Complete, so a finished step can have both flags set.
  bool _isFinished = false;
  ITutorialManager& _manager;
  UI::ITutorialUIManager& _ui;
  const TutorialActionInfo& _info;
  std::vector<std::unique_ptr<TutorialPreAction>> _preActions;
  std::vector<std::unique_ptr<TutorialPostAction>> _postActions;
};

class TutorialDialogAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Reset() override;
  void OnClick(bool isOk);

 private:
  // Localization keys, looked up when each one is shown.
  std::vector<std::string> _texts;
  // The text now on show; goes back to 0 in Reset, not in Start.
  size_t _index = 0;
};

class TutorialHighlightAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  ~TutorialHighlightAction() override;
  void Start() override;
  void Stop() override;
  void Update() override;
  void Reset() override;
  void Complete() override;
  void OnClick();
  void OnToggle(bool isOn);

 private:
  void Unsubscribe();

  // Held as references that can turn out empty, so each use tests them for null.
  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::Toggle> _toggle;
  Engine::Ref<Gui::RectTransform> _targetRectTransform;
  // 0 means not subscribed, for both tokens.
  Engine::Event<>::Token _clickToken = 0;
  Engine::Event<bool>::Token _toggleToken = 0;
  // Unscaled seconds since Start, counted only when the step has a finish delay.
  float _elapse = 0;
  bool _passing = false;  // the click being passed on to the target's own handlers
};

class TutorialScrollDragAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Stop() override;
  void Update() override;
  void Complete() override;

 private:
  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<Gui::ScrollRect> _scrollRect;
  // The row that has to come into view, which may be the target's parent instead of the target.
  Engine::Ref<Gui::RectTransform> _targetRectTransform;
};

class TutorialMoveCharacterAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Update() override;
};

class TutorialWaitingAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Update() override;

 private:
  // Unscaled seconds left to wait.
  float _delayTime = 0;
};

class TutorialWaitingActiveTargetAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::GameObject> _target;
  // The full path, kept because Update searches for it until the target appears.
  std::string _path;
};

class TutorialShortCutAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
};

class TutorialWaitingActiveMultiTargetAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void Start() override;
  void Update() override;

 private:
  // Those targets that were active when the step started.
  std::vector<Engine::Ref<Engine::GameObject>> _targets;
};

// One tutorial's steps, played one a frame.
class TutorialActionGroup : public IAction {
 public:
  // A new group is not running: Update does nothing until Start is called.
  TutorialActionGroup(int32_t idx, TutorialStartCondition type) : _idx(idx), _type(type) {}

  [[nodiscard]] bool isRunning() const override { return _isRunning; }
  [[nodiscard]] bool isFinished() const override;
  void PreStart() override {}
  void Start() override { _isRunning = true; }
  void Update() override;
  void Reset() override;
  // Takes ownership, and steps play in the order they are added. Adding to a group that has played
  // to its end makes it unfinished again, but it needs Start to go on.
  void Add(std::unique_ptr<IAction> action) { _actions.push_back(std::move(action)); }
  [[nodiscard]] int32_t Idx() const noexcept { return _idx; }
  [[nodiscard]] TutorialStartCondition Type() const noexcept { return _type; }
  [[nodiscard]] int32_t Step() const noexcept { return _step; }
  [[nodiscard]] size_t Count() const noexcept { return _actions.size(); }

 private:
  int32_t _idx;
  bool _isRunning = false;
  // Index of the current step; equal to Count() once all have played.
  int32_t _step = 0;
  TutorialStartCondition _type;
  std::vector<std::unique_ptr<IAction>> _actions;
};

}  // namespace Ostrelvane::Tutorial
