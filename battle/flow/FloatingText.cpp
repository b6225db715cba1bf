#include "battle/flow/FloatingText.h"

#include <cstddef>

#include "battle/flow/BattleStep.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/TextRenderer.h"

namespace Ostrelvane {

namespace {
constexpr size_t PREFETCH_AHEAD = 8;
}  // namespace

void FloatingText::ResetPosition() {
  if (Engine::GameObject* container = _movingContainer.Get())
    container->GetTransform().SetLocalPosition({0, 0, 0});
}

void FloatingText::SetText(const std::string& value) {
  GetGameObject().SetActive(true);
  if (Render::TextRenderer* text = _text.Get()) text->SetText(value);
  ++_shown;
  if (Engine::Runtime* runtime = Engine::Runtime::Current())
    runtime->Service<DamageNumbers>().Show(*this, _shown);
}

void FloatingText::EndFloating() {
  GetGameObject().SetActive(false);
}

DamageNumbers::DamageNumbers(Engine::Runtime& runtime) : _runtime(runtime) {
  runtime.Service<BattleStep>().Set(BattleSystem::DamageNumbers, [this] { Step(); });
}

DamageNumbers::~DamageNumbers() {
  BattleStep::Clear(_runtime, BattleSystem::DamageNumbers);
}

void DamageNumbers::Show(FloatingText& text, uint32_t shown) {
  // A cursor needs a curve: the move's own, or this one while there is no move.
  static const Animation::AnimationCurve NO_CURVE;
  ObjectMoveEffect* move = text._moveEffect.Get();
  FadeEffect* fade = text._fadeEffect.Get();
  Number n{.text = &text,
           .shown = shown,
           .moving = false,
           .fading = fade != nullptr,
           .startFrame = Engine::Time::frameCount(),
           .move = {.curveX = Animation::CurveCursor(NO_CURVE), .curveY = Animation::CurveCursor(NO_CURVE)},
           .fade = fade != nullptr ? fade->Prepare() : FadeRun<Render::TextRenderer>{}};
  // The move's first step is taken now, as its effect's start takes it.
  if (move != nullptr && move->Prepare(n.move)) n.moving = n.move.Step();
  if (n.moving || n.fading) _numbers.push_back(n);
}

void DamageNumbers::Step() {
  const int64_t frame = Engine::Time::frameCount();
  size_t kept = 0;
  for (size_t i = 0; i < _numbers.size(); ++i) {
    // Thousands at a battle's peak, their texts all over the heap: each number's text, moved
    // object and renderer are fetched a few turns ahead.
    if (i + PREFETCH_AHEAD < _numbers.size()) {
      const Number& ahead = _numbers[i + PREFETCH_AHEAD];
      if (const FloatingText* t = ahead.text.PrefetchSlot()) Engine::PrefetchWhole(t);
      // The whole object, its transform among it: the pointer may be stale, so no member is named.
      if (const Engine::GameObject* m = ahead.move.moved.PrefetchSlot()) Engine::PrefetchWhole(m);
      if (const Render::TextRenderer* r = ahead.fade.target.PrefetchSlot()) r->PrefetchColor();
    }
    // The move reads its object's parent: fetched once the object, fetched above, is near.
    if (i + PREFETCH_AHEAD / 2 < _numbers.size())
      if (const Engine::GameObject* m = _numbers[i + PREFETCH_AHEAD / 2].move.moved.Get())
        if (const Engine::Transform* parent = m->GetTransform().Parent()) Engine::PrefetchWhole(parent);
    Number& n = _numbers[i];
    FloatingText* text = n.text.Get();
    // Switched off or lent again: this showing is over.
    bool keep = text != nullptr && text->ShownCount() == n.shown && text->IsActiveAndEnabled();
    // Shown this frame: the move took its first step, the fade takes its own next frame.
    if (keep && n.startFrame != frame) {
      if (n.moving) n.moving = n.move.Step();
      if (n.fading && !n.fade.Step()) {
        n.fading = false;
        text->EndFloating();
      }
      // A text without a fade stays shown once its move is over, as its effects leave it.
      keep = n.fading || n.moving;
    }
    if (keep && kept != i) _numbers[kept] = n;
    kept += keep ? 1 : 0;
  }
  _numbers.erase(_numbers.begin() + static_cast<std::ptrdiff_t>(kept), _numbers.end());
}

void FloatingTextEffect::OnActivate() {
  if (ObjectMoveEffect* move = _moveEffect.Get()) move->StartEffect();
  if (FadeSpriteEffect* fade = _fadeEffect.Get())
    fade->StartEffect([this] { GetGameObject().SetActive(false); });
}

}  // namespace Ostrelvane
