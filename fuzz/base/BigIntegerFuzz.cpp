// Amounts arrive as text from the backend: parsing must never crash, and an accepted text must
// write back to a text that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/BigInteger.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto value = Ostrelvane::BigInteger::TryParse(text);
  if (!value) return 0;
  auto again = Ostrelvane::BigInteger::TryParse(value->ToString());
  if (!again || again->ToString() != value->ToString()) std::abort();
  return 0;
}
