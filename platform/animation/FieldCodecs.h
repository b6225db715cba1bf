#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/engine/ComponentRegistry.h"

// Template fields of curve and gradient type, in the JSON forms of AnimationCurve::FromJson and
// Gradient::FromJson. Include before registering a component with such fields. A malformed value
// is reported with its reason and leaves the field as it was.
namespace Engine {

namespace Detail {
template <typename T>
bool ReadThroughFromJson(const nlohmann::json& j, T& out, FieldContext& ctx) {
  std::string error;
  auto value = T::FromJson(j, error);
  if (!value) {
    ctx.Error(error);
    return true;  // reported here, with the reason
  }
  out = std::move(*value);
  return true;
}
}  // namespace Detail

template <>
struct FieldCodec<Animation::AnimationCurve> {
  static bool Read(const nlohmann::json& j, Animation::AnimationCurve& out, FieldContext& ctx) {
    return Detail::ReadThroughFromJson(j, out, ctx);
  }
};

template <>
struct FieldCodec<Animation::Gradient> {
  static bool Read(const nlohmann::json& j, Animation::Gradient& out, FieldContext& ctx) {
    return Detail::ReadThroughFromJson(j, out, ctx);
  }
};

}  // namespace Engine
