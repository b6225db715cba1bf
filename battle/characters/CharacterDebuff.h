#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/DebuffContext.h"
#include "base/ResourceManager.h"
#include "battle/characters/CharacterAbility.h"

namespace Ostrelvane {

class CharacterDebuff;

// A timed effect on one character; one of each type at a time.
class Debuff {
 public:
  explicit Debuff(DebuffType type) : _type(type) {}
  virtual ~Debuff() = default;
  void Initialize(Character& owner);
  virtual void Start(float time, float value, float interval);
  virtual void ShowEffect() {}
  virtual void Active() {}
  virtual void Stop();
  virtual void Reset();
  // One frame; false once the debuff ended.
  virtual bool Update();
  [[nodiscard]] DebuffType type() const noexcept { return _type; }

 protected:
  Character* _owner = nullptr;  // the debuff ability's own character: outlives its debuffs
  CharacterDebuff* _characterDebuff = nullptr;
  DebuffType _type;
  float _value = 0;
  float _time = 0;
  float _intervalTime = 0;
  float _interval = 0;
  std::unique_ptr<Core::Timer> _timer;
};

class SlowDebuff final : public Debuff {
 public:
  SlowDebuff() : Debuff(DebuffType::Slow) {}
  void Start(float time, float value, float interval) override;
  void Stop() override;

 private:
  Engine::Ref<Engine::GameObject> _effect;
  bool _effectFetched = false;
};

class BleedingDebuff final : public Debuff {
 public:
  BleedingDebuff() : Debuff(DebuffType::Bleeding) {}
  void ShowEffect() override;
  void Active() override;
};

// The debuffs running on a character: rolls each request's chance, runs them every frame, and
// stops them all when the character dies or respawns. Without one running it is not called.
class CharacterDebuff : public CharacterAbility {
 public:
  void Initialize() override;
  void AddDebuff(const DebuffContext& data);
  [[nodiscard]] std::unique_ptr<Debuff> CreateDebuff(DebuffType type) const;
  void EndDebuff(DebuffType debuffType) { _debuffs.erase(debuffType); }
  [[nodiscard]] bool HasDebuff(DebuffType type, bool checkDebuffBeforeReset) const;
  [[nodiscard]] size_t activeDebuffCount() const noexcept { return _activeDebuffs.size(); }
  void ProcessAbility() override;
  void ResetAbility() override;

 private:
  // Whether it is called each frame, and what its character tells of it.
  void SetRunning(bool running) noexcept;

  std::vector<std::shared_ptr<Debuff>> _activeDebuffs;
  std::unordered_map<DebuffType, std::shared_ptr<Debuff>> _debuffs;
  std::vector<std::shared_ptr<Debuff>> _debuffBeforeReset;
};

}  // namespace Ostrelvane
