/*
 * Turns a time into a colour by sampling two separate key lists, one for red, green and blue and
 * one for alpha, under a shared mode. The constructor sorts both lists, and Evaluate depends on
 * that order because Sample searches by bisection. FromJson checks authored data piece by piece,
 * stops at the first fault with a message, and passes the collected keys to the same constructor,
 * so they may be authored in whatever order.
 */
#include "platform/animation/Gradient.h"

#include <algorithm>

#include "platform/animation/JsonRead.h"

namespace Animation {
namespace {

// The value of sorted keys at t: blended between neighbours, or the first key at or after t.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float x) { return k.time < x; });
  if (mode == GradientMode::Fixed || it->time == t) return get(*it);
  const Key& a = *(it - 1);
  // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25. An exact hit has returned above,
  // so two keys sharing a time are not divided by their zero gap.
  float f = (t - a.time) / (it->time - a.time);
  return get(a) + (get(*it) - get(a)) * f;
}

struct Rgb {
  float r, g, b;
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)), _mode(mode) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys sharing a time keep their given order and form a hard step: with two keys at
  // 0.5 between others, t = 0.5 takes the first, and just above it blending starts from the
  // second.
  std::stable_sort(_colorKeys.begin(), _colorKeys.end(), byTime);
  std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), byTime);
}

Engine::Color Gradient::Evaluate(float time) const {
  Rgb c = Sample(_colorKeys, time, _mode, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  float a = Sample(_alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c.r, c.g, c.b, a};
}

std::optional<Gradient> Gradient::FromJson(const nlohmann::json& j, std::string& error) {
  // On a list or a number, find would merely come up empty and yield a white gradient instead of
  // an error.
  if (!j.is_object()) {
    error = "a gradient is an object with \"colorKeys\" and \"alphaKeys\"";
    return std::nullopt;
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  if (auto it = j.find("colorKeys"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"colorKeys\" must be a list";
      return std::nullopt;
    }
    for (const auto& k : *it) {
      // A fourth channel, as in [0, [1, 0, 0, 0.5]], is accepted but ignored.
      if (!k.is_array() || k.size() != 2 || !k[1].is_array() || k[1].size() < 3) {
        error = "a colour key is [time, [r, g, b]]";
        return std::nullopt;
      }
      auto t = JsonRead::Number(k[0]), r = JsonRead::Number(k[1][0]), g = JsonRead::Number(k[1][1]),
           b = JsonRead::Number(k[1][2]);
      if (!t || !r || !g || !b) {
        error = "colour keys hold numbers";
        return std::nullopt;
      }
      colors.push_back({{*r, *g, *b, 1}, *t});
    }
  }
  if (auto it = j.find("alphaKeys"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"alphaKeys\" must be a list";
      return std::nullopt;
    }
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2) {
        error = "an alpha key is [time, alpha]";
        return std::nullopt;
      }
      auto t = JsonRead::Number(k[0]), a = JsonRead::Number(k[1]);
      if (!t || !a) {
        error = "alpha keys hold numbers";
        return std::nullopt;
      }
      alphas.push_back({*a, *t});
    }
  }
  auto mode = JsonRead::Text(j, "mode", "Blend");
  if (!mode || (*mode != "Blend" && *mode != "Fixed")) {
    error = "a gradient's mode is \"Blend\" or \"Fixed\"";
    return std::nullopt;
  }
  return Gradient(std::move(colors), std::move(alphas),
                  *mode == "Fixed" ? GradientMode::Fixed : GradientMode::Blend);
}

}  // namespace Animation
