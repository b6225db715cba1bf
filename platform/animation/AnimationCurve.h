#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Animation {

// What a curve does before its first key and after its last.
enum class WrapMode : int32_t { Clamp = 0, Loop = 1, PingPong = 2 };

// A key of a curve: Hermite tangents (value per unit of time) on each side; an infinite tangent
// holds the value until the next key.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A value over time through keyframes, as templates author speed curves, scale pulses and fades.
// A curve without keys is 0 everywhere. A few keys live inside the curve itself: the effects that
// evaluate curves every frame, thousands at a time, then read no memory of their own.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                             float valueEnd);
  [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                float valueEnd);
  [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  [[nodiscard]] float Evaluate(float time) const;
  [[nodiscard]] std::span<const Keyframe> Keys() const noexcept { return {Data(), _count}; }
  [[nodiscard]] int32_t Length() const noexcept { return static_cast<int32_t>(_count); }
  // Adds a key in time order (replacing one at the same time); returns its index.
  int32_t AddKey(const Keyframe& key);
  [[nodiscard]] WrapMode PreWrapMode() const noexcept { return _preWrap; }
  void SetPreWrapMode(WrapMode mode) noexcept { _preWrap = mode; }
  [[nodiscard]] WrapMode PostWrapMode() const noexcept { return _postWrap; }
  void SetPostWrapMode(WrapMode mode) noexcept { _postWrap = mode; }

  // {"keys": [[time, value, inTangent, outTangent], ...], "preWrapMode": "Clamp", "postWrapMode": "Loop"};
  // a key may also be an object with those four names, and keys without tangents get the slopes
  // to their neighbours (straight lines). None, with the reason in error, for anything malformed.
  [[nodiscard]] static std::optional<AnimationCurve> FromJson(const nlohmann::json& j, std::string& error);

 private:
  friend class CurveCursor;
  static constexpr size_t INLINE_KEYS = 4;
  [[nodiscard]] const Keyframe* Data() const noexcept {
    return _count <= INLINE_KEYS ? _inline.data() : _heap.data();
  }
  void Assign(std::vector<Keyframe> keys);  // keys in time order

  std::array<Keyframe, INLINE_KEYS> _inline {};
  std::vector<Keyframe> _heap;  // only for more keys than fit inline
  size_t _count = 0;
  WrapMode _preWrap = WrapMode::Clamp;
  WrapMode _postWrap = WrapMode::Clamp;
};

// Reads one curve at times that mostly rise, as an effect's clock does: it keeps the key interval
// of the last time (with its two keys) so that a later time inside it is evaluated from the
// cursor alone, reading no memory of the curve's. Gives exactly what Evaluate gives. A change of
// the curve reaches a cursor at its next interval, so effects take a new cursor for every run.
class CurveCursor {
 public:
  explicit CurveCursor(const AnimationCurve& curve) noexcept : _curve(&curve) {}
  [[nodiscard]] float Evaluate(float time);

 private:
  float Refill(float time);

  const AnimationCurve* _curve;
  // Times in [_from, _to) give _value (a flat stretch) or the blend of _a and _b; empty at first.
  float _from = 1, _to = 0;
  bool _flat = true;
  float _value = 0;
  float _dt = 0;  // _b.time - _a.time
  Keyframe _a, _b;
};

}  // namespace Animation
