/*
 * Shows and hides one shared loading indicator per runtime and animates its dots. Show creates the
 * object if none is kept, activates it and restarts the text routine; Hide only deactivates it, so
 * the next Show can use it again.
 */
#include "ui/framework/Loading.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeService.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {
// Each world's own indicator.
struct Indicator {
  Engine::Ref<Loading> loading;
};
Engine::Ref<Loading>& Kept() {
  return Engine::RuntimeService<Indicator>::GetOrDetached().loading;
}
}  // namespace

void Loading::Show() {
  // The kept reference is empty before the first Show and again once the object has been
  // destroyed; either way a new one is made.
  if (!Kept()) {
    Engine::GameObject* go = Detail::InstantiateUI(LOADING_PATH_NAME);
    if (go == nullptr) return;
    if (auto* manager = Manager::Instance()) manager->AttachCanvas(go, CANVAS);
    Kept() = go->GetComponent<Loading>();
    if (!Kept()) return;
  }
  Kept()->GetGameObject().SetActive(true);
  Kept()->UpdateLoadingText();
}

void Loading::Hide() {
  if (Loading* l = Kept().Get()) l->GetGameObject().SetActive(false);
}

bool Loading::IsShown() {
  Loading* l = Kept().Get();
  return l != nullptr && l->GetGameObject().ActiveSelf();
}

void Loading::UpdateLoadingText() {
  // Stopping the previous routine keeps repeated Shows from running two that write to the same
  // label.
  _textRoutine.Stop();
  _textRoutine = StartCoroutine(UpdateText());
}

Engine::Routine Loading::UpdateText() {
  size_t index = 0;
  while (true) {
    // The index runs 0, 1, 2 and wraps at 3.
    if (index >= _loadingTexts.size()) index = 0;
    if (auto* t = _text.Get()) t->SetText(fmt::format("{0}{1}", "Loading", _loadingTexts[index]));
    ++index;
    co_await Engine::Wait::Seconds(_wait);
  }
}

}  // namespace Ostrelvane::UI
