/*
 * Runs the title screen's device check, version update and maintenance dialogs. The maintenance
 * popup reports false on its OK button and true once a configured sequence of touches is complete.
 * For that, Update() turns raw pointer input into press, click and hold events, the current step
 * subscribes to those it needs and marks itself touched, and the TouchSequence() routine waits for
 * the mark before it moves on.
 */
#include "ui/title/SystemPopups.h"

#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

// Server times are UTC; so is the text.
std::string DateTimeText(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return std::string(buf, n);
}

// A longer list is rejected as malformed, not cut to this length.
constexpr size_t MAX_TOUCH_STEPS = 32;

bool Touched(void* step) {
  return static_cast<const Touch*>(step)->isTouched();
}

}  // namespace

std::vector<std::unique_ptr<Touch>> MaintenancePopup::ReadTouchSteps(
    const std::optional<nlohmann::json>& doc) {
  std::vector<std::unique_ptr<Touch>> steps;
  // The key is checked first because operator[] on a const json object requires it to exist.
  const nlohmann::json* list = doc && doc->is_object() && doc->contains("steps") ? &(*doc)["steps"] : nullptr;
  if (list == nullptr || !list->is_array() || list->empty() || list->size() > MAX_TOUCH_STEPS) {
    Engine::Log::Error("UI", "the maintenance touch setting is missing or malformed");
    return steps;
  }
  for (const auto& s : *list) {
    // One bad entry discards the whole list, so a partly read sequence is never used. A valid list
    // of 0, 2.5, 0 gives a tap, a hold of 2.5 and another tap.
    if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0) {
      Engine::Log::Error("UI", "the maintenance touch setting is malformed");
      steps.clear();
      return steps;
    }
    auto hold = s.get<float>();
    if (hold > 0)
      steps.push_back(std::make_unique<LongTouch>(hold));
    else
      steps.push_back(std::make_unique<Touch>());
  }
  return steps;
}

// ---- CheckDevicePopup

void CheckDevicePopup::Show(Callback callback) {
  SetCallback(std::move(callback));
  WriteMessage();
  UIPanel::Show();
}

// The first press only sets _agree and rewrites the message; the second one hides the popup and
// reports.
void CheckDevicePopup::OnOk() {
  if (!_agree) {
    _agree = true;
    WriteMessage();
    return;
  }
  Hide();
  Report(true);
}

void CheckDevicePopup::WriteMessage() {
  if (_message) _message->SetText(FormatText(LocalizedText::Get(MESSAGE_TEXT_ID), DateTimeText(_logoutTime)));
}

// ---- VersionUpdatePopup

void VersionUpdatePopup::Show(bool forceUpdate, Callback callback) {
  if (_exitText)
    _exitText->SetText(LocalizedText::Get(forceUpdate ? FORCED_EXIT_TEXT_ID : OPTIONAL_EXIT_TEXT_ID));
  UIPanel::Show(std::move(callback));
}

// ---- the hidden touch sequence

MaintenancePopup::PointerEvents& MaintenancePopup::Events() {
  return Engine::RuntimeService<PointerEvents>::GetOrDetached();
}

// The handler captures this step, so End() must run before the step is destroyed; the token tells
// it which subscription to remove.
void Touch::Start() {
  _clickToken = MaintenancePopup::Events().click.Subscribe([this](const InputEventArgs& a) { OnClick(a); });
}

void Touch::End() {
  MaintenancePopup::Events().click.Unsubscribe(_clickToken);
}

void Touch::OnClick(const InputEventArgs&) {
  _isTouched = true;
}

void LongTouch::Start() {
  _pressToken = MaintenancePopup::Events().press.Subscribe([this](const InputEventArgs& a) { OnPress(a); });
  Touch::Start();
}

void LongTouch::End() {
  MaintenancePopup::Events().press.Unsubscribe(_pressToken);
  Touch::End();
}

void LongTouch::OnPress(const InputEventArgs&) {
  _touchTime = Engine::Time::time();
}

void LongTouch::OnClick(const InputEventArgs&) {
  // Measured at release: pressed at 10 with a hold time of 2.5, a release at 12.5 counts and one
  // at 12 does not. A short hold changes nothing, so the player can simply press again.
  if (Engine::Time::time() - _touchTime >= _holdTime) _isTouched = true;
}

// ---- MaintenancePopup

void MaintenancePopup::Awake() {
  ButtonActionPopup::Awake();
  _list = ReadTouchSteps(Engine::Assets::LoadJson(TOUCH_SETTING, "config/ui"));
}

void MaintenancePopup::Show(const std::string& title, const std::string& message,
                            const std::string& okbuttonText, const std::string& cancelbuttonText,
                            Callback isOk) {
  ButtonActionPopup::Show(title, message, okbuttonText, cancelbuttonText, std::move(isOk));
  // The old routine stops before its step is ended, so it cannot go on with a step that no longer
  // listens. _curIndex is not reset here, so the new routine starts at the step already reached.
  StopCoroutine(_sequence);
  EndCurrentStep();
  _sequence = StartCoroutine(TouchSequence());
}

void MaintenancePopup::OnOk() {
  Hide();
  Report(false);
}

void MaintenancePopup::OnDisable() {
  EndCurrentStep();
  // A release while the popup is disabled would go unseen, so the pointer is not assumed to be
  // still down afterwards.
  _held = false;
  ButtonActionPopup::OnDisable();
}

void MaintenancePopup::EndCurrentStep() {
  // The flag allows calls from Show(), OnDisable() and the routine in any order, yet ends a
  // started step just once.
  if (!_stepStarted) return;
  _stepStarted = false;
  if (_curIndex < static_cast<int32_t>(_list.size())) _list[_curIndex]->End();
}

Engine::Routine MaintenancePopup::TouchSequence() {
  if (_list.empty()) co_return;  // no setting: no way past
  while (_curIndex < static_cast<int32_t>(_list.size())) {
    Touch* step = _list[_curIndex].get();
    step->Start();
    _stepStarted = true;
    auto touched = Engine::Wait::Until(&Touched, step);
    co_await touched;
    // Must come before the increment, since it ends the step that _curIndex names.
    EndCurrentStep();
    ++_curIndex;
  }
  Hide();
  Report(true);
}

void MaintenancePopup::Update() {
  for (const auto& e : Engine::RawInput::Get().Events()) {
    if (e.pointerId != 0) continue;  // the primary pointer only
    _pointer = e.position;
    if (e.kind == Engine::RawInputEvent::Kind::PointerDown) {
      _held = true;
      Events().press.Raise(InputEventArgs(e.position.x, e.position.y, 0, ButtonState::Down, -1, false));
    } else if (e.kind == Engine::RawInputEvent::Kind::PointerUp) {
      _held = false;
      Events().click.Raise(InputEventArgs(e.position.x, e.position.y, 0, ButtonState::Up, -1, false));
    }
  }
  // Raised once per update after the events are handled, so a press and release within one update
  // raise no hold.
  if (_held) Events().hold.Raise(InputEventArgs(_pointer.x, _pointer.y, 0, ButtonState::Hold, -1, false));
}

}  // namespace Ostrelvane::UI
