// Every routed request kind, with field values the game would never send (indexes, counts,
// amounts, identifiers, texts, times, negative and huge numbers), sent to the gateway over a
// prepared account on the embedded backend. Each input starts from the same account in a fresh
// backend folder and runs a few requests. Every request must be answered exactly once, and after
// each answer the mirrors must equal the account read afresh from the backend: a grant the rows
// do not hold, or a row the mirrors missed, aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>
#include <array>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/GameTime.h"
#include "network/protocol/Kinds.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/User.h"
#include "platform/backend/DateTime.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Database.h"
#include "tests/common/MirrorReload.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;
namespace Network = Ostrelvane::Network;
namespace Data = Ostrelvane::Data;
using Gateway::BackendHelper;
using S = Gateway::BackendServer;
using Ostrelvane::BigInteger;

// Template, copy and reload all get this key through World::Options, so the session stored at
// sign-up is read back under the key it was written with.
constexpr const char* TOKEN_KEY = "gateway fuzz token key";
// Each input starts at this instant, so its outcome does not hang on the wall clock. The parsed
// result is dereferenced unchecked, so the text must stay one that ParseTime accepts.
constexpr const char* START_TIME = "2026-03-10T08:00:00Z";
// Bounds the cost of one input, since a request is normally followed by a full reload and
// comparison of the account.
constexpr int32_t MAX_REQUESTS = 8;
// Waiting is counted in Poll calls, not in time, so a slow machine does not turn a late answer
// into a missing one.
constexpr int32_t ANSWER_FRAMES = 50;

// Aborts so that the fuzzer keeps the input as a crash. It prints straight to stderr because World
// raises the log level above Error.
[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// `now` changes only at the start of an input and between its requests, so everything done for one
// request sees one game time. Real time stands at 0.
class FuzzClock final : public Data::IGameClock {
 public:
  [[nodiscard]] Data::DateTime GameTime() const override { return BackendHelper::FromBackendTime(now); }
  [[nodiscard]] double RealTime() const override { return 0; }
  Backend::TimePoint now;
};

// The process-wide parts: the table pack, the folder each input's backend lives in, the clock.
struct World {
  // Holds `template`, written once, and `data`, which is replaced for each input.
  std::filesystem::path root;
  FuzzClock clock;
  // Account::Frame raises it and the client reads it as its frame counter; it keeps rising from
  // one input to the next.
  int64_t frame = 0;

  World() {
    // One step above Error silences errors as well: refused requests are the normal case here and
    // would flood the output.
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) Fault("the table pack did not load");
    // On Linux /dev/shm is backed by memory, which keeps the copying and database writes of each
    // input off the disk. Elsewhere the usual temporary folder serves.
    const std::filesystem::path memory = "/dev/shm";
    std::string folder =
        ((std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
         "gateway-fuzz-XXXXXX")
            .string();
    // mkdtemp replaces the six X in place, so `folder` names the real directory only after this
    // call.
    if (mkdtemp(folder.data()) == nullptr) Fault("no temporary folder");
    root = folder;
    clock.now = *Backend::ParseTime(START_TIME);
  }
  ~World() {
    // The error-code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process. Fault aborts without running destructors, so after a crash the folder
    // stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  Backend::EmbeddedOptions Options(const std::filesystem::path& folder) {
    Backend::EmbeddedOptions o;
    o.dataDir = folder;
    o.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
    o.tokenKey = TOKEN_KEY;
    // Nothing here must outlive a crash, and a sign-up need not be slow to guess.
    o.durability = Backend::Durability::Normal;
    o.passwordIterations = 1;
    // Both callbacks read World through `this` when they are called, so a new `now` or `frame`
    // reaches a client that is already open. World must therefore outlive the client.
    o.clock = [this] { return clock.now; };
    o.frameCounter = [this] { return frame; };
    return o;
  }
  // The folder of the current input. The reload after a request is given the same options, so it
  // opens the rows the gateway has just written.
  Backend::EmbeddedOptions Options() { return Options(root / "data"); }
  static Backend::Settings Settings() {
    Backend::Settings s;
    s.appId = "ostrelvane-fuzz";
    s.signatureKey = "fuzz signature key";
    return s;
  }
};

// A function-local static: the table pack is loaded on first use, once per process, and the folder
// is removed at a normal exit.
World& TheWorld() {
  static World world;
  return world;
}

// One input's backend and gateway over the prepared account.
struct Account {
  // The server is built on this client. Members are destroyed in reverse order, so declaring the
  // client first lets the server go while the client still exists.
  std::unique_ptr<Backend::EmbeddedClient> client;
  std::unique_ptr<S> server;

  // Turns a callback into a return value: it starts the call, then runs frames until an answer is
  // there or ANSWER_FRAMES have passed. An answer given during the call itself costs no frame.
  // Without any answer the result is a failure, which Must turns into a Fault.
  Backend::Result Await(const std::function<void(Backend::Client::Callback)>& call) {
    std::optional<Backend::Result> answer;
    call([&](const Backend::Result& r) { answer = r; });
    for (int32_t i = 0; i < ANSWER_FRAMES && !answer; ++i) Frame();
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "not answered"));
  }
  void Frame() {
    // The counter rises before the poll, so each poll runs under a new frame number.
    ++TheWorld().frame;
    client->Poll();
  }
  // The prepared account comes from fixed data, so a failed step stops the run at once instead of
  // fuzzing half an account.
  void Must(const std::string& step, const Backend::Result& r) {
    if (!r.IsSuccess()) Fault("preparing the account: " + step + ": " + r.Message());
  }

  // A player some way into the game: chapters behind it, pieces of every kind with a worn one
  // and a free slot, currencies, an operator post with an attachment. Written once into the
  // template folder; each input starts from a copy of it.
  void Write() {
    World& world = TheWorld();
    // Opens `template` rather than `data`, because Open wipes `data` for each input.
    client = std::make_unique<Backend::EmbeddedClient>(world.Options(world.root / "template"));
    Must("initialize", Await([&](auto cb) { client->Initialize(World::Settings(), cb); }));
    Must("sign-up", Await([&](auto cb) { client->CustomSignUp("fuzz-player", "fuzz-player", cb); }));

    Backend::Param currency;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{{"Gold", 5000},
                                                                                  {"TotalGold", 5000},
                                                                                  {"Gem", 3000},
                                                                                  {"TotalGem", 3000},
                                                                                  {"Energy", 30},
                                                                                  {"Key", 3},
                                                                                  {"Dna", 20},
                                                                                  {"ScrollWeapon", 10},
                                                                                  {"ScrollArmor", 5},
                                                                                  {"EpicWeaponMaterial", 2}})
      currency.Set(name, BackendHelper::ConvertCurrencyParam(BigInteger(value)));
    // Builds the row of one equipment kind. An idx of 0 writes an empty text, the free slot. Any
    // other idx is stored with a second number, idx % 3 + 1, which stays within 1 to 3: 300100
    // gives 2, 300108 gives 1 and 310100 gives 3.
    auto pieces = [](const char* prefix, const std::vector<std::pair<std::string, int32_t>>& list,
                     const std::string& equipped) {
      Backend::Param p;
      for (const auto& [id, idx] : list) {
        if (idx == 0)
          p.Set(BackendHelper::Column(prefix, id), "");
        else
          p.Set(BackendHelper::Column(prefix, id), BackendHelper::ConvertItemParam(idx, idx % 3 + 1));
      }
      // With an empty `equipped` the column is left out altogether, so the account has kinds with
      // a worn piece and kinds without one.
      if (!equipped.empty()) p.Set(BackendHelper::ItemEquiped, equipped);
      return p;
    };
    // Identifiers run on across the kinds, so one identifier names one piece. Three weapons share
    // 300100 and two share 300103, which gives compose requests equal pieces to draw. The rows
    // without columns are still inserted.
    const std::vector<std::pair<const char*, Backend::Param>> rows = {
        {S::UserTableName, Backend::Param().Set("level", 12).Set("fastPatrolRemainCount", 2)},
        {S::StageTableName, Backend::Param().Set(BackendHelper::BestChapterPrefix, 6)},
        {S::CurrencyTableName, currency},
        {S::WeaponTableName, pieces(BackendHelper::WeaponPrefix,
                                    {{"000001", 300100},
                                     {"000002", 300100},
                                     {"000003", 300100},
                                     {"000004", 300103},
                                     {"000005", 300103},
                                     {"000006", 300108},
                                     {"000007", 0}},
                                    "000001")},
        {S::ArmorTableName, pieces(BackendHelper::ArmorPrefix, {{"000008", 310100}, {"000009", 310101}}, "")},
        {S::AmuletTableName, pieces(BackendHelper::AmuletPrefix, {{"00000a", 320106}}, "00000a")},
        {S::BeltTableName, pieces(BackendHelper::BeltPrefix, {{"00000b", 330104}}, "")},
        {S::GloveTableName, pieces(BackendHelper::GlovePrefix, {{"00000c", 340110}}, "")},
        {S::BootsTableName, pieces(BackendHelper::BootsPrefix, {{"00000d", 350100}, {"00000e", 0}}, "")},
        {S::ShopTableName, Backend::Param()},
        {S::ChallengeTableName, Backend::Param()},
        {S::TutorialTableName, Backend::Param()},
    };
    // The inserts run one after another, each awaited. The init captures give the bindings names
    // of their own, since C++17 lambdas cannot capture structured bindings.
    for (const auto& [table, param] : rows)
      Must(table, Await([&, t = table, p = param](auto cb) { client->Insert(t, p, cb); }));
    Backend::PostContent post;
    post.title = "welcome";
    post.content = "a gift";
    // 720 hours ahead. An input moves the clock by at most 8 steps of 26 hours, 208 hours
    // together, so the post is still open at its last request.
    post.expiration = world.clock.now + std::chrono::hours(24 * 30);
    post.items = {{1, 100}};
    Must("post", client->AddPost(Backend::PostType::Admin, post));
    // Closes the backend, so that Open copies files which no client is still writing.
    client.reset();
  }

  // The template copied into the input's folder, signed in with its stored session, and the
  // gateway's mirrors read as entering the game reads them.
  void Open(bool development) {
    World& world = TheWorld();
    std::error_code ignored;
    // The old folder has to go first, because a recursive copy without an overwrite option fails
    // on files that exist. The previous input's client was destroyed with its Account, so nothing
    // holds these files open.
    std::filesystem::remove_all(world.root / "data", ignored);
    std::filesystem::copy(world.root / "template", world.root / "data",
                          std::filesystem::copy_options::recursive);
    client = std::make_unique<Backend::EmbeddedClient>(world.Options());
    Must("initialize", Await([&](auto cb) { client->Initialize(World::Settings(), cb); }));
    Must("token sign-in", Await([&](auto cb) { client->LoginWithToken(cb); }));
    server = std::make_unique<S>(*client);
    // Clock and development flag are set before the mirrors load, so the load already runs under
    // the input's settings.
    server->SetGameClock(&world.clock);
    server->SetDevelopment(development);
    std::string error;
    // The loader makes its calls through Await, which keeps polling the client until each one is
    // answered.
    if (!TestCommon::LoadMirrors(
            *server, [this](const auto& call) { return Await(call); }, error))
      Fault("loading the mirrors: " + error);
  }
};

// The size must match the list: a larger one would compile and fill up with zeros. 300100, 300103,
// 310100 and 320106 are pieces that Write stores, and the last two entries are the ends of the int
// range.
const std::array<int32_t, 24> KNOWN_NUMBERS = {
    0,      1,      2,      3,      7,      -1,     289,    290,    291,    1001,   1002,    300100,
    300103, 310100, 320106, 400002, 401001, 402001, 404002, 406000, 408001, 420101, INT_MAX, INT_MIN};

// Field values drawn from the input: mostly near what the account holds, sometimes anything.
class Fields {
 public:
  // Both references are kept and the mirrors are read at each draw, so later requests pick from
  // the pieces and offers that earlier ones left.
  Fields(FuzzedDataProvider& in, const S& server) : _in(in), _server(server) {}

  // Picks a small number, a listed one, an idx the account holds or any 32-bit value. Once the
  // input has run out, range draws return their minimum, so the result is then -2.
  int32_t Int() {
    switch (_in.ConsumeIntegralInRange<int32_t>(0, 3)) {
      case 0:
        return _in.ConsumeIntegralInRange<int32_t>(-2, 12);
      case 1:
        return _in.PickValueInArray(KNOWN_NUMBERS);
      case 2:
        return Known();
      default:
        return _in.ConsumeIntegral<int32_t>();
    }
  }
  // The cast is unchecked, so -1 and numbers that name no enumerator reach the handlers too.
  template <typename E>
  E Enum() {
    return static_cast<E>(_in.ConsumeBool() ? _in.ConsumeIntegralInRange<int32_t>(-1, 12) : Int());
  }
  bool Bool() { return _in.ConsumeBool(); }
  float Float() {
    switch (_in.ConsumeIntegralInRange<int32_t>(0, 2)) {
      case 0:
        return static_cast<float>(_in.ConsumeIntegralInRange<int32_t>(-10, 4000));
      case 1:
        return _in.ConsumeFloatingPoint<float>();
      default:
        // NaN makes each ordered comparison false, so a check such as x < 0 does not catch it.
        // 1e30 and infinity are far beyond what an integer field can hold.
        return _in.PickValueInArray({0.0F, -0.0F, 1e30F, -1e30F, __builtin_nanf(""), __builtin_inff()});
    }
  }
  std::string Text() {
    if (_in.ConsumeBool()) return Identifier();
    return _in.ConsumeRandomLengthString(64);
  }
  // An owned piece's identifier or a mail's date, or any text.
  std::string Identifier() {
    std::vector<std::string> known;
    // Walks the kinds by number, so the equipment kinds must lie between Weapon and Boots in
    // ItemType. A number without item data is skipped.
    for (int32_t k = static_cast<int32_t>(ItemType::Weapon); k <= static_cast<int32_t>(ItemType::Boots); ++k)
      if (const auto* items = _server.GetItemData(static_cast<ItemType>(k)))
        for (const auto& owned : items->ownedItems()) known.push_back(owned.identifier);
    if (const auto* mail = _server.GetData<Gateway::Mail>(S::MailTableName))
      for (const auto& m : mail->mailInfos) known.push_back(m.inDate);
    // One value in five gives free text of up to 16 bytes. The empty test matters for the last
    // line, where size() - 1 would wrap around on an empty list.
    if (known.empty() || _in.ConsumeIntegralInRange<int32_t>(0, 4) == 0)
      return _in.ConsumeRandomLengthString(16);
    return known[_in.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
  }
  // Mostly an owned piece (a free slot among them) named with its own kind, else any pair.
  std::pair<ItemType, std::string> Piece() {
    // Braced initialisers are evaluated left to right, so the kind is drawn before the identifier
    // and an input replays the same way.
    if (_in.ConsumeIntegralInRange<int32_t>(0, 3) == 0) return {Enum<ItemType>(), Identifier()};
    const auto type = static_cast<ItemType>(_in.ConsumeIntegralInRange<int32_t>(
        static_cast<int32_t>(ItemType::Weapon), static_cast<int32_t>(ItemType::Boots)));
    const auto* items = _server.GetItemData(type);
    // A kind without pieces ends here, as the draw below needs at least one.
    if (items == nullptr || items->ownedItems().empty()) return {type, Identifier()};
    return {type, items->ownedItems()[_in.ConsumeIntegralInRange<size_t>(0, items->ownedItems().size() - 1)]
                      .identifier};
  }
  // Mostly an offer of the account's shop with its own category, else any pair.
  std::pair<ShopCategoryType, int32_t> Offer() {
    // An offer is listed with the category it is filed under, so a drawn pair agrees, which two
    // separate draws would seldom do.
    std::vector<std::pair<ShopCategoryType, int32_t>> offers;
    if (const auto* shop = _server.GetData<Gateway::Shop>(S::ShopTableName))
      for (const auto& [category, items] : shop->itemInfos())
        for (const auto& info : items) offers.emplace_back(category, info->idx);
    if (offers.empty() || _in.ConsumeIntegralInRange<int32_t>(0, 3) == 0)
      return {Enum<ShopCategoryType>(), Int()};
    return offers[_in.ConsumeIntegralInRange<size_t>(0, offers.size() - 1)];
  }
  Data::DateTime Time() {
    const Data::DateTime now = BackendHelper::FromBackendTime(TheWorld().clock.now);
    switch (_in.ConsumeIntegralInRange<int32_t>(0, 3)) {
      case 0:
        return Data::NEVER;
      case 1:
        // 86,400,000 ms are 24 hours, so the time lies up to a day before or after the game clock
        // and can fall on the other side of a daily reset.
        return now + std::chrono::milliseconds(_in.ConsumeIntegralInRange<int64_t>(-86'400'000, 86'400'000));
      case 2:
        // Dividing by 1000 keeps the count within about 9.2e15 ms, some 292,000 years either side
        // of the epoch. That leaves room for a conversion to microseconds, which the full 64-bit
        // range would overflow.
        return Data::DateTime(std::chrono::milliseconds(_in.ConsumeIntegral<int64_t>() / 1000));
      default:
        return now;
    }
  }
  // Pieces of one kind, mostly.
  std::vector<std::string> Identifiers(ItemType type) {
    std::vector<std::string> list(_in.ConsumeIntegralInRange<size_t>(0, 4));
    for (auto& id : list) {
      auto [kind, piece] = Piece();
      // A piece of the asked kind stays. One of another kind stays on a coin toss, drawn only in
      // that case, and is otherwise replaced by a new Identifier, which may again belong to any
      // kind or be free text.
      id = kind == type || _in.ConsumeBool() ? piece : Identifier();
    }
    return list;
  }
  template <typename K>
  std::map<K, int32_t> Amounts() {
    std::map<K, int32_t> map;
    // The right side of an assignment is evaluated first, so the amount is drawn before its key. A
    // repeated key overwrites, so three draws can leave fewer than three entries.
    for (size_t n = _in.ConsumeIntegralInRange<size_t>(0, 3); n > 0; --n) map[Enum<K>()] = Int();
    return map;
  }
  Network::Currencies Currencies() {
    Network::Currencies lines;
    // The lines form a list, so one currency can appear twice, unlike in Amounts.
    for (size_t n = _in.ConsumeIntegralInRange<size_t>(0, 3); n > 0; --n) {
      BigInteger value(static_cast<int64_t>(Int()));
      if (_in.ConsumeBool())
        value = BigInteger(std::to_string(_in.ConsumeIntegral<int64_t>()) + "000000000000");
      lines.emplace_back(Enum<CurrencyType>(), value);
    }
    return lines;
  }

 private:
  // An idx the account's offers, events and pieces name.
  int32_t Known() {
    // The sources share one list, so one with many entries is drawn more often; a mirror that is
    // not there is skipped.
    std::vector<int32_t> known;
    if (const auto* shop = _server.GetData<Gateway::Shop>(S::ShopTableName))
      for (const auto& [category, items] : shop->itemInfos())
        for (const auto& info : items) known.push_back(info->idx);
    if (const auto* mission = _server.GetData<Gateway::SevenDayMission>(S::SevenDayMissionTableName))
      for (const auto& info : mission->sevenDayMissionInfos) known.push_back(info.idx);
    if (const auto* user = _server.GetData<Gateway::User>(S::UserTableName))
      for (const auto& node : user->dnaInfo) known.push_back(node.idx);
    if (const auto* fund = _server.GetData<Gateway::GrowthFund>(S::GrowthFundTableName))
      for (const auto& step : fund->growthFundInfos()) known.push_back(step.idx);
    for (int32_t k = static_cast<int32_t>(ItemType::Weapon); k <= static_cast<int32_t>(ItemType::Boots); ++k)
      if (const auto* items = _server.GetItemData(static_cast<ItemType>(k)))
        for (const auto& owned : items->ownedItems()) known.push_back(owned.idx);
    if (known.empty()) return 0;
    return known[_in.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
  }

  FuzzedDataProvider& _in;
  const S& _server;
};

// The fields of each record, drawn from the input. A record without fields of its own (kinds
// that carry the header alone) needs none; one with fields fails to compile without its Fill.
template <typename T>
void Fill(T& r, Fields& f) {
  // An overload for a concrete record wins over this template. Records of the item header get both
  // fields from one Piece, so kind and identifier mostly match. They skip the size check below, so
  // an item record that adds fields needs its own Fill.
  if constexpr (std::is_base_of_v<Network::RequestItemHeader, T>) {
    std::tie(r.itemType, r.identifier) = f.Piece();
  } else {
    // A record as large as the bare header is taken to add no field.
    static_assert(sizeof(T) == sizeof(Network::RequestHeader), "a record with fields needs its Fill");
  }
}

void Fill(Network::RequestCustomLogin& r, Fields& f) {
  // The comma operator runs the assignments left to right, which fixes the order in which the
  // input's bytes are used, here and in the functions below.
  r.id = f.Text(), r.password = f.Text();
}

void Fill(Network::RequestCustomSignUp& r, Fields& f) {
  r.id = f.Text(), r.password = f.Text();
}

void Fill(Network::RequestAuthorizeFederation& r, Fields& f) {
  r.token = f.Text(), r.loginType = f.Enum<LoginType>();
}

void Fill(Network::RequestChangeCustomToFederation& r, Fields& f) {
  r.token = f.Text(), r.loginType = f.Enum<LoginType>();
}

void Fill(Network::RequestEnterGame& r, Fields& /*f*/) {
  // Does nothing, but gives a handler that reports progress something to call.
  r.progressCallback = [](int32_t) {};
}

void Fill(Network::RequestPurchaseShopItem& r, Fields& f) {
  std::tie(r.category, r.idx) = f.Offer();
  r.purchaseTime = f.Time(), r.receipt = f.Text();
}

void Fill(Network::RequestPurchaseShopSupplyItem& r, Fields& f) {
  // There is no category to pair with, so the idx comes from Int, which reaches the shop's offers
  // through Known.
  r.idx = f.Int(), r.gachaCount = f.Int(), r.purchaseTime = f.Time();
}

void Fill(Network::RequestPurchaseShopPassItem& r, Fields& f) {
  r.idx = f.Int(), r.receipt = f.Text();
}

void Fill(Network::RequestReceiveCumulativeReward& r, Fields& f) {
  std::tie(r.categoryType, r.idx) = f.Offer();
  r.currentTime = f.Time();
}

void Fill(Network::RequestReceivePeriodicCumulativeReward& r, Fields& f) {
  r.day = f.Int();
}

void Fill(Network::RequestUnlockShopItem& r, Fields& f) {
  std::tie(r.category, r.idx) = f.Offer();
  r.startLimitTime = f.Time();
}

void Fill(Network::RequestRechargeEnergy& r, Fields& f) {
  r.rechargeType = f.Enum<Data::EnergyRechargeType>(), r.currentTime = f.Time();
}

void Fill(Network::RequestComposeItem& r, Fields& f) {
  // sourceItemIdx receives the piece's identifier, a text, despite its name. The kind has to be
  // drawn first, because the next line picks materials to match it.
  std::tie(r.itemType, r.sourceItemIdx) = f.Piece();
  r.materialIdxes = f.Identifiers(r.itemType);
  r.materialTypes = f.Amounts<CurrencyType>();
}

void Fill(Network::RequestClearChapter& r, Fields& f) {
  r.win = f.Bool(), r.playTime = f.Float(), r.chapter = f.Int(), r.enemyKillCount = f.Int();
  // The rewards are whatever the input claims, negative amounts and unknown kinds included.
  r.currentTime = f.Time(), r.rewards = f.Amounts<RewardType>();
}

void Fill(Network::RequestStartChapter& r, Fields& f) {
  r.rewardMultiply = f.Int(), r.currentTime = f.Time();
}

void Fill(Network::RequestClearChallenge& r, Fields& f) {
  r.win = f.Bool(), r.playTIme = f.Float(), r.chapter = f.Int(), r.enemyKillCount = f.Int();
  r.currentTime = f.Time();
}

void Fill(Network::RequestLevelUpDna& r, Fields& f) {
  r.idx = f.Int();
}

void Fill(Network::RequestReceivePatrolReward& r, Fields& f) {
  r.fastPatrol = f.Bool(), r.adReward = f.Bool(), r.currentTime = f.Time();
}

void Fill(Network::RequestGetPatrolRandomReward& r, Fields& f) {
  r.currentTime = f.Time();
}

void Fill(Network::RequestCreateNickname& r, Fields& f) {
  r.nickname = f.Text();
}

void Fill(Network::RequestChangeNickname& r, Fields& f) {
  r.nickname = f.Text(), r.currentTime = f.Time();
}

void Fill(Network::RequestCheckNicknameDuplication& r, Fields& f) {
  r.nickname = f.Text();
}

void Fill(Network::RequestReceiveStageReward& r, Fields& f) {
  r.idx = f.Int();
}

void Fill(Network::RequestResetDay& r, Fields& f) {
  r.currentTime = f.Time();
}

void Fill(Network::RequestClearTutorial& r, Fields& f) {
  r.idx = f.Int();
}

void Fill(Network::RequestRevival& r, Fields& f) {
  r.gameMode = f.Enum<GameModeType>(), r.costType = f.Enum<RevivalCostType>();
}

void Fill(Network::RequestGetMailList& r, Fields& f) {
  r.curerntTime = f.Time();
}

void Fill(Network::RequestReceiveMailItem& r, Fields& f) {
  // Identifier mixes mail dates with piece identifiers, so the value may be a real date, a name of
  // the wrong sort or free text.
  r.inDate = f.Identifier();
  // One branch sets a single flag: Int() & 3 lies in 0 to 3, so the shift gives 1, 2, 4 or 8, and
  // -1 gives 8. The other passes any bit pattern, zero and several flags at once included.
  r.mailType = static_cast<Data::MailType>(f.Bool() ? 1U << (f.Int() & 3) : static_cast<uint32_t>(f.Int()));
}

void Fill(Network::RequestReceiveMailItemAll& r, Fields& f) {
  r.timeStamp = f.Time();
}

void Fill(Network::RequestStartEvent& r, Fields& f) {
  r.category = f.Enum<Network::EventCategory>(), r.currentTime = f.Time();
}

void Fill(Network::RequestReceiveAttendanceReward& r, Fields& f) {
  r.day = f.Int(), r.currentTime = f.Time();
}

void Fill(Network::RequestReceiveSevenMissionReward& r, Fields& f) {
  // Known lists the idxes of the seven-day missions, so some draws name a real one.
  r.idx = f.Int();
}

void Fill(Network::RequestReceiveSevenMedalReward& r, Fields& f) {
  r.medalGroup = f.Int();
}

void Fill(Network::RequestReceiveGrowthFundReward& r, Fields& f) {
  r.idx = f.Int(), r.rewardType = f.Enum<Data::GrowthFundRewardType>();
}

void Fill(Network::RequestReceiveChallengeReward& r, Fields& f) {
  r.chapter = f.Int(), r.currentTime = f.Time();
}

void Fill(Network::RequestClearGoldMine& r, Fields& f) {
  r.chapter = f.Int();
}

void Fill(Network::RequestSetSystemInfo& r, Fields& f) {
  r.deviceId = f.Text(), r.inDate = f.Text();
}

void Fill(Network::RequestCheat& r, Fields& f) {
  // Kind and idx are drawn separately, so they may contradict each other.
  r.currencies = f.Currencies(), r.itemType = f.Enum<ItemType>(), r.itemCount = f.Int();
  r.itemIdx = f.Int(), r.addLevel = f.Int();
}

// The record of `kind`, as its trait names it, with its fields drawn from the input; the header
// alone for a kind without a trait.
template <ServiceType KIND>
std::unique_ptr<Network::RequestHeader> BuildKind(Fields& f) {
  // The discarded branch is not instantiated, so a kind without a trait needs no Request type.
  if constexpr (Network::Protocol::Bound<KIND>) {
    auto r = std::make_unique<typename Network::Protocol::Kind<KIND>::Request>();
    Fill(*r, f);
    return r;
  } else {
    return std::make_unique<Network::RequestHeader>();
  }
}

// Turns a kind known at run time into a template argument. The fold compares it with each number
// in turn; on a match the comma expression builds the record and yields true, so || stops there.
// For kind 5 only BuildKind for 5 runs, and no other record uses up input bytes.
template <int32_t... KINDS>
std::unique_ptr<Network::RequestHeader> Build(ServiceType kind, Fields& f,
                                              std::integer_sequence<int32_t, KINDS...> /*kinds*/) {
  std::unique_ptr<Network::RequestHeader> r;
  (void)((static_cast<int32_t>(kind) == KINDS && (r = BuildKind<static_cast<ServiceType>(KINDS)>(f), true)) ||
         ...);
  // Still null only for a kind outside the sequence, which then gets the bare header.
  return r != nullptr ? std::move(r) : std::make_unique<Network::RequestHeader>();
}

std::unique_ptr<Network::RequestHeader> Build(ServiceType kind, Fields& f) {
  // The sequence ends one below its argument, so the + 1 takes in Cheat itself. Cheat must stay
  // the highest kind, here and in RoutedKinds, or the kinds after it are not drawn.
  return Build(kind, f, std::make_integer_sequence<int32_t, static_cast<int32_t>(ServiceType::Cheat) + 1>());
}

// The kinds after whose success the session is no longer the prepared player's.
bool LeavesThePlayer(ServiceType kind) {
  // Compares by number, so the order of ServiceType counts: a kind placed before
  // ChangeCustomToFederation would end the input on success, without a comparison.
  return static_cast<int32_t>(kind) <= static_cast<int32_t>(ServiceType::ChangeCustomToFederation) ||
         kind == ServiceType::Logout || kind == ServiceType::WithdrawAccount;
}

const std::vector<ServiceType>& RoutedKinds(const S& server) {
  // Runs once, on the first input's server, and serves all later ones, so the set of routed kinds
  // must not depend on the development flag.
  static const std::vector<ServiceType> kinds = [&server] {
    std::vector<ServiceType> list;
    for (int32_t k = 0; k <= static_cast<int32_t>(ServiceType::Cheat); ++k)
      if (server.HasHandler(static_cast<ServiceType>(k))) list.push_back(static_cast<ServiceType>(k));
    // An empty list would make kinds.size() - 1 wrap around where a kind is drawn.
    if (list.empty()) Fault("no routed kind");
    return list;
  }();
  return kinds;
}

}  // namespace

// The input is used in a fixed order: random seed, development flag, then clock step, kind and
// fields for each request. Changing that order changes what stored inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  World& world = TheWorld();
  Engine::Random::Seed(in.ConsumeIntegral<uint32_t>());
  // The static initialiser writes the template on the first input, and later inputs merely copy
  // it.
  static const bool written = [] {
    Account first;
    first.Write();
    return true;
  }();
  (void)written;
  // Undoes the clock steps of the previous input before Open signs in and loads the mirrors.
  world.clock.now = *Backend::ParseTime(START_TIME);
  Account account;
  account.Open(in.ConsumeBool());
  S& server = *account.server;
  const auto& kinds = RoutedKinds(server);
  Fields fields(in, server);

  // Stopping when the bytes run out keeps a short input from being padded with requests made of
  // fallback values.
  for (int32_t n = 0; n < MAX_REQUESTS && in.remaining_bytes() > 0; ++n) {
    // The clock may move on between requests, across a daily reset at most.
    world.clock.now += std::chrono::seconds(
        in.ConsumeIntegralInRange<int32_t>(0, 2) == 0 ? in.ConsumeIntegralInRange<int32_t>(0, 26 * 3600) : 0);
    const ServiceType kind = kinds[in.ConsumeIntegralInRange<size_t>(0, kinds.size() - 1)];
    std::unique_ptr<Network::RequestHeader> request = Build(kind, fields);
    // Set after building, since a bare header does not tell which kind it was built for.
    request->type = kind;

    int32_t answers = 0;
    std::shared_ptr<Network::ResponseHeader> answer;
    // Counting the calls, rather than noting that one came, is what reveals a second answer. The
    // captured locals live until the polling below is done.
    server.Send(*request, [&](std::shared_ptr<Network::ResponseHeader> r) {
      ++answers;
      answer = std::move(r);
    });
    for (int32_t i = 0; i < ANSWER_FRAMES && answers == 0; ++i) account.Frame();
    for (int32_t i = 0; i < 3; ++i) account.Frame();  // a late second answer would show
    // Zero means the frames passed in silence; two or more means that another answer came with the
    // first or within the three extra frames.
    if (answers != 1)
      Fault("kind " + std::to_string(static_cast<int32_t>(kind)) + " answered " + std::to_string(answers) +
            " times");
    // One call may still have carried a null pointer, which the lines below would dereference.
    if (answer == nullptr) Fault("kind " + std::to_string(static_cast<int32_t>(kind)) + " answered null");
    // After such a success the reload would no longer look at the same player, so the input ends
    // without a comparison. A refusal goes on to be compared.
    if (answer->success && LeavesThePlayer(kind)) break;

    // Refused requests are compared as well, which catches a refusal that had already changed a
    // mirror or a row. Comparing after each request lets the message name the kind that caused the
    // difference.
    const auto differences = TestCommon::ReloadCompare(server, world.Options(), World::Settings());
    if (!differences.empty())
      Fault("after kind " + std::to_string(static_cast<int32_t>(kind)) + " (" +
            (answer->success ? "success" : "code " + std::to_string(answer->errorCode)) +
            "), mirrors and rows differ:\n" + TestCommon::Describe(differences));
  }
  return 0;
}
