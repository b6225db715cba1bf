/*
 * Checks how the embedded backend stores player rows in SQLite: inserts, updates, reads,
 * transactions and the refusals between them. A test starts the client, signs a player up and
 * inserts rows; the returned row id and the owner id then address an Update, while
 * TransactionWrite names just the table. Row and Columns read back what the signed-in player has.
 * Calling Start again reopens the same store, after which LoginWithToken must restore the session
 * before any read. Some tests also open the database file directly, to change rows behind the
 * client's back.
 */
#include <sqlite3.h>

#include <set>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::Param;
using Backend::Result;
using nlohmann::json;

// Has no SetUp of its own: each test calls Start first, since the helpers need a running client.
class DataTest : public BackendFixture {
 protected:
  // Signs up and gives the player an empty row in each table named; returns their row ids.
  std::map<std::string, std::string> NewPlayerWithRows(const std::string& id,
                                                       const std::vector<std::string>& tables) {
    // Sign-up also signs the player in, so the inserts below belong to the new player, and so do
    // later calls until another sign-up or login.
    EXPECT_TRUE(SignUp(id).IsSuccess());
    std::map<std::string, std::string> rows;
    for (const auto& table : tables) {
      Result inserted = Call([&](auto cb) { Client().Insert(table, Param(), cb); });
      EXPECT_TRUE(inserted.IsSuccess()) << table << ": " << inserted.Message();
      rows[table] = inserted.InDate();
    }
    return rows;
  }

  // A player has at most one row per table, so the first row is the whole answer. Without a row
  // the result is a null json.
  json Row(const std::string& table) {
    Result read = Call([&](auto cb) { Client().GetMyData(table, cb); });
    EXPECT_TRUE(read.IsSuccess()) << read.Message();
    return read.Rows().empty() ? json() : read.Rows()[0];
  }

  // The row without the backend's own keys.
  json Columns(const std::string& table) {
    json row = Row(table);
    // These values differ between rows and runs; without them a row can be compared whole with a
    // literal, and an untouched row becomes {}. The row must exist, as erasing a key from a null
    // json throws.
    for (const char* key : {"inDate", "owner_inDate", "updatedAt", "client_date"}) row.erase(key);
    return row;
  }
};

TEST_F(DataTest, TheTableListHoldsTheSeventeenGameTables) {
  Start();
  ASSERT_TRUE(SignUp("lister").IsSuccess());
  Result list = Call([&](auto cb) { Client().GetTableList(cb); });
  ASSERT_TRUE(list.IsSuccess());
  std::vector<std::string> names;
  for (const auto& t : list.Json()["tables"]) names.push_back(t["tableName"]);
  // Compares names and order together, so a missing, extra or moved table fails.
  EXPECT_EQ(names, (std::vector<std::string>{"User", "Currency", "Weapon", "Armor", "Amulet", "Belt", "Glove",
                                             "Boots", "Shop", "Stage", "Challenge", "Tutorial", "Mail",
                                             "Attendance", "SevenDayMission", "GrowthFund", "System"}));
}

TEST_F(DataTest, RowsAreInsertedUpdatedAndReadBackAcrossARestart) {
  Start();
  ASSERT_TRUE(SignUp("writer").IsSuccess());
  const std::string owner = Client().OwnerInDate();

  Result none = Call([&](auto cb) { Client().GetMyData("User", cb); });
  ASSERT_TRUE(none.IsSuccess()) << "zero rows is a success";
  EXPECT_TRUE(none.Rows().empty());
  EXPECT_EQ(none.InDate(), "");

  Result inserted = Call([&](auto cb) { Client().Insert("User", Param(), cb); });
  ASSERT_TRUE(inserted.IsSuccess());
  const std::string& rowId = inserted.InDate();
  // The row id is itself a timestamp in the backend's format.
  ASSERT_TRUE(Backend::ParseTime(rowId).has_value());
  Param system;
  system.Set("deviceId", "device-1").Set("version", "1.2.3");
  Result systemRow = Call([&](auto cb) { Client().Insert("System", system, cb); });
  ASSERT_TRUE(systemRow.IsSuccess());
  EXPECT_NE(systemRow.InDate(), rowId) << "row ids are unique";
  // The second insert is refused even though the first row is still empty.
  EXPECT_EQ(Call([&](auto cb) { Client().Insert("User", Param(), cb); }).StatusCode(), "409")
      << "one row per player per table";

  Param mail;
  // Inside a nested value inDate is ordinary data. As a column of its own the name is refused, as
  // the transaction test shows.
  mail.Set("index", 2).Set("inDate", "2024-04-01T00:00:00.000000Z").Set("rewarded", true);
  mail.Set("items", std::vector<Param>{Param().Set("idx", 100).Set("rewardCount", 1000)});
  Param update;
  // Covers the kinds of value a column can hold here. 12345678901 does not fit in 32 bits, and the
  // 30-digit Gold value does not fit in 64, so it travels as text.
  update.Set("level", 7)
      .Set("exp", int64_t{12345678901})
      .Set("bestPlayTime", 12.5)
      .Set("freeNicknameChange", false)
      .Set("resetTime", Backend::EmptyTime())
      .Set("nicknameChangeTime", *Backend::ParseTime("2024-05-01T09:30:00.250000Z"))
      .Set("logoutTime", Param().Set("logoutTime", Backend::EmptyTime()))
      .Set("mail_2", mail)
      .Set("Gold", Param().Set("value", "123456789012345678901234567890"));
  ASSERT_TRUE(Call([&](auto cb) { Client().Update("User", rowId, owner, update, cb); }).IsSuccess());
  // A later write of a column replaces its whole value.
  ASSERT_TRUE(Call([&](auto cb) {
                Client().Update("User", rowId, owner, Param().Set("mail_2", ""), cb);
              }).IsSuccess());

  // The restart makes the checks below read what was stored, not what the first client held in
  // memory.
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  json row = Row("User");
  EXPECT_EQ(row["inDate"], rowId);
  EXPECT_EQ(row["owner_inDate"], owner);
  EXPECT_TRUE(Backend::ParseTime(row["updatedAt"].get<std::string>()).has_value());
  EXPECT_TRUE(row.contains("client_date"));
  // The second update named mail_2 alone; level still being 7 shows that columns left out of an
  // update are kept.
  EXPECT_EQ(row["level"], 7);
  EXPECT_EQ(row["exp"], int64_t{12345678901});
  EXPECT_EQ(row["bestPlayTime"], 12.5);
  EXPECT_EQ(row["freeNicknameChange"], false);
  // Compared as a time, so the check does not depend on how the empty time is spelled. An
  // unreadable date would give an empty optional and fail.
  EXPECT_EQ(Backend::ParseTime(row["resetTime"].get<std::string>()), Backend::EmptyTime());
  // Compared as text: the quarter second must come back with all six decimals.
  EXPECT_EQ(row["nicknameChangeTime"], "2024-05-01T09:30:00.250000Z");
  EXPECT_EQ(Backend::ParseTime(row["logoutTime"]["logoutTime"].get<std::string>()), Backend::EmptyTime());
  EXPECT_EQ(row["mail_2"], "");
  EXPECT_EQ(row["Gold"]["value"], "123456789012345678901234567890");

  Result selected = Call([&](auto cb) { Client().GetMyData("User", {"logoutTime"}, cb); });
  ASSERT_TRUE(selected.IsSuccess());
  json only = selected.Rows()[0];
  EXPECT_TRUE(only.contains("logoutTime"));
  EXPECT_FALSE(only.contains("level"));
  // The row id comes along although it was not among the selected columns, so the result can still
  // be used for an Update.
  EXPECT_EQ(only["inDate"], rowId);
  EXPECT_EQ(selected.InDate(), rowId);
}

TEST_F(DataTest, AnUpdateOfAnotherPlayersRowIsRefused) {
  Start();
  auto victimRows = NewPlayerWithRows("victim", {"System"});
  // Must be taken now: the next sign-up changes the signed-in player, and with it the owner id.
  const std::string victim = Client().OwnerInDate();
  ASSERT_TRUE(Call([&](auto cb) {
                Client().Update("System", victimRows["System"], victim, Param().Set("deviceId", "mine"), cb);
              }).IsSuccess());

  auto ownRows = NewPlayerWithRows("intruder", {"System"});
  const std::string intruder = Client().OwnerInDate();
  // With the victim's row id, under either owner id, and with a row id of another table.
  for (const auto& owner : {intruder, victim}) {
    // Under the intruder's own id the row belongs to someone else, and under the victim's id the
    // caller is not the owner. Both end in 403.
    Result r = Call([&](auto cb) {
      Client().Update("System", victimRows["System"], owner, Param().Set("deviceId", "stolen"), cb);
    });
    EXPECT_EQ(r.StatusCode(), "403") << r.Message();
    EXPECT_FALSE(r.IsSuccess());
  }
  // The row is the intruder's own but lies in System, so looking for it in User gives 404, not
  // 403.
  EXPECT_EQ(Call([&](auto cb) {
              Client().Update("User", ownRows["System"], intruder, Param().Set("x", 1), cb);
            }).StatusCode(),
            "404");

  // Columns reads the signed-in player's row, so the victim has to sign in again before the row
  // can be checked.
  ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin("victim", "victim", cb); }).IsSuccess());
  EXPECT_EQ(Columns("System"), json({{"deviceId", "mine"}}));
}

TEST_F(DataTest, ATransactionWithOneFailingUpdateChangesNoRow) {
  Start();
  // Boots is left out on purpose: the first failing case needs a table in which the player has no
  // row.
  const std::vector<std::string> tables = {"User",   "Currency", "Weapon", "Armor",
                                           "Amulet", "Belt",     "Glove",  "Shop"};
  NewPlayerWithRows("trader", tables);
  std::vector<Backend::TransactionValue> all;
  all.reserve(tables.size());
  // The baseline is n = 1 everywhere; the failing transactions write 2, so any leftover is
  // visible.
  for (const auto& t : tables) all.push_back({t, Param().Set("n", 1)});
  ASSERT_TRUE(Call([&](auto cb) { Client().TransactionWrite(all, cb); }).IsSuccess());

  // The failing update comes last, after seven good ones.
  struct Case {
    Backend::TransactionValue failing;
    std::string status;
  };
  // In the last case 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte.
  const Case cases[] = {
      {{"Boots", Param().Set("n", 2)}, "404"},                         // the player has no Boots row
      {{"NoSuchTable", Param().Set("n", 2)}, "404"},                   // not a game table
      {{"Shop", Param().Set("inDate", "x")}, "400"},                   // a backend key is not a column
      {{"Shop", Param().Set("bad", std::string("\xc3\x28"))}, "400"},  // not UTF-8
  };
  for (const auto& c : cases) {
    std::vector<Backend::TransactionValue> values;
    // Stops one short of the end: the first seven tables get n = 2 and the failing update takes
    // the eighth place. That leaves Shop out, which two of the cases use themselves.
    for (size_t i = 0; i + 1 < tables.size(); ++i) values.push_back({tables[i], Param().Set("n", 2)});
    values.push_back(c.failing);
    Result r = Call([&](auto cb) { Client().TransactionWrite(values, cb); });
    EXPECT_EQ(r.StatusCode(), c.status) << r.Message();
    // Checks all eight tables after each case, so the next case again starts from n = 1.
    for (const auto& t : tables)
      EXPECT_EQ(Columns(t), json({{"n", 1}})) << t << " changed in a failed transaction";
  }
  // A transaction without any updates is refused, not treated as a success that does nothing.
  EXPECT_EQ(Call([&](auto cb) { Client().TransactionWrite({}, cb); }).StatusCode(), "400");
}

TEST_F(DataTest, NamesAndIdsHoldingSqlOrQuotesAreOnlyData) {
  Start();
  auto rows = NewPlayerWithRows("hostile", {"Weapon"});
  const std::string owner = Client().OwnerInDate();
  const std::vector<std::string> keys = {
      "w_x'); DROP TABLE rows;--", "\"quoted\"", "back`tick", "semi;colon",
      "per%cent_und_er",           "$.path[0]",  "new\nline", "w_ 1 OR 1=1"};
  Param param;
  // Each name carries its own position, so names that were mixed up would show the wrong idx.
  for (size_t i = 0; i < keys.size(); ++i) param.Set(keys[i], Param().Set("idx", static_cast<int32_t>(i)));
  ASSERT_TRUE(
      Call([&](auto cb) { Client().Update("Weapon", rows["Weapon"], owner, param, cb); }).IsSuccess());

  // Pasted into a statement, this condition would be true for every row; as a plain value it
  // matches none.
  const std::string hostileId = "2024' OR '1'='1";
  EXPECT_EQ(Call([&](auto cb) {
              Client().Update("Weapon", hostileId, owner, Param().Set("a", 1), cb);
            }).StatusCode(),
            "404");
  // A table name is checked in the same way for reads and inserts: whatever is not a known table
  // gives 404.
  EXPECT_EQ(Call([&](auto cb) { Client().GetMyData("Weapon' OR '1'='1", cb); }).StatusCode(), "404");
  EXPECT_EQ(
      Call([&](auto cb) { Client().Insert("User\"; DROP TABLE accounts; --", Param(), cb); }).StatusCode(),
      "404");

  json stored = Columns("Weapon");
  // Exactly eight columns: no name was split, cut short or merged with another, and "$.path[0]"
  // was not followed as a path.
  ASSERT_EQ(stored.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(stored[keys[i]]["idx"], static_cast<int32_t>(i)) << keys[i];
  EXPECT_TRUE(Call([&](auto cb) { Client().GetTableList(cb); }).IsSuccess());
}

TEST_F(DataTest, WritesOfAnotherConnectionAreSeenAndNotOverwritten) {
  Start();
  auto rows = NewPlayerWithRows("shared", {"Stage"});
  const std::string owner = Client().OwnerInDate();
  ASSERT_TRUE(Call([&](auto cb) {
                Client().Update("Stage", rows["Stage"], owner, Param().Set("best", 1), cb);
              }).IsSuccess());
  // This read comes before the outside write on purpose, so a copy kept by the client would now be
  // out of date.
  EXPECT_EQ(Columns("Stage"), json({{"best", 1}}));

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((Options().dataDir / Backend::EmbeddedClient::DATABASE_FILE).c_str(), &raw),
            SQLITE_OK);
  // Selecting by table is enough, as the store holds a single Stage row.
  ASSERT_EQ(sqlite3_exec(raw, "UPDATE rows SET doc = '{\"best\":4,\"get\":2}' WHERE tbl = 'Stage'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  EXPECT_EQ(Columns("Stage"), json({{"best", 4}, {"get", 2}}));
  ASSERT_TRUE(Call([&](auto cb) {
                Client().TransactionWrite({{"Stage", Param().Set("best", 5)}}, cb);
              }).IsSuccess());
  // best goes from 4 to 5 and get stays 2. Had the update been merged into the earlier {"best":
  // 1}, get would be gone.
  EXPECT_EQ(Columns("Stage"), json({{"best", 5}, {"get", 2}}));
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  EXPECT_EQ(Columns("Stage"), json({{"best", 5}, {"get", 2}}));
}

// Two devices on one store whose clocks agree (the fixture's clock stands still): every account and
// row id still differs, so neither sign-up nor the enter-game inserts meet a taken id.
TEST_F(DataTest, TwoClientsOnOneStoreWithAFrozenClockMakeUniqueIds) {
  Start();
  // The same options mean the same folder, so both clients write to one store.
  auto second = StartSecond(Options());
  // Account and row ids share one set, so a clash between the two kinds fails too. Two rounds with
  // two clients make 4 accounts and 24 rows, 28 ids in all.
  std::set<std::string> ids;
  const std::vector<std::string> tables = {"User", "Currency", "Weapon", "Stage", "Shop", "System"};
  for (int round = 0; round < 2; ++round) {
    for (Backend::EmbeddedClient* client : {_client.get(), second.get()}) {
      // Gives device0a, device0b, device1a and device1b. New accounts in each round keep the
      // inserts clear of the one-row-per-table rule.
      const std::string id = "device" + std::to_string(round) + (client == _client.get() ? "a" : "b");
      // Call works on the fixture's own client, so CallOn names the one that has to answer.
      Result signedUp = CallOn(*client, [&](auto cb) { client->CustomSignUp(id, id, cb); });
      ASSERT_TRUE(signedUp.IsSuccess()) << id << ": " << signedUp.Message();
      EXPECT_TRUE(ids.insert(client->OwnerInDate()).second) << "account id taken twice: " << id;
    }
    // Interleaved, as two players entering the game at once.
    for (const auto& table : tables) {
      for (Backend::EmbeddedClient* client : {_client.get(), second.get()}) {
        Result inserted = CallOn(*client, [&](auto cb) { client->Insert(table, Param(), cb); });
        ASSERT_TRUE(inserted.IsSuccess()) << table << ": " << inserted.Message();
        EXPECT_TRUE(ids.insert(inserted.InDate()).second) << "row id taken twice in " << table;
      }
    }
  }
}

TEST_F(DataTest, ADamagedStoredRowIsAServerErrorNotACrash) {
  Start();
  auto rows = NewPlayerWithRows("damaged", {"Stage", "Shop"});
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((Options().dataDir / Backend::EmbeddedClient::DATABASE_FILE).c_str(), &raw),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // The text breaks off in the middle of an object and cannot be parsed as JSON. Binding the row
  // id limits the damage to the Stage row.
  sqlite3_prepare_v2(raw, "UPDATE rows SET doc = '{\"best\": 3, broken' WHERE in_date = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, rows["Stage"].c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
  // The statement has to go before the connection: sqlite3_close refuses to close while one is
  // still open.
  sqlite3_finalize(st);
  sqlite3_close(raw);

  Result read = Call([&](auto cb) { Client().GetMyData("Stage", cb); });
  // The damage is reported as a server error, not as an empty or partial row.
  EXPECT_TRUE(read.IsServerError());
  Result write = Call([&](auto cb) {
    // The healthy Shop update stands first, so the failure on Stage comes with a good update
    // already in the same transaction.
    Client().TransactionWrite({{"Shop", Param().Set("a", 1)}, {"Stage", Param()}}, cb);
  });
  EXPECT_TRUE(write.IsServerError());
  EXPECT_EQ(Columns("Shop"), json::object()) << "the transaction rolled back";
}

}  // namespace
}  // namespace BackendTest
