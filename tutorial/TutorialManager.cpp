/*
 * Turns authored tutorials that also have a row in the tutorial table into groups of steps, and
 * plays one group at a time as a routine. Initialize has to come first: it stores the pointers,
 * loads the overlay and the settings, and builds the groups. Start then checks CanStart and
 * launches Process, which shows the overlay, updates the group once a frame and reports to the
 * listener. Steps draw through a proxy that tolerates a destroyed overlay, and come back to the
 * manager for shortcuts and for pre and post actions. _curAction points at the group being played
 * and is null otherwise.
 */
#include "tutorial/TutorialManager.h"

#include "data/Tutorial.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tutorial/TutorialOverlay.h"
#include "ui/framework/IShortCutHandler.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::Tutorial {

namespace {

// What the steps talk to: the overlay while it lives, nothing once the scene has destroyed it
// (the steps may outlive it by a frame when the scene ends).
class OverlayProxy final : public UI::ITutorialUIManager {
 public:
  // Binds to the manager's Ref rather than to the overlay itself, so an overlay loaded or reloaded
  // later is picked up without rebuilding the steps. The Ref has to outlive this proxy.
  explicit OverlayProxy(Engine::Ref<UI::Tutorial>& overlay) : _overlay(overlay) {}

  // Once the overlay is gone the callback is destroyed without being called, so a step must not
  // count on hearing back.
  void ShowDialogBox(const std::string& text, bool typing, DialogBoxAlignment alignment, bool invert,
                     DialogCallback callback) override {
    if (auto* o = _overlay.Get()) o->ShowDialogBox(text, typing, alignment, invert, std::move(callback));
  }
  void NextDialogBox(const std::string& text, bool typing, DialogBoxAlignment alignment,
                     bool invert) override {
    if (auto* o = _overlay.Get()) o->NextDialogBox(text, typing, alignment, invert);
  }
  void HideDialogBox() override {
    if (auto* o = _overlay.Get()) o->HideDialogBox();
  }
  void ShowArrow(const Gui::RectTransform& src, const Gui::RectTransform& dst, float speed,
                 Engine::Vector3 offset) override {
    if (auto* o = _overlay.Get()) o->ShowArrow(src, dst, speed, offset);
  }
  void ShowArrow(const Gui::RectTransform& target, ArrowDirection direction,
                 Engine::Vector3 offset) override {
    if (auto* o = _overlay.Get()) o->ShowArrow(target, direction, offset);
  }
  void ShowArrow(Engine::Vector3 position, ArrowDirection direction, Engine::Vector3 offset) override {
    if (auto* o = _overlay.Get()) o->ShowArrow(position, direction, offset);
  }
  void HideArrow() override {
    if (auto* o = _overlay.Get()) o->HideArrow();
  }
  void ActiveArrow(bool active) override {
    if (auto* o = _overlay.Get()) o->ActiveArrow(active);
  }
  void SetArrowAnimation(UI::ArrowAnimType type) override {
    if (auto* o = _overlay.Get()) o->SetArrowAnimation(type);
  }
  void ShowGuideMask(bool show) override {
    if (auto* o = _overlay.Get()) o->ShowGuideMask(show);
  }
  void ShowGuideMask(bool show, bool showTarget) override {
    if (auto* o = _overlay.Get()) o->ShowGuideMask(show, showTarget);
  }
  // Returns null when the overlay is gone, so a step has to test the result before using it.
  Gui::RectTransform* SetTargetArea(const Gui::RectTransform& target, TargetObjectType type, float angle,
                                    bool active) override {
    auto* o = _overlay.Get();
    return o != nullptr ? o->SetTargetArea(target, type, angle, active) : nullptr;
  }
  void SetMaskColor(Engine::Color color) override {
    if (auto* o = _overlay.Get()) o->SetMaskColor(color);
  }
  void ResetMaskColor() override {
    if (auto* o = _overlay.Get()) o->ResetMaskColor();
  }
  void AddListener(std::function<void()> callback) override {
    if (auto* o = _overlay.Get()) o->AddListener(std::move(callback));
  }

 private:
  Engine::Ref<UI::Tutorial>& _overlay;
};

}  // namespace

// The class declares _tutorial before _ui, so the Ref already exists when the proxy binds to it
// and is destroyed after the proxy.
TutorialManager::TutorialManager() : _ui(std::make_unique<OverlayProxy>(_tutorial)) {}

TutorialManager::~TutorialManager() {
  // Comes first because the suspended routine uses this manager and holds a raw pointer to a group
  // that is about to be destroyed.
  _process.Stop();
  // The overlay may hold callbacks into the steps and the manager.
  if (auto* overlay = _tutorial.Get()) {
    overlay->SetSkipCallback(nullptr);
    overlay->Hide();
  }
}

void TutorialManager::Initialize(Data::Tutorial* tutorial, IShortCutHandler* shortcut,
                                 ITutorialActionListener* listener) {
  _tutorialData = tutorial;
  _shortCutHandler = shortcut;
  _tutorialActionListener = listener;
  LoadOverlay();
  // The flag is set even when Load yields nothing, so a later Initialize does not read the asset
  // again. Build then leaves the map empty and CanStart answers false for any idx.
  if (!_settingLoaded) {
    _setting = TutorialSettings::Load(TUTORIAL_SETTING_PATH);
    _settingLoaded = true;
  }
  Build();
}

void TutorialManager::LoadOverlay() {
  // A Ref whose overlay was destroyed with its scene tests false, so the next call loads a new one
  // and wires its skip callback again.
  if (_tutorial) return;
  UI::Manager* ui = UI::Manager::Instance();
  if (ui == nullptr) return;
  UI::Tutorial* overlay = ui->LoadUI<UI::Tutorial>(TUTORIAL_PATH, 6);
  if (overlay == nullptr) return;
  _tutorial = overlay;
  overlay->SetSkipCallback([this] { OnClickSkip(); });
  overlay->Hide();
}

void TutorialManager::Build() {
  // The order matters: Process keeps a raw pointer to its group and _curAction is another, so both
  // are given up before clear() destroys the groups.
  _process.Stop();
  _curAction = nullptr;
  _tutorials.clear();
  if (!_setting || _tutorialData == nullptr) return;
  for (const TutorialInfo& info : _setting->tutorialInfos) {
    const auto* row = _tutorialData->GetTutorialInfo(info.idx);
    // An authored tutorial without a table row is left out. When the asset lists the same idx
    // twice, the first entry wins and the second is skipped before its steps are built.
    if (row == nullptr || _tutorials.contains(info.idx)) continue;
    _tutorials.emplace(info.idx, CreateGroup(info, row->type));
  }
}

// Steps are added in authored order. The start condition comes from the table row, not from the
// asset, and is what IsPlaying(type) compares later. An action type without a case adds no step,
// so the group is simply one step shorter.
std::unique_ptr<TutorialActionGroup> TutorialManager::CreateGroup(const TutorialInfo& info,
                                                                  TutorialStartCondition type) {
  auto group = std::make_unique<TutorialActionGroup>(info.idx, type);
  UI::ITutorialUIManager& ui = *_ui;
  for (const ActionInfoPtr& action : info.actions) {
    const TutorialActionInfo& a = *action;
    switch (a.actionType) {
      case TutorialActionType::Dialog:
        group->Add(std::make_unique<TutorialDialogAction>(*this, ui, a));
        break;
      case TutorialActionType::Highlight:
        group->Add(std::make_unique<TutorialHighlightAction>(*this, ui, a));
        break;
      case TutorialActionType::ScrollDrag:
        group->Add(std::make_unique<TutorialScrollDragAction>(*this, ui, a));
        break;
      case TutorialActionType::MoveCharacter:
        group->Add(std::make_unique<TutorialMoveCharacterAction>(*this, ui, a));
        break;
      case TutorialActionType::Waiting:
        group->Add(std::make_unique<TutorialWaitingAction>(*this, ui, a));
        break;
      case TutorialActionType::WaitingActiveTarget:
        group->Add(std::make_unique<TutorialWaitingActiveTargetAction>(*this, ui, a));
        break;
      case TutorialActionType::ShortCut:
        group->Add(std::make_unique<TutorialShortCutAction>(*this, ui, a));
        break;
      case TutorialActionType::WaitingActiveMultiTarget:
        group->Add(std::make_unique<TutorialWaitingActiveMultiTargetAction>(*this, ui, a));
        break;
      default:
        break;
    }
  }
  return group;
}

bool TutorialManager::CanStart(int32_t idx) {
  if (!_tutorials.contains(idx)) return false;
  LoadOverlay();
  return static_cast<bool>(_tutorial);
}

void TutorialManager::Start(int32_t idx) {
  _curAction = nullptr;
  HideOverlay();
  auto it = _tutorials.find(idx);
  // Without its overlay a tutorial's dialogs could never be answered.
  if (it == _tutorials.end() || !CanStart(idx)) return;
  // Groups are kept and replayed, so progress left from an earlier run is cleared before the new
  // routine begins.
  it->second->Reset();
  _process.Stop();
  // Runs on the realtime segment because steps can pause the game through the time scale, and the
  // tutorial has to go on meanwhile.
  _process = Engine::StartRoutine(Process(idx), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine TutorialManager::Process(int32_t idx) {
  auto it = _tutorials.find(idx);
  if (it == _tutorials.end()) co_return;
  TutorialActionGroup* group = it->second.get();
  // The listener is told while _curAction is still null, and at the end once it is null again, so
  // IsPlaying() is false and GetCurrentIdx() is 0 inside both of its calls.
  if (_tutorialActionListener != nullptr) _tutorialActionListener->StartTutorial(idx);
  if (auto* overlay = _tutorial.Get()) overlay->Show();
  _curAction = group;
  group->Start();
  // A group that is already finished after Start() skips the loop and completes without waiting
  // for a frame.
  while (!group->isFinished()) {
    group->Update();
    co_await Engine::Wait::NextFrame();
  }
  _curAction = nullptr;
  HideOverlay();
  // A last step may have paused the game without giving it back.
  Engine::Time::SetTimeScale(1);
  if (_tutorialActionListener != nullptr) _tutorialActionListener->CompleteTutorial(idx);
}

void TutorialManager::Stop() {
  _process.Stop();
  Engine::Time::SetTimeScale(1);
  // Resets the group while _curAction still points at it; clearing the pointer first would leave
  // the abandoned steps in their half-played state.
  if (_curAction != nullptr) _curAction->Reset();
  _curAction = nullptr;
  HideOverlay();
}

void TutorialManager::HideOverlay() {
  if (auto* overlay = _tutorial.Get()) overlay->Hide();
}

bool TutorialManager::IsPlaying(TutorialStartCondition type) const noexcept {
  return _curAction != nullptr && _curAction->Type() == type;
}

bool TutorialManager::IsPlayingWithoutExcludeType(TutorialStartCondition excludeType) const noexcept {
  return _curAction != nullptr && _curAction->Type() != excludeType;
}

void TutorialManager::ShortCut(LinkType type) {
  if (_shortCutHandler != nullptr) _shortCutHandler->OnTouch(type);
}

// Null means the step has nothing to do beforehand. CreatePostAction answers the same way for
// types it does not know.
std::unique_ptr<TutorialPreAction> TutorialManager::CreatePreAction(const TutorialActionInfo& info,
                                                                    PreActionType type) {
  if (type == PreActionType::ScrollDeactive) return std::make_unique<ScrollDeactivePreAction>(info);
  return nullptr;
}

std::unique_ptr<TutorialPostAction> TutorialManager::CreatePostAction(const TutorialActionInfo& info,
                                                                      PostActionType type) {
  if (type == PostActionType::ScrollActive) return std::make_unique<ScrollActivePostAction>(info);
  return nullptr;
}

}  // namespace Ostrelvane::Tutorial
