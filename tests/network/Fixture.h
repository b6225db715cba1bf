#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "network/client/NetworkManager.h"
#include "platform/backend/DateTime.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/services/LocalDeviceServices.h"
#include "scenes/ApplicationManager.h"
#include "tests/common/TempDir.h"
#include "tests/ui/framework/Fixture.h"

namespace NetworkTest {

using Ostrelvane::Network::NetworkManager;

// A headless world with the real pack and texts, and a network manager over an embedded backend in
// a temporary folder seeded from assets/backend, its clock under the test's control; its reports
// are shown as the scenes show them.
class NetworkFixture : public UiFrameworkTest::TextSceneTest {
 protected:
  void SetUp() override {
    TextSceneTest::SetUp();
    device =
        std::make_unique<Services::LocalDeviceServices>(Services::LocalDeviceOptions{dir.Path() / "device"});
    serverNow = *Backend::ParseTime("2026-03-10T08:00:00Z");
    Ostrelvane::Network::NetworkOptions options;
    options.dataDir = dir.Path() / "data";
    options.seedDir = TestCommon::AssetsDir() / "backend";
    options.device = device.get();
    options.serverClock = [this] { return serverNow; };
    options.prepare = [this](Backend::EmbeddedClient& client) {
      if (prepare) prepare(client);
    };
    NetworkManager::SetOptions(std::move(options));
    manager = NetworkManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The screen shows what the client reports, as in the game.
    Ostrelvane::ApplicationManager::ShowReports();
  }
  void TearDown() override {
    TextSceneTest::TearDown();
    NetworkManager::SetOptions({});
  }

  // Initialises the manager and steps until the backend client is up (one frame).
  void Start(bool simulation = false) {
    manager->Initialize(simulation);
    driver->Step();
    ASSERT_TRUE(manager->server()->IsInitialized());
  }
  Backend::EmbeddedClient& Backend() { return *manager->backend(); }

  TestCommon::TempDir dir;
  std::unique_ptr<Services::LocalDeviceServices> device;
  Backend::TimePoint serverNow;
  std::function<void(Backend::EmbeddedClient&)> prepare;
  NetworkManager* manager = nullptr;
};

}  // namespace NetworkTest
