#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationCurve.h"

namespace Animation {

// A call a clip makes at a time of its timeline: the function name says what it is for (a
// component that receives animation events tells its calls apart by it), with one parameter of
// each kind.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int32_t intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

// A sprite shown from a time on: a sprite name, or a key that a sprite library resolves.
struct SpriteKey {
  float time = 0;
  std::string sprite;
};

// A number animated over the clip for a property of the object or of a descendant (path "" for
// the object itself, "Model/Shadow" below it); the render and UI layers bind properties by name.
struct FloatTrack {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

// A timeline of sprites, animated numbers and events. Clips are shared by every animator whose
// controller uses them; adding an event changes it for all of them.
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop);

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] float Length() const noexcept { return _length; }
  [[nodiscard]] bool IsLooping() const noexcept { return _loop; }
  [[nodiscard]] const std::vector<SpriteKey>& Sprites() const noexcept { return _sprites; }
  // Renewed whenever the sprite keys change, to a value no clip has had: while it stays, a key
  // found at an address is the same key.
  [[nodiscard]] uint64_t SpritesStamp() const noexcept { return _spritesStamp.value; }
  [[nodiscard]] const std::vector<FloatTrack>& Tracks() const noexcept { return _tracks; }
  // In time order.
  [[nodiscard]] const std::vector<AnimationEvent>& Events() const noexcept { return _events; }

  void AddSprite(float time, std::string sprite);
  void AddTrack(FloatTrack track);
  void AddEvent(AnimationEvent e);
  // The sprite at a time of the clip (already wrapped into the clip), null without sprite keys.
  [[nodiscard]] const std::string* SpriteAt(float clipTime) const;

  // {"length": 0.5, "loop": true, "sprites": [[0, "hero_run_0"], ...],
  //  "curves": [{"path": "", "property": "color.a", "keys": [...]}],
  //  "events": [{"time": 0.25, "function": "OnEvent", "int": 4, "float": 0, "string": ""}]}.
  // None, with the reason in error, for anything malformed.
  [[nodiscard]] static std::shared_ptr<AnimationClip> FromJson(std::string name, const nlohmann::json& j,
                                                               std::string& error);
  [[nodiscard]] static std::shared_ptr<AnimationClip> FromJsonText(std::string name, std::string_view text,
                                                                   std::string& error);

 private:
  std::string _name;
  float _length = 0;
  bool _loop = false;
  std::vector<SpriteKey> _sprites;
  struct Stamp {
    uint64_t value = Next();
    Stamp() = default;
    Stamp(const Stamp&) noexcept : value(Next()) {}
    Stamp& operator=(const Stamp&) noexcept {
      value = Next();
      return *this;
    }
    static uint64_t Next() noexcept;
  } _spritesStamp;
  std::vector<FloatTrack> _tracks;
  std::vector<AnimationEvent> _events;
};

}  // namespace Animation
