/*
 * Tests the scheme, the first host byte and then every byte of the text; the port, the path and
 * the spelling of the host are not judged.
 */
#include "platform/backend/WebAddress.h"

#include <cctype>

namespace Backend {

bool IsWebAddress(std::string_view text) noexcept {
  constexpr size_t MAX_LENGTH = 2048;
  if (text.size() > MAX_LENGTH) return false;
  auto startsWith = [&](std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
  };
  // The prefix length doubles as the host's offset, and 0 means no known scheme.
  size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (rest == 0 || rest == text.size()) return false;
  const char first = text[rest];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;  // no host
  // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and fail.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F || c == '\\') return false;
  }
  return true;
}

}  // namespace Backend
