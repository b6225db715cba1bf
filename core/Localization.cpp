/*
 * Looks up display texts by id in the current language and tells subscribers when that language
 * changes. Initialize fills one shared map from the text tables, and Get reads it, falling back to
 * the default language. The language is worked out from the device on first use unless SetLanguage
 * has chosen one. Texts are filed under language codes, while the tables name their columns
 * differently, and SupportLanguages::list links the two.
 */
#include "core/Localization.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale>

#include "core/IOProcessManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"
#include "tables/LocalizationAbility.h"
#include "tables/LocalizationBattle.h"
#include "tables/LocalizationChapter.h"
#include "tables/LocalizationCurrency.h"
#include "tables/LocalizationDna.h"
#include "tables/LocalizationEquip.h"
#include "tables/LocalizationEvent.h"
#include "tables/LocalizationGameMode.h"
#include "tables/LocalizationHelp.h"
#include "tables/LocalizationInfo.h"
#include "tables/LocalizationShop.h"
#include "tables/LocalizationSkill.h"
#include "tables/LocalizationSystem.h"

namespace Ostrelvane {
namespace {
constexpr std::string_view LOG = "Localization";
// What Get returns for an unknown id, or for one with a text in neither the current nor the
// default language.
constexpr std::string_view NO_DATA = "NO_DATA";
}  // namespace

// Each entry ties device languages to a table column and to the codes its texts are filed under.
// The first code is the one language() picks, so it must stay in front. Column and code can
// differ: the "cn" column is filed under "tw".
const std::vector<Language>& SupportLanguages::list() {
  static const std::vector<Language> languages = {
      {SystemLanguage::Korean, "info_001", "kr", {"ko", "kr"}},
      {SystemLanguage::English, "info_002", "en", {"en"}},
      {SystemLanguage::Japanese, "info_003", "jp", {"ja"}},
      {SystemLanguage::ChineseTraditional, "info_004", "cn", {"tw"}},
  };
  return languages;
}

template <typename Table>
void Localization::LoadTable() {
  Table::ForEachEntity([](Table& row) {
    const std::string& id = row.id();
    // Tested before the first Add, since Add creates the id's entry. A repeated id loses its whole
    // row, not just some columns.
    if (HasKey(id)) {
      Engine::Log::Error(LOG, "text id '{}' of {} is defined again; its first definition is kept", id,
                         Table::TableName);
      return;
    }
    Add(id, "kr", row.kr());
    Add(id, "en", row.en());
    Add(id, "jp", row.jp());
    Add(id, "cn", row.cn());
  });
}

// The outer map goes from text id to that id's texts by language code. An empty language means
// none has been settled yet, and systemLanguage, when set, overrides the environment.
struct Localization::State {
  std::unordered_map<std::string, Texts, TextHash, std::equal_to<>> texts;
  std::string language;
  bool initialized = false;
  std::optional<SystemLanguage> systemLanguage;
  LanguageChange changed;
};

Localization::State& Localization::S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

Localization::LanguageChange::Token Localization::LanguageChangeOfRuntime::Subscribe(
    LanguageChange::Handler handler) {
  return S().changed.Subscribe(std::move(handler));
}
void Localization::LanguageChangeOfRuntime::Unsubscribe(LanguageChange::Token token) {
  S().changed.Unsubscribe(token);
}
void Localization::LanguageChangeOfRuntime::Raise() {
  S().changed.Raise();
}

void Localization::Initialize() {
  if (S().initialized) return;
  S().initialized = true;
  // Number texts everywhere read and write with a point and no grouping.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_NUMERIC, "C");
  // Texts added before this call keep the tables from being loaded at all.
  if (IsSet()) return;
  // LocalizationMission is not among them: its ids show no text.
  LoadTable<BGData::LocalizationInfo>();
  // The order of these calls decides which text wins for a repeated id: one in both Info and Shop
  // keeps the Info text.
  LoadTable<BGData::LocalizationSystem>();
  LoadTable<BGData::LocalizationShop>();
  LoadTable<BGData::LocalizationCurrency>();
  LoadTable<BGData::LocalizationAbility>();
  LoadTable<BGData::LocalizationSkill>();
  LoadTable<BGData::LocalizationEquip>();
  LoadTable<BGData::LocalizationChapter>();
  LoadTable<BGData::LocalizationGameMode>();
  LoadTable<BGData::LocalizationDna>();
  LoadTable<BGData::LocalizationBattle>();
  LoadTable<BGData::LocalizationHelp>();
  LoadTable<BGData::LocalizationEvent>();
}

// Tries the current language, then the default one. A stored empty text counts as found and is
// returned as it is.
std::string Localization::Get(std::string_view id) {
  auto it = S().texts.find(id);
  if (it == S().texts.end()) return std::string(NO_DATA);
  const auto& texts = it->second;
  if (auto text = texts.find(language()); text != texts.end()) return text->second;
  if (auto text = texts.find(SupportLanguages::defaultLanguage); text != texts.end()) return text->second;
  return std::string(NO_DATA);
}

bool Localization::HasKey(std::string_view id) {
  return S().texts.find(id) != S().texts.end();
}

bool Localization::IsSet() noexcept {
  return !S().texts.empty();
}

// Files the value under every code of the column's language: "kr" stores it under both "ko" and
// "kr". A text already there is kept, and the result is then false.
bool Localization::Add(const std::string& id, std::string_view tableColumnName, const std::string& value) {
  bool added = true;
  for (const Language& lang : SupportLanguages::list()) {
    if (lang.tableColumnName != tableColumnName) continue;
    auto& texts = S().texts[id];
    // try_emplace stands left of && so that it still runs for the remaining codes after one was
    // already taken.
    for (const std::string& code : lang.langCode) added = texts.try_emplace(code, value).second && added;
  }
  return added;
}

// Settles the language on the first call and stores it, so later calls do not ask the device
// again. A Japanese device gives "ja"; Simplified Chinese, which is in no list entry, gives the
// default.
const std::string& Localization::language() {
  if (!S().language.empty()) return S().language;
  S().language = SupportLanguages::defaultLanguage;
  const SystemLanguage device = DeviceLanguage();
  for (const Language& lang : SupportLanguages::list()) {
    if (std::find(lang.types.begin(), lang.types.end(), device) != lang.types.end()) {
      S().language = lang.langCode.front();
      break;
    }
  }
  return S().language;
}

// The new code is stored before the event is raised, so handlers that call Get already see the new
// language. The Option file is only queued, and setting the same code again neither queues nor
// raises. Codes are not checked; Get uses the default language for one without texts.
void Localization::SetLanguage(std::string_view code) {
  if (code == S().language) return;
  S().language = code;
  IOProcessManager::Write(IOProcessType::Option, false);
  S().changed.Raise();
}

std::string Localization::currencyFormat() {
  if (S().language == "ko") return "\\";
  if (S().language == "en") return "$";
  // The Japanese code is "ja"; "jp" is its table column.
  if (S().language == "ja" || S().language == "jp") return "\xC2\xA5";  // yen sign
  return "\xC2\xA4";  // the invariant culture's currency sign
}

// Affects language() only while no language is settled. An empty value hands the choice back to
// the environment.
void Localization::SetSystemLanguage(std::optional<SystemLanguage> language) noexcept {
  S().systemLanguage = language;
}

// Takes names such as "ko_KR.UTF-8": lowered and cut at the first separator, this leaves "ko",
// hence Korean. A name with no separator is used whole.
SystemLanguage Localization::SystemLanguageOfLocale(std::string_view locale) noexcept {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
    return SystemLanguage::Unknown;
  // Changes A to Z only, so the result does not depend on the C locale in force.
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  // Needs its own variable, because lang is a view into it.
  const std::string l = lower(locale);
  const std::string_view lang = std::string_view(l).substr(0, l.find_first_of("_-.@"));
  if (lang == "ko") return SystemLanguage::Korean;
  if (lang == "en") return SystemLanguage::English;
  if (lang == "ja") return SystemLanguage::Japanese;
  if (lang == "zh") {
    // Script or region decides: "zh_TW", "zh-HK" and "zh-Hant" are traditional, while "zh_CN" and
    // a bare "zh" are simplified.
    const bool traditional = l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
                             l.find("-tw") != std::string::npos || l.find("_hk") != std::string::npos ||
                             l.find("-hk") != std::string::npos || l.find("_mo") != std::string::npos ||
                             l.find("-mo") != std::string::npos;
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  return SystemLanguage::Other;
}

SystemLanguage Localization::DeviceLanguage() {
  if (S().systemLanguage) return *S().systemLanguage;
  // The first variable that is set and not empty decides alone. With LC_ALL as "C" and LANG as
  // "ko_KR.UTF-8" the result is Unknown, not Korean.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return SystemLanguageOfLocale(value);
  }
  return SystemLanguage::Unknown;
}

// Lets Initialize load the tables again and language() ask the device again. Subscribers stay
// registered and are not told of the change.
void Localization::Reset() {
  State& s = S();
  s.texts.clear();
  s.language.clear();
  s.initialized = false;
  s.systemLanguage.reset();
}

}  // namespace Ostrelvane
