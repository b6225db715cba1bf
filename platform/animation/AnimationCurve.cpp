/*
 * Evaluates keyframe curves by Hermite blending, directly or through a cursor, and reads them from
 * JSON. Keys reach a curve through Assign, which expects them in time order, and the binary
 * searches rely on that. Evaluate wraps the time into the key range, finds the two keys around it
 * and blends them. A CurveCursor keeps the last interval and turns to Refill when the time leaves
 * it, so its arithmetic must stay the same as Hermite's.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/JsonRead.h"

namespace Animation {
namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  if (len <= 0 || mode == WrapMode::Clamp) return std::clamp(t, start, end);
  // fmod keeps the sign of t - start, so times before the start need len added. Over keys from 0
  // to 2, Loop turns -0.5 into 1.5; PingPong turns 2.5 into 1.5, as its second pass runs
  // backwards.
  float u = std::fmod(t - start, len);
  if (u < 0) u += len;
  if (mode == WrapMode::Loop) return start + u;
  // Ping-pong: every other pass runs backwards.
  float passes = std::floor((t - start) / len);
  // The parity taken in floats: an infinite or huge time has no integer count of passes.
  bool backwards = std::fmod(passes, 2.0f) != 0;
  return backwards ? end - u : start + u;
}

float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // An infinite tangent makes a step. It cannot go through the blend, where infinity times a
  // weight of 0 would give NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, so the blend scales them by dt. With flat tangents and values 0
  // and 10, s = 0.5 gives 5.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  Assign(std::move(keys));
}

void AnimationCurve::Assign(std::vector<Keyframe> keys) {
  // Data() chooses the storage by _count, so the count and the keys must change together.
  _count = keys.size();
  if (_count <= INLINE_KEYS) {
    std::copy(keys.begin(), keys.end(), _inline.begin());
    _heap.clear();
  } else {
    _heap = std::move(keys);
  }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal slopes on the two inner sides cancel the cubic part and leave a straight line: from (0,
  // 0) to (2, 10) the slope is 5, and time 1 gives 5. Equal times get slope 0 to avoid dividing by
  // zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int32_t AnimationCurve::AddKey(const Keyframe& key) {
  const std::span<const Keyframe> current = Keys();
  std::vector<Keyframe> keys(current.begin(), current.end());
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys.insert(it, key);
  }
  // Taken before the keys move into the curve. Adding a key at 1.5 to times 0, 1 and 2 returns 2.
  const auto index = static_cast<int32_t>(it - keys.begin());
  Assign(std::move(keys));
  return index;
}

float AnimationCurve::Evaluate(float time) const {
  if (_count == 0) return 0;
  const Keyframe* first = Data();
  const Keyframe* last = first + _count;
  if (_count == 1) return first->value;
  float start = first->time, end = (last - 1)->time;
  if (time < start) time = Wrap(time, start, end, _preWrap);
  if (time > end) time = Wrap(time, start, end, _postWrap);
  const Keyframe* it =
      std::upper_bound(first, last, time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == first) return first->value;
  // Reached at the last key's own time, and also by a NaN time, which compares below no key.
  if (it == last) return (last - 1)->value;
  return Hermite(*(it - 1), *it, time);
}

float CurveCursor::Evaluate(float time) {
  if (time >= _from && time < _to) {
    if (_flat) return _value;
    // Hermite's own steps for an interval of finite tangents and positive length (Refill makes
    // any other one flat), so that the value is the same to the bit.
    const float s = (time - _a.time) / _dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * _a.value + h10 * _a.outTangent * _dt + h01 * _b.value + h11 * _b.inTangent * _dt;
  }
  return Refill(time);
}

float CurveCursor::Refill(float time) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  const AnimationCurve& c = *_curve;
  // Emptied first, so the paths that end in c.Evaluate for a wrapped or early time keep no
  // interval and search again next time.
  _from = 1, _to = 0;
  const size_t n = c._count;
  const Keyframe* first = c.Data();
  if (n < 2) {
    // Without wrapping: no keys is 0 everywhere, one key its value.
    _from = -INF, _to = INF, _flat = true;
    _value = n == 0 ? 0 : first->value;
    return c.Evaluate(time);
  }
  const Keyframe* last = first + n;
  const float start = first->time, end = (last - 1)->time;
  if (time >= end && c._postWrap == WrapMode::Clamp) {
    // Clamped after the last key: its value.
    _from = end, _to = INF, _flat = true;
    _value = (last - 1)->value;
    return _value;  // what Evaluate gives after clamping to the last key
  }
  if (time >= start && time < end) {
    // The interval a search finds for any time in it: no wrapping, the same two keys.
    const Keyframe* it =
        std::upper_bound(first, last, time, [](float t, const Keyframe& k) { return t < k.time; });
    // Both keys exist, as time is at or after the first key and before the last. Since _a.time <=
    // time < _b.time, _dt is above 0, and the Evaluate call below hits this interval and does not
    // come back here.
    _a = *(it - 1), _b = *it;
    _from = _a.time, _to = _b.time;
    _dt = _b.time - _a.time;
    _flat = !std::isfinite(_a.outTangent) || !std::isfinite(_b.inTangent);
    _value = _a.value;  // held by an infinite tangent
    return Evaluate(time);
  }
  return c.Evaluate(time);
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
    error = "a curve needs a \"keys\" list";
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  std::vector<bool> autoTangents;
  for (const auto& k : j["keys"]) {
    Keyframe key;
    bool hasTangents = false;
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      auto t = JsonRead::Number(k[0]), v = JsonRead::Number(k[1]);
      if (!t || !v) {
        error = "a curve key needs a time and a value";
        return std::nullopt;
      }
      key.time = *t;
      key.value = *v;
      if (k.size() == 4) {
        auto in = JsonRead::Number(k[2]), out = JsonRead::Number(k[3]);
        if (!in || !out) {
          error = "curve tangents must be numbers";
          return std::nullopt;
        }
        key.inTangent = *in;
        key.outTangent = *out;
        hasTangents = true;
      }
    } else if (k.is_object()) {
      // The NAN defaults tell a missing field from a given 0. One given tangent is enough to
      // switch off the automatic slopes; the other then becomes 0.
      auto t = JsonRead::Number(k, "time", NAN), v = JsonRead::Number(k, "value", NAN);
      auto in = JsonRead::Number(k, "inTangent", NAN), out = JsonRead::Number(k, "outTangent", NAN);
      if (!t || !v || !in || !out || std::isnan(*t) || std::isnan(*v)) {
        error = "a curve key needs a numeric \"time\" and \"value\"";
        return std::nullopt;
      }
      key = {*t, *v, std::isnan(*in) ? 0 : *in, std::isnan(*out) ? 0 : *out};
      hasTangents = !std::isnan(*in) || !std::isnan(*out);
    } else {
      error = "a curve key is [time, value] or [time, value, in, out]";
      return std::nullopt;
    }
    // Tangents are left out of this check, as an infinite one is a valid step.
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
      error = "curve keys must be finite";
      return std::nullopt;
    }
    keys.push_back(key);
    autoTangents.push_back(!hasTangents);
  }
  // Keys given without tangents make straight lines to their neighbours.
  std::vector<size_t> order(keys.size());
  // Sorting indices instead of keys keeps keys and autoTangents matched while neighbours are
  // looked up in time order.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
  for (size_t n = 0; n < order.size(); ++n) {
    Keyframe& k = keys[order[n]];
    if (!autoTangents[order[n]]) continue;
    auto slope = [](const Keyframe& a, const Keyframe& b) {
      return b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    };
    // For [0, 0], [1, 2], [3, 2] the middle key gets 2 on its left and 0 on its right; the outer
    // sides of the end keys get 0.
    k.inTangent = n > 0 ? slope(keys[order[n - 1]], k) : 0;
    k.outTangent = n + 1 < order.size() ? slope(k, keys[order[n + 1]]) : 0;
  }
  auto pre = JsonRead::Wrap(j, "preWrapMode"), post = JsonRead::Wrap(j, "postWrapMode");
  if (!pre || !post) {
    error = "a wrap mode is \"Clamp\", \"Loop\" or \"PingPong\"";
    return std::nullopt;
  }
  AnimationCurve curve(std::move(keys));
  curve.SetPreWrapMode(*pre);
  curve.SetPostWrapMode(*post);
  return curve;
}

}  // namespace Animation
