#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/FileSystem.h"

// Small files of the data folder, through the shared file operations (so tests can make any step
// fail). Writes replace the file atomically (Base::WriteAtomic), so a crash leaves either the old
// or the new content, never a mix.
namespace Backend::FileIo {

[[nodiscard]] bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                               Base::FileSystem& fs = Base::RealFileSystem());
// The file's bytes; none when it is missing, not a regular file, unreadable or larger than maxBytes.
[[nodiscard]] std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes,
                                              Base::FileSystem& fs = Base::RealFileSystem());
// Removes the file and syncs the folder; true when the file is gone afterwards.
bool Remove(const std::filesystem::path& path, Base::FileSystem& fs = Base::RealFileSystem());

}  // namespace Backend::FileIo
