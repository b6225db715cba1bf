#include "ui/battle/SkillCooltimeViewerManager.h"

#include <fmt/format.h>

#include "core/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeService.h"
#include "ui/battle/BattleTexts.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane {
namespace {

// Each world's own viewer.
struct Viewer {
  Engine::Ref<SkillCooltimeViewerManager> viewer;
};
Engine::Ref<SkillCooltimeViewerManager>& Recorded() {
  return Engine::RuntimeService<Viewer>::GetOrDetached().viewer;
}

}  // namespace

SkillCooltimeViewerManager* SkillCooltimeViewerManager::Instance() {
  return Recorded().Get();
}

void SkillCooltimeViewerManager::Awake() {
  Recorded() = this;
  ISkillCooltimeView::Register(this);
}

void SkillCooltimeViewerManager::OnDestroy() {
  if (Recorded().Get() == this) Recorded() = nullptr;
  if (ISkillCooltimeView::Current() == this) ISkillCooltimeView::Register(nullptr);
}

void SkillCooltimeViewerManager::Initialize(Data::Skill* skill, Data::Character* character) {
  auto* viewer = Instance();
  if (viewer == nullptr)
    if (auto* manager = UI::Manager::Instance())
      viewer = manager->LoadUI<SkillCooltimeViewerManager>(
          std::string(Constants::SkillCooltimeViewerPathName), CANVAS);
  if (viewer == nullptr) return;
  viewer->_skill = skill;
  viewer->_character = character;
  viewer->_slots.clear();
  viewer->Refresh();
}

void SkillCooltimeViewerManager::UpdateInfo(SkillType type, int32_t level) {
  auto* viewer = Instance();
  if (viewer == nullptr) return;
  viewer->_slots[type].level = level;
  viewer->Refresh();
}

void SkillCooltimeViewerManager::Show(bool show) {
  if (auto* viewer = Instance()) viewer->GetGameObject().SetActive(show);
}

void SkillCooltimeViewerManager::UseSkill(SkillType type) {
  if (auto* viewer = Instance()) viewer->OnSkillUsed(type);
}

void SkillCooltimeViewerManager::OnSkillUsed(SkillType type) {
  auto it = _slots.find(type);
  if (it != _slots.end()) ++it->second.uses;
}

void SkillCooltimeViewerManager::Refresh() {
  std::string lines;
  for (const auto& [type, slot] : _slots)
    lines += fmt::format("{}{} Lv.{}", lines.empty() ? "" : "\n", UI::SkillTitle(type), slot.level);
  if (auto* text = _text.Get()) text->SetText(lines);
}

}  // namespace Ostrelvane
