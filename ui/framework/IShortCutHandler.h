#pragma once
#include "tables/LinkType.h"

namespace Ostrelvane {

// Where a shortcut button jumps (the lobby). Main thread only.
class IShortCutHandler {
 public:
  virtual ~IShortCutHandler() = default;
  virtual void OnTouch(LinkType link) = 0;
};

}  // namespace Ostrelvane
