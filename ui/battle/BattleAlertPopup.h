#pragma once
#include <cstdint>
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class Option;
}

namespace Ostrelvane::UI {

// The wave and boss alert ("BattleAlert"): a banner whose label bounces along its curve for
// BATTLE_ALERT_DURATION seconds of game time, then hides; an alert sound plays three times when
// the player's effects are on. Both run on game time, so they stand still while the battle is
// paused. A new alert restarts both; hiding the banner stops both.
class BattleAlertPopup : public UIPanel {
 public:
  static constexpr Engine::Vector3 INIT_SCALE{1, 1, 1};
  static constexpr Engine::Vector3 TARGET_SCALE{1.2f, 1.2f, 1};
  static constexpr int32_t ALERT_SOUND = 37;
  static constexpr int32_t ALERT_SOUND_COUNT = 3;
  static constexpr float ALERT_SOUND_INTERVAL = 1.5f;

  // The options whose effect switch decides the sound; without them the sound plays.
  void Initialize(const Data::Option* option) noexcept { _option = option; }

  using UIPanel::Show;
  void Show(const std::string& alertTextId);
  // A literal id would otherwise pick Show(bool).
  void Show(const char* alertTextId) { Show(std::string(alertTextId)); }
  void Hide() override;
  void OnDisable() override;

  // The id of the latest alert shown, and how many alert sounds its banner has played.
  [[nodiscard]] const std::string& alertTextId() const noexcept { return _alertTextId; }
  [[nodiscard]] int32_t AlertSoundsPlayed() const noexcept { return _soundsPlayed; }

  Engine::Ref<Gui::RectTransform> _labelTransform;
  Animation::AnimationCurve _labelAnimCurve;
  Engine::Ref<Gui::Text> _alertText;
  float _animSpeed = 1;

 private:
  Engine::Routine Bounce();
  Engine::Routine AlertSound();
  void SetLabelScale(Engine::Vector3 scale);

  const Data::Option* _option = nullptr;
  std::string _alertTextId;
  int32_t _soundsPlayed = 0;
  Engine::RoutineHandle _bounce;
  Engine::RoutineHandle _sound;
};

}  // namespace Ostrelvane::UI
