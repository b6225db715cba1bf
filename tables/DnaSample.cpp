#include "tables/DnaSample.h"

#include <map>
#include <set>

#include "tables/Abilities.h"
#include "tables/DnaCore.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// What the checks need of a node of either table.
struct Node {
  TableDb::TableRow* row;
  int32_t idx;
  int32_t unlockIdx;
  int32_t unlockLevel;
  DnaType type;
};

template <typename Table>
void Collect(std::vector<Node>& nodes) {
  Table::ForEachEntity([&](Table& r) {
    nodes.push_back({&r, r.idx(), r.unlock_idx(), r.unlock_level(), r.dna_type()});
  });
}

// The two tables form one tree: nodes are named by idx alone, and the player's progress is kept
// as the highest levelled idx of each track, which holds only while each track stands in
// ascending idx and every predecessor comes earlier.
void CheckTree(TableDb::CheckReport& report) {
  std::vector<Node> nodes;
  Collect<DnaSample>(nodes);
  Collect<DnaCore>(nodes);
  std::map<int32_t, const Node*> byIdx;
  for (const Node& n : nodes) {
    auto [it, added] = byIdx.emplace(n.idx, &n);
    if (!added) {
      report.Error(*n.row, DnaSample::Names::idx,
                   fmt::format("idx {} is already taken by row {} of {}", n.idx, it->second->row->Index(),
                               it->second->row->Meta().Name()));
    }
  }
  std::map<DnaType, int32_t> lastOfTrack;
  std::set<int32_t> sampleStages;
  for (const Node& n : nodes) {
    if (n.type == DnaType::Sample) sampleStages.insert(n.unlockLevel);
    if (n.unlockIdx != 0) {
      auto it = byIdx.find(n.unlockIdx);
      if (it == byIdx.end()) {
        report.Error(*n.row, DnaSample::Names::unlock_idx, fmt::format("no node has idx {}", n.unlockIdx));
      } else if (it->second->idx >= n.idx && it->second->type == n.type) {
        report.Error(*n.row, DnaSample::Names::unlock_idx,
                     fmt::format("the node it follows, {}, must have a smaller idx", n.unlockIdx));
      }
    }
    auto last = lastOfTrack.find(n.type);
    if (last != lastOfTrack.end() && n.idx <= last->second) {
      report.Error(*n.row, DnaSample::Names::idx,
                   fmt::format("{} nodes stand in ascending idx; {} follows {}", Checks::Describe(n.type),
                               n.idx, last->second));
    }
    lastOfTrack[n.type] = n.idx;
  }
  // A node that waits for itself, through however many others, is never ready.
  for (const Node& n : nodes) {
    const Node* at = &n;
    for (size_t steps = 0; at != nullptr && at->unlockIdx != 0 && steps <= nodes.size(); ++steps) {
      auto next = byIdx.find(at->unlockIdx);
      at = next != byIdx.end() ? next->second : nullptr;
      if (at == &n) {
        report.Error(*n.row, DnaSample::Names::unlock_idx, fmt::format("node {} waits for itself", n.idx));
        break;
      }
    }
  }
  for (const Node& n : nodes) {
    if (n.type == DnaType::Core && !sampleStages.contains(n.unlockLevel)) {
      report.Error(*n.row, DnaSample::Names::unlock_level,
                   fmt::format("stage {} has a core but no sample node", n.unlockLevel));
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({DnaSample::Names::idx});
  rules.AddReference(DnaSample::Names::ab_idx, Abilities::TableName, Abilities::Names::idx);
  rules.AddCheck(&CheckTree);
  rules.AddCheck(&TextIds::Check<DnaSample, DnaSample::Names::name, DnaSample::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(DnaSample, &Rules);

}  // namespace Ostrelvane::BGData
