// Loads a seed folder in which one file (picked by the first byte) holds outside bytes, into a
// fresh store: any seed file may be refused, none may crash the loader. The next two bytes nest
// the bytes that many arrays deep, so that deep nesting is reached without huge inputs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backend/Admin.h"
#include "platform/backend/Database.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* FILES[] = {"tables.json", "charts.json", "posts.json", "notices.json", "server.json"};

struct SeedFolder {
  std::filesystem::path folder;
  std::string originals[std::size(FILES)];

  SeedFolder() {
    // Above every level: refusals are expected by the thousand and need no line each.
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    folder = std::filesystem::temp_directory_path() / ("ostr-seed-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < std::size(FILES); ++i) {
      std::ifstream in(std::filesystem::path(OSTR_ASSETS_DIR) / "backend" / FILES[i], std::ios::binary);
      originals[i].assign(std::istreambuf_iterator<char>(in), {});
      Write(i, originals[i]);
    }
  }
  void Write(size_t file, const std::string& text) const {
    std::ofstream(folder / FILES[file], std::ios::binary | std::ios::trunc) << text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SeedFolder seeds;
  if (size < 3) return 0;
  const size_t file = data[0] % std::size(FILES);
  const size_t depth = static_cast<size_t>(data[1]) << 8 | data[2];
  std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  if (depth > 0) text = std::string(depth, '[') + text + std::string(depth, ']');
  seeds.Write(file, text);

  std::string error;
  auto db =
      Backend::Database::Open(":memory:", Backend::Durability::Normal, std::chrono::milliseconds{100}, error);
  if (!db) std::abort();
  (void)Backend::Admin::LoadSeeds(*db, seeds.folder, Backend::SystemNow());
  seeds.Write(file, seeds.originals[file]);
  return 0;
}
