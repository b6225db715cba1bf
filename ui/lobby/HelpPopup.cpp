/*
 * Loads help topics from a JSON config asset and leads the player from topic titles to one topic's
 * questions and then to a single answer. The same list rows serve titles and questions, so
 * _selectInfo, null while the topics are listed, decides how a clicked id is looked up. Rows and
 * the answer view report back through their manager pointer, which this popup sets. Initialize has
 * to run before Show, since it loads the topics and connects the answer view.
 */
#include "ui/lobby/HelpPopup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {
namespace {

// A string member, or empty when missing or of another kind.
std::string StringOf(const nlohmann::json& j, const char* key) {
  const auto found = j.find(key);
  return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The result points into j, so the parsed document must outlive every use of it. Null covers a
// value that is not an object, a missing key and a member of another kind.
const nlohmann::json* ArrayOf(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  const auto found = j.find(key);
  return found != j.end() && found->is_array() ? &*found : nullptr;
}

}  // namespace

const TextDescInfo* TextInfo::GetInfo(const std::string& text) const {
  const auto found =
      std::find_if(infos.begin(), infos.end(), [&](const auto& info) { return info.question == text; });
  return found != infos.end() ? &*found : nullptr;
}

// The pointer leads into _infos and holds only while that vector is unchanged. With equal titles
// the first topic is found.
const TextInfo* HelpInfo::GetTextInfo(const std::string& text) const {
  const auto found =
      std::find_if(_infos.begin(), _infos.end(), [&](const auto& info) { return info.title == text; });
  return found != _infos.end() ? &*found : nullptr;
}

HelpInfo HelpInfo::Load(const std::string& key) {
  HelpInfo help;
  const auto doc = Engine::Assets::LoadJson(key, "config");
  const nlohmann::json* topics = doc ? ArrayOf(*doc, "infos") : nullptr;
  // An unreadable asset and one without an "infos" array end the same way: an error is logged and
  // the help stays empty.
  if (topics == nullptr) {
    Engine::Log::Error("Help", "the help '{}' has no topics", key);
    return help;
  }
  for (const auto& topic : *topics) {
    if (!topic.is_object()) continue;
    TextInfo info{StringOf(topic, "tip"), StringOf(topic, "title"), {}};
    // A topic without a question array is still listed, just with no questions.
    if (const auto* questions = ArrayOf(topic, "infos"))
      for (const auto& question : *questions)
        if (question.is_object())
          info.infos.push_back({StringOf(question, "question"), StringOf(question, "answer")});
    help._infos.push_back(std::move(info));
  }
  return help;
}

namespace UI {

void HelpListItem::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      // _data is read when the click comes, so a row filled again reports its current id.
      if (_manager != nullptr) _manager->OnClickedButton(_data);
    });
}

void HelpListItem::Set(const std::string& data) {
  _data = data;
  if (auto* text = _text.Get()) text->SetText(Localization::Get(data));
}

void HelpItem::Awake() {
  // Back hides only the answer and uncovers the questions; close also has the manager hide the
  // whole popup.
  if (auto* back = _back.Get()) back->OnClick().Subscribe([this] { GetGameObject().SetActive(false); });
  if (auto* close = _close.Get())
    close->OnClick().Subscribe([this] {
      GetGameObject().SetActive(false);
      if (_manager != nullptr) _manager->OnClickedCloseButton();
    });
}

void HelpItem::Set(const std::string& question, const std::string& answer) {
  if (auto* label = _question.Get()) label->SetText(question);
  if (auto* label = _answer.Get()) label->SetText(answer);
}

void HelpPopup::Initialize() {
  // Replacing _help drops the topics a set _selectInfo points into, so this belongs before Show,
  // which clears that pointer.
  _help = HelpInfo::Load(_info);
  if (auto* detail = _selectItem.Get()) detail->SetManager(this);
}

void HelpPopup::Show() {
  UpdateInfos();
  UIPanel::Show();
}

// Both the close and the background buttons come here.
void HelpPopup::Close() {
  // With an answer open, one call hides it and goes straight to the topics, because UpdateInfos
  // also switches the detail view off.
  if (_selectInfo == nullptr) {
    UIPanel::Close();
    return;
  }
  UpdateInfos();
}

void HelpPopup::OnClickedCloseButton() {
  // Leaves from any level, where Close would only step back to the topics while one is selected.
  _selectInfo = nullptr;
  Hide();
}

void HelpPopup::UpdateInfos() {
  _selectInfo = nullptr;
  if (auto* detail = _selectItem.Get()) detail->GetGameObject().SetActive(false);
  _itemInfos.clear();
  for (const auto& topic : _help.GetTextInfos()) _itemInfos.push_back(topic.title);
  ShowRows(Localization::Get(TITLE));
}

void HelpPopup::OnClickedButton(const std::string& text) {
  if (_selectInfo != nullptr) {
    const TextDescInfo* entry = _selectInfo->GetInfo(text);
    auto* detail = _selectItem.Get();
    if (entry == nullptr || detail == nullptr) return;
    detail->Set(Localization::Get(entry->question), Localization::Get(entry->answer));
    detail->GetGameObject().SetActive(true);
    return;
  }
  const TextInfo* topic = _help.GetTextInfo(text);
  if (topic == nullptr) return;
  // text may be the clicked row's own _data, which the refill below can overwrite, so it is not
  // read after the lookup.
  _selectInfo = topic;
  _itemInfos.clear();
  for (const auto& entry : topic->infos) _itemInfos.push_back(entry.question);
  ShowRows(Localization::Get(topic->title));
}

void HelpPopup::ShowRows(const std::string& title) {
  if (auto* items = _items.Get()) {
    items->Set<HelpListItem>(_itemInfos);
    // Runs after every fill, because a row without a manager ignores its clicks.
    for (HelpListItem* row : items->GetEnumerable<HelpListItem>()) row->SetManager(this);
  }
  if (auto* label = _title.Get()) label->SetText(title);
}

}  // namespace UI
}  // namespace Ostrelvane
