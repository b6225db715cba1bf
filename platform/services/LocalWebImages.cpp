/*
 * Answers image requests from files on disk. Fetch runs Load inside the call and hands only the
 * finished result to Deliver, so the disk is read on the calling thread and the test outcome is
 * the one set at that moment. Load narrows the address in steps: base prefix, plain relative path,
 * resolved location, then a size-limited read.
 */
#include "platform/services/LocalWebImages.h"

#include <algorithm>

#include "platform/backend/FileIo.h"
#include "platform/backend/WebAddress.h"

namespace Services {
namespace {

bool IsPlainPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  // For "a/b", end is 1 and then 3, the size; start becomes 4 and the loop ends.
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (!std::all_of(segment.begin(), segment.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-';
        })) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

ImageFetch Failed(std::string error) {
  return {false, {}, std::move(error)};
}

}  // namespace

LocalWebImages::LocalWebImages(std::string baseAddress, std::filesystem::path folder, Post post,
                               size_t maxBytes)
    : _base(std::move(baseAddress)), _folder(std::move(folder)), _post(std::move(post)), _maxBytes(maxBytes) {
  // The closing slash makes the prefix test end at a segment border: a base ending in "img" would
  // otherwise also match "img2/a.png".
  if (!_base.empty() && _base.back() != '/') _base.push_back('/');
}

ImageFetch LocalWebImages::Load(const std::string& url) const {
  if (_outcome == TestOutcome::Fail) return Failed("the image service failed");
  if (_outcome == TestOutcome::Cancel) return Failed("the request was cancelled");
  if (!Backend::IsWebAddress(_base) || !Backend::IsWebAddress(url) ||
      url.compare(0, _base.size(), _base) != 0) {
    return Failed("not under the image base address");
  }
  const std::string path = url.substr(_base.size());
  if (!IsPlainPath(path)) return Failed("not a plain image path");
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(_folder, ec);
  const auto file = std::filesystem::weakly_canonical(_folder / path, ec);
  // Compares whole path components, so root /a/b does not contain /a/bc/x. A file path equal to
  // the root is refused too, as it names the folder itself.
  auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (ec || rootEnd != root.end() || fileIt == file.end()) return Failed("outside the image folder");
  auto bytes = Backend::FileIo::Read(file, _maxBytes);
  if (!bytes) return Failed("no such image, or it is too large");
  return {true, std::move(*bytes), {}};
}

void LocalWebImages::Fetch(const std::string& url, std::function<void(const ImageFetch&)> callback) {
  Deliver(_post, [callback = std::move(callback), result = Load(url)] {
    if (callback) callback(result);
  });
}

}  // namespace Services
