/*
 * Turns a type's runtime name into a readable dotted one by demangling it and replacing each "::".
 */
#include "base/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ostrelvane::Core::Detail {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the buffer must go to free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      // Skips the second colon of the pair.
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace Ostrelvane::Core::Detail
