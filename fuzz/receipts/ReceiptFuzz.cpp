// The store's receipt reader: outside bytes as the record of used receipts (before the first
// zero byte) and as a receipt (after it). Checks that a record that does not read refuses every
// receipt and is left as it was, that it only ever grows, and that a receipt honoured once is
// never honoured again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/services/LocalStore.h"

namespace {

struct Folder {
  std::filesystem::path dir;
  std::filesystem::path record;
  std::string fresh;  // a valid receipt of this store

  Folder() {
    // Above every level: refusals are expected by the thousand and need no line each.
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    dir = std::filesystem::temp_directory_path() / ("ostr-receipt-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    record = dir / Services::LocalStore::USED_FILE;
  }
  std::string Text() const {
    std::ifstream in(record, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

constexpr const char* PRODUCT = "package.monthly";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string recordText(input.substr(0, split));
  const std::string receipt(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  std::ofstream(folder.record, std::ios::binary | std::ios::trunc) << recordText;

  Services::LocalStore store(folder.dir, "fuzz receipt key");
  std::string bought;
  store.Purchase(PRODUCT, [&](const Services::PurchaseResult& r) { bought = r.receipt; });

  const bool readable = Services::ParseUsedRecord(recordText).has_value();
  const auto outside = store.Verify(PRODUCT, receipt);
  const auto own = store.Verify(PRODUCT, bought);
  const std::string after = folder.Text();
  if (!readable) {
    if (own != Services::ReceiptCheck::Unavailable || outside == Services::ReceiptCheck::Valid) std::abort();
    if (after != recordText) std::abort();  // never rewritten while it does not read
    return 0;
  }
  // Only a cut-short last line may go; every complete line stays.
  const size_t complete = recordText.rfind('\n') == std::string::npos ? 0 : recordText.rfind('\n') + 1;
  if (after.compare(0, complete, recordText, 0, complete) != 0) std::abort();
  if (own != Services::ReceiptCheck::Valid) std::abort();
  if (store.Verify(PRODUCT, bought) != Services::ReceiptCheck::AlreadyUsed) std::abort();
  return 0;
}
