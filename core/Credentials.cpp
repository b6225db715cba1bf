/*
 * Carries out sign-ins that end by handing a bool to the caller's callback. The ones without a
 * platform service answer before Login returns. The games-service path parks the callback in
 * _onLogin, then goes through Authenticate when needed, RequestCode and finally Report. That
 * object must stay alive until then, because the pending lambdas hold its address.
 */
#include "core/Credentials.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/GamesService.h"

namespace Ostrelvane {

namespace {
constexpr const char* LOG = "login";
}

void None::Login(std::function<void(bool)> onLogin) {
  if (onLogin) onLogin(false);
}

void Guest::Login(std::function<void(bool)> onLogin) {
  if (onLogin) onLogin(true);
}

std::optional<std::string> NewRandomIdentifier() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  // Keeps the low four bits and replaces the high ones: 0xAB becomes 0x4B, so the third group
  // starts with 4.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(HEX[bytes[i] >> 4]);
    out.push_back(HEX[bytes[i] & 0x0F]);
  }
  return out;
}

// A failed random source leaves an empty text, which Login later answers with false.
Custom::Custom() : _serialized(NewRandomIdentifier().value_or(std::string())) {
  if (_serialized.empty()) Engine::Log::Error(LOG, "no random identity could be made for the guest sign-in");
}

void Custom::Login(std::function<void(bool)> onLogin) {
  // Without an identity there is nothing to sign up with.
  if (onLogin) onLogin(!_serialized.empty());
}

GooglePlayGameService::GooglePlayGameService(Services::GamesService* service, bool debugLog)
    : _service(service), _debugLog(debugLog) {}

bool GooglePlayGameService::authenticated() const {
  return _service != nullptr && _service->IsAuthenticated();
}

std::optional<std::string> GooglePlayGameService::serialized() const {
  return authenticated() ? _service->PlayerId() : std::string();
}

std::optional<std::string> GooglePlayGameService::token() const {
  // Signed out gives an empty text; signed in before any code has arrived gives nullopt.
  if (!authenticated()) return std::string();
  return _token;
}

void GooglePlayGameService::Login(std::function<void(bool)> onLogin) {
  _onLogin = std::move(onLogin);
  if (_service == nullptr) return Report(false);
  // Already signed in on the platform: only the access code is missing.
  if (authenticated()) return RequestCode();
  _service->Activate(_debugLog);
  _service->Authenticate([this](Services::AuthStatus status) {
    if (status == Services::AuthStatus::Success) return RequestCode();
    if (_debugLog) Engine::Log::Debug(LOG, "the games-service authentication did not succeed");
    Report(false);
  });
}

void GooglePlayGameService::RequestCode() {
  _service->RequestServerAccessCode(false, [this](const std::string& code) {
    // Stored before Report, so that token() has the code when the callback runs.
    _token = code;
    // The code is a credential: it is never logged.
    if (_debugLog) Engine::Log::Debug(LOG, "games-service access code received");
    Report(true);
  });
}

void GooglePlayGameService::Report(bool success) {
  // Emptied before the call, so a callback that starts another Login keeps its new one, and a
  // repeated Report stays silent.
  auto report = std::exchange(_onLogin, nullptr);
  if (report) report(success);
}

}  // namespace Ostrelvane
