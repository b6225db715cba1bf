/*
 * Lays out the active canvases as a flat list of screen rectangles, then uses that one list for
 * hit testing and for drawing. Refresh rebuilds the list; BuildDrawList reads it forwards and
 * Raycast backwards. RoutePointer turns device events into handler calls and keeps each press in a
 * track per pointer id. These lists live in the runtime's State, and the nodes hold raw pointers,
 * so a Refresh has to come before hits or drawing once objects have changed. Node rectangles have
 * y up, while pointer and draw positions have y down.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderBridge.h"
#include "platform/ui/Screen.h"

namespace Gui {
using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr float DRAG_THRESHOLD = 10;  // pixels of movement before a press becomes a drag
constexpr int32_t FRAME_START_ORDER = 100;
// Above the order 0 of the tween tick in the same phase, so the layout sees this frame's tweened
// values.
constexpr int32_t LATE_ORDER = 1000;

struct Node {
  enum Kind : uint8_t { Draw, PushClip, PopClip };
  Kind kind = Draw;
  Graphic* graphic = nullptr;
  GameObject* go = nullptr;
  Rect rect;  // screen pixels, origin bottom-left
  Rect clip;
  bool hasClip = false;
  float alpha = 1;
  float scale = 1;
  bool blocks = true;
};

struct Frame {
  Vector2 origin;  // screen position of the local origin (the pivot)
  Vector2 scale{1, 1};
  Rect local;
  float alpha = 1;
  bool blocks = true;
  Rect clip;
  bool hasClip = false;
};

struct Track {
  int32_t id = 0;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressedThisFrame = false;
  Engine::Ref<Engine::Component> press;  // down/up/click/hold handler
  Engine::Ref<Engine::Component> drag;
  Vector2 pressPosition, lastPosition;
  double pressTime = 0;
};

struct State {
  Engine::Runtime* installed = nullptr;
  std::vector<Node> nodes;
  DrawList draw;
  std::vector<Track> tracks;
  UiSystem::PointerState primary;
};

// One per runtime: each world routes its own pointers and draws its own canvases.
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

// Min and abs keep the size positive under a negative scale: origin 100, scale -2 and a local
// range -10..10 give ends 120 and 80, so x is 80 and the width 40.
Rect ToScreen(const Frame& f) {
  float x0 = f.origin.x + f.scale.x * f.local.x, x1 = f.origin.x + f.scale.x * (f.local.x + f.local.width);
  float y0 = f.origin.y + f.scale.y * f.local.y, y1 = f.origin.y + f.scale.y * (f.local.y + f.local.height);
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <typename T>
T* Enabled(const GameObject& go) {
  T* c = go.GetComponent<T>();
  return c != nullptr && c->Enabled() ? c : nullptr;
}

void VisitChildren(GameObject& go, const Frame& f);

void ProcessNode(GameObject& go, Frame f) {
  auto& nodes = S().nodes;
  if (auto* group = Enabled<CanvasGroup>(go)) {
    // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25, and once a group stops blocking, a
    // group below it cannot turn blocking on again.
    f.alpha *= group->Alpha();
    f.blocks = f.blocks && group->BlocksRaycasts();
  }
  Rect screen = ToScreen(f);
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SetScreenRect(screen);
  if (auto* g = Enabled<Graphic>(go)) {
    g->SetScreenRect(screen);
    // Pushed before the mask below changes the clip, so a mask's own graphic is limited only by
    // outer masks.
    nodes.push_back({Node::Draw, g, &go, screen, f.clip, f.hasClip, f.alpha, std::abs(f.scale.y), f.blocks});
  }
  bool masked = Enabled<Mask>(go) != nullptr;
  if (masked) {
    nodes.push_back({Node::PushClip, nullptr, &go, screen, f.clip, f.hasClip, f.alpha, 1, f.blocks});
    // Holds the overlap of the masks so far, which lets Raycast test one rectangle per node
    // instead of following the push and pop pairs.
    f.clip = f.hasClip ? Intersect(f.clip, screen) : screen;
    f.hasClip = true;
  }
  // Has to run before the children are visited, since VisitChildren reads their transforms in this
  // same pass.
  if (auto* layout = Enabled<LayoutGroup>(go)) layout->Arrange(f.local);
  VisitChildren(go, f);
  if (masked) nodes.push_back({Node::PopClip, nullptr, &go, screen, f.clip, f.hasClip, f.alpha, 1, f.blocks});
}

void VisitChildren(GameObject& go, const Frame& parent) {
  const auto& children = go.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->GetGameObject();
    if (!child.ActiveSelf() || child.IsDestroying()) continue;
    if (Enabled<Canvas>(child) != nullptr) continue;  // laid out as a canvas of its own
    Frame f = parent;
    auto* rt = child.GetComponent<RectTransform>();
    if (rt != nullptr) {
      if (auto* fitter = Enabled<ContentSizeFitter>(child)) fitter->Fit(*rt);
      f.local = rt->Place(parent.local);
    }
    // Read after Fit and Place, so a position they write counts at once. A child without a
    // RectTransform keeps the parent's local rectangle, shifted and scaled by its own transform.
    Engine::Vector3 lp = child.GetTransform().LocalPosition();
    Engine::Vector3 ls = child.GetTransform().LocalScale();
    f.origin = parent.origin + Vector2{parent.scale.x * lp.x, parent.scale.y * lp.y};
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    ProcessNode(child, f);
  }
}

Rect TopLeft(const Rect& r) {
  return {r.x, Screen::Size().y - r.YMax(), r.width, r.height};
}

Vector2 YUp(Vector2 screen) {
  return {screen.x, Screen::Size().y - screen.y};
}

// Tracks store components, since a Ref can tell when its object is gone; the cast gets the
// interface back, and the result is null for an empty Ref.
IPointerTarget* Target(const Engine::Ref<Engine::Component>& c) {
  return c ? dynamic_cast<IPointerTarget*>(c.Get()) : nullptr;
}

Engine::Ref<Engine::Component> AsRef(IPointerTarget* t) {
  return dynamic_cast<Engine::Component*>(t);
}

// Tracks stay in the list after release. The reference holds only until another id is added.
Track& TrackOf(int32_t id) {
  for (auto& t : S().tracks)
    if (t.id == id) return t;
  S().tracks.push_back({});
  S().tracks.back().id = id;
  return S().tracks.back();
}

PointerEventData Data(const Track& t, Vector2 position, GameObject* hit) {
  PointerEventData d;
  d.pointerId = t.id;
  d.position = position;
  d.pressPosition = t.pressPosition;
  d.delta = position - t.lastPosition;
  d.holdSeconds = static_cast<float>(Engine::Time::RealtimeAsDouble() - t.pressTime);
  d.hit = hit;
  return d;
}

void FrameStart() {
  Screen::Sync();
  auto& s = S();
  s.primary.down = s.primary.up = false;
  s.primary.pressHit = nullptr;
  for (auto& t : s.tracks) t.pressedThisFrame = false;
  // The events below are hit-tested against this layout, so it has to be current before the first
  // is routed.
  UiSystem::Refresh();
  for (const auto& e : Engine::RawInput::Get().Events()) {
    using K = Engine::RawInputEvent::Kind;
    if (e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp)
      UiSystem::RoutePointer(e.kind, e.pointerId, e.position);
  }
  for (auto& t : s.tracks) {
    // Hold starts on the frame after the press and then comes once a frame until release, with no
    // hit object in its data.
    if (!t.pressed || t.pressedThisFrame) continue;
    IPointerTarget* target = Target(t.press);
    if (target != nullptr && (target->Handles() & IPointerTarget::Hold) != 0)
      target->OnPointerHold(Data(t, t.lastPosition, nullptr));
  }
}

}  // namespace

void UiSystem::EnsureInstalled() {
  auto* runtime = Engine::Runtime::Current();
  auto& s = S();
  if (runtime == nullptr || s.installed == runtime) return;
  s.installed = runtime;
  s.tracks.clear();
  s.primary = {};
  runtime->AddHook(Engine::FramePhase::FrameStart, FRAME_START_ORDER, [] { FrameStart(); });
  runtime->AddHook(Engine::FramePhase::LateUpdate, LATE_ORDER, [] { Refresh(); });
  runtime->AddHook(Engine::FramePhase::Render, RenderBridge::SUBMIT_ORDER,
                   [] { RenderBridge::Submit(BuildDrawList()); });
  RenderBridge::UseRendererMeasure();
  runtime->Quitting().Subscribe([runtime] {
    if (S().installed == runtime) {
      S().installed = nullptr;
      S().nodes.clear();
      S().draw.Clear();
      S().tracks.clear();
    }
  });
}

void UiSystem::Refresh() {
  auto& s = S();
  s.nodes.clear();
  Vector2 screen = Screen::Size();
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    GameObject& go = canvas->GetGameObject();
    if (!go.ActiveInHierarchy() || go.IsDestroying()) continue;
    float sf = canvas->ScaleFactor();
    Frame f;
    // The origin is the screen centre. At 1920x1080 and scale 1.5 the local rectangle is -640,
    // -360, 1280, 720, which ToScreen maps back to the full screen.
    f.origin = screen * 0.5f;
    f.scale = {sf, sf};
    f.local = {-screen.x * 0.5f / sf, -screen.y * 0.5f / sf, screen.x / sf, screen.y / sf};
    // The canvas object's transform maps its local units to screen pixels, so world positions of
    // UI objects are screen positions.
    go.GetTransform().SetLocalPosition({f.origin.x, f.origin.y, 0});
    go.GetTransform().SetLocalScale({sf, sf, 1});
    ProcessNode(go, f);
  }
}

GameObject* UiSystem::Raycast(Vector2 screen) {
  Vector2 p = YUp(screen);
  const auto& nodes = S().nodes;
  // Later nodes are drawn on top, so the search runs from the end. Alpha is not checked here, so a
  // fully transparent graphic can still take the hit.
  for (size_t i = nodes.size(); i-- > 0;) {
    const Node& n = nodes[i];
    if (n.kind != Node::Draw || !n.blocks || !n.graphic->RaycastTarget()) continue;
    if (!n.rect.Contains(p) || (n.hasClip && !n.clip.Contains(p))) continue;
    if (!n.graphic->AcceptsHit(p)) continue;
    return n.go;
  }
  return nullptr;
}

// The nearest object wins, then component order within it, so a press on a plain child graphic
// reaches its parent's handler.
IPointerTarget* UiSystem::FindHandler(GameObject* go, uint32_t bits) {
  for (Engine::Transform* t = go != nullptr ? &go->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
    for (const auto& c : t->GetGameObject().Components()) {
      auto* target = dynamic_cast<IPointerTarget*>(c.get());
      if (target != nullptr && (target->Handles() & bits) != 0 && c->IsActiveAndEnabled() &&
          !c->IsDestroying())
        return target;
    }
  }
  return nullptr;
}

const DrawList& UiSystem::BuildDrawList() {
  auto& s = S();
  Refresh();
  s.draw.Clear();
  for (const Node& n : s.nodes) {
    switch (n.kind) {
      case Node::Draw:
        if (n.alpha > 0) n.graphic->Populate(s.draw, TopLeft(n.rect), n.alpha, n.scale);
        break;
      // Emitted whatever the alpha, so each push keeps its pop.
      case Node::PushClip: {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PushClip;
        c.rect = TopLeft(n.rect);
        s.draw.Add(c);
        break;
      }
      case Node::PopClip: {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PopClip;
        s.draw.Add(c);
        break;
      }
    }
  }
  return s.draw;
}

const DrawList& UiSystem::Draw() {
  return S().draw;
}

Vector2 UiSystem::ScreenCenterOf(const GameObject& go) {
  for (const Engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    const GameObject& g = t->GetGameObject();
    if (auto* rt = g.GetComponent<RectTransform>()) {
      Vector2 c = rt->ScreenRect().Center();
      return {c.x, Screen::Size().y - c.y};
    }
    if (auto* gr = g.GetComponent<Graphic>()) {
      Vector2 c = gr->ScreenRect().Center();
      return {c.x, Screen::Size().y - c.y};
    }
  }
  return {};
}

float UiSystem::ScaleAt(const GameObject& go) {
  float scale = 1;
  for (const Engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    // Stops before the canvas's own transform scale, which Refresh sets to the same factor and
    // which would count twice. An object scale of 0.5 under a factor of 3 gives 1.5.
    if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) return scale * canvas->ScaleFactor();
    scale *= t->LocalScale().y;
  }
  return scale;
}

const UiSystem::PointerState& UiSystem::Primary() noexcept {
  return S().primary;
}

void UiSystem::RoutePointer(Engine::RawInputEvent::Kind kind, int32_t pointerId, Vector2 position) {
  using K = Engine::RawInputEvent::Kind;
  auto& s = S();
  Track& t = TrackOf(pointerId);
  if (pointerId == 0) s.primary.position = position;
  if (kind == K::PointerDown) {
    GameObject* hit = Raycast(position);
    t.pressed = true;
    t.pressedThisFrame = true;
    t.dragging = false;
    t.eligibleForClick = true;
    t.pressPosition = t.lastPosition = position;
    t.pressTime = Engine::Time::RealtimeAsDouble();
    // Up is not among the bits: a handler gets OnPointerUp only if it also takes down, click or
    // hold.
    IPointerTarget* press =
        FindHandler(hit, IPointerTarget::Down | IPointerTarget::Click | IPointerTarget::Hold);
    t.press = AsRef(press);
    // Searched apart from the press handler, so a button can take the press while an ancestor
    // takes the drag.
    t.drag = AsRef(FindHandler(hit, IPointerTarget::Drag));
    if (pointerId == 0) {
      s.primary.down = s.primary.held = true;
      s.primary.pressHit = hit;
    }
    if (press != nullptr && (press->Handles() & IPointerTarget::Down) != 0)
      press->OnPointerDown(Data(t, position, hit));
    return;
  }
  if (!t.pressed) return;
  if (kind == K::PointerMove) {
    IPointerTarget* drag = Target(t.drag);
    // A press at (100, 100) moved to (106, 108) is 10 pixels away and starts the drag, which
    // cancels the click. Without a drag handler the click stays possible at any distance.
    if (!t.dragging && drag != nullptr && Vector2::Distance(position, t.pressPosition) >= DRAG_THRESHOLD) {
      t.dragging = true;
      t.eligibleForClick = false;
      PointerEventData d = Data(t, position, nullptr);
      // The first delta runs from the press point, so the movement below the threshold is not
      // lost.
      d.delta = position - t.pressPosition;
      drag->OnBeginDrag(d);
      drag->OnDrag(d);
    } else if (t.dragging && drag != nullptr) {
      drag->OnDrag(Data(t, position, nullptr));
    }
    t.lastPosition = position;
    return;
  }
  // Up.
  GameObject* hit = Raycast(position);
  PointerEventData d = Data(t, position, hit);
  IPointerTarget* press = Target(t.press);
  t.pressed = false;
  if (pointerId == 0) {
    s.primary.up = true;
    s.primary.held = false;
  }
  if (press != nullptr && (press->Handles() & IPointerTarget::Up) != 0) press->OnPointerUp(d);
  // A click needs the release to resolve to the same handler as the press, though it may be over
  // another of its child graphics.
  if (press != nullptr && t.eligibleForClick && (press->Handles() & IPointerTarget::Click) != 0 &&
      FindHandler(hit, IPointerTarget::Down | IPointerTarget::Click | IPointerTarget::Hold) == press)
    press->OnPointerClick(d);
  if (t.dragging) {
    // Looked up again because the callbacks above may have destroyed the handler.
    if (IPointerTarget* drag = Target(t.drag)) drag->OnEndDrag(d);
  }
  t.dragging = false;
  t.press = nullptr;
  t.drag = nullptr;
  t.lastPosition = position;
}

}  // namespace Gui
