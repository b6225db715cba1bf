#pragma once
#include <string>
#include <string_view>

namespace Ostrelvane::Data {

// The text store the data objects build their display texts from. The data model sits below the
// localization service, so the start-up installs that service's lookup here once
// (`Texts::SetLookup(&Localization::Get)`); until then every id reads "NO_DATA", with one log line.
// Main thread only.
class Texts {
 public:
  using Lookup = std::string (*)(std::string_view id);

  static void SetLookup(Lookup lookup) noexcept;
  // The text of id in the current language, or "NO_DATA".
  [[nodiscard]] static std::string Get(std::string_view id);
  // The text with every "{0}" replaced by the value; the text's other braces stay as they are, so
  // a designer's stray brace never fails the format.
  [[nodiscard]] static std::string Format(std::string_view text, std::string_view value);
  // Outside text made safe to show in a rich label: every '<' and '>' becomes its full-width
  // look-alike, so the text cannot open colour or sprite tags.
  [[nodiscard]] static std::string NeutraliseMarkup(std::string_view text);
  // A float as a plain decimal number at its shortest: 5, 2.5, 0.1.
  [[nodiscard]] static std::string Number(float value);
};

}  // namespace Ostrelvane::Data
