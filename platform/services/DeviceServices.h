#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Services {

// Facts and services of the device. Main thread only.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  [[nodiscard]] virtual bool IsInternetReachable() const = 0;
  // The system language as a language tag: "ko-KR", "en-US", "ja-JP", "zh-TW"; "en" when unknown.
  [[nodiscard]] virtual std::string SystemLanguage() const = 0;
  // A stable identifier of this device (the same on every start).
  [[nodiscard]] virtual std::string DeviceId() const = 0;

  virtual void Vibrate() = 0;
  virtual void Vibrate(std::chrono::milliseconds duration) = 0;

  virtual bool SetClipboardText(const std::string& text) = 0;
  [[nodiscard]] virtual std::string ClipboardText() const = 0;
  // Opens an http or https address in the browser; false (and nothing opened) for any other.
  virtual bool OpenUrl(const std::string& url) = 0;

  // Persistent preferences: kept in the data folder, written at each Set.
  [[nodiscard]] virtual std::optional<int64_t> GetInt(const std::string& key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual bool SetInt(const std::string& key, int64_t value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace Services
