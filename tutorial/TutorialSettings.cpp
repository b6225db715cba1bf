/*
 * Reads the authored tutorials from a JSON document and edits the resulting lists in place. Load
 * fetches the document, FromJson walks its tutorials, and ReadAction fills each step through a
 * Reader that writes the reason for a failure into the caller's string. The first failure ends the
 * whole read with no settings returned, so a half-read list never reaches the caller. The editing
 * operations check their indexes and do nothing when one is out of range. Moving, copying and
 * pasting work on the tutorial that selectedTutorialIndex points at. Steps are held by shared
 * pointer, so copy and paste go through Clone to keep them independent.
 */
#include "tutorial/TutorialSettings.h"

#include <fmt/format.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::Tutorial {

namespace {

// An index equal to the size is out of range, so an empty list accepts none. The sign is tested
// before the cast because the size is unsigned.
bool InRange(int32_t index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

// Field readers: a missing field keeps its default, a field of the wrong kind fails the read.
class Reader {
 public:
  Reader(const nlohmann::json& j, std::string& error) : _j(j), _error(error) {}

  // True means "no error", not "found": a missing or null field leaves `out` untouched and lets a
  // chain of reads go on. The type of `out` picks the Convert overload.
  template <typename T>
  bool Read(const char* key, T& out) {
    auto it = _j.find(key);
    if (it == _j.end() || it->is_null()) return true;
    return Convert(key, *it, out);
  }

 private:
  // Returns false so that a converter can record the reason and leave in one statement.
  bool Fail(const char* key) {
    _error = fmt::format("field {} has the wrong kind", key);
    return false;
  }
  bool Convert(const char* key, const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return Fail(key);
    out = v.get<std::string>();
    return true;
  }
  bool Convert(const char* key, const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return Fail(key);
    out = v.get<bool>();
    return true;
  }
  bool Convert(const char* key, const nlohmann::json& v, float& out) {
    if (!v.is_number()) return Fail(key);
    out = v.get<float>();
    return true;
  }
  // A number written with a fraction is refused, even a whole one: 3 is read, 3.0 fails.
  bool Convert(const char* key, const nlohmann::json& v, int32_t& out) {
    if (!v.is_number_integer()) return Fail(key);
    out = v.get<int32_t>();
    return true;
  }
  // The length must match exactly, so [1, 2] fails for a Vector3. A failure may leave `out` partly
  // written, which is why callers pass a local array and assign the field only on success.
  bool Floats(const char* key, const nlohmann::json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return Fail(key);
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number()) return Fail(key);
      out[i] = v[i].get<float>();
    }
    return true;
  }
  bool Convert(const char* key, const nlohmann::json& v, Engine::Vector2& out) {
    float f[2];
    if (!Floats(key, v, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
  }
  bool Convert(const char* key, const nlohmann::json& v, Engine::Vector3& out) {
    float f[3];
    if (!Floats(key, v, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  bool Convert(const char* key, const nlohmann::json& v, Engine::Color& out) {
    float f[4];
    if (!Floats(key, v, f, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  template <typename E>
  requires std::is_enum_v<E>
  bool Convert(const char* key, const nlohmann::json& v, E& out) {
    // A number is taken as the enum's value without a check that a member has it; a word is looked
    // up by member name, so "Highlight" and 1 give the same TutorialActionType.
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<int32_t>());
      return true;
    }
    if (!v.is_string()) return Fail(key);
    const auto* member = TableDb::EnumInfoOf<E>().Find(v.get<std::string>());
    // An unknown word does not fail the read, so one bad name costs a single step's setting and
    // not the whole asset.
    out = static_cast<E>(member != nullptr ? member->value : -1);
    return true;
  }
  // The list replaces the default instead of adding to it. Each element goes through the overload
  // for its own type, and an error names the list's key, not the element.
  template <typename T>
  bool Convert(const char* key, const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) return Fail(key);
    out.clear();
    for (const auto& e : v) {
      T item{};
      if (!Convert(key, e, item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }

  // Both are references: the JSON object and the error string must outlive the reader.
  const nlohmann::json& _j;
  std::string& _error;
};

bool ReadAction(const nlohmann::json& j, TutorialActionInfo& a, std::string& error) {
  if (!j.is_object()) {
    error = "a step is not an object";
    return false;
  }
  Reader r(j, error);
  // The chain stops at the first field that fails, so the error names that one. The keys must
  // match the asset letter for letter: since a missing field is no error, respelling
  // "dialogBoxAligment" here alone would leave the alignment at its default without any message.
  return r.Read("actionName", a.actionName) && r.Read("actionType", a.actionType) &&
         r.Read("shortCut", a.shortCut) && r.Read("targetPath", a.targetPath) &&
         r.Read("changeablePath", a.changeablePath) && r.Read("multiTarget", a.multiTarget) &&
         r.Read("targetPaths", a.targetPaths) && r.Read("targetType", a.targetType) &&
         r.Read("targetAngle", a.targetAngle) && r.Read("targetPos", a.targetPos) &&
         r.Read("targetOffset", a.targetOffset) && r.Read("targetSize", a.targetSize) &&
         r.Read("maskColor", a.maskColor) && r.Read("waitInactive", a.waitInactive) &&
         r.Read("block", a.block) && r.Read("pauseGame", a.pauseGame) && r.Read("eventType", a.eventType) &&
         r.Read("showArrow", a.showArrow) && r.Read("arrowTargetFollow", a.arrowTargetFollow) &&
         r.Read("arrowDirection", a.arrowDirection) && r.Read("arrowPos", a.arrowPos) &&
         r.Read("arrowOffset", a.arrowOffset) && r.Read("arrowSpeed", a.arrowSpeed) &&
         r.Read("arrowSrcPath", a.arrowSrcPath) && r.Read("arrowDstPath", a.arrowDstPath) &&
         r.Read("typingEffect", a.typingEffect) && r.Read("dialogBoxTexts", a.dialogBoxTexts) &&
         r.Read("dialogBoxAligment", a.dialogBoxAligment) && r.Read("invert", a.invert) &&
         r.Read("preActionType", a.preActionType) && r.Read("postActionType", a.postActionType) &&
         r.Read("actionDelay", a.actionDelay) && r.Read("finishDelay", a.finishDelay);
}

}  // namespace

// "Root/List" with "Item" gives "Root/List/Item"; without a changeable part no slash is added.
std::string TutorialActionInfo::FullTargetPath() const {
  return changeablePath.empty() ? targetPath : targetPath + "/" + changeablePath;
}

void TutorialInfo::AddAction(ActionInfoPtr info) {
  actions.push_back(std::move(info));
}

void TutorialInfo::RemoveAction(int32_t index) {
  // Drops this list's pointer only; a step also held elsewhere lives on. Later steps move down by
  // one index.
  if (InRange(index, actions.size())) actions.erase(actions.begin() + index);
}

std::optional<TutorialSettings> TutorialSettings::FromJson(const nlohmann::json& doc, std::string& error) {
  // The order matters: indexing a const JSON object by a key it lacks is undefined, so the key is
  // checked first.
  if (!doc.is_object() || !doc.contains("tutorialInfos") || !doc["tutorialInfos"].is_array()) {
    error = "no list of tutorials";
    return std::nullopt;
  }
  TutorialSettings settings;
  for (const auto& t : doc["tutorialInfos"]) {
    TutorialInfo info;
    if (!t.is_object()) {
      error = "a tutorial is not an object";
      return std::nullopt;
    }
    Reader r(t, error);
    // The index is read before the steps because their error messages quote it.
    if (!r.Read("name", info.name) || !r.Read("idx", info.idx)) return std::nullopt;
    // A tutorial without this key is kept with no steps, but here a null is an error, unlike in
    // Reader::Read.
    if (auto it = t.find("actions"); it != t.end()) {
      if (!it->is_array()) {
        error = fmt::format("the steps of tutorial {} are not a list", info.idx);
        return std::nullopt;
      }
      for (const auto& a : *it) {
        auto action = std::make_shared<TutorialActionInfo>();
        if (!ReadAction(a, *action, error)) {
          // Puts the tutorial in front of the reader's reason, as in "tutorial 3: field block has
          // the wrong kind". The new text is complete before it is assigned, so `error` can be its
          // own argument.
          error = fmt::format("tutorial {}: {}", info.idx, error);
          return std::nullopt;
        }
        info.actions.push_back(std::move(action));
      }
    }
    settings.tutorialInfos.push_back(std::move(info));
  }
  return settings;
}

std::optional<TutorialSettings> TutorialSettings::Load(const std::string& key) {
  auto doc = Engine::Assets::LoadJson(key);
  if (!doc) return std::nullopt;
  std::string error;
  auto settings = FromJson(*doc, error);
  // Only a document that was loaded but refused is logged here; a failed load has already
  // returned.
  if (!settings) Engine::Log::Error("Tutorial", "{} not read: {}", key, error);
  return settings;
}

void TutorialSettings::Create() {
  TutorialInfo info;
  // Counted from one: with two tutorials present the new one is "Tutorial 3". Its idx stays 0.
  info.name = "Tutorial " + std::to_string(tutorialInfos.size() + 1);
  tutorialInfos.push_back(std::move(info));
}

// The selection is not adjusted; Selected checks it against the new size at the next use.
void TutorialSettings::Delete(int32_t index) {
  if (InRange(index, tutorialInfos.size())) tutorialInfos.erase(tutorialInfos.begin() + index);
}

void TutorialSettings::AddAction(int32_t index) {
  if (!InRange(index, tutorialInfos.size())) return;
  auto& info = tutorialInfos[static_cast<size_t>(index)];
  auto action = std::make_shared<TutorialActionInfo>();
  // Counted from zero, taken before the step is added: the first is "Action 0".
  action->actionName = fmt::format("Action {0}", info.actions.size());
  info.AddAction(std::move(action));
}

void TutorialSettings::RemoveAction(int32_t tutorialIndex, int32_t tutorialActionIndex) {
  if (InRange(tutorialIndex, tutorialInfos.size()))
    tutorialInfos[static_cast<size_t>(tutorialIndex)].RemoveAction(tutorialActionIndex);
}

// The pointer leads into the vector, so it must not be kept across Create or Delete, which can
// move or remove the element.
TutorialInfo* TutorialSettings::Selected() {
  return InRange(selectedTutorialIndex, tutorialInfos.size())
             ? &tutorialInfos[static_cast<size_t>(selectedTutorialIndex)]
             : nullptr;
}

// Swaps a step with the one after it. Of three steps, index 1 trades places with 2, while index 2
// has no successor and stays.
void TutorialSettings::MoveFromDown(int32_t actionIndex) {
  TutorialInfo* info = Selected();
  if (info == nullptr || !InRange(actionIndex, info->actions.size()) ||
      !InRange(actionIndex + 1, info->actions.size()))
    return;
  std::swap(info->actions[static_cast<size_t>(actionIndex)],
            info->actions[static_cast<size_t>(actionIndex) + 1]);
}

// The mirror of MoveFromDown: index 0 has nothing before it and stays.
void TutorialSettings::MoveFromUp(int32_t actionIndex) {
  TutorialInfo* info = Selected();
  if (info == nullptr || !InRange(actionIndex, info->actions.size()) || actionIndex == 0) return;
  std::swap(info->actions[static_cast<size_t>(actionIndex)],
            info->actions[static_cast<size_t>(actionIndex) - 1]);
}

// Takes a snapshot, so later edits to the step do not reach the copy. It does not depend on the
// selection, so it can be pasted into another tutorial.
void TutorialSettings::CopyTutorial(int32_t actionIndex) {
  TutorialInfo* info = Selected();
  if (info != nullptr && InRange(actionIndex, info->actions.size()))
    _copyInfo = Clone(*info->actions[static_cast<size_t>(actionIndex)]);
}

void TutorialSettings::PasteTutorial(int32_t actionIndex) {
  TutorialInfo* info = Selected();
  // Overwrites the step at the index instead of inserting one. Cloning again keeps repeated pastes
  // independent of each other.
  if (_copyInfo && info != nullptr && InRange(actionIndex, info->actions.size()))
    info->actions[static_cast<size_t>(actionIndex)] = Clone(*_copyInfo);
}

ActionInfoPtr TutorialSettings::Clone(const TutorialActionInfo& info) {
  return std::make_shared<TutorialActionInfo>(info);
}

}  // namespace Ostrelvane::Tutorial
