/*
 * Animates a position, scale, size or alpha from its current value to a given one, with the
 * running tweens kept in pooled slots. Begin fills a slot and returns a handle of index and
 * generation; Tick advances the live slots each frame through Evaluate and Apply. A tween that
 * finishes, is killed or loses its target goes through Release, which frees the slot for reuse.
 * Completions are moved out and called after Release, because they may start tweens that take the
 * slot or move the vector.
 */
#include "platform/ui/tween/Tweens.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Gui {
using Engine::Vector3;

namespace {

enum class Kind : uint8_t { Move, Scale, Size, Fade };

// The generation rises with each release, so a handle made at 3 no longer matches once the slot is
// at 4. It starts at 1, while a default handle holds 0.
struct Slot {
  uint32_t generation = 1;
  bool live = false;
  Kind kind = Kind::Move;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::Component> driven;  // RectTransform, CanvasGroup or Graphic; null: the transform
  Vector3 from, to;
  TweenSettings settings;
  float elapsed = 0;
  float delayLeft = 0;
  int32_t loopsDone = 0;
  std::function<void()> onComplete;
};

struct State {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  int32_t running = 0;
  Engine::Runtime* installed = nullptr;
};

// One per runtime: tweens run on the frames of the world they were started in.
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

void Install() {
  auto* runtime = Engine::Runtime::Current();
  if (runtime == nullptr || S().installed == runtime) return;
  S().installed = runtime;
  runtime->AddHook(Engine::FramePhase::LateUpdate, 0, [] { Tweens::Tick(); });
  runtime->Quitting().Subscribe([runtime] {
    if (S().installed != runtime) return;
    S().installed = nullptr;
    for (auto& slot : S().slots) {
      if (!slot.live) continue;
      slot.live = false;
      ++slot.generation;
      slot.onComplete = nullptr;
      S().free.push_back(static_cast<uint32_t>(&slot - S().slots.data()));
    }
    S().running = 0;
  });
}

// Needs target, driven and kind set. A fade keeps its alpha in x, and Apply takes it from there.
Vector3 Read(const Slot& s) {
  Engine::GameObject* go = s.target.Get();
  Engine::Component* c = s.driven.Get();
  switch (s.kind) {
    case Kind::Move:
      if (auto* rt = dynamic_cast<RectTransform*>(c)) return rt->AnchoredPosition();
      return go->GetTransform().LocalPosition();
    case Kind::Scale:
      return go->GetTransform().LocalScale();
    case Kind::Size:
      return static_cast<RectTransform*>(c)->SizeDelta();
    case Kind::Fade:
      if (auto* g = dynamic_cast<CanvasGroup*>(c)) return {g->Alpha(), 0, 0};
      return {static_cast<Graphic*>(c)->GetColor().a, 0, 0};
  }
  return {};
}

void Apply(Slot& s, float t) {
  Engine::GameObject* go = s.target.Get();
  Engine::Component* c = s.driven.Get();
  // The factor may leave 0..1, as Back and Elastic overshoot: from 0 to 100 at t 1.1 gives 110.
  Vector3 v = s.from + (s.to - s.from) * t;
  switch (s.kind) {
    case Kind::Move:
      if (auto* rt = dynamic_cast<RectTransform*>(c))
        rt->SetAnchoredPosition(v);
      else
        go->GetTransform().SetLocalPosition({v.x, v.y, go->GetTransform().LocalPosition().z});
      break;
    case Kind::Scale:
      go->GetTransform().SetLocalScale(v);
      break;
    case Kind::Size:
      static_cast<RectTransform*>(c)->SetSizeDelta(v);
      break;
    case Kind::Fade:
      if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
        g->SetAlpha(v.x);
      } else {
        auto* gr = static_cast<Graphic*>(c);
        Engine::Color col = gr->GetColor();
        col.a = v.x;
        gr->SetColor(col);
      }
      break;
  }
}

// Call it once per live slot: a second call would put the index on the free list twice and lower
// the running count twice. The completion is dropped, so a caller that wants it moves it out
// first.
void Release(uint32_t index) {
  Slot& s = S().slots[index];
  s.live = false;
  ++s.generation;
  s.target = nullptr;
  s.driven = nullptr;
  s.onComplete = nullptr;
  S().free.push_back(index);
  --S().running;
}

}  // namespace

bool TweenHandle::IsRunning() const noexcept {
  const auto& slots = S().slots;
  return _slot < slots.size() && slots[_slot].live && slots[_slot].generation == _generation;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (IsRunning()) S().slots[_slot].onComplete = std::move(done);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (!IsRunning()) return;
  Slot& s = S().slots[_slot];
  std::function<void()> done;
  if (complete && s.target) {
    // An even number of yoyo loops ends at the start value, so 2 loops jump back to the start and
    // 3 to the target value. An endless yoyo jumps to the target value.
    bool backAtStart =
        s.settings.loopType == LoopType::Yoyo && s.settings.loops > 0 && s.settings.loops % 2 == 0;
    Apply(s, backAtStart ? 0 : 1);
    done = std::move(s.onComplete);
  }
  Release(_slot);
  if (done) done();
}

TweenHandle Tweens::Begin(Engine::GameObject& target, Engine::Component* driven, int32_t kind, Vector3 to,
                          const TweenSettings& st) {
  Install();
  auto& state = S();
  uint32_t index;
  if (!state.free.empty()) {
    index = state.free.back();
    state.free.pop_back();
  } else {
    index = static_cast<uint32_t>(state.slots.size());
    state.slots.emplace_back();
  }
  Slot& s = state.slots[index];
  s.live = true;
  s.kind = static_cast<Kind>(kind);
  s.target = &target;
  s.driven = driven;
  s.to = to;
  s.settings = st;
  s.elapsed = 0;
  s.delayLeft = st.delay;
  s.loopsDone = 0;
  // Read at the call, not when the delay ends, so a change to the property during the delay is
  // overwritten once the tween starts.
  s.from = Read(s);
  ++state.running;
  TweenHandle h;
  h._slot = index;
  h._generation = s.generation;
  return h;
}

TweenHandle Tweens::Move(Engine::GameObject& target, Engine::Vector2 to, const TweenSettings& s) {
  return Begin(target, target.GetComponent<RectTransform>(), static_cast<int32_t>(Kind::Move), to, s);
}

TweenHandle Tweens::Scale(Engine::GameObject& target, Vector3 to, const TweenSettings& s) {
  return Begin(target, nullptr, static_cast<int32_t>(Kind::Scale), to, s);
}

TweenHandle Tweens::Size(Engine::GameObject& target, Engine::Vector2 to, const TweenSettings& s) {
  auto* rt = target.GetComponent<RectTransform>();
  if (rt == nullptr) return {};
  return Begin(target, rt, static_cast<int32_t>(Kind::Size), to, s);
}

TweenHandle Tweens::Fade(Engine::GameObject& target, float to, const TweenSettings& s) {
  Engine::Component* c = target.GetComponent<CanvasGroup>();
  if (c == nullptr) c = target.GetComponent<Graphic>();
  if (c == nullptr) return {};
  return Begin(target, c, static_cast<int32_t>(Kind::Fade), {to, 0, 0}, s);
}

void Tweens::KillAll(Engine::GameObject& target) {
  auto& slots = S().slots;
  for (uint32_t i = 0; i < slots.size(); ++i)
    if (slots[i].live && slots[i].target.Get() == &target) Release(i);
}

int32_t Tweens::RunningCount() noexcept {
  return S().running;
}

void Tweens::Tick() {
  auto& state = S();
  // By index: a completion may start tweens and grow the pool.
  for (uint32_t i = 0; i < state.slots.size(); ++i) {
    if (!state.slots[i].live) continue;
    Slot& s = state.slots[i];
    // Size and fade cast driven without a check, so they end when it is gone; a move or scale can
    // work on the transform alone.
    if (!s.target || (s.kind != Kind::Move && s.kind != Kind::Scale && !s.driven)) {
      Release(i);
      continue;
    }
    float dt = s.settings.realTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (s.delayLeft > 0) {
      s.delayLeft -= dt;
      if (s.delayLeft > 0) continue;
      // Time left over from the delay counts as tween time: 0.1 left and a frame of 0.25 give
      // 0.15.
      dt = -s.delayLeft;
      s.delayLeft = 0;
    }
    float duration = s.settings.duration;
    s.elapsed += dt;
    bool finished = false;
    if (duration <= 0) {
      // A zero duration counts all its loops at once, so the yoyo check below still finds the
      // right end. An endless one never finishes and applies the target value each frame.
      s.loopsDone = s.settings.loops < 0 ? 0 : s.settings.loops;
      finished = s.settings.loops >= 0;
      s.elapsed = 0;
    }
    // One long frame can finish several loops: with duration 0.3, an elapsed 0.7 counts 2 and
    // carries 0.1 into the third.
    while (duration > 0 && s.elapsed >= duration) {
      ++s.loopsDone;
      if (s.settings.loops >= 0 && s.loopsDone >= s.settings.loops) {
        finished = true;
        break;
      }
      s.elapsed -= duration;
    }
    if (finished) {
      bool backAtStart = s.settings.loopType == LoopType::Yoyo && s.loopsDone % 2 == 0;
      Apply(s, backAtStart ? 0 : 1);
      std::function<void()> done = std::move(s.onComplete);
      Release(i);
      if (done) done();
      continue;
    }
    float p = duration > 0 ? s.elapsed / duration : 1;
    // Odd loops run backwards: 0.25 becomes 0.75 before the ease, so the way back retraces the
    // same curve.
    if (s.settings.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1) p = 1 - p;
    Apply(s, Evaluate(s.settings.ease, p));
  }
}

}  // namespace Gui
