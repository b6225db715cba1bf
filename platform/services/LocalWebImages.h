#pragma once
#include <filesystem>

#include "platform/services/TestOutcome.h"
#include "platform/services/WebImages.h"

namespace Services {

// Web images served from a local folder that stands for the image base address: the part of the
// address after the base names a file under the folder. Paths are plain (letters, digits, ".",
// "_", "-" and "/" between non-empty segments, no "." or ".." segment, no query, no escapes) and
// must resolve inside the folder, links included. Files larger than maxBytes are refused.
class LocalWebImages final : public WebImages {
 public:
  LocalWebImages(std::string baseAddress, std::filesystem::path folder, Post post = {},
                 size_t maxBytes = size_t{4} * 1024 * 1024);

  void Fetch(const std::string& url, std::function<void(const ImageFetch&)> callback) override;
  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }

 private:
  [[nodiscard]] ImageFetch Load(const std::string& url) const;

  std::string _base;
  std::filesystem::path _folder;
  Post _post;
  size_t _maxBytes;
  TestOutcome _outcome = TestOutcome::Succeed;
};

}  // namespace Services
