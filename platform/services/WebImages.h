#pragma once
#include <functional>
#include <string>

namespace Services {

struct ImageFetch {
  bool ok = false;
  std::string bytes;  // the image file as served (PNG, JPEG...)
  std::string error;
};

// Fetches notice images. Only http or https addresses under the configured image base address
// are fetched; any other address answers a failure without a request. Answers once, on the main
// thread.
class WebImages {
 public:
  virtual ~WebImages() = default;
  virtual void Fetch(const std::string& url, std::function<void(const ImageFetch&)> callback) = 0;
};

}  // namespace Services
