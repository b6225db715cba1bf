/*
 * Carries the Constraints rows into the game's constant fields. Initialize copies the rows as
 * text, then Apply resets the fields and parses each one's row by name, so Initialize has to run
 * first.
 */
#include "tables/TableConstraints.h"

#include <charconv>
#include <type_traits>

#include "platform/engine/Log.h"
#include "tables/Constraints.h"

namespace Ostrelvane::Table {
namespace {

constexpr std::string_view LOG = "Constraints";

// The whole text as a T in the invariant format, or nothing.
template <typename T>
bool Parse(std::string_view text, T& out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12" is an int, but "1.5" stops at the point and is
  // refused, as is a value out of range. The caller's field is written only after this test, so a
  // failure leaves it as it was.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

template <typename T>
void ApplyOne(const ConstraintsTable& table, std::string_view name, T& field) {
  constexpr std::string_view WANTED = std::is_same_v<T, float> ? "float" : "int";
  const ConstraintsInfo* info = table.GetInfo(name);
  if (info == nullptr) {
    Engine::Log::Warning(LOG, "no row for {}; its built-in value is kept", name);
  } else if (info->type != WANTED) {
    Engine::Log::Warning(LOG, "the row of {} is of type \"{}\", not {}; its built-in value is kept", name,
                         info->type, WANTED);
  } else if (!Parse(info->value, field)) {
    Engine::Log::Warning(LOG, "the row of {} has \"{}\", which is no {}; its built-in value is kept", name,
                         info->value, WANTED);
  }
}

}  // namespace

void ConstraintsTable::Initialize() {
  // Clearing first keeps a repeated call from doubling the rows. It also invalidates pointers that
  // GetInfo returned earlier.
  constraints.clear();
  BGData::Constraints::ForEachEntity([&](BGData::Constraints& row) {
    constraints.push_back({row.name(), row.type(), row.value()});
  });
}

const ConstraintsInfo* ConstraintsTable::GetInfo(std::string_view name) const {
  for (const ConstraintsInfo& info : constraints) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

void Constraints::ResetDefaults() noexcept {
#define OSTR_RESET_CONSTRAINT(Type, Name, Default) Name = Default;
  OSTR_CONSTRAINTS(OSTR_RESET_CONSTRAINT)
#undef OSTR_RESET_CONSTRAINT
}

void Constraints::Apply(const ConstraintsTable& table) {
  // Without this reset, a second Apply whose table lacks a row would keep the value of the
  // previous table instead of the built-in one.
  ResetDefaults();
#define OSTR_APPLY_CONSTRAINT(Type, Name, Default) ApplyOne(table, #Name, Name);
  OSTR_CONSTRAINTS(OSTR_APPLY_CONSTRAINT)
#undef OSTR_APPLY_CONSTRAINT
}

}  // namespace Ostrelvane::Table
