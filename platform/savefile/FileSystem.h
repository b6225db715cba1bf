#pragma once
#include "platform/base/FileSystem.h"

namespace SaveFile {

// A store reads and writes through the shared file operations, so tests can make any step fail.
using FileSystem = Base::FileSystem;
using PosixFileSystem = Base::PosixFileSystem;

}  // namespace SaveFile
