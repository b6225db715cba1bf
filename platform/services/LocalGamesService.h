#pragma once
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/backend/DateTime.h"
#include "platform/services/GamesService.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// The games service's local stand-in. Its player has a stable id kept in the data folder. Its
// server access codes are random, short-lived and single-use; RedeemServerAccessCode is the
// service's server side, which the embedded backend calls to accept a federation sign-in.
class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* PLAYER_FILE = "games-service-player";
  static constexpr auto CODE_LIFETIME = std::chrono::minutes{5};

  LocalGamesService(std::filesystem::path dataDir, Post post = {},
                    std::function<Backend::TimePoint()> clock = {});

  [[nodiscard]] bool IsAuthenticated() const override { return _authenticated; }
  [[nodiscard]] std::string PlayerId() const override { return _authenticated ? _playerId : std::string(); }
  void Activate(bool debugLog) override;
  void Authenticate(std::function<void(AuthStatus)> callback) override;
  void RequestServerAccessCode(bool forceRefresh,
                               std::function<void(const std::string& code)> callback) override;

  // The player id a code stands for; none when the code is unknown, used or expired.
  [[nodiscard]] std::optional<std::string> RedeemServerAccessCode(const std::string& code);

  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }
  void SignOut() noexcept { _authenticated = false; }

 private:
  [[nodiscard]] Backend::TimePoint Now() const;
  bool LoadPlayer();

  std::filesystem::path _dataDir;
  Post _post;
  std::function<Backend::TimePoint()> _clock;
  TestOutcome _outcome = TestOutcome::Succeed;
  bool _activated = false;
  bool _authenticated = false;
  std::string _playerId;
  struct Code {
    std::string playerId;
    Backend::TimePoint expires;
  };
  std::unordered_map<std::string, Code> _codes;  // by hash of the code
};

}  // namespace Services
