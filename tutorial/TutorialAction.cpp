/*
 * Plays the steps of a tutorial: each step shows something on the overlay or waits for a state of
 * the game, and marks itself finished when its condition is met. A group drives them from its
 * Update, calling PreStart and Start once, then Update each frame until the step reports that it
 * is finished. Clicks can finish a step between those updates through callbacks. Completing a step
 * runs its post hooks and, if the step pauses the game, sets the time scale back to 1. Steps that
 * count time therefore use unscaled time, which runs on through a pause.
 */
#include "tutorial/TutorialAction.h"

#include "core/InputManager.h"
#include "core/Localization.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Registration.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/UIExtensions.h"

namespace Ostrelvane::Tutorial {

namespace {

// Never returns an empty list: "" gives one empty part and "a,,b" gives "a", "" and "b". After the
// last comma the count reaches past the end, and substr cuts it there.
std::vector<std::string> Split(const std::string& joined) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = joined.find(',', start);
    out.push_back(joined.substr(start, comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// The nearest scroll view above an object (the object itself not searched).
Gui::ScrollRect* ScrollAbove(Engine::GameObject& go) {
  for (Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    if (auto* scroll = t->GetGameObject().GetComponent<Gui::ScrollRect>()) return scroll;
  return nullptr;
}

// Does nothing when the target is not active or has no scroll view above it.
void EnableScrollAround(const std::string& path, bool enabled) {
  if (Engine::GameObject* go = FindActive(path))
    if (Gui::ScrollRect* scroll = ScrollAbove(*go)) scroll->SetEnabled(enabled);
}

}  // namespace

// A name without a slash is looked up in the UI, and anything else through the runtime. An object
// that is inactive or being destroyed counts as not found, so callers that wait can simply ask
// again.
Engine::GameObject* FindActive(const std::string& path) {
  if (path.empty()) return nullptr;
  Engine::GameObject* go = nullptr;
  if (path.find('/') == std::string::npos) {
    go = Gui::FindByName(path);
  } else if (auto* runtime = Engine::Runtime::Current()) {
    go = runtime->Find(path);
  }
  return go != nullptr && go->ActiveInHierarchy() && !go->IsDestroying() ? go : nullptr;
}

void ScrollDeactivePreAction::PreStart() {
  EnableScrollAround(_info.targetPath, false);
}

void ScrollActivePostAction::Start() {
  EnableScrollAround(_info.targetPath, true);
}

// --- base ------------------------------------------------------------------------------------------

TutorialAction::TutorialAction(ITutorialManager& manager, UI::ITutorialUIManager& ui,
                               const TutorialActionInfo& info)
    : _manager(manager), _ui(ui), _info(info) {
  // Hooks are built with the step and kept for its whole life, so a replay uses the same ones. A
  // type for which the manager returns null adds no hook.
  for (PreActionType type : info.preActionType) {
    if (type == PreActionType::None) continue;
    if (auto hook = manager.CreatePreAction(info, type)) _preActions.push_back(std::move(hook));
  }
  for (PostActionType type : info.postActionType) {
    if (type == PostActionType::None) continue;
    if (auto hook = manager.CreatePostAction(info, type)) _postActions.push_back(std::move(hook));
  }
}

void TutorialAction::PreStart() {
  for (auto& hook : _preActions) hook->PreStart();
}

void TutorialAction::Stop() {
  _isRunning = false;
  _isFinished = false;
  Pause();
}

// Clears the flags so that a group can start the step again; the hooks stay.
void TutorialAction::Reset() {
  _isRunning = false;
  _isFinished = false;
}

// Has no check against a second call, which would run the hooks again, so the click and update
// handlers test _isFinished first. The flag is set before the hooks run, so a hook already sees
// the step as finished. The time scale goes to 1, not to the value it had before the step.
void TutorialAction::Complete() {
  _isFinished = true;
  PostStart();
  if (_info.pauseGame) Engine::Time::SetTimeScale(1);
}

void TutorialAction::PostStart() {
  for (auto& hook : _postActions) hook->Start();
}

void TutorialAction::Pause() const {
  if (_info.pauseGame) Engine::Time::SetTimeScale(0);
}

// --- Dialog ----------------------------------------------------------------------------------------

void TutorialDialogAction::Start() {
  TutorialAction::Start();
  _texts.clear();
  std::string text;
  if (!_info.dialogBoxTexts.empty()) {
    // The field holds localization keys split by commas, not the texts themselves. With no keys
    // the box opens empty and the first click finishes the step.
    _texts = Split(_info.dialogBoxTexts);
    text = Localization::Get(_texts.front());
  }
  // The callback keeps a plain pointer to this step, so the step has to outlive the dialog's use
  // of it.
  _ui.ShowDialogBox(text, _info.typingEffect, _info.dialogBoxAligment, _info.invert,
                    [this](bool isOk) { OnClick(isOk); });
  Pause();
}

void TutorialDialogAction::Reset() {
  TutorialAction::Reset();
  // Start shows the first text but does not rewind _index, so a replay needs Reset first.
  _index = 0;
}

void TutorialDialogAction::OnClick(bool isOk) {
  (void)isOk;
  if (_isFinished) return;
  // With three texts the first click shows the second, the next click the third, and the last
  // click falls through to Complete.
  if (_texts.size() > 1 && _index + 1 < _texts.size()) {
    ++_index;
    _ui.NextDialogBox(Localization::Get(_texts[_index]), _info.typingEffect, _info.dialogBoxAligment,
                      _info.invert);
    return;
  }
  Complete();
  _ui.HideDialogBox();
}

// --- Highlight -------------------------------------------------------------------------------------

TutorialHighlightAction::~TutorialHighlightAction() {
  Unsubscribe();
}

void TutorialHighlightAction::Start() {
  TutorialAction::Start();
  // Kept once found, so a later Start searches again only if the reference is empty.
  if (!_target) _target = FindActive(_info.FullTargetPath());
  Engine::GameObject* target = _target.Get();
  // A step without its target ends at once instead of holding up the tutorial.
  if (target == nullptr) {
    Complete();
    return;
  }
  if (!_button) _button = target->GetComponent<Gui::Button>();
  if (!_toggle) _toggle = target->GetComponent<Gui::Toggle>();
  // For MaskingEvent the overlay takes the touch and OnClick passes it on. Otherwise the step
  // listens to the control itself, after dropping old subscriptions so that one click is not
  // handled twice.
  if (_info.targetType == TargetObjectType::MaskingEvent) {
    _ui.AddListener([this] { OnClick(); });
  } else {
    Unsubscribe();
    if (auto* button = _button.Get()) _clickToken = button->OnClick().Subscribe([this] { OnClick(); });
    if (auto* toggle = _toggle.Get())
      _toggleToken = toggle->OnValueChanged().Subscribe([this](bool on) { OnToggle(on); });
  }
  _targetRectTransform = target->GetComponent<Gui::RectTransform>();
  // Stays null for a target without a RectTransform, and then no arrow is placed at its side.
  Gui::RectTransform* area = nullptr;
  if (auto* rect = _targetRectTransform.Get())
    area = _ui.SetTargetArea(*rect, _info.targetType, _info.targetAngle, _info.block);
  if (_info.showArrow) {
    Engine::GameObject* src = _info.arrowSrcPath.empty() ? nullptr : FindActive(_info.arrowSrcPath);
    Engine::GameObject* dst = _info.arrowDstPath.empty() ? nullptr : FindActive(_info.arrowDstPath);
    auto* srcRect = src != nullptr ? src->GetComponent<Gui::RectTransform>() : nullptr;
    auto* dstRect = dst != nullptr ? dst->GetComponent<Gui::RectTransform>() : nullptr;
    // The sliding finger needs both ends. If either is missing or inactive, the finger stands
    // beside the target area instead.
    if (srcRect != nullptr && dstRect != nullptr) {
      _ui.ShowArrow(*srcRect, *dstRect, _info.arrowSpeed, _info.arrowOffset);
      _ui.SetArrowAnimation(UI::ArrowAnimType::Empty);
    } else if (area != nullptr) {
      _ui.ShowArrow(*area, _info.arrowDirection, _info.arrowOffset);
    }
  }
  if (_info.finishDelay > 0) _elapse = 0;
  Pause();
}

void TutorialHighlightAction::Update() {
  Engine::GameObject* target = _target.Get();
  if (_isFinished || target == nullptr) return;
  if (_info.showArrow && _info.arrowTargetFollow) {
    // Places the hole and the arrow again each frame, so that they keep up with a control that
    // moves.
    if (auto* rect = _targetRectTransform.Get())
      if (auto* area = _ui.SetTargetArea(*rect, _info.targetType, _info.targetAngle, _info.block))
        _ui.ShowArrow(*area, _info.arrowDirection, _info.arrowOffset);
  }
  // A button that has been switched off can no longer give the click, so the step stops waiting
  // for it.
  if (auto* button = _button.Get(); button != nullptr && !button->IsInteractable()) {
    Complete();
    return;
  }
  if (_info.finishDelay > 0) {
    // The time is tested before it is added: with a delay of 1 s and frames of 0.4 s, three
    // updates bring _elapse to 1.2 and the fourth completes.
    if (_elapse < _info.finishDelay)
      _elapse += Engine::Time::unscaledDeltaTime();
    else
      Complete();
  }
}

void TutorialHighlightAction::Reset() {
  TutorialAction::Reset();
  // Has to come before _button is cleared, because the click token is released through that
  // reference.
  Unsubscribe();
  _button = nullptr;
}

// The mask stays up, without its target, for the step that follows; Stop takes it down altogether
// and runs no post hooks.
void TutorialHighlightAction::Complete() {
  TutorialAction::Complete();
  Unsubscribe();
  if (_info.showArrow) _ui.HideArrow();
  _ui.ShowGuideMask(true, false);
}

void TutorialHighlightAction::Stop() {
  TutorialAction::Stop();
  Unsubscribe();
  if (_info.showArrow) _ui.HideArrow();
  _ui.ShowGuideMask(false);
}

void TutorialHighlightAction::OnClick() {
  // _passing drops a click that arrives while the control's own handlers are running, which would
  // otherwise raise them again.
  if (_isFinished || _passing) return;
  if (_info.targetType == TargetObjectType::MaskingEvent) {
    // The overlay took the touch; the control gets it as if touched itself.
    _passing = true;
    if (auto* button = _button.Get()) button->OnClick().Raise();
    // The handlers are told true whatever state the toggle is in.
    if (auto* toggle = _toggle.Get()) toggle->OnValueChanged().Raise(true);
    _passing = false;
  }
  Complete();
}

// Switching the toggle either way finishes the step.
void TutorialHighlightAction::OnToggle(bool isOn) {
  (void)isOn;
  if (!_isFinished) Complete();
}

// Can be called any number of times: token 0 means no subscription, and a token is cleared even
// when its control is gone.
void TutorialHighlightAction::Unsubscribe() {
  if (_clickToken != 0) {
    if (auto* button = _button.Get()) button->OnClick().Unsubscribe(_clickToken);
    _clickToken = 0;
  }
  if (_toggleToken != 0) {
    if (auto* toggle = _toggle.Get()) toggle->OnValueChanged().Unsubscribe(_toggleToken);
    _toggleToken = 0;
  }
}

// --- ScrollDrag ------------------------------------------------------------------------------------

void TutorialScrollDragAction::Start() {
  TutorialAction::Start();
  if (!_target) _target = FindActive(_info.FullTargetPath());
  Engine::GameObject* target = _target.Get();
  if (target != nullptr) _scrollRect = ScrollAbove(*target);
  Gui::ScrollRect* scroll = _scrollRect.Get();
  auto* scrollRect = scroll != nullptr ? scroll->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  // Without an active target inside a scroll view there is nothing to drag, so the step completes.
  if (target == nullptr || scrollRect == nullptr) {
    Complete();
    return;
  }
  _ui.ShowArrow(*scrollRect, _info.arrowDirection, _info.arrowOffset);
  _ui.SetArrowAnimation(UI::ArrowAnimType::Down);
  Engine::Transform* parent = target->GetTransform().Parent();
  Gui::RectTransform* content = scroll->Content();
  // Picks what has to come into view: the target itself when it lies directly in the content,
  // otherwise its parent. For content/Row/Button with Button as target, that is Row. It goes up
  // one level and no further.
  const bool inContent = content != nullptr && parent == &content->GetGameObject().GetTransform();
  Engine::GameObject& row = inContent || parent == nullptr ? *target : parent->GetGameObject();
  _targetRectTransform = row.GetComponent<Gui::RectTransform>();
}

void TutorialScrollDragAction::Update() {
  if (_isFinished) return;
  auto* scroll = _scrollRect.Get();
  auto* row = _targetRectTransform.Get();
  // Tests the position, not the drag, so a row that is already in view finishes the step on its
  // first Update.
  if (scroll != nullptr && row != nullptr && ScrollRectExtensions::IsInScrollRect(*scroll, *row, 0))
    Complete();
}

void TutorialScrollDragAction::Complete() {
  TutorialAction::Complete();
  _ui.HideArrow();
}

void TutorialScrollDragAction::Stop() {
  TutorialAction::Stop();
  // Going through Complete runs the post hooks, which can switch scrolling back on, and hides the
  // arrow. The step then counts as finished, not as reset.
  Complete();
}

// --- MoveCharacter ---------------------------------------------------------------------------------

void TutorialMoveCharacterAction::Start() {
  TutorialAction::Start();
  _ui.ShowGuideMask(false);
  _ui.ShowArrow(_info.arrowPos, _info.arrowDirection, _info.arrowOffset);
  _ui.SetArrowAnimation(UI::ArrowAnimType::FigureInfinitySymbol);
}

void TutorialMoveCharacterAction::Update() {
  if (_isFinished) return;
  auto* runtime = Engine::Runtime::Current();
  auto* input = runtime != nullptr ? runtime->FindObjectOfType<InputManager>() : nullptr;
  if (input == nullptr) return;
  const Engine::Vector2 m = input->movement;
  // Compares squares to save a root. A movement of (0.001, 0) gives 1e-6, well above the limit of
  // 1e-10, while a resting stick at zero gives 0.
  if (m.x * m.x + m.y * m.y > 0.00001f * 0.00001f) Complete();
}

// --- Waiting ---------------------------------------------------------------------------------------

void TutorialWaitingAction::Start() {
  TutorialAction::Start();
  if (_info.actionDelay <= 0) {
    // Finished at once, without the hooks; a pause it sets lasts for the steps after it.
    _isFinished = true;
  } else {
    _ui.SetMaskColor(_info.maskColor);
    _ui.ShowGuideMask(true, false);
    _delayTime = _info.actionDelay;
  }
  Pause();
}

void TutorialWaitingAction::Update() {
  if (_isFinished) return;
  // With a delay of 1 s and frames of 0.4 s, the rest goes 0.6, 0.2, -0.2, and the third update
  // completes.
  if (_delayTime > 0) {
    _delayTime -= Engine::Time::unscaledDeltaTime();
    if (_delayTime > 0) return;
  }
  Complete();
  // Undoes what Start did to the mask: the target shows again and the colour is reset.
  _ui.ShowGuideMask(true, true);
  _ui.ResetMaskColor();
}

// --- WaitingActiveTarget ---------------------------------------------------------------------------

void TutorialWaitingActiveTargetAction::Start() {
  TutorialAction::Start();
  if (_info.targetPath.empty()) {
    Complete();
    return;
  }
  _path = _info.FullTargetPath();
}

void TutorialWaitingActiveTargetAction::Update() {
  if (_isFinished) return;
  // The search finds active objects only. With waitInactive the target must therefore be seen
  // active once before its going inactive can end the step, and the state is first tested the
  // frame after it is found.
  if (!_target) {
    _target = FindActive(_path);
    return;
  }
  // The inequality covers both modes: without waitInactive it holds once the target is active,
  // with it once the target is inactive.
  if (_target->ActiveInHierarchy() != _info.waitInactive) Complete();
}

// --- ShortCut --------------------------------------------------------------------------------------

void TutorialShortCutAction::Start() {
  TutorialAction::Start();
  // shortCut is the name of a LinkType value. An unknown name ends up as NONE and is handled like
  // a missing handler.
  const auto* member = TableDb::EnumInfoOf<LinkType>().Find(_info.shortCut);
  const LinkType link = member != nullptr ? static_cast<LinkType>(member->value) : LinkType::NONE;
  if (link == LinkType::NONE || !_manager.CanShortCut()) {
    // Nowhere to jump: the tutorial goes on rather than waiting here for ever.
    Engine::Log::Error("Tutorial", "shortcut \"{}\" has no screen to open here", _info.shortCut);
    Complete();
    return;
  }
  // The jump comes first, so the post hooks run after it.
  _manager.ShortCut(link);
  Complete();
}

// --- WaitingActiveMultiTarget ----------------------------------------------------------------------

void TutorialWaitingActiveMultiTargetAction::Start() {
  TutorialAction::Start();
  // Only the targets active at this moment are watched; paths that find nothing are dropped, and
  // if none is left the step completes.
  for (const std::string& path : Split(_info.targetPath))
    if (Engine::GameObject* go = FindActive(path)) _targets.emplace_back(go);
  std::erase_if(_targets, [](const Engine::Ref<Engine::GameObject>& t) { return !t; });
  if (_targets.empty()) Complete();
}

void TutorialWaitingActiveMultiTargetAction::Update() {
  if (_isFinished || _targets.empty()) return;
  bool all = true;
  for (const auto& t : _targets) {
    const Engine::GameObject* go = t.Get();
    // A target that no longer exists counts as inactive, so it satisfies waitInactive and blocks
    // the other mode.
    const bool active = go != nullptr && go->ActiveInHierarchy();
    // One target in the wrong state is enough to keep waiting: with waitInactive off, a single
    // inactive target clears the flag.
    if (active == _info.waitInactive) all = false;
  }
  if (all) Complete();
}

// --- group -----------------------------------------------------------------------------------------

bool TutorialActionGroup::isFinished() const {
  // An empty group is finished from the start. With three steps, _step runs from 0 to 2 and the
  // group is finished at 3.
  return _actions.empty() || _step < 0 || static_cast<size_t>(_step) == _actions.size();
}

void TutorialActionGroup::Update() {
  // isFinished tests for equality with the count, so a step beyond it is caught here before it is
  // used as an index.
  if (isFinished() || !_isRunning || static_cast<size_t>(_step) > _actions.size()) return;
  IAction& action = *_actions[static_cast<size_t>(_step)];
  // Each call does one thing: start the step, update it, or move on. A step that completes inside
  // Start still takes two calls, one to start it and one to advance, and the next step starts on
  // the call after that.
  if (!action.isFinished()) {
    if (!action.isRunning()) {
      action.PreStart();
      action.Start();
    } else {
      action.Update();
    }
    return;
  }
  ++_step;
  if (isFinished()) _isRunning = false;
}

// Also clears the running flag, so Start must be called before Update plays anything again.
void TutorialActionGroup::Reset() {
  for (auto& action : _actions) action->Reset();
  _step = 0;
  _isRunning = false;
}

}  // namespace Ostrelvane::Tutorial
