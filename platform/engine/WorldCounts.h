#pragma once
#include <cstdint>

namespace Engine::Detail {

// The counts that kept values are checked against, one set per runtime (and one for code with no
// runtime), so that changes in one world never make another world's kept values look stale.
// Runtime keeps the pointer on the current runtime's set.
struct WorldCounts {
  uint64_t treeChanges = 1;      // Transform: changes of placements with children
  uint64_t listenerChanges = 1;  // GameObject: changes that may change who hears a message
  uint64_t componentStamp = 0;   // GameObject: the last stamp given to a component list
};
extern WorldCounts* g_counts;

}  // namespace Engine::Detail
