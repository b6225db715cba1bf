#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/LoginType.h"

namespace Services {
class GamesService;
}

namespace Ostrelvane {

// What is known about one sign-in.
class ILoginData {
 public:
  virtual ~ILoginData() = default;
  [[nodiscard]] virtual LoginType type() const = 0;
  // The identity text; none where the provider never sets one.
  [[nodiscard]] virtual std::optional<std::string> serialized() const = 0;
};

// The device-side half of one way of signing in; made for one attempt.
class ICredentials : public ILoginData {
 public:
  // The proof handed to the backend; none where the provider never sets one.
  [[nodiscard]] virtual std::optional<std::string> token() const = 0;
  virtual void Login(std::function<void(bool)> onLogin) = 0;
  virtual void Logout() = 0;
  virtual void OnUpdate() = 0;
};

// No signed-in player: type -1, empty texts, every login fails.
class None final : public ICredentials {
 public:
  [[nodiscard]] LoginType type() const override { return static_cast<LoginType>(-1); }
  [[nodiscard]] std::optional<std::string> serialized() const override { return std::string(); }
  [[nodiscard]] std::optional<std::string> token() const override { return std::string(); }
  void Login(std::function<void(bool)> onLogin) override;
  void Logout() override {}
  void OnUpdate() override {}
};

// A guest sign-in without provider data.
class Guest final : public ICredentials {
 public:
  [[nodiscard]] LoginType type() const override { return LoginType::Guest; }
  [[nodiscard]] std::optional<std::string> serialized() const override { return std::nullopt; }
  [[nodiscard]] std::optional<std::string> token() const override { return std::nullopt; }
  void Login(std::function<void(bool)> onLogin) override;
  void Logout() override {}
  void OnUpdate() override {}
};

// A placeholder with no sign-in of its own: its login never reports.
class AppleService final : public ICredentials {
 public:
  [[nodiscard]] LoginType type() const override { return LoginType::Apple; }
  [[nodiscard]] std::optional<std::string> serialized() const override { return std::nullopt; }
  [[nodiscard]] std::optional<std::string> token() const override { return std::nullopt; }
  void Login(std::function<void(bool)>) override {}
  void Logout() override {}
  void OnUpdate() override {}
};

// A fresh random identity, used as the account id and as its password. Made from the operating
// system's random source, never the game's seedable generator, since it is a secret.
class Custom final : public ICredentials {
 public:
  Custom();
  [[nodiscard]] LoginType type() const override { return LoginType::Custom; }
  [[nodiscard]] std::optional<std::string> serialized() const override { return _serialized; }
  [[nodiscard]] std::optional<std::string> token() const override { return std::nullopt; }
  void Login(std::function<void(bool)> onLogin) override;
  void Logout() override {}
  void OnUpdate() override {}

 private:
  std::string _serialized;
};

// A version 4 identifier in its 36-character text form from 16 random bytes; none when the
// random source fails.
[[nodiscard]] std::optional<std::string> NewRandomIdentifier();

// The platform's games-service sign-in. The backend needs a server access code, so a login
// always ends with one requested, also when the platform already has an authenticated player.
class GooglePlayGameService final : public ICredentials {
 public:
  // debugLog: the games service's own debug log, for development runs only.
  GooglePlayGameService(Services::GamesService* service, bool debugLog);
  [[nodiscard]] LoginType type() const override { return LoginType::GooglePlay; }
  [[nodiscard]] std::optional<std::string> serialized() const override;
  [[nodiscard]] std::optional<std::string> token() const override;
  void Login(std::function<void(bool)> onLogin) override;
  void Logout() override {}
  void OnUpdate() override {}

 private:
  [[nodiscard]] bool authenticated() const;
  void RequestCode();
  void Report(bool success);

  Services::GamesService* _service;
  bool _debugLog;
  std::optional<std::string> _token;
  std::function<void(bool)> _onLogin;
};

}  // namespace Ostrelvane
