/*
 * Checks a live gateway's mirrors against the backend by building a second set from stored rows
 * and comparing the two as text. LoadMirrors fills a server with charts, mirrors and rows through
 * a caller-supplied await function, and MirrorFields flattens one mirror into ordered (name, text)
 * pairs. ReloadCompare opens its own client on the same backend data, signs in with the stored
 * token, loads a fresh server and compares both sides table by table. Items and mails are packed
 * into one grouped text each, which AddDifference unpacks when the texts differ. Describe turns
 * the resulting list into readable lines.
 */
#include "tests/common/MirrorReload.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "network/server/Attendance.h"
#include "network/server/BackendChart.h"
#include "network/server/BackendHelper.h"
#include "network/server/BattleReward.h"
#include "network/server/Challenge.h"
#include "network/server/Currency.h"
#include "network/server/GoldMine.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/SystemData.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "platform/backend/DateTime.h"

namespace TestCommon {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

// Upper limit on the polls ReloadCompare spends on one call; a call still unanswered after that
// many becomes a "NotAnswered" failure instead of a test that hangs.
constexpr int32_t MAX_POLLS = 1000;

// The Text overloads give each field type one text form. Mirrors are compared by these texts
// alone, so two values count as equal exactly when they print the same.
std::string Text(Gateway::DateTime time) {
  return Backend::FormatTime(Gateway::BackendHelper::ToBackendTime(time));
}
std::string Text(const std::string& value) {
  return value;
}
// A bare string literal would land in this overload, since pointer to bool ranks before the
// conversion to std::string, and would print "true"; pass literals as std::string.
std::string Text(bool value) {
  return value ? "true" : "false";
}
std::string Text(int32_t value) {
  return std::to_string(value);
}
// The "{}" format prints the shortest decimal that reads back as the same float, so two different
// values don't collapse into one text.
std::string Text(float value) {
  return fmt::format("{}", value);
}
std::string Text(const Ostrelvane::BigInteger& value) {
  return value.ToString();
}
// Enums print as their number, so a value without a named enumerator still shows up in a
// difference.
template <typename E>
requires std::is_enum_v<E> std::string Text(E value) {
  return std::to_string(static_cast<int64_t>(value));
}

// The fields of one entry (an owned item, a stored mail) held in one value, so that thousands of
// entries cost one text each; a difference is still named by the field inside it.
constexpr char GROUP_MARK = '\x1f';

// Appends parts to a string it does not own. Calls chain: ("idx", 5)("level", 3) appends mark,
// "idx=5", mark, "level=3". Each part starts with the mark, and AddDifference recognises a grouped
// value by that first character.
class Group {
 public:
  explicit Group(std::string& value) : _value(value) {}
  template <typename V>
  Group& operator()(std::string_view field, const V& value) {
    // Split relies on this layout: a field name must not contain '=', and neither name nor value
    // may contain the mark.
    _value += GROUP_MARK;
    _value += field;
    _value += '=';
    _value += Text(value);
    return *this;
  }

 private:
  std::string& _value;
};

// Collects a mirror's fields in call order. That order matters to ReloadCompare, which pairs
// fields by position when the names line up. Names should be unique within a mirror, because its
// fallback by name keeps one value per name.
class Writer {
 public:
  explicit Writer(Fields& fields) : _fields(fields) {}
  template <typename V>
  void operator()(std::string name, const V& value) {
    _fields.emplace_back(std::move(name), Text(value));
  }
  // The returned group is filled at once, before the next field is written.
  Group Entry(std::string name) {
    _fields.emplace_back(std::move(name), std::string());
    // The group refers to the string inside the vector's last element. Another emplace_back may
    // reallocate the vector and leave that reference dangling, so a Group must not be kept past
    // its own statement.
    return Group(_fields.back().second);
  }

 private:
  Fields& _fields;
};

// (field, value) pairs of a group's value.
std::vector<std::pair<std::string, std::string>> Split(const std::string& value) {
  // Reverses what Group writes. With mark, "idx=5", mark, "level=3", the first part runs from
  // position 0 to the next mark at 6, '=' is at 4, so the name is "idx" and the value "5"; the
  // next round starts at 6. A text that is empty or doesn't start with the mark gives no parts.
  std::vector<std::pair<std::string, std::string>> parts;
  size_t at = 0;
  while (at < value.size() && value[at] == GROUP_MARK) {
    // For the last part find returns npos, and min turns that into the end of the text, which also
    // ends the loop.
    const size_t end = std::min(value.find(GROUP_MARK, at + 1), value.size());
    // The first '=' after the mark separates name from value, so a value may itself contain '='.
    const size_t eq = value.find('=', at + 1);
    parts.emplace_back(value.substr(at + 1, eq - at - 1), value.substr(eq + 1, end - eq - 1));
    at = end;
  }
  return parts;
}

// Called when the two texts of a field differ. Plain values give one difference; grouped ones give
// one per inner field that differs. If field "x" holds idx=5, level=3 live and idx=5, level=4
// fresh, the only entry added is "x.level" with 3 and 4.
void AddDifference(std::vector<MirrorDifference>& out, const std::string& table, const std::string& field,
                   const std::string& live, const std::string& fresh) {
  const bool grouped = !live.empty() && live[0] == GROUP_MARK;
  const bool freshGrouped = !fresh.empty() && fresh[0] == GROUP_MARK;
  if (!grouped && !freshGrouped) return out.push_back({table, field, live, fresh});
  auto a = grouped ? Split(live) : std::vector<std::pair<std::string, std::string>>{};
  auto b = freshGrouped ? Split(fresh) : std::vector<std::pair<std::string, std::string>>{};
  // Holds the fresh parts not yet matched; the loop below removes each one it pairs, so what
  // remains exists on the fresh side only.
  std::map<std::string, std::string> other(b.begin(), b.end());
  auto inner = [&field](const std::string& name) { return fmt::format("{}.{}", field, name); };
  for (const auto& [name, value] : a) {
    auto it = other.find(name);
    // A name the fresh group lacks reads "(absent)". When the fresh side is no group at all, its
    // whole text stands in, which is how an entry missing there shows "(absent)" for each of its
    // fields.
    const std::string theirs = it == other.end() ? (freshGrouped ? "(absent)" : fresh) : it->second;
    if (theirs != value) out.push_back({table, inner(name), value, theirs});
    if (it != other.end()) other.erase(it);
  }
  // The same rule the other way round: with a grouped live side these names are missing from it,
  // otherwise the plain live text is shown against each.
  for (const auto& [name, value] : other)
    out.push_back({table, inner(name), grouped ? "(absent)" : live, value});
}

// Lists the compared fields by hand. A field added to the mirror stays unchecked until it gets a
// line here, and the same holds for the other field writers.
void UserFields(const Gateway::User& u, Writer& w) {
  w("level", u.level);
  w("exp", u.exp);
  w("resetTime", u.resetTime);
  w("stageChallengeCount", u.stageChallengeCount);
  w("energeRechargeStartTime", u.energeRechargeStartTime);
  w("gemEnergeRechargeRemainCount", u.gemEnergeRechargeRemainCount);
  w("adEnergeRechargeRemainCount", u.adEnergeRechargeRemainCount);
  w("dnaSampleIdx", u.dnaSampleIdx);
  w("dnaCoreIdx", u.dnaCoreIdx);
  w("patrolTime", u.patrolTime);
  w("fastPatrolRemainCount", u.fastPatrolRemainCount);
  w("freeFastPatrol", u.freeFastPatrol);
  w("patrolRandomRewardTime", u.patrolRandomRewardTime);
  w("patrolRandomScrollRewardCount", u.patrolRandomScrollRewardCount);
  w("patrolRandomItemRewardCount", u.patrolRandomItemRewardCount);
  w("loginCount", u.loginCount);
  w("freeNicknameChange", u.freeNicknameChange);
  w("nicknameChangeTime", u.nicknameChangeTime);
  w("goldMineRemainCount", u.goldMineRemainCount);
  w("adGoldMineRemainCount", u.adGoldMineRemainCount);
  w("bestPlayTime", u.bestPlayTime);
  w("totalKillCount", u.totalKillCount);
  w("firstArmyCreateReward", u.firstArmyCreateReward);
  w("firstSuppliesReward", u.firstSuppliesReward);
  w("activateAdSkip", u.activateAdSkip);
  w("fastForwardSpeed", u.fastForwardSpeed);
  // List entries are named by their own key, not their position: a node with idx 4 becomes
  // "dna_4.levelUp", so a missing node is reported by its idx.
  for (const auto& node : u.dnaInfo) w(fmt::format("dna_{}.levelUp", node.idx), node.levelUp);
  for (const auto& rule : u.revivalInfos)
    w(fmt::format("revival_{}.curAdCount", static_cast<int32_t>(rule.gameMode)), rule.curAdCount);
}

// The concrete type of each shop entry decides which of its fields are written; an entry matching
// none of the casts writes nothing. Keys start with the entry's column name, so a difference
// points at its column in the shop row.
void ShopFields(const Gateway::Shop& s, Writer& w) {
  using Shop = Gateway::Shop;
  for (const auto& [category, items] : s.itemInfos()) {
    for (const auto& info : items) {
      const std::string key = Gateway::BackendHelper::Column(Gateway::BackendHelper::ShopPrefix, info->idx);
      if (auto* gem = dynamic_cast<const Shop::GemItemInfo*>(info.get())) {
        w(key + ".first", gem->firstPurchase);
      } else if (auto* gold = dynamic_cast<const Shop::GoldItemInfo*>(info.get())) {
        w(key + ".purchaseCount", gold->purchaseCount);
      } else if (auto* daily = dynamic_cast<const Shop::DailyItemInfo*>(info.get())) {
        w(key + ".purchaseCount", daily->purchaseCount);
        w(key + ".rewardIdx", daily->rewardIdx);
        w(key + ".purchaseTime", daily->purchaseTime);
      } else if (auto* package = dynamic_cast<const Shop::PackageItemInfo*>(info.get())) {
        w(key + ".purchaseCount", package->purchaseCount);
        w(key + ".dailyRewardCount", package->dailyRewardCount);
        w(key + ".purchaseTime", package->purchaseTime);
        w(key + ".unlocked", package->unlocked);
        w(key + ".startLimitTime", package->startLimitTime);
      } else if (auto* supply = dynamic_cast<const Shop::SupplyItemInfo*>(info.get())) {
        w(key + ".purchaseCount", supply->purchaseCount);
        w(key + ".purchaseTime", supply->purchaseTime);
      } else if (auto* periodic = dynamic_cast<const Shop::PeriodicItemInfo*>(info.get())) {
        w(key + ".purchaseCount", periodic->purchaseCount);
      }
    }
  }
  // A pass has a single flag, written under the bare column name without a suffix.
  for (const auto& pass : s.passItemInfos())
    w(Gateway::BackendHelper::Column(Gateway::BackendHelper::ShopPrefix, pass.idx), pass.purchase);
  // The gacha counters are named by the category's enum name instead of a shop column.
  for (const auto& [category, counters] : s.SupplyGachaCountInfos()) {
    const std::string key(TableDb::EnumName(category));
    w(key + ".remainConfirm01", counters.remainConfirm01);
    w(key + ".remainConfirm02", counters.remainConfirm02);
    w(key + ".remainConfirm03", counters.remainConfirm03);
  }
  w("totalGachaCount", s.totalGachaCount);
  w("periodicCumulative.count", s.periodicCumulativeInfo.count);
  w("periodicCumulative.purchaseTime", s.periodicCumulativeInfo.purchaseTime);
  w("receivePeriodicCumuativeCount", s.receivePeriodicCumuativeCount);
}

void MailFields(const Gateway::Mail& m, Writer& w) {
  // Stored mails and free slots by column; unreceived posts are the post box's, not the table's.
  std::map<std::string, const Gateway::Mail::MailInfo*> stored;
  // Counts each mail that has a column, while the map keeps the first mail per column. Two mails
  // on one column therefore give a count of 2 with one entry listed.
  int32_t entries = 0;
  for (const auto& mail : m.mailInfos) {
    if (mail.columnName.empty()) continue;
    stored.emplace(mail.columnName, &mail);
    ++entries;
  }
  w("stored entries", entries);  // two entries on one column would otherwise hide
  // The map runs in column order, so the order of mailInfos has no influence on the comparison.
  for (const auto& [column, mail] : stored) {
    // Keeps a missing item list ("none") apart from an empty one (""). Two items with idx 3 x10
    // and idx 5 x1 read "[3 x10][5 x1]"; their order counts.
    std::string items = mail->items ? "" : "none";
    if (mail->items)
      for (const auto& item : *mail->items) items += fmt::format("[{} x{}]", item.idx, item.rewardCount);
    w.Entry(column)("index", mail->index)(
        "inDate", mail->inDate.empty() ? std::string("(free slot)") : mail->inDate)("type", mail->type)(
        "title", mail->title)("content", mail->content)("sendDate", mail->sendDate)(
        "expirationDate", mail->expirationDate)("rewarded", mail->rewarded)("items", items);
  }
}

}  // namespace

// The tables ReloadCompare checks, in the order it reports them. A mirror whose table isn't named
// here is not compared.
const std::vector<std::string>& MirrorTableNames() {
  using S = Gateway::BackendServer;
  static const std::vector<std::string> NAMES = {
      S::UserTableName,   S::CurrencyTableName,   S::WeaponTableName,          S::ArmorTableName,
      S::AmuletTableName, S::BeltTableName,       S::GloveTableName,           S::BootsTableName,
      S::ShopTableName,   S::StageTableName,      S::ChallengeTableName,       S::TutorialTableName,
      S::MailTableName,   S::AttendanceTableName, S::SevenDayMissionTableName, S::GrowthFundTableName,
      S::SystemTableName, S::GoldMineTableName,   S::BattleRewardTableName};
  return NAMES;
}

// Flattens one mirror by its concrete type. A mirror that matches none of the casts yields just
// its inDate, so for such a type the comparison covers no other content.
Fields MirrorFields(const Gateway::Data& data) {
  Fields fields;
  Writer w(fields);
  // The row's inDate comes first for each mirror; it differs when the live mirror is tied to
  // another row than the one the backend returns.
  w("inDate", data.inDate());
  if (auto* user = dynamic_cast<const Gateway::User*>(&data)) UserFields(*user, w);
  if (auto* tutorial = dynamic_cast<const Gateway::Tutorial*>(&data)) {
    for (const auto& info : tutorial->tutorialInfos()) w(fmt::format("t_{}.clear", info.idx), info.clear);
  }
  if (auto* currency = dynamic_cast<const Gateway::Currency*>(&data)) {
    for (const auto& info : currency->currencies) w(std::string(TableDb::EnumName(info.type)), info.value);
  }
  if (auto* item = dynamic_cast<const Gateway::Item*>(&data)) {
    // Sorted by id, so the order in which items were obtained or loaded doesn't matter. A repeated
    // id keeps its first entry here, and the entry count written below reveals the rest.
    std::map<std::string, const Gateway::Item::OwnedItem*> owned;
    for (const auto& entry : item->ownedItems()) owned.emplace(entry.identifier, &entry);
    w("entries", static_cast<int32_t>(item->ownedItems().size()));  // a repeated id would otherwise hide
    for (const auto& [id, entry] : owned) {
      w.Entry(id)("idx", entry->idx)("level", entry->level)("equiped", entry->equiped);
    }
  }
  if (auto* shop = dynamic_cast<const Gateway::Shop*>(&data)) ShopFields(*shop, w);
  if (auto* attendance = dynamic_cast<const Gateway::Attendance*>(&data)) {
    w("startDate", attendance->attendanceStartDate);
    w("attendDay", attendance->attendDay);
    w("lastAttendTime", attendance->lastAttendTime);
  }
  if (auto* mission = dynamic_cast<const Gateway::SevenDayMission*>(&data)) {
    w("startDate", mission->eventStartDate);
    for (const auto& info : mission->sevenDayMissionInfos)
      w(fmt::format("sm_{}", info.idx), info.rewardState);
    for (const auto& info : mission->sevenDayMedalRewardInfos)
      w(fmt::format("mr_{}", info.medalGroup), info.rewardState);
  }
  if (auto* fund = dynamic_cast<const Gateway::GrowthFund*>(&data)) {
    // Each reward track has its own flag: step 4 with track 1 becomes "g_4.taken1".
    for (const auto& step : fund->growthFundInfos()) {
      for (const auto& [track, reward] : step.rewardInfos)
        w(fmt::format("g_{}.taken{}", step.idx, static_cast<int32_t>(track)), reward.taken);
    }
  }
  if (auto* mail = dynamic_cast<const Gateway::Mail*>(&data)) MailFields(*mail, w);
  if (auto* stage = dynamic_cast<const Gateway::Stage*>(&data)) {
    // activeDoubleEnergy is left out: never stored.
    w("best", stage->bestChapter);
    w("get", stage->chapterRewardRecieveCount);
    for (const auto& info : stage->stageMissionInfos())
      w(fmt::format("mission_{}.state", info.idx), info.rewardState);
  }
  if (auto* challenge = dynamic_cast<const Gateway::Challenge*>(&data)) {
    // Three fields per chapter: chapter 2 gives "ch_2.clear", "ch_2.clearTime" and
    // "ch_2.obtained".
    for (const auto& info : challenge->challengeInfos()) {
      const std::string key = fmt::format("ch_{}", info.chapter);
      w(key + ".clear", info.clear);
      w(key + ".clearTime", info.clearTime);
      w(key + ".obtained", info.obtainedRewardCount);
    }
  }
  return fields;
}

// Works in a fixed order: charts, table list, mirrors, rows, then the energy adjustment. It stops
// at the first failed step, names that step in `error` and returns false; mirrors filled before
// that point keep their rows.
bool LoadMirrors(Gateway::BackendServer& server, const AwaitCall& await, std::string& error) {
  Backend::Client& client = server.client();
  auto fail = [&](const std::string& step, const Backend::Result& r) {
    error = fmt::format("{}: {} {} {}", step, r.StatusCode(), r.ErrorCode(), r.Message());
    return false;
  };
  // The charts as the enter-game request loads them, fetched rather than read from the device
  // cache so that nothing is written.
  auto chart = std::make_unique<Gateway::BackendChart>();
  // The chart list answers through one of two callbacks, and both also call done so that await
  // returns. The outcome is read from these two variables, not from await's result; if neither was
  // set, the call was never answered.
  std::optional<Backend::Result> chartFailure;
  bool listed = false;
  (void)await([&](const Backend::Client::Callback& done) {
    chart->GetChartManager(
        client,
        [&, done](const Backend::Result& r) {
          chartFailure = r;
          done(r);
        },
        [&, done] {
          listed = true;
          done(Backend::Result::Success());
        });
  });
  if (chartFailure) return fail("chart list", *chartFailure);
  if (!listed) return fail("chart list", Backend::Result::Failure("0", "NotAnswered", "no answer"));
  for (const auto& item : chart->GetChartItems()) {
    Backend::Result rows =
        await([&](const Backend::Client::Callback& done) { client.GetChartContents(item.id, done); });
    if (!rows.IsSuccess()) return fail("chart contents", rows);
    chart->SetChartContents(item.type, rows.Rows());
  }
  // The chart is handed over after all its contents arrived, so a failure above leaves the server
  // with the chart it had.
  server.setChart(std::move(chart));

  Backend::Result tables = await([&](const Backend::Client::Callback& done) { client.GetTableList(done); });
  if (!tables.IsSuccess()) return fail("table list", tables);
  std::vector<std::string> names;
  // Entries without a string tableName are skipped, and an answer without a "tables" array leaves
  // the list empty.
  if (auto it = tables.Json().find("tables"); it != tables.Json().end() && it->is_array()) {
    for (const auto& entry : *it)
      if (entry.is_object() && entry.contains("tableName") && entry["tableName"].is_string())
        names.push_back(entry["tableName"].get<std::string>());
  }
  // All listed mirrors are added before the first row is read.
  for (const auto& name : names) server.AddData(name);
  for (const auto& name : names) {
    Gateway::Data* data = server.GetData<Gateway::Data>(name);
    // A listed table for which the server holds no mirror is passed over, and its rows aren't
    // fetched.
    if (data == nullptr) continue;
    // Read inside the answer, so the rows are not copied out of it.
    Backend::Result read = await([&](const Backend::Client::Callback& done) {
      client.GetMyData(name, [data, done](const Backend::Result& rows) {
        if (!rows.IsSuccess()) return done(rows);
        // Uses the first row. A player without a row in this table is no error: the mirror stays
        // as it was.
        if (!rows.Rows().empty()) data->SetData(rows.InDate(), rows.Rows()[0]);
        done(Backend::Result::Success());
      });
    });
    if (!read.IsSuccess()) return fail("rows of " + name, read);
  }
  // These two are added whatever the backend's table list says, and no rows are read for them
  // here.
  server.AddData(Gateway::BackendServer::BattleRewardTableName);
  server.AddData(Gateway::BackendServer::GoldMineTableName);
  // Has to come after the row loop, since it works on the currency mirror together with the user
  // mirror and both need their stored values by then.
  if (auto* currency = server.GetData<Gateway::Currency>(Gateway::BackendServer::CurrencyTableName))
    currency->ApplyUnspentEnergy(server.GetData<Gateway::User>(Gateway::BackendServer::UserTableName));
  return true;
}

// Leaves `live` untouched and reads the backend through a client of its own. An empty result means
// that no difference was found. The options are taken by value because the frame counter and the
// hook are replaced below.
std::vector<MirrorDifference> ReloadCompare(const Gateway::BackendServer& live,
                                            Backend::EmbeddedOptions options,
                                            const Backend::Settings& settings) {
  std::vector<MirrorDifference> differences;
  // A failed reload is reported as a difference too, under the table name "(reload)", so a caller
  // that only tests for an empty list can't mistake it for a match.
  auto reloadFailed = [&](const std::string& what) {
    differences.push_back({"(reload)", what, "", ""});
    return differences;
  };
  // This client runs on its own frame count, which await advances. The counter function stored in
  // the client shares ownership, so the number lives as long as either needs it.
  auto frame = std::make_shared<int64_t>(0);
  options.frameCounter = [frame] { return *frame; };
  // The copied options would otherwise carry the caller's hook into this second client.
  options.rowWrittenHook = nullptr;
  Backend::EmbeddedClient client(std::move(options));
  // Steps the client until the callback has run. A call answered at once needs no poll, and one
  // that isn't answered within MAX_POLLS returns a failure.
  AwaitCall await = [&](const std::function<void(Backend::Client::Callback)>& call) {
    std::optional<Backend::Result> answer;
    call([&](const Backend::Result& r) { answer = r; });
    for (int32_t i = 0; i < MAX_POLLS && !answer; ++i) {
      ++*frame;
      client.Poll();
    }
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
  };
  Backend::Result started =
      await([&](const Backend::Client::Callback& done) { client.Initialize(settings, done); });
  if (!started.IsSuccess()) return reloadFailed("initialize: " + started.Message());
  Backend::Result signedIn =
      await([&](const Backend::Client::Callback& done) { client.LoginWithToken(done); });
  if (!signedIn.IsSuccess()) return reloadFailed("token sign-in: " + signedIn.Message());

  // Declared after the client it refers to, so it is destroyed before it.
  Gateway::BackendServer fresh(client);
  std::string error;
  if (!LoadMirrors(fresh, await, error)) return reloadFailed(error);

  for (const auto& name : MirrorTableNames()) {
    const Gateway::Data* a = live.GetData<Gateway::Data>(name);
    const Gateway::Data* b = fresh.GetData<Gateway::Data>(name);
    // A mirror missing on both sides counts as equal; missing on one side gives a single
    // "(mirror)" difference, with no field list.
    if (a == nullptr || b == nullptr) {
      if (a != b)
        differences.push_back({name, "(mirror)", a ? "present" : "absent", b ? "present" : "absent"});
      continue;
    }
    const Fields liveFields = MirrorFields(*a);
    const Fields freshFields = MirrorFields(*b);
    // Both lists come in the same order unless their entries differ; then fields match by name.
    const bool aligned = liveFields.size() == freshFields.size() &&
                         std::equal(liveFields.begin(), liveFields.end(), freshFields.begin(),
                                    [](const auto& x, const auto& y) { return x.first == y.first; });
    if (aligned) {
      for (size_t i = 0; i < liveFields.size(); ++i) {
        if (liveFields[i].second != freshFields[i].second)
          AddDifference(differences, name, liveFields[i].first, liveFields[i].second, freshFields[i].second);
      }
      continue;
    }
    // The names don't line up, so fields are paired by name. With live fields a, b and fresh
    // fields a, c: a is compared, b is reported against "(absent)", and c is left in the map for
    // the last loop.
    std::map<std::string, std::string> freshByName(freshFields.begin(), freshFields.end());
    for (const auto& [field, value] : liveFields) {
      auto it = freshByName.find(field);
      const std::string other = it == freshByName.end() ? std::string("(absent)") : it->second;
      if (other != value) AddDifference(differences, name, field, value, other);
      // Removing the matched name keeps the loop below to fields that exist only in the fresh
      // mirror.
      if (it != freshByName.end()) freshByName.erase(it);
    }
    for (const auto& [field, value] : freshByName) AddDifference(differences, name, field, "(absent)", value);
  }
  return differences;
}

// The text form of ReloadCompare for callers that have folders, token key and clock instead of
// ready-made options. App id and signature key come from the live server's own info; without it
// the settings stay as default-constructed. An empty text means no differences.
std::string ReloadDifferences(const Gateway::BackendServer& live, const std::filesystem::path& backendDir,
                              const std::filesystem::path& seedDir, const std::string& tokenKey,
                              std::function<Backend::TimePoint()> clock) {
  Backend::EmbeddedOptions options;
  options.dataDir = backendDir;
  options.seedDir = seedDir;
  options.tokenKey = tokenKey;
  options.clock = std::move(clock);
  Backend::Settings settings;
  if (const auto& info = live.serverInfo()) {
    settings.appId = info->clientAppId;
    settings.signatureKey = info->signatureKey;
  }
  return Describe(ReloadCompare(live, options, settings));
}

// One line per difference, such as "T x.level: live 3, reloaded 4"; an empty list gives an empty
// text.
std::string Describe(const std::vector<MirrorDifference>& differences) {
  std::string text;
  for (const auto& d : differences)
    text += fmt::format("{} {}: live {}, reloaded {}\n", d.table, d.field, d.live, d.reloaded);
  return text;
}

}  // namespace TestCommon
