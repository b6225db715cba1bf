#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "tables/DnaType.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/Tooltips.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::Data {
class Dna;
}

namespace Ostrelvane::UI {

namespace DnaPopupData {

// One node as the evolution screen shows it.
struct DnaInfo {
  void SetLevelUp(bool bought) noexcept {
    levelUp = bought;
    if (bought) enableLevelUp = false;
  }
  int32_t idx = 0;
  DnaType type = DnaType::Sample;
  std::string name;  // text id
  std::string desc;  // text id
  std::string icon;
  std::string ability;  // display text
  CurrencyType currencyType = CurrencyType::None;
  std::string currencyIcon;
  int32_t currencyValue = 0;
  bool unlocked = false;
  bool enableLevelUp = false;
  bool levelUp = false;
};

}  // namespace DnaPopupData

class IDnaTooltipUIManager {
 public:
  virtual ~IDnaTooltipUIManager() = default;
  virtual void OnClick(const DnaPopupData::DnaInfo& info) = 0;
};

// A node's name, ability, description and cost over the tapped node, with the level-up button
// for an unlocked node not bought yet. It pops open and shrinks away on real time.
class DnaTooltip : public ManagedUIObject<IDnaTooltipUIManager> {
 public:
  void Awake() override;
  void OnClick();
  // Lays the tooltip out for the record and answers its height; leaves it hidden.
  float GetTooltipHeight(const DnaPopupData::DnaInfo& data);
  void Show(const DnaPopupData::DnaInfo& data, TooltipAlignment alignment, Gui::RectTransform& target,
            float offset);
  void Hide(bool showAnimation);
  [[nodiscard]] const DnaPopupData::DnaInfo* data() const noexcept { return _hasData ? &_data : nullptr; }

  Engine::Ref<Gui::Text> _name;
  Engine::Ref<Gui::Text> _ability;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<Gui::Text> _currencyValue;
  Engine::Ref<Engine::GameObject> _buttonArea;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::RectTransform> _rect;
  Engine::Ref<Gui::RectTransform> _arrow;
  float _animSpeed = 6;

 private:
  Engine::Routine Open();
  Engine::Routine Close();
  void SetScale(float s);

  DnaPopupData::DnaInfo _data;
  bool _hasData = false;
  Engine::Vector3 _restingScale{1, 1, 1};
  float _elapsed = 0;
  Engine::RoutineHandle _showAnim;
  Engine::RoutineHandle _hideAnim;
};

// The red dot of a node the player can buy now.
class NotifyDnaItem : public NotifyHandler {
 public:
  void Set(int32_t idx);
  void Notify(NotifyType type) override;

 private:
  int32_t _idx = 0;
};

}  // namespace Ostrelvane::UI
