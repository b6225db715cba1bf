/*
 * Keeps keys sorted as they are added and evaluates by finding the key at or before a time and
 * blending towards the one after it. Both ramps share the same two templates and differ only in
 * the value they blend.
 */
#include "platform/render/Ramps.h"

#include <algorithm>

namespace Render {
namespace {

// Equal times keep the order they were added in, so two keys at one time between others make a
// step: the earlier value ends there and the later one begins.
template <typename Key>
void Insert(std::vector<Key>& keys, Key key) {
  auto at =
      std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keys.insert(at, key);
}

// The pair of keys around t and the blend between them; keys is not empty.
template <typename Key>
std::pair<const Key*, float> Around(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().time) return {&keys.front(), 0};
  if (t >= keys.back().time) return {&keys.back(), 0};
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  // The checks above put t strictly between the first and last key, so hi is neither begin nor
  // end. For keys at 0 and 0.5, t = 0.125 gives the first key and 0.25.
  const Key* a = &*(hi - 1);
  float span = hi->time - a->time;
  return {a, span > 0 ? (t - a->time) / span : 0};
}

}  // namespace

ColorRamp::ColorRamp(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k.time, k.color);
}

void ColorRamp::AddKey(float time, Engine::Color color) {
  Insert(_keys, Key{time, color});
}

Engine::Color ColorRamp::Evaluate(float t) const noexcept {
  if (_keys.empty()) return Engine::Color::White();
  auto [a, f] = Around(_keys, t);
  // At or past the last key f is 0, and a + 1 would point beyond the vector.
  return f > 0 ? Engine::Color::Lerp(a->color, (a + 1)->color, f) : a->color;
}

FloatRamp::FloatRamp(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k.time, k.value);
}

void FloatRamp::AddKey(float time, float value) {
  Insert(_keys, Key{time, value});
}

float FloatRamp::Evaluate(float t) const noexcept {
  if (_keys.empty()) return 1;
  auto [a, f] = Around(_keys, t);
  return f > 0 ? Engine::Mathf::LerpUnclamped(a->value, (a + 1)->value, f) : a->value;
}

}  // namespace Render
