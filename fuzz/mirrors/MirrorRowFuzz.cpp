// A player's rows come back from the backend as JSON objects that every mirror reads with
// SetData, and the post box's list answer is merged by the Mail mirror. The first byte picks
// the table, the rest is the row. Rows that are not what the game wrote are logged and skipped;
// none may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "network/server/BackendServer.h"
#include "network/server/Mail.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;
using S = Gateway::BackendServer;

const char* const TABLES[] = {S::UserTableName,       S::CurrencyTableName,   S::WeaponTableName,
                              S::ArmorTableName,      S::AmuletTableName,     S::BeltTableName,
                              S::GloveTableName,      S::BootsTableName,      S::ShopTableName,
                              S::StageTableName,      S::ChallengeTableName,  S::TutorialTableName,
                              S::MailTableName,       S::AttendanceTableName, S::SevenDayMissionTableName,
                              S::GrowthFundTableName, S::SystemTableName};

struct Gateway_ {
  std::unique_ptr<Backend::EmbeddedClient> client;  // never started: the mirrors make no call
  std::unique_ptr<S> server;

  Gateway_() {
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    Backend::EmbeddedOptions options;
    options.tokenKey = "fuzz";
    client = std::make_unique<Backend::EmbeddedClient>(options);
    server = std::make_unique<S>(*client);
    server->setChart(std::make_unique<Gateway::BackendChart>());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Gateway_ gateway;
  if (size == 0) return 0;
  const char* table = TABLES[data[0] % std::size(TABLES)];
  const auto row = nlohmann::json::parse(data + 1, data + size, nullptr, false);
  if (row.is_discarded()) return 0;
  auto mirror = gateway.server->CreateData(table);
  if (!mirror) std::abort();
  mirror->SetData("fuzz", row);
  if (auto* mail = dynamic_cast<Gateway::Mail*>(mirror.get())) {
    mail->AddMails(row, static_cast<Backend::PostType>(data[0] % 4));
    (void)mail->ChooseMailColumn();
  }
  return 0;
}
