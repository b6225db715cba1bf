#include "ui/battle/LuckyBoxPopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "tables/TableConstraints.h"
#include "ui/battle/BattleTexts.h"
#include "ui/battle/LuckyBoxResultPopup.h"

namespace Ostrelvane::UI {
namespace {

constexpr int32_t FIRST_PASSIVE = 150;

}  // namespace

void LuckyBoxPopup::Awake() {
  UIPanel::Awake();
  if (auto* open = _openButton.Get()) open->OnClick().Subscribe([this] { Open(); });
}

void LuckyBoxPopup::Initialize(Data::Skill* skill) {
  _skill = skill;
}

void LuckyBoxPopup::Show() {
  _opened = false;
  UIPanel::Show();
}

void LuckyBoxPopup::Open() {
  if (_opened || _manager == nullptr || !IsShow()) return;
  _opened = true;
  auto held = _manager->GetObtainedSkillInfosLuckyBox();
  std::vector<std::pair<SkillType, int32_t>> sorted(held.begin(), held.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  std::vector<ResultInfo> results;
  for (const auto& [type, level] : sorted) {
    if (level >= Table::Constraints::SKILL_MAX_LEVEL || _skill == nullptr) continue;
    const bool exists = static_cast<int32_t>(type) >= FIRST_PASSIVE
                            ? _skill->GetPassiveSkillInfo(type, level + 1) != nullptr
                            : _skill->GetActiveSkillInfo(type, level + 1) != nullptr;
    if (!exists) continue;
    results.push_back({SelectItemType::Skill, type, level + 1});
    break;
  }
  if (results.empty()) results.push_back({SelectItemType::Gold, SkillType::NONE, 0});
  Engine::Vector2 start;
  if (auto* open = _openButton.Get()) {
    const Engine::Vector3 p = open->GetGameObject().GetTransform().Position();
    start = {p.x, p.y};
  }
  _manager->LuckyBoxResult(std::vector<Engine::Vector2>(results.size(), start), results);
}

void LuckyBoxResultPopup::Awake() {
  UIPanel::Awake();
  if (auto* ok = _okButton.Get())
    ok->OnClick().Subscribe([this] {
      if (!IsShow()) return;
      Hide();
      if (_manager != nullptr) _manager->CompleteLuckyBox();
    });
}

void LuckyBoxResultPopup::Show(const std::vector<Engine::Vector2>& startPositions,
                               const std::vector<LuckyBoxResultInfo>& skillInfos) {
  (void)startPositions;  // where the granted icons fly from; the stand-in shows a list
  _skillInfos = skillInfos;
  std::string lines;
  for (const auto& info : skillInfos) {
    if (!lines.empty()) lines += "\n";
    lines += info.selectItemType == SelectItemType::Skill
                 ? fmt::format("{} Lv.{}", SkillTitle(info.type), info.level)
             : info.selectItemType == SelectItemType::Gold ? std::string("Gold")
                                                           : std::string("Meat");
  }
  if (auto* text = _text.Get()) text->SetText(lines);
  UIPanel::Show();
}

}  // namespace Ostrelvane::UI
