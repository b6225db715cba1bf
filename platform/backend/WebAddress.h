#pragma once
#include <string_view>

namespace Backend {

// An http or https address with a host and no blanks or control characters: the only web
// addresses the game opens, fetches or lets operators publish.
[[nodiscard]] bool IsWebAddress(std::string_view text) noexcept;

}  // namespace Backend
