#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/UIPanel.h"

namespace Services {
class DeviceServices;
}

namespace Ostrelvane::UI {

// Consent to the terms of service and the privacy policy, each with a link to its page in the
// device's language. Agreeing needs both toggles; it hides the popup without a report (the title
// scene waits until the popup is no longer shown).
class AgreementPopup : public UIPanel {
 public:
  static constexpr const char* BOTH_NEEDED_TEXT_ID = "info_146";

  // The device services that open the pages (and tell the system language); they outlive the
  // popup. Without them the links do nothing.
  void Initialize(Services::DeviceServices* device) noexcept { _device = device; }

  void OnAgreeTerms();
  void OnPrivacyPolicy();
  void OnAgree();

  void Awake() override;

  Engine::Ref<Gui::Toggle> _privacyToggle;
  Engine::Ref<Gui::Toggle> _termsToggle;
  Engine::Ref<Gui::Button> _privacyButton;
  Engine::Ref<Gui::Button> _termsButton;
  Engine::Ref<Gui::Button> _agree;

 private:
  // The page of the device's language: Korean, Japanese, Chinese, else the other one.
  void OpenPage(const std::string& korean, const std::string& japanese, const std::string& chinese,
                const std::string& other);

  Services::DeviceServices* _device = nullptr;
};

}  // namespace Ostrelvane::UI
