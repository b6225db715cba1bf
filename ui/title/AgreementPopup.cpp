/*
 * Opens the agreement pages and lets the player on once both toggles are set. The two link buttons
 * share OpenPage(), which gets all four addresses and picks one by the device language at the
 * moment of the tap. The toggles are read only when the agree button is pressed, so no consent
 * state is kept here.
 */
#include "ui/title/AgreementPopup.h"

#include <string_view>

#include "core/Constants.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceServices.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane::UI {
namespace {

enum class PageLanguage { Korean, Japanese, Chinese, Other };

// The device reports a language tag ("ko-KR", "zh-Hant-TW"); its primary subtag picks the page.
PageLanguage PageLanguageOf(std::string_view tag) {
  // Without a separator find_first_of gives npos and substr keeps the whole tag, so "ko" and
  // "ko-KR" both yield "ko". The match is case-sensitive: "KO" ends up as Other.
  std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
  if (primary == "ko") return PageLanguage::Korean;
  if (primary == "ja") return PageLanguage::Japanese;
  if (primary == "zh") return PageLanguage::Chinese;
  return PageLanguage::Other;
}

}  // namespace

void AgreementPopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _termsButton.Get()) b->OnClick().Subscribe([this] { OnAgreeTerms(); });
  if (auto* b = _privacyButton.Get()) b->OnClick().Subscribe([this] { OnPrivacyPolicy(); });
  if (auto* b = _agree.Get()) b->OnClick().Subscribe([this] { OnAgree(); });
}

void AgreementPopup::OnAgreeTerms() {
  OpenPage(Constants::AgreeTermsUrl_KR(), Constants::AgreeTermsUrl_JP(), Constants::AgreeTermsUrl_CN(),
           Constants::AgreeTermsUrl_EN());
}

void AgreementPopup::OnPrivacyPolicy() {
  OpenPage(Constants::PrivacyUrl_KR(), Constants::PrivacyUrl_JP(), Constants::PrivacyUrl_CN(),
           Constants::PrivacyUrl_EN());
}

void AgreementPopup::OpenPage(const std::string& korean, const std::string& japanese,
                              const std::string& chinese, const std::string& other) {
  if (_device == nullptr) return;
  // Preset so that the Other case needs no assignment. It points at the caller's strings, which
  // outlive this call.
  const std::string* url = &other;
  switch (PageLanguageOf(_device->SystemLanguage())) {
    case PageLanguage::Korean:
      url = &korean;
      break;
    case PageLanguage::Japanese:
      url = &japanese;
      break;
    case PageLanguage::Chinese:
      url = &chinese;
      break;
    case PageLanguage::Other:
      break;
  }
  // The device services open only http and https addresses; a setting of any other kind is refused.
  if (!_device->OpenUrl(*url)) Engine::Log::Warning("UI", "the agreement page could not be opened");
}

void AgreementPopup::OnAgree() {
  // A toggle that is not wired up counts as not set, so a missing reference blocks consent instead
  // of granting it.
  bool both = _privacyToggle && _privacyToggle->IsOn() && _termsToggle && _termsToggle->IsOn();
  if (both) {
    Hide();
    return;
  }
  MessagePopup::ShowMessage(LocalizedText::Get(BOTH_NEEDED_TEXT_ID));
}

}  // namespace Ostrelvane::UI
