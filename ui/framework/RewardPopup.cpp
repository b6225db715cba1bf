/*
 * Turns a list of granted rewards into display rows and reveals them one after another. ShowData
 * drives a showing: it has BuildRewardInfos resolve each reward's sprites, hands the rows to the
 * list presenter, fits the grid to their number and then starts Reveal. The order matters, since
 * Reveal works on the row objects that it finds under the list. The close button is disabled when
 * ShowData starts and comes back only at the end of Reveal.
 */
#include "ui/framework/RewardPopup.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Tweens.h"
#include "tables/EquipmentKinds.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

// Without a Manager this does nothing, and the image keeps the sprite it had.
void SetSprite(const Engine::Ref<AtlasImage>& image, const std::string& name) {
  if (auto* manager = Manager::Instance()) manager->sprites().SetSprite(image.Get(), name);
}

template <typename T>
void Show(const Engine::Ref<T>& c, bool show) {
  if (c) c->GetGameObject().SetActive(show);
}

}  // namespace

// A range test, so it relies on the equipment kinds standing together in the enum: a value added
// between these two counts as equipment.
bool RewardInfo::IsItemType() const noexcept {
  return type >= RewardType::REWARD_WEAPON && type <= RewardType::REWARD_GLOVE;
}

std::vector<RewardInfo> BuildRewardInfos(const std::vector<RewardData>& rewards,
                                         const IRewardLookSource* source) {
  std::vector<RewardInfo> out;
  out.reserve(rewards.size());
  for (const RewardData& r : rewards) {
    RewardInfo info;
    info.type = r.type;
    info.count = r.count;
    // The reward's own sprites go in first, so a lookup that finds nothing below leaves them
    // standing.
    info.icon = r.icon;
    info.slot = r.slot;
    if (!info.IsItemType()) {
      if (r.type == RewardType::REWARD_EXP) {
        info.icon = RewardPopup::EXP_ICON_NAME;
        info.slot = RewardPopup::EXP_SLOT_NAME;
      } else if (source != nullptr) {
        if (auto look = source->GetCurrencyLook(r.type)) {
          info.icon = look->icon;
          info.slot = look->slot;
        }
      }
    } else if (const auto* kind = BGData::EquipmentKindOf(r.type); kind != nullptr && source != nullptr) {
      // Needs only the kind, so it is set even if the item index is unknown; gradeCount then stays
      // 0 and the row shows no grade marks.
      info.itemTypeIcon = source->GetItemTypeIcon(kind->item);
      if (auto look = source->GetItemLook(kind->item, r.idx)) {
        info.icon = look->icon;
        info.slot = look->slot;
        info.gradeIcon = look->gradeIcon;
        info.gradeCountSlot = look->gradeCountSlot;
        info.gradeCount = look->gradeCount;
      }
    }
    out.push_back(std::move(info));
  }
  return out;
}

void RewardItem::Set(const RewardInfo& info) {
  bool item = info.IsItemType();
  if (item) {
    SetSprite(_itemIcon, info.icon);
    SetSprite(_itemTypeIcon, info.itemTypeIcon);
    SetSprite(_gradIcon, info.gradeIcon);
    SetSprite(_gradeCountSlot, info.gradeCountSlot);
    if (_gradeCount) _gradeCount->SetText(std::to_string(info.gradeCount));
  } else {
    SetSprite(_icon, info.icon);
  }
  SetSprite(_slot, info.slot);
  if (_count) _count->SetText(info.count.ToDisplay(false));
  // Both groups of widgets are switched on every call, so a row filled again with another kind of
  // reward drops what it showed before.
  Show(_icon, !item);
  Show(_count, !item);
  Show(_itemIcon, item);
  Show(_itemTypeIcon, item);
  Show(_gradIcon, item);
  // The grade marks a row is given: a step within the grade (elite2) shows its number.
  bool marks = item && info.gradeCount > 0;
  Show(_gradeCountSlot, marks);
  Show(_gradeCount, marks);
}

void RewardPopup::Awake() {
  UIPanel::Awake();
  if (_closeText) {
    Gui::TweenSettings s;
    s.duration = 1;
    s.loops = -1;
    s.loopType = Gui::LoopType::Yoyo;
    s.realTime = true;
    Gui::Tweens::Fade(_closeText->GetGameObject(), 0, s);
  }
}

void RewardPopup::SetTitle(const std::string& titleName) {
  _titleName = titleName;
  if (_title) _title->SetText(LocalizedText::Get(titleName));
}

void RewardPopup::ShowData(const std::any& data, Callback callback) {
  const auto* rewards = std::any_cast<std::vector<RewardData>>(&data);
  // The pointer form of any_cast gives null on a wrong type instead of throwing. The popup still
  // opens, with an empty list, so Reveal can hand back the close button.
  if (rewards == nullptr) Engine::Log::Error("UI", "the reward popup was shown without rewards");
  if (_close) _close->SetInteractable(false);
  SetCallback(std::move(callback));
  // Made before the screens opened since, it is brought over them on its canvas.
  GetTransform().SetAsLastSibling();
  UIPanel::Show();
  // Empty means that no title was set since the last Hide, so a caller's SetTitle has to come
  // before the showing.
  if (_titleName.empty()) SetTitle(DEFAULT_TITLE_NAME);
  _rewardInfos = BuildRewardInfos(rewards != nullptr ? *rewards : std::vector<RewardData>{}, _source);
  if (_rewards) _rewards->Set<RewardItem, RewardInfo>(_rewardInfos);
  FitRewards(_rewardInfos.size());
  // A reveal still running from an earlier showing would otherwise work on the same rows as the
  // new one.
  StopCoroutine(_reveal);
  _reveal = StartCoroutine(Reveal(), Engine::RoutineSegment::RealtimeUpdate);
}

void RewardPopup::Hide() {
  _titleName.clear();
  UIPanel::Hide();
}

void RewardPopup::OnDisable() {
  StopCoroutine(_reveal);
  UIPanel::OnDisable();
}

// More rewards than the grid's box holds (a package's nine): the columns that leave them largest,
// the grid scaled down to its box, so none runs under the close hint or out of the panel.
void RewardPopup::FitRewards(size_t count) {
  Engine::GameObject* go = _rewards ? &_rewards->GetGameObject() : nullptr;
  auto* grid = go != nullptr ? go->GetComponent<Gui::GridLayoutGroup>() : nullptr;
  auto* rect = go != nullptr ? go->GetComponent<Gui::RectTransform>() : nullptr;
  if (grid == nullptr || rect == nullptr) return;
  // Measured on the first fitting only: afterwards the grid holds this method's own results, and
  // measuring those again would compound the scaling.
  if (_gridColumns == 0) {
    _gridColumns = std::max(grid->_constraintCount, 1);
    _gridSize = rect->SizeDelta();
  }
  const auto span = [](int32_t n, float cell, float gap) { return n * cell + (n - 1) * gap; };
  // An empty list is laid out as one cell, which keeps the row count and spans below from reaching
  // zero.
  const auto shown = static_cast<int32_t>(std::max<size_t>(count, 1));
  int32_t columns = _gridColumns;
  float scale = 0;
  // Example: a 430x210 box, 100x100 cells, gaps of 10, four template columns and nine rewards.
  // Four columns need three rows, 320 high, so the fit is 210/320 = 0.66; five need two rows but
  // are 540 wide, so 430/540 = 0.80; six give 430/650 = 0.66. Five columns win.
  for (int32_t c = _gridColumns; c <= std::max(_gridColumns, shown); ++c) {
    const int32_t rows = (shown + c - 1) / c;
    const float fit = std::min({1.0f, _gridSize.x / span(c, grid->_cellSize.x, grid->_spacing.x),
                                _gridSize.y / span(rows, grid->_cellSize.y, grid->_spacing.y)});
    // The small margin keeps the fewest columns on a tie, whatever the float rounding.
    if (fit > scale + 1e-4f) {
      scale = fit;
      columns = c;
    }
  }
  grid->_constraintCount = columns;
  // Dividing the size by the scale cancels the scaling below: at 0.5 a 400 wide box is laid out
  // 800 wide and still covers 400.
  rect->SetSizeDelta({_gridSize.x / scale, _gridSize.y / scale});
  go->GetTransform().SetLocalScale({scale, scale, 1});
}

Engine::Routine RewardPopup::Reveal() {
  std::vector<Engine::Ref<Engine::GameObject>> rows;
  if (Engine::Transform* root = _rewards ? _rewards->GetChildRoot() : nullptr) {
    for (Engine::Transform* t : root->Children()) {
      // Held as Refs and tested again before use, since a row may be destroyed while the coroutine
      // waits.
      rows.emplace_back(&t->GetGameObject());
      t->GetGameObject().SetActive(false);
    }
  }
  for (auto& row : rows) {
    if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, REVEAL_SOUND);
    if (row) row->SetActive(true);
    // The wait also follows the last row, so nine rows keep the close button disabled for about
    // 0.675 seconds.
    auto wait = Engine::Wait::RealSeconds(REVEAL_INTERVAL);
    co_await wait;
  }
  if (_close) _close->SetInteractable(true);
}

}  // namespace Ostrelvane::UI
