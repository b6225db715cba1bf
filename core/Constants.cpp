/*
 * Serves the game's web links from one JSON asset. Each getter passes its own index to a shared
 * lookup, which loads all the links together on first use and then answers from memory.
 */
#include "core/Constants.h"

#include <array>
#include <optional>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace {

enum Url : size_t {
  STORE,
  TERMS_KR,
  TERMS_EN,
  TERMS_JP,
  TERMS_CN,
  PRIVACY_KR,
  PRIVACY_EN,
  PRIVACY_JP,
  PRIVACY_CN,
  CONTACT,
  FEEDBACK,
  URL_COUNT
};
// Matched to Url by position: PRIVACY_KR is 5, and entry 5 here is "PrivacyUrl_KR". Add or move a
// link in both lists together; a key left out at the end would still compile, as an empty name.
constexpr std::array<std::string_view, URL_COUNT> URL_KEYS = {
    "StoreUrl",         "AgreeTermsUrl_KR", "AgreeTermsUrl_EN", "AgreeTermsUrl_JP",
    "AgreeTermsUrl_CN", "PrivacyUrl_KR",    "PrivacyUrl_EN",    "PrivacyUrl_JP",
    "PrivacyUrl_CN",    "ContatctUrl",      "FeedBackUrl"};

// Read when first asked for; a config that failed to load is asked for again next time. One per
// process: the links are read-only authored settings, the same for every world.
const std::string& UrlSetting(Url which) {
  static std::optional<std::array<std::string, URL_COUNT>> urls;
  static const std::string none;
  if (!urls) {
    auto config = Engine::Assets::LoadJson("config/links");
    // A reference handed out here stays empty even if a later call loads the config, so ask again
    // rather than keep it.
    if (!config || !config->is_object()) return none;
    // Starts every link as an empty string, which is what a missing or non-text key keeps. From
    // here on the config is not read again, so each such key is warned about once.
    urls.emplace();
    for (size_t i = 0; i < URL_COUNT; ++i) {
      const std::string key(URL_KEYS[i]);
      if (auto it = config->find(key); it != config->end() && it->is_string()) {
        (*urls)[i] = it->get<std::string>();
      } else {
        Engine::Log::Warning("Constants", "config/links has no text '{}'", key);
      }
    }
  }
  return (*urls)[which];
}

}  // namespace

const std::string& Constants::StoreUrl() {
  return UrlSetting(STORE);
}
const std::string& Constants::AgreeTermsUrl_KR() {
  return UrlSetting(TERMS_KR);
}
const std::string& Constants::AgreeTermsUrl_EN() {
  return UrlSetting(TERMS_EN);
}
const std::string& Constants::AgreeTermsUrl_JP() {
  return UrlSetting(TERMS_JP);
}
const std::string& Constants::AgreeTermsUrl_CN() {
  return UrlSetting(TERMS_CN);
}
const std::string& Constants::PrivacyUrl_KR() {
  return UrlSetting(PRIVACY_KR);
}
const std::string& Constants::PrivacyUrl_EN() {
  return UrlSetting(PRIVACY_EN);
}
const std::string& Constants::PrivacyUrl_JP() {
  return UrlSetting(PRIVACY_JP);
}
const std::string& Constants::PrivacyUrl_CN() {
  return UrlSetting(PRIVACY_CN);
}
const std::string& Constants::ContatctUrl() {
  return UrlSetting(CONTACT);
}
const std::string& Constants::FeedBackUrl() {
  return UrlSetting(FEEDBACK);
}
