#include "tables/Constraints.h"

#include <array>
#include <charconv>
#include <map>
#include <utility>

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// Every constant the game has, with the type its row must give. The start-up assigns each from
// its row without a fallback.
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> CONSTANTS = {{
    {"CHAPTER_MAX", "int"},
    {"STAGE_COUNT", "int"},
    {"ACTIVE_SKILL_MAX_ACQUIRED_COUNT", "int"},
    {"PASSIVE_SKILL_MAX_ACQUIRED_COUNT", "int"},
    {"PASSIVE_SKILL_VISIBLE_LEVEL", "int"},
    {"SKILL_MAX_LEVEL", "int"},
    {"BATTLE_ALERT_DURATION", "float"},
    {"NICKNAME_RESET_FREE_COUNT", "int"},
    {"NICKNAME_CHANGE_COST", "int"},
    {"NICKNAME_CHANGE_COOLTIME", "int"},
    {"DROPITEM_MEAT_RECOVERYHP_VALUE", "int"},
    {"BATTLE_LEVEL_UP_MEAT_VALUE", "int"},
    {"BATTLE_LEVEL_UP_GOLD_VALUE", "int"},
    {"FIRST_CHAPTER_GOLD_REWARD", "int"},
    {"PATROL_UNLOCK_BONUS_TIME", "int"},
    {"SPAWN_DROP_DESTRUCT_BOX", "int"},
    {"ROULETTE_SKILL_SELECT_1", "int"},
    {"ROULETTE_SKILL_SELECT_3", "int"},
    {"ROULETTE_SKILL_SELECT_5", "int"},
    {"ROULETTE_GOLD_SELECT_1", "int"},
    {"ROULETTE_GOLD_SELECT_3", "int"},
    {"ROULETTE_GOLD_SELECT_5", "int"},
    {"BOSS_SPAWN_EFFECT_DURATION", "float"},
    {"MAX_COUNT_ENEMY_ON_SCREEN", "int"},
    {"REVIVAL_INVINCIBLE_TIME", "int"},
    {"SHIELD_INVINCIBLE_TIME", "int"},
    {"INIT_ITEM_ACQUIRED_RANGE", "float"},
    {"FAST_FORWARD_SPEED", "float"},
    {"CHALLENGE_BOSS_SPAWN_TIME_OFFSET", "float"},
    {"DEFAULT_KNOCKBACK_FORCE", "float"},
    {"SOUL_MAX_COUNT", "int"},
    {"REMOVE_SOUL_COUNT", "int"},
    {"MAX_COOLDOWN_REDUCE_VALUE", "float"},
    {"INIT_SKILL_ALL_GET_COUNT", "int"},
    {"WEEK_DAY", "int"},
    {"DASH_BUTTON_COOLTIME", "float"},
}};

template <typename T>
bool ReadsAs(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Three parts separated by apostrophes, each read as T.
template <typename T>
bool ReadsAsVector(std::string_view text) {
  for (int part = 0; part < 3; ++part) {
    const size_t mark = part < 2 ? text.find('\'') : text.size();
    if (mark == std::string_view::npos || !ReadsAs<T>(text.substr(0, mark))) return false;
    text.remove_prefix(part < 2 ? mark + 1 : mark);
  }
  return text.empty();
}

bool ValueReads(std::string_view type, std::string_view value) {
  if (type == "int") return ReadsAs<int32_t>(value);
  if (type == "float") return ReadsAs<float>(value);
  if (type == "Vector3") return ReadsAsVector<float>(value);
  if (type == "Vector3Int") return ReadsAsVector<int32_t>(value);
  return false;
}

void CheckValues(TableDb::CheckReport& report) {
  using N = Constraints::Names;
  std::map<std::string, const Constraints*, std::less<>> rows;
  Constraints::ForEachEntity([&](Constraints& row) {
    rows.emplace(row.name(), &row);
    if (row.type() != "int" && row.type() != "float" && row.type() != "Vector3" &&
        row.type() != "Vector3Int") {
      report.Error(row, N::type,
                   fmt::format("\"{}\" is none of int, float, Vector3 and Vector3Int", row.type()));
    } else if (!ValueReads(row.type(), row.value())) {
      report.Error(row, N::value, fmt::format("\"{}\" does not read as {}", row.value(), row.type()));
    }
  });
  for (const auto& [name, type] : CONSTANTS) {
    const auto it = rows.find(name);
    if (it == rows.end()) {
      report.Error(Constraints::TableName, fmt::format("the constant {} has no row", name));
    } else if (it->second->type() != type) {
      report.Error(*it->second, N::type, fmt::format("{} is {}, not {}", name, type, it->second->type()));
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Constraints::Names::name});
  rules.AddCheck(&CheckValues);
}

}  // namespace

TABLEDB_REGISTER(Constraints, &Rules);

}  // namespace Ostrelvane::BGData
