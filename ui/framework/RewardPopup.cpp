#include "ui/framework/RewardPopup.h"

#include <any>

#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/tween/Tweens.h"
#include "tables/EquipmentKinds.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

void SetSprite(const Engine::Ref<AtlasImage>& image, const std::string& name) {
  if (auto* manager = Manager::Instance()) manager->sprites().SetSprite(image.Get(), name);
}

template <typename T>
void Show(const Engine::Ref<T>& c, bool show) {
  if (c) c->GetGameObject().SetActive(show);
}

}  // namespace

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
  if (rewards == nullptr) Engine::Log::Error("UI", "the reward popup was shown without rewards");
  if (_close) _close->SetInteractable(false);
  SetCallback(std::move(callback));
  // Made before the screens opened since, it is brought over them on its canvas.
  GetTransform().SetAsLastSibling();
  UIPanel::Show();
  if (_titleName.empty()) SetTitle(DEFAULT_TITLE_NAME);
  _rewardInfos = BuildRewardInfos(rewards != nullptr ? *rewards : std::vector<RewardData>{}, _source);
  if (_rewards) _rewards->Set<RewardItem, RewardInfo>(_rewardInfos);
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

Engine::Routine RewardPopup::Reveal() {
  std::vector<Engine::Ref<Engine::GameObject>> rows;
  if (Engine::Transform* root = _rewards ? _rewards->GetChildRoot() : nullptr) {
    for (Engine::Transform* t : root->Children()) {
      rows.emplace_back(&t->GetGameObject());
      t->GetGameObject().SetActive(false);
    }
  }
  for (auto& row : rows) {
    if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, REVEAL_SOUND);
    if (row) row->SetActive(true);
    auto wait = Engine::Wait::RealSeconds(REVEAL_INTERVAL);
    co_await wait;
  }
  if (_close) _close->SetInteractable(true);
}

}  // namespace Ostrelvane::UI
