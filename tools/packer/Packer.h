#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/tabledb/Schema.h"
#include "tools/packer/Issue.h"

namespace Ostrelvane::Packer {

// The JSON source of one table: an array of rows, each an object of column name to value.
struct Source {
  std::string table;  // the file's name without ".json"
  std::string text;
};

struct PackOutcome {
  std::vector<uint8_t> pack;  // the packed content; only meaningful when there are no issues
  std::vector<Issue> issues;
  int32_t rows = 0;
  [[nodiscard]] bool Ok() const noexcept { return issues.empty(); }
};

// Every *.json file of the folder, by name. An unreadable file becomes an issue.
[[nodiscard]] std::vector<Source> ReadSources(const std::filesystem::path& folder,
                                              std::vector<Issue>& issues);

// Builds the tables of the schemas from the sources, checks the kind of every value, packs
// them, loads the pack into TableDb::Database::Default() and checks every rule of every schema
// there (keys, references, chains, the tables' own checks). Each schema needs a source and each
// source a schema. On success the validated content stays loaded in the default database.
[[nodiscard]] PackOutcome BuildPack(std::span<const Source> sources,
                                    std::span<const TableDb::TableSchema* const> schemas);

}  // namespace Ostrelvane::Packer
