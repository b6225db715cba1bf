/*
 * Fills the level, the exp bar and the nickname from the data pointers that Initialize stores, so
 * both updates do nothing before it has run.
 */
#include "ui/lobby/Profile.h"

#include <string>

namespace Ostrelvane::UI {

void Profile::Awake() {
  if (auto* b = _button.Get())
    b->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClickProfile();
    });
}

void Profile::Initialize(const Data::User* user, const Data::Profile* profile) {
  _user = user;
  _profile = profile;
  UpdateInfo();
  UpdateNickname();
}

void Profile::UpdateInfo() {
  if (_user == nullptr || _profile == nullptr) return;
  const int32_t level = _user->level();
  if (_level) _level->SetText(std::to_string(level));
  if (_profile->IsMaxLevel(level)) {
    if (_expSlider) _expSlider->SetValue(1, false);
    return;
  }
  const auto* next = _profile->GetLevelInfo(_profile->GetNexLevel(level));
  if (next == nullptr || next->needExp <= 0) return;
  // With exp 30 and needExp 120 the bar stands at 0.25; the float casts keep an integer division
  // from giving 0, and the check above rules out a zero divisor.
  if (_expSlider)
    _expSlider->SetValue(static_cast<float>(_user->exp()) / static_cast<float>(next->needExp), false);
}

void Profile::UpdateNickname() {
  if (_user == nullptr || !_nickname) return;
  _nickname->_richText = false;  // typed by a player: shown as typed
  _nickname->SetText(_user->nickname());
}

}  // namespace Ostrelvane::UI
