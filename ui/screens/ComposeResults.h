#pragma once
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/ItemInfoPopup.h"
#include "ui/screens/ItemLevelUpPopup.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::UI {

// What one compose produced: the new piece and the rows that compare it with its source.
struct ComposeResultInfo {
  struct ResultInfo {
    std::string title;
    int32_t currentValue = 0;
    int32_t nextValue = 0;
  };
  std::string name;  // text id of the new piece
  ItemPopupData::ItemInfo item;
  std::vector<ResultInfo> resultInfos;
};

class ItemComposeResultItem : public Engine::Component,
                              public IListElementPresenter<ComposeResultInfo::ResultInfo> {
 public:
  void Set(const ComposeResultInfo::ResultInfo& data) override;
  Engine::Ref<Gui::Text> _title, _currentValue, _nextValue;
};

// After one compose. Show it with Show(ComposeResultInfo, callback).
class ItemComposeResultPopup : public UIPanel {
 public:
  static constexpr int32_t SOUND = 18;
  Engine::Ref<ItemSlot> _item;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<ListPresenter> _results;

 protected:
  void ShowData(const std::any& data, Callback callback) override;
};

// After compose-all: the new pieces, best grade first, revealed one by one; it closes only once
// all are shown. Show it with Show(std::vector<ItemPopupData::ItemInfo>, callback).
class ItemComposeAllResultPopup : public UIPanel {
 public:
  static constexpr int32_t SOUND = 18;
  static constexpr float REVEAL_INTERVAL = 0.075f;
  Engine::Ref<ListPresenter> _items;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  Engine::Routine Reveal();
  Engine::RoutineHandle _reveal;
};

// A result row's detail at level 1. Show it with Show(const ItemPopupData::ItemDetailInfo*,
// callback); the record outlives the popup.
class ItemComposeResultInfoPopup : public ItemInfoPopup {
 public:
  void UpdateInfo() override;
  void SetItemOptions() override;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  const ItemPopupData::ItemDetailInfo* _data = nullptr;
};

// The compose effect: up to five of the composed pieces spiral in, then the panel closes.
class ItemComposeEffectPopup : public Engine::Component {
 public:
  static constexpr int32_t MAX_SLOTS = 5;
  // Plays it; `done` runs once the panel has closed again.
  void ShowComposeEffect(const std::vector<ItemPopupData::ItemInfo>& composeInfo, std::function<void()> done);
  [[nodiscard]] bool IsPlaying() const noexcept { return _playing.IsRunning(); }
  [[nodiscard]] int32_t shownSlots() const noexcept { return _shown; }

  std::vector<Engine::Ref<ItemSlot>> _slots;

 private:
  Engine::Routine Play(std::vector<ItemPopupData::ItemInfo> infos, std::function<void()> done);
  Engine::RoutineHandle _playing;
  int32_t _shown = 0;
};

}  // namespace Ostrelvane::UI
