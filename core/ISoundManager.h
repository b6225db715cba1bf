#pragma once

namespace Ostrelvane {

// What a sound object sees of its manager: the channel volumes (0 muted, 1 full).
class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  [[nodiscard]] virtual float bgmVolume() const = 0;
  virtual void SetBgmVolume(float volume) = 0;
  [[nodiscard]] virtual float sfxVolume() const = 0;
  virtual void SetSfxVolume(float volume) = 0;
};

}  // namespace Ostrelvane
