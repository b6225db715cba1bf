/*
 * Simulates particles in a pool of bounded size and draws them as sprites or flat shapes. The
 * first _count slots of _pool are the live particles; Emit appends to them and LateStep packs the
 * survivors to the front. While enabled, the emitter belongs to a list that calls LateStep once a
 * frame, which ages and moves what is alive and then advances the playing cycle through FireBursts
 * and EmitFor. Draw and WorldBounds read the pool and work out each particle's size from its age.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LateStepList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Ribbon.h"

namespace Render {
namespace {

using Emitters = LateStepList<ParticleEmitter, ParticleEmitter::HOOK_ORDER>;
using Engine::Color;
using Engine::Vector2;
using Engine::Mathf::DEG2RAD;
using Engine::Mathf::PI;

// Keeps the cycle length above zero; with a duration of 0, a looping emitter would take steps of 0
// in LateStep and not leave the loop.
constexpr float MIN_DURATION = 0.01f;
// Keeps age / lifetime free of a division by zero.
constexpr float MIN_LIFETIME = 1e-3f;
constexpr int32_t MAX_POOL = 100000;
constexpr int32_t CIRCLE_SEGMENTS = 12;

float Pick(FloatRange r) {
  return Engine::Random::Range(r.min, r.max);
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void AppendShape(ParticleShape shape, Vector2 c, float half, Color color, std::vector<ScreenVertex>& v,
                 std::vector<int32_t>& idx) {
  const auto base = static_cast<int32_t>(v.size());
  switch (shape) {
    case ParticleShape::Square:
    case ParticleShape::Diamond: {
      const bool square = shape == ParticleShape::Square;
      const Vector2 corners[4] = {square ? Vector2{-half, -half} : Vector2{0, -half},
                                  square ? Vector2{half, -half} : Vector2{half, 0},
                                  square ? Vector2{half, half} : Vector2{0, half},
                                  square ? Vector2{-half, half} : Vector2{-half, 0}};
      for (Vector2 k : corners) v.push_back({c + k, color});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      return;
    }
    case ParticleShape::Circle:
      v.push_back({c, color});
      for (int32_t i = 0; i < CIRCLE_SEGMENTS; ++i) {
        float a = 2 * PI * static_cast<float>(i) / CIRCLE_SEGMENTS;
        v.push_back({c + Vector2{std::cos(a), std::sin(a)} * half, color});
        // The remainder closes the fan: for the last segment i is 11, and (11 + 1) % 12 is 0,
        // which leads back to the first rim vertex.
        idx.insert(idx.end(), {base, base + 1 + i, base + 1 + (i + 1) % CIRCLE_SEGMENTS});
      }
      return;
  }
}

}  // namespace

ParticleEmitter::~ParticleEmitter() {
  Emitters::Leave(this);
}

void ParticleEmitter::OnEnable() {
  Emitters::Join(this);
  if (_settings.playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  Stop();
  Emitters::Leave(this);
}

void ParticleEmitter::SetSettings(ParticleSettings settings) {
  _settings = std::move(settings);
  // Settings may come from authored files: a value that is not a number would stall or poison
  // the simulation, so it falls back to the default.
  const ParticleSettings defaults;
  auto finite = [](float& v, float fallback) {
    if (!std::isfinite(v)) v = fallback;
  };
  auto finiteRange = [&](FloatRange& r, FloatRange fallback) {
    finite(r.min, fallback.min);
    finite(r.max, fallback.max);
  };
  finite(_settings.duration, defaults.duration);
  finite(_settings.ratePerSecond, 0);
  finiteRange(_settings.lifetime, defaults.lifetime);
  finiteRange(_settings.startSpeed, defaults.startSpeed);
  finiteRange(_settings.startSize, defaults.startSize);
  finite(_settings.radius, 0);
  finite(_settings.arc, defaults.arc);
  _settings.maxParticles = std::clamp(_settings.maxParticles, 0, MAX_POOL);
  if (_settings.maxParticles != Capacity()) {
    _pool.resize(static_cast<size_t>(_settings.maxParticles));
    _pool.shrink_to_fit();
    // When the pool shrinks, particles beyond its new end are lost and _count follows, which keeps
    // room in Emit from going negative.
    _count = std::min(_count, _settings.maxParticles);
  }
}

void ParticleEmitter::Play() {
  if (_playing) return;
  _playing = true;
  _time = 0;
  _rateCarry = 0;
}

// Works whether or not the emitter is playing. The result is below n when the pool lacks room, and
// 0 for a negative n.
int32_t ParticleEmitter::Emit(int32_t n) {
  const int32_t room = Capacity() - _count;
  const int32_t made = std::clamp(n, 0, room);
  if (made == 0) return 0;
  const LocalToWorld toWorld = LocalToWorld::Of(GetTransform());
  const float arc = std::clamp(_settings.arc, 0.0f, 360.0f);
  for (int32_t i = 0; i < made; ++i) {
    // Directions are centred on the +x axis: an arc of 90 gives headings from -45 to 45 degrees.
    float heading = Engine::Random::Range(-arc * 0.5f, arc * 0.5f) * DEG2RAD;
    float at = Engine::Random::Range(0.0f, 2 * PI);
    // The square root spreads the starts evenly over the disc: a random 0.25 lands at half the
    // radius, the circle that holds a quarter of the area.
    float from = _settings.radius > 0 ? _settings.radius * std::sqrt(Engine::Random::Value()) : 0;
    Particle& p = _pool[static_cast<size_t>(_count++)];
    p.position = Vector2{std::cos(at), std::sin(at)} * from;
    p.velocity = Vector2{std::cos(heading), std::sin(heading)} * Pick(_settings.startSpeed);
    if (_settings.space == SimulationSpace::World) {
      p.position = toWorld(p.position);
      // Velocity goes through the axes only; adding the origin would make the speed depend on
      // where the object stands.
      p.velocity = toWorld.xAxis * p.velocity.x + toWorld.yAxis * p.velocity.y;
    }
    p.age = 0;
    p.lifetime = std::max(Pick(_settings.lifetime), MIN_LIFETIME);
    p.startSize = std::max(Pick(_settings.startSize), 0.0f);
    p.startColor = Color::Lerp(_settings.startColorA, _settings.startColorB, Engine::Random::Value());
  }
  return made;
}

void ParticleEmitter::EmitFor(float seconds) {
  _rateCarry += std::max(_settings.ratePerSecond, 0.0f) * seconds;
  auto n = static_cast<int32_t>(std::floor(_rateCarry));
  // The whole part is taken off even if Emit found no room, so a full pool builds up no backlog.
  // At 30 per second and steps of 1/60 s the carry goes 0.5, then 1.0, so about every second step
  // emits one.
  _rateCarry -= static_cast<float>(n);
  Emit(n);
}

// The range includes from and excludes to, so a burst at 0.5 fires in the step from 0.5 to 0.6 and
// not also in the one from 0.4 to 0.5. A time that is not a number fails the comparisons and does
// not fire.
void ParticleEmitter::FireBursts(float from, float to) {
  for (const ParticleBurst& b : _settings.bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleEmitter::LateStep() {
  const float dt = _settings.useUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  if (dt <= 0) return;

  // Survivors are copied down in order: if the second of three expires, the third moves to slot 1.
  // Emission comes afterwards, so new particles are first aged and moved in the next step.
  int32_t kept = 0;
  for (int32_t i = 0; i < _count; ++i) {
    Particle p = _pool[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.position += p.velocity * dt;
    _pool[static_cast<size_t>(kept++)] = p;
  }
  _count = kept;

  const float duration = std::max(_settings.duration, MIN_DURATION);
  float left = dt;
  // A frame is cut at the cycle's end: looping with duration 1, _time 0.9 and dt 0.3, it covers
  // 0.9 to 1.0, wraps, then covers 0 to 0.2, so bursts near both ends fire.
  while (_playing && left > 0) {
    if (_time >= duration) {
      if (!_settings.looping) {
        _playing = false;
        break;
      }
      _time = 0;
    }
    float step = std::min(left, duration - _time);
    FireBursts(_time, _time + step);
    EmitFor(step);
    _time += step;
    left -= step;
  }
  // Catches a frame that ends just at the cycle's end, where the loop stops before its own check.
  // Particles still alive go on ageing and moving after this.
  if (_playing && !_settings.looping && _time >= duration) _playing = false;
}

Vector2 ParticleEmitter::WorldPosition(const Particle& p) const {
  return _settings.space == SimulationSpace::Local ? LocalToWorld::Of(GetTransform())(p.position)
                                                   : p.position;
}

Color ParticleEmitter::CurrentColor(const Particle& p) const noexcept {
  return Multiply(p.startColor, _settings.colorOverLifetime.Evaluate(p.age / p.lifetime));
}

float ParticleEmitter::ScaleFactor() const {
  Engine::Vector3 s = GetTransform().LossyScale();
  // One factor serves both directions, so a particle is not stretched: the larger scale counts,
  // without its sign, and (2, -3) gives 3.
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

float ParticleEmitter::SizeAt(const Particle& p, float scale) const noexcept {
  return p.startSize * _settings.sizeOverLifetime.Evaluate(p.age / p.lifetime) * scale;
}

float ParticleEmitter::CurrentSize(const Particle& p) const {
  return SizeAt(p, ScaleFactor());
}

Engine::Bounds ParticleEmitter::WorldBounds() const {
  const bool local = _settings.space == SimulationSpace::Local;
  const LocalToWorld toWorld = LocalToWorld::Of(GetTransform());
  const float scale = ScaleFactor();
  BoundsBuilder box;
  for (const Particle& p : Particles())
    box.Add(local ? toWorld(p.position) : p.position, SizeAt(p, scale) * 0.5f);
  return box.Result(toWorld.origin);
}

void ParticleEmitter::Draw(Renderer& renderer, const Camera& camera) {
  const Vector2 screen = renderer.ScreenSize();
  const float ppu = camera.PixelsPerUnit(screen);
  const bool local = _settings.space == SimulationSpace::Local;
  const LocalToWorld toWorld = LocalToWorld::Of(GetTransform());
  const float scale = ScaleFactor();
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<ScreenVertex> vertices;
  static std::vector<int32_t> indices;
  vertices.clear();
  indices.clear();
  for (const Particle& p : Particles()) {
    Vector2 c = camera.WorldToScreenPoint(local ? toWorld(p.position) : p.position, screen);
    float px = SizeAt(p, scale) * ppu;
    Color color = CurrentColor(p);
    if (!_settings.sprite.empty())
      renderer.DrawSprite(_settings.sprite, {c.x - px * 0.5f, c.y - px * 0.5f, px, px}, color);
    else
      AppendShape(_settings.shape, c, px * 0.5f, color, vertices, indices);
  }
  // Shapes of all particles go out in one call; with a sprite set, both lists are empty here.
  renderer.FillTriangles(vertices, indices);
}

}  // namespace Render
