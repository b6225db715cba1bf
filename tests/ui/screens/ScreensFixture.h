#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/backend/Param.h"
#include "platform/tabledb/Enum.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/Loading.h"

namespace ScreensTest {

namespace Gateway = Ostrelvane::Network::BackendServer;

inline constexpr const char* EQUIP = "Canvas/Canvas0/SafeArea/ItemPopup/";
inline constexpr const char* LEVEL_UP = "Canvas/Canvas1/SafeArea/ItemLevelUpPopup/Panel/";
inline constexpr const char* LEVEL_DOWN = "Canvas/Canvas2/SafeArea/ItemLevelDownPopup/Panel/";

// One owned piece as the backend keeps it: six hex digits of identifier in its type's row.
struct Piece {
  ItemType type = ItemType::Weapon;
  std::string identifier;  // six hex digits
  int32_t idx = 0;
  int32_t level = 1;
  bool equiped = false;
};

// What a returning player holds: currencies by name and the pieces (no others).
struct Holdings {
  std::map<CurrencyType, int64_t> currencies;
  std::vector<Piece> pieces;
  int32_t dnaSample = 0;     // the highest bought sample node
  int32_t level = 0;         // the account level, when set
  int32_t bestChapter = 0;   // when set; chapters open features (the evolution tree after 2)
  int32_t tutorialLeft = 0;  // a lobby tutorial left to play (the others are done)
};

// The lobby of a returning player whose rows were written through the backend: the first road
// once, the rows written over the player's own, then the stored session signs in again and the
// account load fills the data objects from them.
class ScreensFixture : public LobbyTest::LobbyFixture {
 protected:
  void StartPrepared(const Holdings& holdings) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    std::vector<Backend::TransactionValue> values;
    Backend::Param currency;
    for (const auto& [type, amount] : holdings.currencies)
      currency.Set(std::string(TableDb::EnumName(type)),
                   Gateway::BackendHelper::ConvertCurrencyParam(Ostrelvane::BigInteger(amount)));
    values.push_back({Gateway::BackendServer::CurrencyTableName, currency});
    for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt,
                          ItemType::Glove, ItemType::Boots}) {
      Backend::Param row;
      bool any = false;
      // The new player's own pieces give way: free slots where they stood.
      for (const auto& owned : Network()->data().item().GetOwnedItems(type))
        row.Set(Column(type, owned->identifier), std::string());
      row.Set(Gateway::BackendHelper::ItemEquiped, std::string());
      for (const auto& piece : holdings.pieces) {
        if (piece.type != type) continue;
        any = true;
        row.Set(Column(type, piece.identifier),
                Gateway::BackendHelper::ConvertItemParam(piece.idx, piece.level));
        if (piece.equiped) row.Set(Gateway::BackendHelper::ItemEquiped, piece.identifier);
      }
      (void)any;
      values.push_back({TableName(type), row});
    }
    // A returning player: the first battle is behind, the lobby's tutorials are done.
    Backend::Param user;
    user.Set("bestPlayTime", 100);
    if (holdings.dnaSample > 0) user.Set(Gateway::BackendHelper::DnaSampleName, holdings.dnaSample);
    if (holdings.level > 0) user.Set("level", holdings.level);
    values.push_back({Gateway::BackendServer::UserTableName, user});
    if (holdings.bestChapter > 0) {
      Backend::Param stage;
      stage.Set(Gateway::BackendHelper::BestChapterPrefix, holdings.bestChapter);
      values.push_back({Gateway::BackendServer::StageTableName, stage});
    }
    Backend::Param tutorial;
    for (int32_t idx : {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1900})
      if (idx != holdings.tutorialLeft)
        tutorial.Set(Gateway::BackendHelper::Column(Gateway::BackendHelper::TutorialPrefix, idx),
                     Gateway::BackendHelper::ConvertTutorialParam(true));
    values.push_back({Gateway::BackendServer::TutorialTableName, tutorial});
    // Each over the player's own row; a table the new player has no row in yet gets one.
    for (const auto& value : values) {
      std::optional<Backend::Result> written;
      Backend().TransactionWrite({value}, [&](const Backend::Result& r) { written = r; });
      ASSERT_TRUE(Until([&] { return written.has_value(); }));
      if (!written->IsSuccess()) {
        written.reset();
        Backend().Insert(value.table, value.param, [&](const Backend::Result& r) { written = r; });
        ASSERT_TRUE(Until([&] { return written.has_value(); }));
      }
      ASSERT_TRUE(written->IsSuccess()) << value.table << ": " << written->Message();
    }
    // The game again on the same folder: the title signs in with the stored session.
    keepFolder = true;
    TearDown();
    std::filesystem::remove_all(overlay);
    SetUp();
    keepFolder = false;
    // The tutorial engine finds its settings only through linked config files.
    if (holdings.tutorialLeft != 0) LinkConfigFiles();
    StartIn("Title");
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr; }, 20)) << [&] {
      std::string open = Engine::SceneManager::GetActiveScene().Name();
      for (const auto& p : driver->OpenPanels()) open += " " + p;
      return open;
    }();
    driver->StepSeconds(1.5f);
    DismissAnnouncements();
  }

  // Closes what the lobby announces at its start (a level reached since the last visit, new
  // features), one popup after another, as the player taps them away.
  void DismissAnnouncements() {
    for (int i = 0; i < 12; ++i) {
      bool closed = false;
      for (const auto& path : driver->OpenPanels()) {
        if (path.find("MainPopup") != std::string::npos || path.find("MainMenu") != std::string::npos)
          continue;
        if (auto* panel = driver->Find(path)->GetComponent<Ostrelvane::UI::UIPanel>()) {
          panel->OnClose();
          closed = true;
        }
      }
      driver->StepSeconds(0.4f);
      if (!closed) return;
    }
  }

  // The screens' requests are answered within a few frames; the loading indicator tells.
  void Answer() {
    ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
  }

  static std::string Column(ItemType type, const std::string& identifier) {
    return Gateway::BackendHelper::Column(Prefix(type), identifier);
  }
  static const char* Prefix(ItemType type) {
    using H = Gateway::BackendHelper;
    switch (type) {
      case ItemType::Weapon:
        return H::WeaponPrefix;
      case ItemType::Armor:
        return H::ArmorPrefix;
      case ItemType::Amulet:
        return H::AmuletPrefix;
      case ItemType::Belt:
        return H::BeltPrefix;
      case ItemType::Glove:
        return H::GlovePrefix;
      default:
        return H::BootsPrefix;
    }
  }
  static const char* TableName(ItemType type) {
    using S = Gateway::BackendServer;
    switch (type) {
      case ItemType::Weapon:
        return S::WeaponTableName;
      case ItemType::Armor:
        return S::ArmorTableName;
      case ItemType::Amulet:
        return S::AmuletTableName;
      case ItemType::Belt:
        return S::BeltTableName;
      case ItemType::Glove:
        return S::GloveTableName;
      default:
        return S::BootsTableName;
    }
  }
};

}  // namespace ScreensTest
