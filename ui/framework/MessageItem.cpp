/*
 * Plays one toast line as a coroutine. Set resets the line and starts ShowRoutine, which ends by
 * deactivating the object; that is what marks the line as idle for MessagePopup::GetItem.
 */
#include "ui/framework/MessageItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::UI {

void MessageItem::Set(const std::string& text, Engine::Color color) {
  // ShowRoutine takes its start from the current position, so a reused line must be back at the
  // origin before it starts.
  GetTransform().SetLocalPosition({0, 0, 0});
  if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
  if (auto* t = message.Get()) {
    t->SetText(text);
    t->SetColor(color);
  }
  _show.Stop();
  _show = StartCoroutine(ShowRoutine());
}

void MessageItem::OnDisable() {
  _show.Stop();
}

Engine::Routine MessageItem::ShowRoutine() {
  Engine::Vector3 start = GetTransform().LocalPosition();
  Engine::Vector3 end{0, _moveHeight, 0};
  float t = 0;
  while (t < 1) {
    t += Engine::Time::unscaledDeltaTime() / _duration;
    // The frame that carries t past 1 is clamped, so the line ends exactly at _moveHeight.
    Engine::Vector3 p = start + (end - start) * Engine::Mathf::Clamp01(t);
    GetTransform().SetLocalPosition({p.x, p.y, 0});
    co_await Engine::Wait::EndOfFrame();
  }
  co_await Engine::Wait::Seconds(2);
  t = 0;
  do {
    t += Engine::Time::unscaledDeltaTime() / _duration;
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(1 - Engine::Mathf::Clamp01(t));
    co_await Engine::Wait::EndOfFrame();
  } while (t < 1);
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane::UI
