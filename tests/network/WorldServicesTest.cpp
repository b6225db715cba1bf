// Beside another world, each world keeps the network and application options, the rewarded-ads
// service and the text source it was given, and hears only its own language changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/Advertisement.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Runtime.h"
#include "platform/services/LocalRewardedAds.h"
#include "scenes/ApplicationManager.h"
#include "ui/framework/LocalizedText.h"

namespace {

using namespace Ostrelvane;
using Engine::Driver;
using Engine::Runtime;

// Answers every id with its own name.
class NamedTexts final : public UI::ITextSource {
 public:
  explicit NamedTexts(std::string name) : _name(std::move(name)) {}
  [[nodiscard]] std::string Get(std::string_view /*id*/) const override { return _name; }

 private:
  std::string _name;
};

// What a world is given, named after the world.
struct Given {
  explicit Given(std::string n) : name(std::move(n)), texts(name) {}
  std::string name;
  NamedTexts texts;
  Services::LocalRewardedAds ads;
};

TEST(TwoWorlds, EachWorldReadsTheOptionsAdsServiceAndTextSourceItWasGiven) {
  Given a("a"), b("b");
  struct Case {
    const char* service;
    std::function<void(Given&)> give;
    std::function<std::string()> read;  // the name of the world whose value the current one holds
  };
  const Case cases[] = {
      {"network options",
       [](Given& g) {
         Network::NetworkOptions options;
         options.applicationVersion = g.name;
         Network::NetworkManager::SetOptions(std::move(options));
       },
       [] { return Network::NetworkManager::Options().applicationVersion; }},
      {"application options",
       [](Given& g) {
         ApplicationOptions options;
         options.applicationVersion = g.name;
         ApplicationManager::SetOptions(std::move(options));
       },
       [] { return ApplicationManager::Options().applicationVersion; }},
      {"rewarded-ads service", [](Given& g) { Advertisement::SetService(&g.ads); },
       [&] {
         Services::RewardedAds* service = Advertisement::Service();
         return service == &a.ads ? a.name : service == &b.ads ? b.name : std::string("none");
       }},
      {"text source", [](Given& g) { UI::LocalizedText::SetSource(&g.texts); },
       [] { return UI::LocalizedText::Get("system_002"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    auto worldA = std::make_unique<Driver>();
    c.give(a);
    auto worldB = std::make_unique<Driver>();  // current from here on, outside the scopes below
    EXPECT_NE(c.read(), a.name) << "a new world does not start with another's";
    c.give(b);
    for (int32_t turn = 0; turn < 2; ++turn) {
      {
        Runtime::Scope in(worldA->World());
        EXPECT_EQ(c.read(), a.name);
      }
      EXPECT_EQ(c.read(), b.name);
    }
    worldB.reset();
    EXPECT_EQ(c.read(), a.name) << "ending the other world leaves this one's";
  }
}

TEST(TwoWorlds, EachWorldHearsOnlyItsOwnLanguageChanges) {
  auto worldA = std::make_unique<Driver>();
  int32_t heardInA = 0;
  UI::LocalizedText::LanguageChanged().Subscribe([&] { ++heardInA; });
  auto worldB = std::make_unique<Driver>();
  int32_t heardInB = 0;
  UI::LocalizedText::LanguageChanged().Subscribe([&] { ++heardInB; });
  UI::LocalizedText::LanguageChanged().Raise();
  {
    Runtime::Scope in(worldA->World());
    UI::LocalizedText::LanguageChanged().Raise();
    UI::LocalizedText::LanguageChanged().Raise();
  }
  EXPECT_EQ(heardInA, 2);
  EXPECT_EQ(heardInB, 1);
}

}  // namespace
