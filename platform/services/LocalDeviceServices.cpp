/*
 * Serves device features from SDL, the environment and two small files in a data folder. The
 * constructor loads the device id and the preferences once; later reads come from memory. With a
 * window and SDL video running, the clipboard and web addresses go to SDL, otherwise they are kept
 * in members. Vibrations are only recorded.
 */
#include "platform/services/LocalDeviceServices.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"
#include "platform/backend/Json.h"
#include "platform/backend/WebAddress.h"
#include "platform/engine/Log.h"

namespace Services {
namespace {
constexpr size_t MAX_PREFERENCES = size_t{1024} * 1024;
constexpr auto DEFAULT_VIBRATION = std::chrono::milliseconds{400};
}  // namespace

// Cuts the encoding and modifier, then swaps the separator: "ko_KR.UTF-8" becomes "ko_KR", then
// "ko-KR". A locale with nothing before the dot counts as unknown and gives "en".
std::string LanguageTagOfLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
  std::string tag(locale);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

LocalDeviceServices::LocalDeviceServices(LocalDeviceOptions options) : _options(std::move(options)) {
  std::error_code ec;
  std::filesystem::create_directories(_options.dataDir, ec);
  const auto idPath = _options.dataDir / DEVICE_ID_FILE;
  // 16 random bytes make 32 hex digits, so a kept id of another length is not used and a new one
  // takes its place.
  if (auto kept = Backend::FileIo::Read(idPath, 256); kept && kept->size() == 32) {
    _deviceId = *kept;
  } else if (auto id = Backend::Crypto::RandomHex(16)) {
    _deviceId = *id;
    // The id still serves for this run, but the next start will not find it and makes another.
    if (!Backend::FileIo::WriteAtomic(idPath, _deviceId)) {
      Engine::Log::Error("Device", "the device id cannot be kept in the data folder");
    }
  }
  if (auto text = Backend::FileIo::Read(_options.dataDir / PREFERENCES_FILE, MAX_PREFERENCES)) {
    // With exceptions turned off, a text that does not parse gives a discarded value, which is no
    // object. The test below thus covers both broken JSON and valid JSON of another kind, such as
    // an array.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object()) {
      _preferences = std::move(json);
    } else {
      Engine::Log::Warning("Device", "the preferences file is damaged; starting with none");
    }
  }
}

std::string LocalDeviceServices::SystemLanguage() const {
  if (!_options.systemLanguage.empty()) return _options.systemLanguage;
  // LC_ALL overrides the others, as in the C library, and LANG is the fallback. An empty variable
  // counts as not set.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LanguageTagOfLocale(value);
  }
  return "en";
}

void LocalDeviceServices::Vibrate() {
  Vibrate(DEFAULT_VIBRATION);
}

void LocalDeviceServices::Vibrate(std::chrono::milliseconds duration) {
  ++_vibrations;
  _lastVibration = duration;
}

bool LocalDeviceServices::SetClipboardText(const std::string& text) {
  // Asked on each call, as SDL's clipboard needs its video part, which may start after this object
  // is made.
  if (_options.hasWindow && SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_SetClipboardText(text.c_str()) == 0;
  _clipboard = text;
  return true;
}

std::string LocalDeviceServices::ClipboardText() const {
  if (_options.hasWindow && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    char* text = SDL_GetClipboardText();
    std::string out = text != nullptr ? text : "";
    // SDL hands over ownership of the text, so it is copied into out first and then freed with
    // SDL's own function.
    SDL_free(text);
    return out;
  }
  return _clipboard;
}

bool LocalDeviceServices::OpenUrl(const std::string& url) {
  // Comes before both branches, so a refused address is neither opened nor listed in _opened.
  if (!Backend::IsWebAddress(url) || _outcome != TestOutcome::Succeed) return false;
  if (_options.hasWindow && SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_OpenURL(url.c_str()) == 0;
  _opened.push_back(url);
  return true;
}

std::optional<int64_t> LocalDeviceServices::GetInt(const std::string& key) const {
  auto it = _preferences.find(key);
  // No conversion: a stored 1.5 or "5" reads as absent.
  if (it == _preferences.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::optional<std::string> LocalDeviceServices::GetString(const std::string& key) const {
  auto it = _preferences.find(key);
  if (it == _preferences.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool LocalDeviceServices::SetInt(const std::string& key, int64_t value) {
  return SetPreference(key, value);
}

bool LocalDeviceServices::SetString(const std::string& key, const std::string& value) {
  return SetPreference(key, value);
}

// Changes a copy, writes it out and only then makes it current, so a failed write leaves memory as
// it was. Each call rewrites the whole file with all preferences.
bool LocalDeviceServices::SetPreference(const std::string& key, nlohmann::json value) {
  nlohmann::json next = _preferences;
  next[key] = std::move(value);
  auto text = Backend::DumpJson(next);
  if (!text) {
    Engine::Log::Warning("Device", "a preference is not valid UTF-8 and was not kept");
    return false;
  }
  if (!Backend::FileIo::WriteAtomic(_options.dataDir / PREFERENCES_FILE, *text)) return false;
  _preferences = std::move(next);
  return true;
}

}  // namespace Services
