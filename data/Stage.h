#pragma once
#include <cstdint>

namespace Ostrelvane::Data {

// The player's stage progress, as far as the local files keep it.
class Stage {
 public:
  int32_t currentChapter = 1;  // the chapter last selected in the lobby
};

}  // namespace Ostrelvane::Data
