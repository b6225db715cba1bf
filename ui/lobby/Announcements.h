#pragma once
#include <any>
#include <string>

#include "data/ContentUnlock.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class Currency;
class Profile;
class User;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// The player's new level with the gems and energy it granted (granted already; this only tells).
class LevelUpPopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "LevelUpPopup";
  static constexpr int32_t CANVAS = 2;

  void Initialize(const Data::User* user, const Data::Profile* profile, const Data::Currency* currency);
  void Show(Callback callback) override;

  Engine::Ref<Gui::Text> _level;
  Engine::Ref<Gui::Text> _message;
  Engine::Ref<Gui::Text> _gemCount;
  Engine::Ref<Gui::Text> _energyCount;

 private:
  const Data::User* _user = nullptr;
  const Data::Profile* _profile = nullptr;
  const Data::Currency* _currency = nullptr;
};

// A newly reached chapter: shown with the chapter's Data::Stage::StageInfo (by pointer).
class ChapterUnlockPopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "ChapterUnlockPopup";
  static constexpr int32_t CANVAS = 3;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;

 protected:
  void ShowData(const std::any& data, Callback callback) override;
};

// A newly unlocked feature. Closing it flies the feature's icon onto its button, when the lobby
// knows one, before the popup reports.
class ContentUnlockPopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "ContentUnlockPopup";
  static constexpr int32_t CANVAS = 3;

  void ShowUnlock(const Data::ContentUnlock::UnlockInfo& info, Gui::RectTransform* target, Callback callback);
  void OnClose() override;
  void MoveTarget();
  [[nodiscard]] bool IsMoving() const noexcept { return _flight.IsRunning(); }

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<AtlasImage> _moveTarget;  // the flying icon
  float _animDuration = 0.5f;

 private:
  Engine::Routine Fly(Engine::Vector2 fromSize, Engine::Vector2 from, Engine::Vector2 toSize,
                      Engine::Vector2 to);

  Data::ContentUnlock::UnlockInfo _info;
  Engine::Ref<Gui::RectTransform> _target;
  bool _moved = false;
  Engine::RoutineHandle _flight;
};

}  // namespace Ostrelvane::UI
