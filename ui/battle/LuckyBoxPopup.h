#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane {
class UIAnimation;
}
namespace Ostrelvane::Data {
class Skill;
}

namespace Ostrelvane::UI {

class TextColorEffect;

// A skill icon on a background by kind: a roulette slot, a won slot, or an icon in flight.
class LuckyBoxSlot : public Engine::Component {
 public:
  enum class SlotType : int32_t { Weapon = 0, Active = 1, Passive = 2, Awake = 3 };

  static constexpr const char* INIT_SLOT = "button_gray";
  static constexpr const char* WEAPON_SKILL_SLOT = "button_blue";
  static constexpr const char* ACTIVE_SKILL_SLOT = "button_yellow";
  static constexpr const char* PASSIVE_SKILL_SLOT = "button_gray";
  static constexpr const char* AWAKE_SKILL_SLOT = "button_red";
  static constexpr Engine::Vector3 START_SIZE{1, 1, 1};
  static constexpr Engine::Vector3 FLIGHT_SIZE{1.5f, 1.5f, 1};

  [[nodiscard]] static const char* BackgroundOf(SlotType type) noexcept;

  void SetSlot(const std::string& icon, SlotType slotType);
  void HideSlot();
  // Shows the slot and flies it from one world position to another, growing and shrinking back,
  // on real time; then runs the callback and hides the slot.
  void Result(Engine::Vector3 startPosition, Engine::Vector3 targetPosition, std::function<void()> callback);

  [[nodiscard]] Gui::RectTransform* slotRect() const { return _slotRect.Get(); }
  [[nodiscard]] const std::string& iconName() const noexcept { return _iconName; }
  [[nodiscard]] SlotType slotType() const noexcept { return _slotType; }
  [[nodiscard]] const std::string& backgroundName() const noexcept { return _backgroundName; }

  void OnDisable() override;

  Engine::Ref<Gui::Image> _slot;
  Engine::Ref<Gui::Image> _icon;
  Engine::Ref<Gui::RectTransform> _slotRect;

 private:
  Engine::Routine Fly(Engine::Vector3 start, Engine::Vector3 target);

  std::string _iconName;
  std::string _backgroundName = INIT_SLOT;
  SlotType _slotType = SlotType::Passive;
  bool _selected = false;
  std::function<void()> _callback;
  Engine::RoutineHandle _flight;
};

// The lucky box of a skill roulette pick-up. Show fixes the picks at once (one to three: further
// levels of the battle's skills, a waiting awakening first, or meat when nothing can rise), then
// plays the act: the pick count shakes for a second, the won slots spread, and the strip spins two
// wraps before it lands on each pick in turn and flies its icon into its won slot. The skip
// button ("Panel/Skip"), pressable from the spin's start until pressed, sends the same picks at
// once. The picks go to the owner's LuckyBoxResult; the popup stays behind the result popup.
// Every routine runs on real time.
class LuckyBoxPopup : public ManagedUIPanel<ILuckyBoxPopupUIManager> {
 public:
  using ResultInfo = LuckyBoxResultInfo;
  using SlotType = LuckyBoxSlot::SlotType;

  static constexpr std::array<int32_t, 3> ROLLCOUNT_LIST{1, 2, 3};
  static constexpr float SLOT_HEIGHT = 180;
  static constexpr float RESULT_SLOT_DISTANCE = 180;
  static constexpr const char* WEAPON_BOX_NAME = "roulette_equipment";
  static constexpr const char* ACTIVE_BOX_NAME = "roulette_skill";
  static constexpr const char* PASSIVE_BOX_NAME = "roulette_passive";
  static constexpr const char* AWAKE_BOX_NAME = "roulette_awake";
  static constexpr const char* MEAT_ICON = "icon_skill_meat";
  static constexpr int32_t OPEN_SOUND = 30;

  [[nodiscard]] static const char* GetBoxName(SlotType type) noexcept;

  using ManagedUIPanel::Show;
  void Initialize(Data::Skill* skill);
  void Show() override;
  void OnClickedSkipButton();

  [[nodiscard]] int32_t rollCount() const noexcept { return _rollCount; }
  [[nodiscard]] const std::vector<ResultInfo>& resultSkillList() const noexcept { return _resultSkillList; }
  [[nodiscard]] const std::vector<int32_t>& selectedSlotIndex() const noexcept { return _selectedSlotIndex; }
  // Picks that have landed in their won slots; all of them once the results were sent.
  [[nodiscard]] int32_t landedCount() const noexcept { return _landed; }
  [[nodiscard]] bool resultsSent() const noexcept { return _sent; }

  void Awake() override;
  void OnDisable() override;

  float _maxSpeed = 30;
  float _addSpeed = 5;
  std::vector<Engine::Ref<LuckyBoxSlot>> _slots;         // the strip, slot 0 lowest
  std::vector<Engine::Ref<LuckyBoxSlot>> _obtainedSlot;  // the won slots
  Engine::Ref<Gui::RectTransform> _rouletteSlot;
  Engine::Ref<Gui::Image> _obtainedIcon;
  Engine::Ref<Gui::Image> _boxImage;
  Engine::Ref<Engine::GameObject> _headIcon;
  Engine::Ref<Engine::GameObject> _roulette;
  Engine::Ref<Gui::Button> _skipButton;
  Engine::Ref<Gui::Text> _rollCountText;
  Engine::Ref<TextColorEffect> _skipDescriptionText;
  Engine::Ref<UIAnimation> _speechBubbleAnim;
  Engine::Ref<UIAnimation> _skillSlotAnim;
  Engine::Ref<UIAnimation> _obtainedSkillSlotAnim;

 private:
  void DecidePicks();
  // An active held at its top level that a held passive combines with waits to awaken.
  void CheckCombineSkill(const ObtainedSkills& obtained, SkillType type, int32_t& steps);
  // Shows a skill at a level on a slot; a level without a row leaves the slot as it was.
  void ShowSkill(LuckyBoxSlot& slot, SkillType type, int32_t level);
  [[nodiscard]] float StripPosition(int32_t slot) const;
  void SetStripHeight(float height);
  void SetSkipInteractable(bool interactable);
  void OnPlayRoll();
  void ShowResult();
  Engine::Routine StartRollAct();
  Engine::Routine ObtainedSlotAnim(int32_t n);
  Engine::Routine Roulette();

  Data::Skill* _skill = nullptr;
  std::vector<std::pair<SkillType, int32_t>> _obtainedSkillCloneList;
  std::vector<std::pair<SkillType, int32_t>> _showUpSkillList;
  std::vector<SkillType> _awakeSkills;
  std::vector<ResultInfo> _resultSkillList;
  std::vector<int32_t> _rouletteSlotIndexes;
  std::vector<int32_t> _selectedSlotIndex;
  int32_t _rollCountIndex = 0;
  int32_t _rollCount = 0;
  int32_t _landed = 0;
  bool _sent = false;
  std::vector<Engine::Vector2> _startPositions;
  Engine::Vector2 _initSkillIconPos;
  // The shake draws apart from the battle's stream: its count of draws follows the frame rate.
  Engine::Random::Generator _shake;
  Engine::RoutineHandle _rollAct;
  Engine::RoutineHandle _rouletteRoutine;
};

}  // namespace Ostrelvane::UI
