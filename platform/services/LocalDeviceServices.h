#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/DeviceServices.h"
#include "platform/services/TestOutcome.h"

namespace Services {

struct LocalDeviceOptions {
  std::filesystem::path dataDir;  // holds the device id and the preferences
  // True when the game has a real window: the clipboard and the browser go through SDL. False
  // (headless, tests): the clipboard is kept in memory and opened addresses are only recorded.
  bool hasWindow = false;
  std::string systemLanguage;  // overrides the locale of the environment when set
};

// Device services on a desktop: reachability is a setting (reachable unless told otherwise), the
// language comes from the environment's locale, the device id is random and kept in the data
// folder, the vibrator only counts (a desktop has none). Open-URL's test outcome Fail refuses.
class LocalDeviceServices final : public DeviceServices {
 public:
  static constexpr const char* DEVICE_ID_FILE = "device-id";
  static constexpr const char* PREFERENCES_FILE = "preferences.json";

  explicit LocalDeviceServices(LocalDeviceOptions options);

  [[nodiscard]] bool IsInternetReachable() const override { return _reachable; }
  [[nodiscard]] std::string SystemLanguage() const override;
  [[nodiscard]] std::string DeviceId() const override { return _deviceId; }
  void Vibrate() override;
  void Vibrate(std::chrono::milliseconds duration) override;
  bool SetClipboardText(const std::string& text) override;
  [[nodiscard]] std::string ClipboardText() const override;
  bool OpenUrl(const std::string& url) override;
  [[nodiscard]] std::optional<int64_t> GetInt(const std::string& key) const override;
  [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override;
  bool SetInt(const std::string& key, int64_t value) override;
  bool SetString(const std::string& key, const std::string& value) override;

  void SetReachable(bool reachable) noexcept { _reachable = reachable; }
  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }
  [[nodiscard]] int32_t VibrationCount() const noexcept { return _vibrations; }
  [[nodiscard]] std::chrono::milliseconds LastVibration() const noexcept { return _lastVibration; }
  [[nodiscard]] const std::vector<std::string>& OpenedUrls() const noexcept { return _opened; }

 private:
  // Keeps the value only when it could be written: memory and file never disagree.
  bool SetPreference(const std::string& key, nlohmann::json value);

  LocalDeviceOptions _options;
  bool _reachable = true;
  TestOutcome _outcome = TestOutcome::Succeed;
  std::string _deviceId;
  nlohmann::json _preferences = nlohmann::json::object();
  std::string _clipboard;
  int32_t _vibrations = 0;
  std::chrono::milliseconds _lastVibration{0};
  std::vector<std::string> _opened;
};

// Reads a POSIX locale ("ko_KR.UTF-8", "en_US", "C") as a language tag ("ko-KR", "en-US", "en").
[[nodiscard]] std::string LanguageTagOfLocale(std::string_view locale);

}  // namespace Services
