#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class RandomGoldCard;

// A card's owner: the popup.
class IRandomGoldCardManager {
 public:
  virtual ~IRandomGoldCardManager() = default;
  virtual void OnCardFlipped(RandomGoldCard& card) = 0;
  [[nodiscard]] virtual std::string GetSpriteForType(GoldType type) = 0;
  virtual void ShowResult(GoldType type) = 0;
};

// One mark of a tier's row.
class RandomGoldResultItem : public Engine::Component {
 public:
  static constexpr const char* ACTIVE_SLOT = "gold_slot_1";
  static constexpr const char* INACTIVE_SLOT = "gold_slot_2";

  void Initialize(GoldType type) { _type = type; }
  void Set(bool active);
  [[nodiscard]] static std::string GetIcon(GoldType type, bool active);
  [[nodiscard]] bool lit() const noexcept { return _lit; }

  Engine::Ref<Gui::Image> _slot;
  Engine::Ref<Gui::Image> _icon;

 private:
  GoldType _type = GoldType::Last;
  bool _lit = false;
};

// The row of marks of one tier; its result grows the row once the tier has won.
class RandomGoldResult : public Engine::Component {
 public:
  static constexpr const char* COMPLETE_BACKGROUND = "gold_slot_3";
  static constexpr const char* NORMAL_BACKGROUND = "gold_slot_4";
  static constexpr Engine::Vector3 START_SCALE{1, 1, 1};
  static constexpr Engine::Vector3 TARGET_SCALE{1.5f, 1.5f, 1};

  void Initialize(GoldType type);
  void AddResult();
  void Result();
  [[nodiscard]] int32_t count() const noexcept { return _count; }
  [[nodiscard]] const std::string& titleBackground() const noexcept { return _titleBackgroundName; }

  void OnDisable() override;

  Engine::Ref<Gui::RectTransform> _rect;
  std::vector<Engine::Ref<RandomGoldResultItem>> _resultItem;
  Engine::Ref<Gui::Image> _titleBackground;
  Engine::Ref<Gui::Text> _rewardTitle;

 private:
  Engine::Routine Grow();

  int32_t _count = 0;
  std::string _titleBackgroundName;
  Engine::RoutineHandle _resultRoutine;
};

// One card: face down until tapped, then turned on real time; its result shows as the turn ends.
class RandomGoldCard : public Engine::Component {
 public:
  static constexpr const char* BACK_SLOT = "gold_card_2";
  static constexpr const char* FRONT_SLOT = "gold_card_1";
  static constexpr float TURN_SPEED = 5;  // half turns per real second

  void Initialize(IRandomGoldCardManager* manager);
  void SetInfo(GoldType type);
  void Flip();
  void OnClick();

  void Awake() override;
  void OnDisable() override;

  GoldType type = GoldType::Last;
  bool isFlipped = false;

  Engine::Ref<Gui::RectTransform> _card;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::Image> _frontImage;
  Engine::Ref<Gui::Image> _backImage;
  Engine::Ref<Engine::GameObject> _explosionEffect;

 private:
  Engine::Routine Turn();

  IRandomGoldCardManager* _manager = nullptr;
  Engine::RoutineHandle _turnRoutine;
};

// The gold card game of a gold roulette pick-up. The prize is drawn as it opens; twelve cards
// ("Panel/Cards/Card00".."Card11") stage it, faces rewritten as they turn so that the third card
// of the prize tier comes up within a few turns. The end reports the tier once (Hide reports
// first) and hides the popup 1.5 real seconds later; the panel's close button stays hidden.
class RandomGoldPopup : public ManagedUIPanel<IRandomGoldPopupManager>, public IRandomGoldCardManager {
 public:
  static constexpr const char* JACKPOT_SPRITE = "icon_gold_random_card_3_1";
  static constexpr const char* BIG_SPRITE = "icon_gold_random_card_2_1";
  static constexpr const char* SMALL_SPRITE = "icon_gold_random_card_1_1";
  static constexpr int32_t DECK_SIZE = 12;
  static constexpr float CLOSE_DELAY = 1.5f;  // real seconds between the end and the close

  using ManagedUIPanel::Show;
  void Show() override;
  void Hide() override;

  void OnCardFlipped(RandomGoldCard& card) override;
  [[nodiscard]] std::string GetSpriteForType(GoldType type) override;
  void ShowResult(GoldType type) override;

  [[nodiscard]] GoldType winningType() const noexcept { return _winningType; }
  [[nodiscard]] int32_t revealTrigger() const noexcept { return _revealTrigger; }
  [[nodiscard]] int32_t winCount() const noexcept { return _winCount; }
  [[nodiscard]] int32_t flippedCount() const noexcept { return _flippedCount; }
  [[nodiscard]] const std::vector<GoldType>& deck() const noexcept { return _deck; }
  [[nodiscard]] const std::vector<GoldType>& randomGoldType() const noexcept { return _randomGoldType; }
  [[nodiscard]] bool ended() const noexcept { return _ended; }

  void Awake() override;
  void OnDisable() override;

  std::vector<Engine::Ref<RandomGoldCard>> _cards;
  std::vector<Engine::Ref<RandomGoldResult>> _result;  // by tier, Jackpot to Small

 private:
  void SetupGame();
  void Shuffle();
  void CountLoser(GoldType type);
  Engine::Routine CloseLater();

  std::vector<GoldType> _randomGoldType;
  std::vector<GoldType> _deck;
  GoldType _winningType = GoldType::Small;
  std::map<GoldType, int32_t> _countingContainer;
  int32_t _winCount = 0;
  int32_t _flippedCount = 0;
  int32_t _revealTrigger = 0;
  bool _ended = false;
  bool _reported = true;  // the current game's prize went to the owner (none is open yet)
  Engine::RoutineHandle _closeRoutine;
};

}  // namespace Ostrelvane::UI
