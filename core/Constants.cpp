#include "core/Constants.h"

#include <array>
#include <optional>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace {

enum Url : size_t {
  kStore,
  kTermsKr,
  kTermsEn,
  kTermsJp,
  kTermsCn,
  kPrivacyKr,
  kPrivacyEn,
  kPrivacyJp,
  kPrivacyCn,
  kContact,
  kFeedback,
  kUrlCount
};
constexpr std::array<std::string_view, kUrlCount> URL_KEYS = {
    "StoreUrl",         "AgreeTermsUrl_KR", "AgreeTermsUrl_EN", "AgreeTermsUrl_JP",
    "AgreeTermsUrl_CN", "PrivacyUrl_KR",    "PrivacyUrl_EN",    "PrivacyUrl_JP",
    "PrivacyUrl_CN",    "ContatctUrl",      "FeedBackUrl"};

// Read when first asked for; a config that failed to load is asked for again next time.
const std::string& UrlSetting(Url which) {
  static std::optional<std::array<std::string, kUrlCount>> urls;
  static const std::string none;
  if (!urls) {
    auto config = Engine::Assets::LoadJson("config/links");
    if (!config || !config->is_object()) return none;
    urls.emplace();
    for (size_t i = 0; i < kUrlCount; ++i) {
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
  return UrlSetting(kStore);
}
const std::string& Constants::AgreeTermsUrl_KR() {
  return UrlSetting(kTermsKr);
}
const std::string& Constants::AgreeTermsUrl_EN() {
  return UrlSetting(kTermsEn);
}
const std::string& Constants::AgreeTermsUrl_JP() {
  return UrlSetting(kTermsJp);
}
const std::string& Constants::AgreeTermsUrl_CN() {
  return UrlSetting(kTermsCn);
}
const std::string& Constants::PrivacyUrl_KR() {
  return UrlSetting(kPrivacyKr);
}
const std::string& Constants::PrivacyUrl_EN() {
  return UrlSetting(kPrivacyEn);
}
const std::string& Constants::PrivacyUrl_JP() {
  return UrlSetting(kPrivacyJp);
}
const std::string& Constants::PrivacyUrl_CN() {
  return UrlSetting(kPrivacyCn);
}
const std::string& Constants::ContatctUrl() {
  return UrlSetting(kContact);
}
const std::string& Constants::FeedBackUrl() {
  return UrlSetting(kFeedback);
}
