#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/PanelAnimInfo.h"

// Template field readers of the game's UI asset kinds; shared by every registration.
namespace Engine {
// An atlas by asset key.
template <>
struct FieldCodec<std::shared_ptr<Gui::SpriteAtlas>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Gui::SpriteAtlas>& out, FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    out = Assets::Load<Gui::SpriteAtlas>(j.get<std::string>());
    if (!out) ctx.Error("missing atlas '" + j.get<std::string>() + "'");
    return true;
  }
};
// The panel curves by asset key.
template <>
struct FieldCodec<std::shared_ptr<const Ostrelvane::PanelAnimInfo>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<const Ostrelvane::PanelAnimInfo>& out,
                   FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    out = Ostrelvane::PanelAnimInfo::Get(j.get<std::string>());
    if (!out) ctx.Error("missing panel animation asset '" + j.get<std::string>() + "'");
    return true;
  }
};
}  // namespace Engine
