#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/tabledb/LoadResult.h"

namespace TableDb {

class Database;
struct TableSchema;

// The packed form of a database: one binary resource, read in a single pass.
//
//   header (32 bytes): magic "TABLEDB" and 0x1a, u32 version, u32 table count, u64 payload size,
//                      u64 checksum of the payload
//   payload, per table: id (2 x u64), name, u32 row count, u32 column count, the row ids,
//                      then per column: id, name, u8 kind (ColumnKind), the values of all rows
//
// Little-endian throughout. A text is a u32 byte count and its bytes; int and enum values are
// i32, floats f32, bools one byte (0 or 1), an int list a u32 count and its i32 values, a 2D
// vector two f32. Anything that does not follow this exactly is refused.
namespace Pack {

// 0x1a, as in other binary formats, shows a file that went through a text-mode copy.
inline constexpr std::array<uint8_t, 8> MAGIC = {'T', 'A', 'B', 'L', 'E', 'D', 'B', 0x1a};
inline constexpr uint32_t VERSION = 1;
inline constexpr size_t HEADER_SIZE = 32;

// The pack of every table of the database, in table order.
[[nodiscard]] std::vector<uint8_t> Write(const Database& database);

// A header for the given payload (the tool that checks the reader uses it to reach past the
// checksum).
[[nodiscard]] std::vector<uint8_t> Wrap(std::span<const uint8_t> payload, uint32_t tableCount);

// Reads a pack into `into`, which must be empty; on failure `into` may hold part of the content
// and the result says what was wrong. Rows are made by the factories registered for their
// tables. Never throws on bad bytes.
LoadResult Read(std::span<const uint8_t> bytes, Database& into);

// Checks that `content` holds every table of `schemas` with exactly the columns its schema
// declares (same ids and kinds). Tables no schema names may be there too.
LoadResult CheckTables(const Database& content, std::span<const TableSchema* const> schemas);

// The game's load at start: reads the pack file into `into` as Database::LoadFile does, and also
// refuses a pack that lacks a table class registered in this process or holds one under another
// column set, since every read of such a table would fall back to defaults. On refusal it logs
// the reason and `into` keeps its content.
LoadResult LoadComplete(Database& into, const std::filesystem::path& path);

[[nodiscard]] uint64_t Checksum(std::span<const uint8_t> bytes) noexcept;

}  // namespace Pack
}  // namespace TableDb
