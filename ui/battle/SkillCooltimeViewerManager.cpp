/*
 * Gives the battle static calls that reach the cooldown row through the manager recorded for the
 * current world. Awake records the manager and registers it as the skill view, so a skill use can
 * arrive through UseSkill or through the interface, and both end in OnSkillUsed. Initialize
 * creates what is missing, manager first and row second, before the other calls can have an
 * effect.
 */
#include "ui/battle/SkillCooltimeViewerManager.h"

#include <string>

#include "core/Constants.h"
#include "data/Character.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeService.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane {
namespace {

// Each world's own manager.
struct Viewer {
  Engine::Ref<SkillCooltimeViewerManager> manager;
};
Engine::Ref<SkillCooltimeViewerManager>& Recorded() {
  return Engine::RuntimeService<Viewer>::GetOrDetached().manager;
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
  // Each registration is cleared only if it still names this object, so a manager destroyed after
  // its successor's Awake leaves the successor in place.
  if (Recorded().Get() == this) Recorded() = nullptr;
  if (ISkillCooltimeView::Current() == this) ISkillCooltimeView::Register(nullptr);
}

void SkillCooltimeViewerManager::Initialize(Data::Skill* skill, Data::Character* character) {
  auto* self = Instance();
  if (self == nullptr)
    self =
        Engine::GameObject::Create("SkillCooltimeViewerManager")->AddComponent<SkillCooltimeViewerManager>();
  if (self->_skillCooltimeViewer.Get() == nullptr)
    if (auto* manager = UI::Manager::Instance())
      self->_skillCooltimeViewer = manager->LoadUI<UI::SkillCooltimeViewer>(
          std::string(Constants::SkillCooltimeViewerPathName), CANVAS);
  // This runs on every call, also for a row that already existed, so a repeated Initialize rebinds
  // the row and empties its slot map.
  if (auto* row = self->_skillCooltimeViewer.Get()) row->Initialized(skill, character);
}

void SkillCooltimeViewerManager::UpdateInfo(SkillType type, int32_t level) {
  if (auto* self = Instance())
    if (auto* row = self->_skillCooltimeViewer.Get()) row->UpdateInfo(type, level);
}

void SkillCooltimeViewerManager::Show(bool show) {
  if (auto* self = Instance())
    if (auto* row = self->_skillCooltimeViewer.Get()) row->GetGameObject().SetActive(show);
}

void SkillCooltimeViewerManager::UseSkill(SkillType type) {
  if (auto* self = Instance()) self->OnSkillUsed(type);
}

void SkillCooltimeViewerManager::OnSkillUsed(SkillType type) {
  if (auto* row = _skillCooltimeViewer.Get()) row->StartCooltime(type);
}

}  // namespace Ostrelvane
