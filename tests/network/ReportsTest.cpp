// The client over a real embedded backend with no UI library linked: what it has to tell the
// player arrives as reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkReports.h"
#include "network/server/BackendServer.h"
#include "platform/backend/DateTime.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/tabledb/Database.h"
#include "tests/common/TempDir.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;

// Runs the client against an embedded backend in a temporary folder and collects what it reports.
// SetUp ends by subscribing, so the two vectors hold nothing from the start-up itself.
class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    driver = std::make_unique<Engine::Driver>();
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Ostrelvane::Localization::Reset();
    Ostrelvane::Localization::Initialize();
    Ostrelvane::Localization::SetLanguage("en");
    device =
        std::make_unique<Services::LocalDeviceServices>(Services::LocalDeviceOptions{dir.Path() / "device"});
    NetworkOptions options;
    options.dataDir = dir.Path() / "data";
    options.seedDir = TestCommon::AssetsDir() / "backend";
    options.device = device.get();
    // A fixed clock: the server gives the same time however far the driver steps.
    options.serverClock = [] { return *Backend::ParseTime("2026-03-10T08:00:00Z"); };
    // Set before Instance() is asked for, so the manager is obtained with this test's folders,
    // device and clock in place.
    NetworkManager::SetOptions(std::move(options));
    // The title scene polls nothing, so the queue holds only what the test sends.
    Engine::SceneManager::Register("Title", [](Engine::Scene&) {});
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Title"));
    manager = NetworkManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Initialize(false);
    driver->Step(2);
    ASSERT_TRUE(manager->server()->IsInitialized());

    auto& reports = NetworkReports::Current();
    reports.requestFailed.Subscribe([this](const RequestFailure& f) { failures.push_back(f); });
    reports.accountError.Subscribe([this](const AccountError& e) { accountErrors.push_back(e); });
  }
  void TearDown() override {
    // The driver goes first. The options hold a bare pointer to device, and device is declared
    // after driver, so leaving both to the destructor would free the device while the driver still
    // lived.
    driver.reset();
    NetworkManager::SetOptions({});
    Ostrelvane::Localization::Reset();
  }

  TestCommon::TempDir dir;
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Services::LocalDeviceServices> device;
  NetworkManager* manager = nullptr;
  std::vector<RequestFailure> failures;
  std::vector<AccountError> accountErrors;
};

TEST_F(ReportsTest, AFailedRequestReportsItsTextForTheErrorDialogAfterTheCallerHeard) {
  manager->server()->Route(
      ServiceType::RechargeEnergy,
      [](BackendServer::BackendServer&, const RequestHeader&, const ResponseCallback& answer) {
        // Success is left at its default, and the caller must hear that as false.
        auto response = std::make_shared<ResponseHeader>();
        response->errorCode = 1234;
        response->message = "refused";
        answer(response);
      });
  int32_t heard = 0;
  // A start value the callback has to overwrite. If the caller were never told, 99 would fail the
  // comparison with 0.
  size_t reportsWhenHeard = 99;
  NetworkManager::RequestRechargeEnergy(Ostrelvane::Data::EnergyRechargeType::Ad, [&](bool ok) {
    EXPECT_FALSE(ok);
    ++heard;
    // Samples the number of reports while the caller is being told. It reads 0 here and 1 after
    // the steps, which proves the order.
    reportsWhenHeard = failures.size();
  });
  driver->Step(3);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(reportsWhenHeard, 0u) << "the caller hears before the report";
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].text, "refused");
  EXPECT_EQ(failures[0].view, FailureView::ErrorDialog);
  EXPECT_TRUE(accountErrors.empty());
  EXPECT_FALSE(driver->World().QuitRequested()) << "a report alone ends nothing";
}

TEST_F(ReportsTest, AnAccountWideErrorReportsItsTextAndWhetherTheGameEnds) {
  manager->backend()->Faults().Inject(Backend::Operation::ServerTime, Backend::FaultKind::Maintenance);
  // The test sends no request of its own. Stepping this far lets the manager's own server time
  // request come round and meet the injected fault.
  driver->StepSeconds(301);
  ASSERT_EQ(accountErrors.size(), 1u);
  EXPECT_EQ(accountErrors[0].text, Ostrelvane::Localization::Get("system_003"));
  EXPECT_TRUE(accountErrors[0].quits);
  // The report carries quits as true, yet the driver's world must not have been asked to quit:
  // ending the game is left to whoever handles the report.
  EXPECT_FALSE(driver->World().QuitRequested()) << "the screen that shows it ends the game";
}

}  // namespace
}  // namespace NetworkTest
