#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane::UI {

// Look of a badge.
enum class RedDotType : int32_t { None = 0, Normal = 1, Equip = 2, LevelUp = 3, Number = 4 };

// The badge graphic: a dot whose sprite follows the look, and an optional count.
class NotifyObject : public Engine::Component {
 public:
  static constexpr const char* NORMAL_ICON_NAME = "red_dot_1";
  static constexpr const char* EQUIP_ICON_NAME = "equip_dot";
  static constexpr const char* LEVELUP_ICON_NAME = "red_dot_2";
  static constexpr const char* NUMBER_ICON_NAME = "red_dot_3";

  void Set(RedDotType type);
  void Show(bool show);
  [[nodiscard]] bool IsShow() const;
  void SetNum(int32_t num);

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _number;
};

}  // namespace Ostrelvane::UI
