#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "network/server/BackendServer.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Database.h"
#include "tests/common/BackendFixture.h"
#include "tests/common/MirrorReload.h"

namespace MirrorTest {

namespace Gateway = Ostrelvane::Network::BackendServer;

// The real table pack, a signed-in account on a real embedded backend in a temporary folder and a
// gateway over it whose mirrors the test fills.
class MirrorFixture : public BackendTest::BackendFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Engine::Random::Seed(20260310);
    Backend::EmbeddedOptions options = Options();
    if (seedDir) options.seedDir = *seedDir;
    Start(options);
    ASSERT_TRUE(SignUp("mirror-player").IsSuccess());
    server = std::make_unique<Gateway::BackendServer>(Client());
  }

  // Runs one asynchronous call of the fixture's client to its answer.
  TestCommon::AwaitCall Await() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      return Call([&](auto cb) { call(cb); });
    };
  }

  // A mirror made by the gateway for the table, read from `row` as the enter-game request reads it.
  template <typename T>
  T& Load(const std::string& table, const nlohmann::json& row) {
    server->AddData(table);
    T* mirror = server->GetData<T>(table);
    EXPECT_NE(mirror, nullptr) << table;
    mirror->SetData("row-1", row);
    return *mirror;
  }

  std::unique_ptr<Gateway::BackendServer> server;
  // Set before SetUp: the backend's seed folder in place of the authored one.
  std::optional<std::filesystem::path> seedDir;
};

}  // namespace MirrorTest
