#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Ramps.h"

namespace Render {

enum class SimulationSpace : int32_t {
  Local,  // particles move with the emitter's object
  World,  // particles stay where they were emitted
};

enum class ParticleShape : int32_t { Circle, Square, Diamond };

struct ParticleBurst {
  float time = 0;     // seconds into the cycle
  int32_t count = 0;  // particles emitted at that moment
};

// A uniform pick between two values (equal ends give the value itself).
struct FloatRange {
  float min = 0, max = 0;
};

// How an emitter emits, moves and draws its particles.
struct ParticleSettings {
  bool playOnEnable = true;
  bool looping = true;
  float duration = 5;        // seconds of one emission cycle
  float ratePerSecond = 10;  // particles emitted per second while playing
  std::vector<ParticleBurst> bursts;
  FloatRange lifetime{1, 1};                           // seconds
  FloatRange startSpeed{1, 2};                         // world units per second
  FloatRange startSize{0.2f, 0.2f};                    // world units across
  Engine::Color startColorA = Engine::Color::White();  // each particle picks a blend of the two
  Engine::Color startColorB = Engine::Color::White();
  ColorRamp colorOverLifetime;  // multiplies the start colour
  FloatRamp sizeOverLifetime;   // multiplies the start size
  // Emission shape: positions within radius of the object, directions within arc degrees
  // centred on the object's +x axis (360: every way).
  float radius = 0;
  float arc = 360;
  SimulationSpace space = SimulationSpace::Local;
  int32_t maxParticles = 100;
  // Drawn as this sprite (its PNG or placeholder) tinted with the particle colour; empty: shape.
  std::string sprite;
  ParticleShape shape = ParticleShape::Circle;
  bool useUnscaledTime = false;
};

// Emits particles that fly in straight lines (no gravity), change colour and size over their
// lives and vanish when their lifetime is up. The particles live in a fixed pool of
// maxParticles, allocated when the settings are applied; emitting into a full pool drops the
// extra particles, and no frame allocates. Randomness comes from Engine::Random.
//
// While playing, each cycle of duration seconds emits ratePerSecond and its bursts; a looping
// emitter starts the next cycle, another stops emitting at the end of its cycle. Particles are
// moved in the LateUpdate phase at HOOK_ORDER, before the visibility pass, on scaled time (or
// real time with useUnscaledTime); at time scale 0 they hold still and do not age. Disabling the
// emitter stops its emission; its particles stay (frozen, not drawn) until Clear().
class ParticleEmitter final : public Drawable {
 public:
  static constexpr int32_t HOOK_ORDER = 600;

  struct Particle {
    Engine::Vector2 position;  // in the simulation space
    Engine::Vector2 velocity;  // per second, in the simulation space
    float age;
    float lifetime;
    float startSize;
    Engine::Color startColor;
  };

  ParticleEmitter() { SetSettings({}); }
  explicit ParticleEmitter(ParticleSettings settings) { SetSettings(std::move(settings)); }

  [[nodiscard]] const ParticleSettings& Settings() const noexcept { return _settings; }
  // Applies new settings; a new maxParticles reallocates the pool and keeps the particles that fit.
  void SetSettings(ParticleSettings settings);
  // Swaps the drawn sprite (empty: the shape), keeping everything else.
  void SetSprite(std::string sprite) { _settings.sprite = std::move(sprite); }

  // Starts a cycle from its beginning; nothing while already playing.
  void Play();
  // Stops emitting; the particles in flight live out their lives.
  void Stop() noexcept { _playing = false; }
  // Removes every particle at once.
  void Clear() noexcept { _count = 0; }
  // Emits n particles now, playing or not; returns how many fitted in the pool.
  int32_t Emit(int32_t n);

  [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
  // Playing, or particles still in flight: false once an effect is done and may go back to a pool.
  [[nodiscard]] bool IsAlive() const noexcept { return _playing || _count > 0; }
  [[nodiscard]] int32_t ParticleCount() const noexcept { return _count; }
  // The pool's size: the most particles alive at once.
  [[nodiscard]] int32_t Capacity() const noexcept { return static_cast<int32_t>(_pool.size()); }
  // Seconds into the current cycle.
  [[nodiscard]] float CycleTime() const noexcept { return _time; }

  [[nodiscard]] std::span<const Particle> Particles() const noexcept {
    return {_pool.data(), static_cast<size_t>(_count)};
  }
  [[nodiscard]] Engine::Vector2 WorldPosition(const Particle& p) const;
  [[nodiscard]] Engine::Color CurrentColor(const Particle& p) const noexcept;
  // World units across, with the object's scale.
  [[nodiscard]] float CurrentSize(const Particle& p) const;

  [[nodiscard]] Engine::Bounds WorldBounds() const override;
  [[nodiscard]] bool HasContent() const override { return _count > 0; }
  void Draw(Renderer& renderer, const Camera& camera) override;

  // Runs the frame's step; called by the emitters' frame hook.
  void LateStep();

  void OnEnable() override;
  void OnDisable() override;
  ~ParticleEmitter() override;

 private:
  void EmitFor(float seconds);
  void FireBursts(float from, float to);
  [[nodiscard]] float ScaleFactor() const;
  [[nodiscard]] float SizeAt(const Particle& p, float scale) const noexcept;

  ParticleSettings _settings;
  std::vector<Particle> _pool;
  int32_t _count = 0;
  bool _playing = false;
  float _time = 0;
  float _rateCarry = 0;  // fraction of a particle owed by the rate
};

}  // namespace Render
