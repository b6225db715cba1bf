/*
 * Builds and reads the timeline of an animation clip: sprite keys, number tracks and events,
 * entered by code or parsed from JSON. The JSON readers go through the same Add methods, so sprite
 * keys and events end up in time order whatever order they arrive in. SpriteAt depends on that
 * order for its binary search. A malformed entry gives no clip, and the reason is left in the
 * error string.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/animation/JsonRead.h"

namespace Animation {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::max(length, 0.0f)), _loop(loop) {}

// Counts from 1 up across all clips. Relaxed order is enough because only the uniqueness of the
// number matters, not its order against other memory.
uint64_t AnimationClip::Stamp::Next() noexcept {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AnimationClip::AddSprite(float time, std::string sprite) {
  // A key with the same time as an existing one goes after it, so SpriteAt shows the one added
  // last.
  auto it = std::upper_bound(_sprites.begin(), _sprites.end(), time,
                             [](float t, const SpriteKey& k) { return t < k.time; });
  _sprites.insert(it, SpriteKey{time, std::move(sprite)});
  // The insert may move the stored keys, so a key address kept from before may no longer hold; the
  // new stamp tells its holder.
  _spritesStamp.value = Stamp::Next();
}

void AnimationClip::AddTrack(FloatTrack track) {
  _tracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(AnimationEvent e) {
  auto it = std::upper_bound(_events.begin(), _events.end(), e.time,
                             [](float t, const AnimationEvent& k) { return t < k.time; });
  _events.insert(it, std::move(e));
}

const std::string* AnimationClip::SpriteAt(float clipTime) const {
  if (_sprites.empty()) return nullptr;
  // With keys at 0.1 and 0.3, a time of 0.3 gives the second sprite and 0.2 the first; 0.05 also
  // gives the first, since nothing comes before it.
  auto it = std::upper_bound(_sprites.begin(), _sprites.end(), clipTime,
                             [](float t, const SpriteKey& k) { return t < k.time; });
  return it == _sprites.begin() ? &_sprites.front().sprite : &(it - 1)->sprite;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, const nlohmann::json& j,
                                                       std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "clip '" + name + "': " + why;
    return nullptr;
  };
  if (!j.is_object()) return fail("a clip is an object");
  auto length = JsonRead::Number(j, "length", 0);
  auto loop = JsonRead::Flag(j, "loop", false);
  if (!length || !std::isfinite(*length) || *length < 0)
    return fail("\"length\" must be a number of seconds, 0 or more");
  if (!loop) return fail("\"loop\" must be true or false");
  auto clip = std::make_shared<AnimationClip>(name, *length, *loop);

  if (auto it = j.find("sprites"); it != j.end()) {
    if (!it->is_array()) return fail("\"sprites\" must be a list");
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
        return fail("a sprite key is [time, \"sprite\"]");
      clip->AddSprite(k[0].get<float>(), k[1].get<std::string>());
    }
  }
  if (auto it = j.find("curves"); it != j.end()) {
    if (!it->is_array()) return fail("\"curves\" must be a list");
    for (const auto& c : *it) {
      if (!c.is_object()) return fail("a curve entry is an object");
      auto path = JsonRead::Text(c, "path"), property = JsonRead::Text(c, "property");
      if (!path || !property || property->empty())
        return fail("a curve needs a \"property\" (and may have a \"path\")");
      std::string curveError;
      auto curve = AnimationCurve::FromJson(c, curveError);
      if (!curve) return fail(curveError);
      clip->AddTrack({*path, *property, std::move(*curve)});
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) return fail("\"events\" must be a list");
    for (const auto& e : *it) {
      if (!e.is_object()) return fail("an event is an object");
      // The NAN default marks a missing time, which is refused, while the other numbers fall back
      // to 0. The "int" is read as a number and loses its fraction: 4.7 becomes 4.
      auto time = JsonRead::Number(e, "time", NAN);
      auto function = JsonRead::Text(e, "function");
      auto i = JsonRead::Number(e, "int", 0), f = JsonRead::Number(e, "float", 0);
      auto s = JsonRead::Text(e, "string");
      if (!time || std::isnan(*time) || !function || function->empty() || !i || !f || !s)
        return fail(
            "an event needs a \"time\" and a \"function\"; \"int\", \"float\", \"string\" are optional");
      clip->AddEvent({*time, *function, static_cast<int32_t>(*i), *f, *s});
    }
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJsonText(std::string name, std::string_view text,
                                                           std::string& error) {
  // With exceptions off the parser returns a discarded value for bad text, so the failure can be
  // reported in error instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "clip '" + name + "': not valid JSON";
    return nullptr;
  }
  return FromJson(std::move(name), j, error);
}

}  // namespace Animation
