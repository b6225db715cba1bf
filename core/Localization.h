#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"

namespace Ostrelvane {

// The device's language, as far as the game tells them apart.
enum class SystemLanguage : int32_t {
  Unknown,
  Korean,
  English,
  Japanese,
  ChineseTraditional,
  ChineseSimplified,
  Other
};

// One supported language: the device languages that select it, the text id of its button in the
// language chooser, the column of the localization tables that holds its texts, and the codes
// its texts are kept under (the first is taken when the device language selects it).
class Language {
 public:
  Language(SystemLanguage type, std::string buttonId, std::string tableColumnName,
           std::vector<std::string> langCode)
      : Language(std::vector<SystemLanguage>{type}, std::move(buttonId), std::move(tableColumnName),
                 std::move(langCode)) {}
  Language(std::vector<SystemLanguage> types, std::string buttonId, std::string tableColumnName,
           std::vector<std::string> langCode)
      : types(std::move(types)),
        buttonId(std::move(buttonId)),
        tableColumnName(std::move(tableColumnName)),
        langCode(std::move(langCode)) {}

  std::vector<SystemLanguage> types;
  std::string buttonId;
  std::string tableColumnName;
  std::vector<std::string> langCode;
};

class SupportLanguages {
 public:
  static constexpr std::string_view defaultLanguage = "kr";
  // Korean, English, Japanese, Traditional Chinese, in that order.
  [[nodiscard]] static const std::vector<Language>& list();
};

// The text store of the current runtime (with no runtime, one of its own): every text shown to
// the player is an id looked up here in the current language. Filled once from the localization
// tables; the current language is chosen from the device's on first read, restored from and saved
// to the "Option" local file. Main thread only.
class Localization {
 public:
  using LanguageChange = Engine::Event<>;

  // Once per runtime: sets the invariant number format and, unless texts are already loaded,
  // loads the localization tables. A text id defined twice keeps its first definition; each
  // later one is logged and skipped, and loading goes on.
  static void Initialize();
  // The text of id in the current language; "NO_DATA" when the id has no texts. A current code
  // that no language has reads the default language's text.
  [[nodiscard]] static std::string Get(std::string_view id);
  [[nodiscard]] static bool HasKey(std::string_view id);
  [[nodiscard]] static bool IsSet() noexcept;
  // Stores the text under every code of the language whose table column is tableColumnName;
  // false, keeping the first text, for a code the id already has.
  static bool Add(const std::string& id, std::string_view tableColumnName, const std::string& value);

  // The current code; on first read chosen from the device language.
  [[nodiscard]] static const std::string& language();
  // A different code is stored, an "Option" write is queued and onLanguageChange raised; the same
  // code does nothing. An empty code is stored too, and the next read chooses again.
  static void SetLanguage(std::string_view code);
  // The currency symbol put before a store price in the current language.
  [[nodiscard]] static std::string currencyFormat();

  // The device language used by the first read of language(); nullopt reads the process locale
  // (LC_ALL, LC_MESSAGES, LANG).
  static void SetSystemLanguage(std::optional<SystemLanguage> language) noexcept;
  [[nodiscard]] static SystemLanguage SystemLanguageOfLocale(std::string_view locale) noexcept;

  // The language-change event of the current runtime (its handlers run inside SetLanguage).
  class LanguageChangeOfRuntime {
   public:
    LanguageChange::Token Subscribe(LanguageChange::Handler handler);
    void Unsubscribe(LanguageChange::Token token);
    void Raise();
  };
  static inline LanguageChangeOfRuntime onLanguageChange;

  // Back to the state of a fresh runtime: no texts, no language, not initialized.
  static void Reset();

 private:
  struct State;
  static State& S();
  [[nodiscard]] static SystemLanguage DeviceLanguage();
  template <typename Table>
  static void LoadTable();

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Texts = std::map<std::string, std::string, std::less<>>;  // language code to text
};

}  // namespace Ostrelvane
