// The lobby's grant words of the developer console: each sends the debug grant request and, once
// it is answered, redraws what the grant changed.
#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "data/Currency.h"
#include "scenes/LobbyScene.h"
#include "ui/framework/Console.h"

namespace Ostrelvane {
namespace {

// One console word tied to the item type it grants. Both tables below share this row shape; what
// differs is the arguments their handlers read.
struct ItemWord {
  const char* word;
  const char* desc;
  ItemType type;
};
constexpr std::array<ItemWord, 6> ITEM_WORDS = {{{"weapon", "add weapon", ItemType::Weapon},
                                                 {"armor", "add armor", ItemType::Armor},
                                                 {"amulet", "add amulet", ItemType::Amulet},
                                                 {"belt", "add belt", ItemType::Belt},
                                                 {"glove", "add glove", ItemType::Glove},
                                                 {"boots", "add boots", ItemType::Boots}}};
// The same item types under other words: these take a count alone, where ITEM_WORDS takes an index
// and a count. Words must stay distinct across both tables and the constants below, since
// RemoveCommands removes by word alone.
constexpr std::array<ItemWord, 6> ALL_ITEM_WORDS = {{{"allweapon", "add all weapon", ItemType::Weapon},
                                                     {"allarmor", "add all armor", ItemType::Armor},
                                                     {"allamulet", "add all amulet", ItemType::Amulet},
                                                     {"allbelt", "add all belt", ItemType::Belt},
                                                     {"allglove", "add all glove", ItemType::Glove},
                                                     {"allboots", "add all boots", ItemType::Boots}}};
constexpr const char* CURRENCY_WORD = "currency";
constexpr const char* ALL_CURRENCY_WORD = "allcurrency";
constexpr const char* LEVEL_WORD = "level";

using Args = std::vector<std::string>;

// The argument at `at` as a whole decimal number; none when missing or not a number.
std::optional<int32_t> Whole(const Args& args, size_t at) {
  if (at >= args.size()) return std::nullopt;
  const std::string& text = args[at];
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check turns down "12x", and
  // a number beyond int32_t such as 3000000000 sets the error. "-3" parses, while "+3" and an
  // empty text do not.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The argument at `at` as a BigInteger, for amounts that may not fit an int32_t; none when it is
// missing or empty, otherwise whatever TryParse makes of it.
std::optional<BigInteger> Amount(const Args& args, size_t at) {
  if (at >= args.size() || args[at].empty()) return std::nullopt;
  return BigInteger::TryParse(args[at]);
}

}  // namespace

// Registers each word with a handler that reads its arguments from index 1. The handlers that
// redraw something hold an engine reference instead of `this`, because an answer can arrive after
// the scene is gone. RemoveCommands is the counterpart.
void LobbyScene::AddCommands() {
  Engine::Ref<LobbyScene> self(this);
  for (const ItemWord& item : ITEM_WORDS)
    UI::Console::AddCommand(
        item.word,
        [type = item.type](const Args& args) {
          // "3" and "2" at places 1 and 2 send index 3 with count 2; if either does not parse,
          // nothing is sent. The answer is ignored, so no screen is redrawn.
          const auto idx = Whole(args, 1);
          const auto count = Whole(args, 2);
          if (idx && count) Network::NetworkManager::RequestCheat(type, *idx, *count, [](bool) {});
        },
        item.desc, "");
  for (const ItemWord& item : ALL_ITEM_WORDS)
    UI::Console::AddCommand(
        item.word,
        [type = item.type](const Args& args) {
          if (const auto count = Whole(args, 1))
            Network::NetworkManager::RequestCheat(type, *count, [](bool) {});
        },
        item.desc, "");
  UI::Console::AddCommand(
      CURRENCY_WORD,
      [self](const Args& args) {
        const auto type = Whole(args, 1);
        const auto amount = Amount(args, 2);
        if (!type || !amount) return;
        const auto currency = static_cast<CurrencyType>(*type);
        // The bar shows only these three.
        std::vector<CurrencyType> slots;
        if (currency == CurrencyType::Gold || currency == CurrencyType::Gem ||
            currency == CurrencyType::Energy)
          slots.push_back(currency);
        // The callback keeps its own copy of `slots`, as the answer comes after this handler has
        // returned. For a currency outside the three the list is empty and RefreshAfterGrant
        // leaves the bar alone.
        Network::NetworkManager::RequestCheat(Network::Currency(currency, *amount),
                                              [self, slots](bool success) {
                                                auto* lobby = self.Get();
                                                if (lobby != nullptr && success)
                                                  lobby->RefreshAfterGrant(slots);
                                              });
      },
      "add currency", "");
  UI::Console::AddCommand(
      ALL_CURRENCY_WORD,
      [self](const Args& args) {
        const auto amount = Amount(args, 1);
        auto* lobby = self.Get();
        // The currencies to grant are listed from the player's data, so this word needs a live
        // lobby before sending, not just when the answer comes.
        if (!amount || lobby == nullptr || lobby->Network() == nullptr) return;
        std::vector<Network::Currency> currencies;
        // Each listed currency gets the same amount: with 3 entries and an amount of 50, three
        // grants of 50 go out in one request.
        for (const auto& [type, info] : lobby->Network()->data().currency().currencyInfos())
          currencies.emplace_back(type, *amount);
        Network::NetworkManager::RequestCheat(std::move(currencies), [self](bool success) {
          auto* lobby = self.Get();
          if (lobby != nullptr && success)
            lobby->RefreshAfterGrant({CurrencyType::Energy, CurrencyType::Gem, CurrencyType::Gold});
        });
      },
      "add all currency", "");
  UI::Console::AddCommand(
      LEVEL_WORD,
      [self](const Args& args) {
        const auto levels = Whole(args, 1);
        if (!levels) return;
        Network::NetworkManager::RequestCheat(*levels, [self](bool success) {
          auto* lobby = self.Get();
          if (lobby == nullptr || !success) return;
          if (auto* profile = lobby->_profile.Get()) profile->UpdateInfo();
          lobby->UpdateNotify(NotifyType::All);
        });
      },
      "add level", "");
}

// Walks the same tables as AddCommands, so a new table row is covered here by itself, while a new
// single word must also be added to the list below.
void LobbyScene::RemoveCommands() {
  for (const auto* words : {&ITEM_WORDS, &ALL_ITEM_WORDS})
    for (const ItemWord& item : *words) UI::Console::RemoveCommand(item.word);
  for (const char* word : {CURRENCY_WORD, ALL_CURRENCY_WORD, LEVEL_WORD}) UI::Console::RemoveCommand(word);
}

// `slots` names the bar slots whose values changed. Badges and an open shop are refreshed for any
// grant; the main popup only when `slots` is not empty.
void LobbyScene::RefreshAfterGrant(const std::vector<CurrencyType>& slots) {
  UpdateNotify(NotifyType::All);
  // The shop's own refresh comes with its screen; a shown one is re-shown to redraw.
  if (auto* shop = _shopPopup.Get(); shop != nullptr && shop->IsShow()) shop->Show();
  for (CurrencyType type : slots) RefreshBar(type);
  if (auto* main = _mainPopup.Get(); main != nullptr && !slots.empty()) main->UpdateInfo();
}

}  // namespace Ostrelvane
