#include "tools/packer/Packer.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/OpenFile.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "tools/packer/ContentBuilder.h"
#include "tools/packer/Validator.h"

namespace Ostrelvane::Packer {

std::vector<Source> ReadSources(const std::filesystem::path& folder, std::vector<Issue>& issues) {
  std::vector<Source> sources;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // A source that is not a file (a pipe, a folder, a dangling link) is an issue, not skipped.
    if (entry.path().extension() != ".json") continue;
    const std::string table = entry.path().stem().string();
    std::string text;
    if (auto bad = Base::ReadWholeFile(entry.path(), Base::MAX_TEXT_FILE_BYTES, text)) {
      issues.push_back({table, -1, {}, {}, fmt::format("cannot read {}", Base::Describe(entry.path(), bad))});
      continue;
    }
    sources.push_back({table, std::move(text)});
  }
  if (ec)
    issues.push_back({folder.string(), -1, {}, {}, fmt::format("cannot list the folder: {}", ec.message())});
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.table < b.table; });
  return sources;
}

PackOutcome BuildPack(std::span<const Source> sources, std::span<const TableDb::TableSchema* const> schemas) {
  PackOutcome outcome;
  TableDb::Database content;
  BuildContent(sources, schemas, content, outcome.issues);
  // Values of the wrong kind would only make the rules report their defaults.
  if (!outcome.issues.empty()) return outcome;
  for (int32_t t = 0; t < content.CountTables(); ++t) outcome.rows += content.GetTable(t).CountEntities();
  outcome.pack = TableDb::Pack::Write(content);
  // The rules read what the game will read: the content as loaded back from the pack.
  TableDb::LoadResult loaded = TableDb::Database::Default().Load(outcome.pack);
  if (!loaded) {
    outcome.issues.push_back(
        {"(pack)", -1, {}, {}, fmt::format("the written pack does not load: {}", loaded.Error())});
    return outcome;
  }
  Validate(schemas, outcome.issues);
  return outcome;
}

}  // namespace Ostrelvane::Packer
