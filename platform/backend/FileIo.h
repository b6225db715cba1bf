#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small files of the data folder. Writes replace the file atomically: a temporary file is written,
// flushed and synced, renamed over the old one, and the folder is synced, so a crash leaves either
// the old or the new content, never a mix.
namespace Backend::FileIo {

[[nodiscard]] bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
// The file's bytes; none when it is missing, unreadable or larger than maxBytes.
[[nodiscard]] std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes);
// Removes the file and syncs the folder; true when the file is gone afterwards.
bool Remove(const std::filesystem::path& path);

}  // namespace Backend::FileIo
