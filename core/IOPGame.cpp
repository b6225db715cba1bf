/*
 * Moves the chapter and the notice read marks between the live objects and the stored payload.
 * Writing pulls both into _data and encodes that. Reading fills only _data, so a loaded chapter
 * has to be taken from data() before the next write replaces it with the stage's value.
 */
#include "core/IOPGame.h"

#include "core/Constants.h"
#include "data/Notice.h"
#include "data/Stage.h"

namespace Ostrelvane {

void IOPGame::GameData::SetNoticeReaded(const std::string& inDate, bool readed) {
  // try_emplace leaves an existing entry as it is, so a second call for the same inDate has to set
  // the flag itself.
  auto [it, added] = _noticeInfos.try_emplace(inDate, NoticeInfo{inDate, readed});
  if (!added) it->second.readed = readed;
}

// Null for an unknown inDate. The pointer must not be kept past a LoadData or Delete, which
// replace _data.
const IOPGame::GameData::NoticeInfo* IOPGame::GameData::GetNoticeInfo(std::string_view inDate) const {
  auto it = _noticeInfos.find(inDate);
  return it != _noticeInfos.end() ? &it->second : nullptr;
}

SaveFile::Value IOPGame::GameData::Encode() const {
  SaveFile::Object payload = NewPayload(CLASS_NAME);
  payload.emplace("currentChapter", currentChapter);
  SaveFile::Object notices;
  for (const auto& [inDate, info] : _noticeInfos) {
    notices.emplace(inDate, SaveFile::Object{{"inDate", info.inDate}, {"readed", info.readed}});
  }
  payload.emplace("_noticeInfos", std::move(notices));
  return payload;
}

std::optional<IOPGame::GameData> IOPGame::GameData::Decode(const SaveFile::Value& stored) {
  const SaveFile::Object* payload = PayloadOf(stored, CLASS_NAME);
  if (payload == nullptr) return std::nullopt;
  GameData d;
  d.currentChapter = Field<int32_t>(*payload, "currentChapter", 1);
  for (const auto& [inDate, entry] : Field<SaveFile::Object>(*payload, "_noticeInfos", {})) {
    const auto* info = entry.Get<SaveFile::Object>();
    // One malformed entry is skipped without losing the others.
    if (info == nullptr) continue;
    d._noticeInfos.emplace(inDate, NoticeInfo{inDate, Field<bool>(*info, "readed", false)});
  }
  return d;
}

IOPGame::IOPGame(::Ostrelvane::Data::Stage& stage, ::Ostrelvane::Data::Notice& notice)
    : IOProcessAbstract(Constants::IOPGamePath), _stage(&stage), _notice(&notice) {}

const IOProcessAbstract::Data* IOPGame::GetData() {
  _data.currentChapter = _stage->currentChapter;
  for (const auto& info : _notice->noticeInfos) _data.SetNoticeReaded(info.inDate, info.readed);
  return &_data;
}

bool IOPGame::LoadData(const SaveFile::Value& stored) {
  auto d = GameData::Decode(stored);
  if (!d) return false;
  _data = std::move(*d);
  return true;
}

void IOPGame::Delete() {
  IOProcessAbstract::Delete();
  // Without this reset the next write would bring the old marks back, since GetData only adds or
  // updates entries.
  _data = GameData{};
}

}  // namespace Ostrelvane
