#pragma once
#include <memory>
#include <string>

#include "platform/audio/Device.h"

namespace Audio {

// A loaded sound, made by Mixer::Load for one channel: music clips stream from their file,
// effect clips are decoded into memory. Shared by the sources that play it; it keeps its device
// open while it lives, so it may outlive the mixer that loaded it.
class Clip {
 public:
  Clip(std::string name, Channel channel, std::shared_ptr<Device> device, std::unique_ptr<ClipData> data)
      : _name(std::move(name)), _channel(channel), _device(std::move(device)), _data(std::move(data)) {}
  Clip(const Clip&) = delete;  // owns device data
  Clip& operator=(const Clip&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] Channel GetChannel() const noexcept { return _channel; }
  [[nodiscard]] ClipData& Data() const noexcept { return *_data; }

 private:
  std::string _name;
  Channel _channel;
  std::shared_ptr<Device> _device;  // declared before _data: the data is freed while the device is open
  std::unique_ptr<ClipData> _data;
};

}  // namespace Audio
