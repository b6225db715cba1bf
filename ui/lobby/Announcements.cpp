/*
 * Three lobby popups that fill their texts and icons first and then hand over to UIPanel::Show,
 * which stores the callback and opens the panel. The content unlock popup adds a closing step: its
 * icon flies from the popup to a target rectangle, and only then does the panel hide and report.
 * That flight works in the flying icon's own canvas units, so screen rectangles are converted
 * through the small helpers at the top.
 */
#include "ui/lobby/Announcements.h"

#include <string_view>

#include "core/Localization.h"
#include "data/Profile.h"
#include "data/Stage.h"
#include "data/User.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/tween/Easing.h"

namespace Ostrelvane::UI {

namespace {

// The table's text with "{0}" (every occurrence) filled; a text without it stays as it is.
std::string Fill(std::string text, std::string_view value) {
  // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
  // filled again and cannot loop forever.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

// The anchored position (anchors and pivot at the parent's bottom-left / own centre) that puts the
// rectangle's centre on a screen point.
Engine::Vector2 AnchoredAt(const Gui::RectTransform& rect, Engine::Vector2 screen) {
  Engine::Transform* parent = rect.GetGameObject().GetTransform().Parent();
  const auto* parentRect =
      parent != nullptr ? parent->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  // Without a parent rectangle the screen origin serves as the corner to measure from.
  const Engine::Rect p = parentRect != nullptr ? parentRect->ScreenRect() : Engine::Rect{};
  float s = Gui::UiSystem::ScaleAt(rect.GetGameObject());
  if (s <= 0) s = 1;
  // With the parent's corner at x 100 and a scale of 2, screen x 500 becomes 200.
  return {(screen.x - p.x) / s, (screen.y - p.y) / s};
}

Engine::Vector2 Centre(const Engine::Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void LevelUpPopup::Initialize(const Data::User* user, const Data::Profile* profile,
                              const Data::Currency* currency) {
  _user = user;
  _profile = profile;
  _currency = currency;
}

void LevelUpPopup::Show(Callback callback) {
  // Level 1 stands in when no user has been given.
  const int32_t level = _user != nullptr ? _user->level() : 1;
  const std::string number = std::to_string(level);
  if (auto* text = _level.Get()) text->SetText(number);
  if (auto* text = _message.Get()) text->SetText(Fill(Localization::Get("info_054"), number));
  // Without a row the rewards keep what they showed before.
  if (const auto* row = _profile != nullptr ? _profile->GetLevelInfo(level) : nullptr) {
    if (auto* text = _gemCount.Get()) text->SetText("x" + std::to_string(row->rewardGemCount));
    if (auto* text = _energyCount.Get()) text->SetText("x" + std::to_string(row->rewardEnergyCount));
  }
  UIPanel::Show(std::move(callback));
}

void ChapterUnlockPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The data must
  // hold exactly a const StageInfo pointer; with anything else, or a null one, the popup still
  // opens with its earlier contents.
  const auto* const* info = std::any_cast<const Data::Stage::StageInfo*>(&data);
  if (info != nullptr && *info != nullptr) {
    if (auto* icon = _icon.Get()) icon->SetSprite((*info)->mapIcon);
    if (auto* text = _title.Get()) text->SetText(Localization::Get((*info)->name));
    if (auto* text = _desc.Get()) text->SetText(Localization::Get((*info)->desc));
  }
  UIPanel::Show(std::move(callback));
}

void ContentUnlockPopup::ShowUnlock(const Data::ContentUnlock::UnlockInfo& info, Gui::RectTransform* target,
                                    Callback callback) {
  // Kept as a copy because MoveTarget needs the icon again when the popup closes.
  _info = info;
  _target = target;
  if (auto* icon = _icon.Get()) {
    icon->SetSprite(info.icon);
    // The flight of an earlier showing left this icon hidden.
    icon->GetGameObject().SetActive(true);
  }
  if (auto* text = _desc.Get())
    text->SetText("<color=#ffba00>" + Localization::Get(info.name) + "</color> " +
                  Localization::Get(info.desc));
  if (auto* fly = _moveTarget.Get()) fly->GetGameObject().SetActive(false);
  _moved = false;
  UIPanel::Show(std::move(callback));
}

void ContentUnlockPopup::OnClose() {
  // With a target, hiding and reporting are left to MoveTarget and the flight it starts.
  if (_target) {
    MoveTarget();
    return;
  }
  // Hidden before reporting, since the callback may show this popup again and a later Hide would
  // close that new showing.
  Hide();
  Report(false);
}

void ContentUnlockPopup::MoveTarget() {
  // A second close during the flight must not start another one; ShowUnlock clears the flag.
  if (_moved) return;
  _moved = true;
  auto* fly = _moveTarget.Get();
  auto* flyRect = fly != nullptr ? fly->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  auto* icon = _icon.Get();
  auto* iconRect = icon != nullptr ? icon->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  const auto* target = _target.Get();
  // If any piece of the flight is absent, the popup ends at once, so the callback still gets its
  // report.
  if (flyRect == nullptr || iconRect == nullptr || target == nullptr) {
    Hide();
    Report(false);
    return;
  }
  icon->GetGameObject().SetActive(false);
  fly->SetSprite(_info.icon);
  // AnchoredAt measures from the parent's bottom-left to the rectangle's centre, so the anchors
  // and pivot must be set to match or the icon would fly off course.
  flyRect->SetAnchorMin({0, 0});
  flyRect->SetAnchorMax({0, 0});
  flyRect->SetPivot({0.5f, 0.5f});
  const Engine::Vector2 from = AnchoredAt(*flyRect, Centre(iconRect->ScreenRect()));
  // The centre of the button's rectangle, wherever its pivot sits.
  const Engine::Vector2 to = AnchoredAt(*flyRect, Centre(target->ScreenRect()));
  float s = Gui::UiSystem::ScaleAt(fly->GetGameObject());
  if (s <= 0) s = 1;
  // The target's pixel size in the flying icon's units: 120 pixels at a scale of 1.5 become 80.
  const Engine::Vector2 toSize{target->ScreenRect().width / s, target->ScreenRect().height / s};
  fly->GetGameObject().SetActive(true);
  _flight = StartCoroutine(Fly(iconRect->Size(), from, toSize, to), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine ContentUnlockPopup::Fly(Engine::Vector2 fromSize, Engine::Vector2 from,
                                        Engine::Vector2 toSize, Engine::Vector2 to) {
  auto* fly = _moveTarget.Get();
  auto* rect = fly != nullptr ? fly->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  float elapsed = 0;
  while (rect != nullptr) {
    // The first pass has t = 0 and puts the icon on its start; with a duration of 0.5, 0.125
    // seconds give t = 0.25. A duration of zero or less jumps straight to the end.
    const float t = _animDuration > 0 ? std::min(elapsed / _animDuration, 1.0f) : 1.0f;
    // InBack dips below 0 early on, so position and size first move slightly away from the target
    // before heading for it.
    const float k = Gui::Evaluate(Gui::Ease::InBack, t);
    rect->SetSizeDelta(fromSize + (toSize - fromSize) * k);
    rect->SetAnchoredPosition(from + (to - from) * k);
    // Tested after the writes, so the icon is placed at its end before the loop stops.
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::unscaledDeltaTime();
  }
  // Reached even when there was no rectangle to move, so the popup still hides and reports.
  if (fly != nullptr) fly->GetGameObject().SetActive(false);
  Hide();
  Report(false);
}

}  // namespace Ostrelvane::UI
