#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "network/server/BackendServer.h"
#include "platform/backend/EmbeddedClient.h"

namespace TestCommon {

// One field in which a gateway's mirror and the same mirror read afresh from the backend differ.
struct MirrorDifference {
  std::string table;
  std::string field;
  std::string live;
  std::string reloaded;
};

// The check every request test runs after a successful request: a second embedded client on the
// same data folder (the options' folder, seeds and token key; its own frame counter), started
// with the game's `settings`, signs in
// with the stored session token, a fresh gateway over it loads the charts, lists the tables,
// reads each row into a new mirror with SetData and applies the mirror-only rule; then every
// mirror field of `live` is compared with the fresh one. It writes nothing: no backend row and no
// device cache. Left out, both in MirrorFields: the Stage mirror's activeDoubleEnergy, which is never
// stored, and the Mail mirror's unreceived post-box entries, which live in the post box.
// A failing step of the reload itself is reported as a difference of table "(reload)".
[[nodiscard]] std::vector<MirrorDifference> ReloadCompare(
    const Ostrelvane::Network::BackendServer::BackendServer& live, Backend::EmbeddedOptions options,
    const Backend::Settings& settings);

// Reads every listed table of the signed-in player into `server`'s mirrors, as the enter-game
// request reads them, then adds the two device-only mirrors and applies the mirror-only rule.
// `await` runs one asynchronous call to its answer. False (with `error`) when a step failed.
using AwaitCall = std::function<Backend::Result(const std::function<void(Backend::Client::Callback)>&)>;
bool LoadMirrors(Ostrelvane::Network::BackendServer::BackendServer& server, const AwaitCall& await,
                 std::string& error);

// The fields the comparison reads of one mirror, by name ("s_101001.purchaseCount"), as text.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> MirrorFields(
    const Ostrelvane::Network::BackendServer::Data& data);

// Every difference on a line of its own: "table field: live X, reloaded Y".
[[nodiscard]] std::string Describe(const std::vector<MirrorDifference>& differences);

// ReloadCompare of the game's own gateway over its backend folder (seeded from `seedDir`),
// described: "" when the mirrors agree.
[[nodiscard]] std::string ReloadDifferences(const Ostrelvane::Network::BackendServer::BackendServer& live,
                                            const std::filesystem::path& backendDir,
                                            const std::filesystem::path& seedDir, const std::string& tokenKey,
                                            std::function<Backend::TimePoint()> clock);

// Every table name a gateway may hold a mirror under.
[[nodiscard]] const std::vector<std::string>& MirrorTableNames();

}  // namespace TestCommon
