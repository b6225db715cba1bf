#pragma once

namespace Ostrelvane::Data {
class Option;
class Stage;
class Notice;
class Sound;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::Network {

// The owner of the player's data objects (the network manager). It makes them once, installs
// itself with SetCurrent, and keeps them alive until it uninstalls itself; the local files and
// the sound manager read them through Current() and hold no reference past that owner's life.
class IDataManager {
 public:
  virtual ~IDataManager() = default;

  [[nodiscard]] virtual Data::Option& option() = 0;
  [[nodiscard]] virtual Data::Stage& stage() = 0;
  [[nodiscard]] virtual Data::Notice& notice() = 0;
  [[nodiscard]] virtual Data::Sound& sound() = 0;

  // The installed owner, or null before one exists. Main thread only.
  [[nodiscard]] static IDataManager* Current() noexcept;
  static void SetCurrent(IDataManager* owner) noexcept;
};

}  // namespace Ostrelvane::Network
