#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace Ostrelvane::UI {

// Where the UI gets the text of a localization id. The localization service implements it and
// installs itself with LocalizedText::SetSource; it must outlive its installation (or install
// null before it goes).
class ITextSource {
 public:
  virtual ~ITextSource() = default;
  [[nodiscard]] virtual std::string Get(std::string_view id) const = 0;
};

// The UI's one door to localized texts, until the localization service exists: a text source and
// the language-change event that labels follow, each world's own. Main thread only.
class LocalizedText {
 public:
  static void SetSource(const ITextSource* source) noexcept;
  // The text of id; without a source the id itself.
  [[nodiscard]] static std::string Get(std::string_view id);
  // Raised on the main thread after the language changed (the source answers in the new one).
  static Engine::Event<>& LanguageChanged();
};

// Fills the "{0}" places of a table text. The tables are outside bytes: a text whose places the
// arguments cannot fill is shown as it stands.
template <typename... Args>
[[nodiscard]] std::string FormatText(std::string_view pattern, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(pattern), args...);
  } catch (const fmt::format_error&) {
    return std::string(pattern);
  }
}

}  // namespace Ostrelvane::UI
