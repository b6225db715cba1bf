// Packs the table sources into the one table pack that the game loads, after checking every
// value and every rule. Any issue fails with the table, row and column, and leaves no pack.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/base/FileSystem.h"
#include "platform/base/OpenFile.h"
#include "tables/Tables.h"
#include "tools/packer/DrawChart.h"
#include "tools/packer/Packer.h"

int main(int argc, char** argv) {
  CLI::App app{"Checks the table sources and packs them"};
  std::filesystem::path sourcesFolder;
  std::filesystem::path output;
  app.add_option("--sources", sourcesFolder, "folder of the <Table>.json sources")->required();
  app.add_option("--output", output, "the pack to write")->required();
  std::filesystem::path charts;
  app.add_option("--charts", charts, "the backend's chart seed, checked against the tables");
  CLI11_PARSE(app, argc, argv);

  std::vector<Ostrelvane::Packer::Issue> issues;
  auto sources = Ostrelvane::Packer::ReadSources(sourcesFolder, issues);
  Ostrelvane::Packer::PackOutcome outcome;
  // BuildPack only gets sources that were read without an issue. After a failed read, outcome
  // stays as it was constructed and the issues found so far are reported.
  if (issues.empty()) outcome = Ostrelvane::Packer::BuildPack(sources, Ostrelvane::BGData::AllTables());
  issues.insert(issues.end(), outcome.issues.begin(), outcome.issues.end());
  // The chart is compared last, once the sources and their rules have passed, so chart issues are
  // never mixed with table issues. Without --charts the step is skipped.
  if (issues.empty() && !charts.empty()) {
    std::string text;
    if (auto bad = Base::ReadWholeFile(charts, Base::MAX_TEXT_FILE_BYTES, text)) {
      // "charts" is a marker rather than a table name: the report below uses it to print the
      // chart's own path instead of a .json file in the sources folder.
      issues.push_back({"charts", -1, {}, {}, fmt::format("cannot read {}", Base::Describe(charts, bad))});
    } else {
      Ostrelvane::Packer::CheckDrawChart(text, issues);
    }
  }

  if (!issues.empty()) {
    for (const auto& issue : issues) {
      const auto file = issue.table == "charts" ? charts : sourcesFolder / (issue.table + ".json");
      fmt::print(stderr, "{}: {}\n", file.string(), issue.ToString());
    }
    fmt::print(stderr, "{} issues in the table sources; no pack written\n", issues.size());
    std::error_code ec;
    // The error_code overload does not throw, and a pack that was never there is no error, so the
    // exit code stays 1 either way.
    std::filesystem::remove(output, ec);  // no stale pack for tests to read
    return 1;
  }
  // The output path is first written here, after every check has passed.
  if (const auto written = Base::WriteAtomic(Base::RealFileSystem(), output, outcome.pack); !written.Ok()) {
    fmt::print(stderr, "cannot write {} ({} failed: {})\n", output.string(), written.StepName(),
               written.error.message());
    return 1;
  }
  fmt::print("packed {} tables, {} rows, {} bytes into {}\n", sources.size(), outcome.rows,
             outcome.pack.size(), output.string());
  return 0;
}
