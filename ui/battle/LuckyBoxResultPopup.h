/*
 * Declares the popup that presents a lucky box's picks and the component behind its lines. The
 * popup takes the picks as LuckyBoxResultInfo together with start positions, while a line accepts
 * only display values, so its interface needs no skill data. Fading, revealing the lines and
 * growing the button are separate routines with a handle apiece, and a line's own reveal has
 * another.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::Data {
// Declared without its definition, which is enough because this header only passes and stores a
// pointer to it.
class Skill;
}

namespace Ostrelvane::UI {

// One line of the lucky box result: icon, title, text and level stars on a background by kind.
class LuckyBoxResultSlot : public Engine::Component {
 public:
  // Not the ResultInfo of LuckyBoxPopup, which is an alias of LuckyBoxResultInfo: this one holds
  // only display values.
  struct ResultInfo {
    std::string icon;
    std::string title;
    std::string description;
    int32_t level = 0;
    bool isPassive = false;
  };

  static constexpr const char* NORMAL_BACKGROUND = "button_yellow";
  static constexpr const char* AWAKE_BACKGROUND = "button_red";
  static constexpr const char* PASSIVE_BACKGROUND = "button_gray";
  static constexpr Engine::Vector3 START_SIZE{1, 1, 1};
  static constexpr Engine::Vector3 END_SIZE{1.2f, 1.2f, 1};

  void Initialized();
  void SetInfo(const ResultInfo& info);
  void Show();
  [[nodiscard]] Engine::Vector3 GetPosition() const;

  [[nodiscard]] const std::string& backgroundName() const noexcept { return _backgroundName; }
  [[nodiscard]] bool revealed() const noexcept { return _revealed; }

  void OnDisable() override;

  Engine::Ref<Gui::RectTransform> _transform;
  Engine::Ref<Gui::RectTransform> _backgroundRect;
  Engine::Ref<Gui::Image> _background;
  Engine::Ref<Gui::Image> _icon;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _description;
  std::vector<Engine::Ref<GameLevelUpItemStar>> _stars;
  Animation::AnimationCurve _scaleAnimCurve;

 private:
  Engine::Routine Reveal();

  std::string _backgroundName;
  bool _revealed = false;
  Engine::RoutineHandle _reveal;
};

// The lucky box's result popup: one line per pick, each revealed as its icon flies in from its
// won slot, then the OK button ("Panel/Ok") grows; OK hides it and reports CompleteLuckyBox.
class LuckyBoxResultPopup : public ManagedUIPanel<ILuckyBoxResultUIManager> {
 public:
  static constexpr Engine::Color START_COLOR{0, 0, 0, 0};
  // Both colours are black and differ only in alpha, so a blend from START_COLOR to this one goes
  // from fully clear to 70% opaque.
  static constexpr Engine::Color END_COLOR{0, 0, 0, 0.7f};
  static constexpr float LINE_INTERVAL = 0.3f;

  using ManagedUIPanel::Show;
  void Initialize(Data::Skill* skill) { _skill = skill; }
  // The using-declaration above matters to callers: this overload on its own would hide the base's
  // Show functions.
  void Show(const std::vector<Engine::Vector2>& startPositions,
            const std::vector<LuckyBoxResultInfo>& skillInfos);
  void OnClickedButton();

  [[nodiscard]] const std::vector<LuckyBoxResultInfo>& skillInfos() const noexcept { return _skillInfos; }

  void Awake() override;
  void OnDisable() override;

  std::vector<Engine::Ref<LuckyBoxSlot>> _slots;  // the icons in flight
  std::vector<Engine::Ref<LuckyBoxResultSlot>> _resultInfos;
  Engine::Ref<Gui::RectTransform> _buttonRect;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::LayoutGroup> _horizontalLayoutGroup;

 private:
  Engine::Routine Fade();
  Engine::Routine RevealLines(size_t count);
  Engine::Routine GrowButton();

  // Not owned: whoever passes it to Initialize has to keep it alive while the popup uses it. Null
  // until then.
  Data::Skill* _skill = nullptr;
  std::vector<LuckyBoxResultInfo> _skillInfos;
  std::vector<Engine::Vector2> _startPositions;
  Engine::RoutineHandle _fade;
  Engine::RoutineHandle _revealLines;
  Engine::RoutineHandle _grow;
};

}  // namespace Ostrelvane::UI
