/*
 * Shows the notices in two ways, as a looping banner and as a list of folding entries, and keeps
 * the unread dots in step. Show either asks the server for the notices or uses the loaded ones;
 * both ways lead to UpdateInfo, which fills the lists, registers the badges again and restarts the
 * slide routine. Opening an entry goes from NoticeItem through its manager to OnNoticeRead, which
 * marks the notice, refreshes the dots and saves. The badges read the notice state from the
 * network's data, not from their rows.
 */
#include "ui/lobby/NoticePopup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/IOProcessManager.h"
#include "network/client/NetworkManager.h"

namespace Ostrelvane::UI {

namespace {

Services::WebImages* g_images = nullptr;

Network::NetworkManager* Net() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

// The first `count` characters of UTF-8 text, or none when it has no more than that.
std::optional<std::string> Cut(const std::string& text, size_t count) {
  // The cut falls on the first byte of the character after the last one kept, so no character is
  // split. With count 20, a text of 20 characters gives none and one of 21 gives its first 20.
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (chars == count) return text.substr(0, i);
    ++chars;
  }
  return std::nullopt;
}

void SetPlain(const Engine::Ref<Gui::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) {
    // Turned off so that tags typed in a backend text appear as characters instead of being
    // applied as markup.
    t->_richText = false;
    t->SetText(text);
  }
}

}  // namespace

void NoticeImages::SetService(Services::WebImages* images) noexcept {
  g_images = images;
}
Services::WebImages* NoticeImages::Service() noexcept {
  return g_images;
}

// ---- entry ----

void NoticeItem::Set(const Data::Notice::NoticeInfo& data) {
  _data = data;
  _inDate = data.inDate;
  // A row can be set again with new data, so the accordion is subscribed only when it is first
  // found; subscribing on each call would run OnValueChanged several times for one touch.
  if (!_accordionElement) {
    _accordionElement = GetGameObject().GetComponent<Gui::AccordionElement>();
    if (auto* accordion = _accordionElement.Get()) {
      Engine::Ref<NoticeItem> self(this);
      accordion->OnValueChanged().Subscribe([self](bool state) {
        if (auto* item = self.Get()) item->OnValueChanged(state);
      });
    }
  }
  if (auto* accordion = _accordionElement.Get()) accordion->SetOpen(false);
  SetPlain(_title, data.title);
  UpdateInfo(false);
}

void NoticeItem::UpdateInfo(bool state) {
  if (auto* scroll = _scrollRect.Get()) scroll->_vertical = state;
  if (auto* bar = _scrollBar.Get()) bar->SetActive(state);
  if (auto* arrow = _arrow.Get())
    arrow->GetGameObject().GetTransform().SetLocalRotationZ(state ? 0.0f : 180.0f);
  if (auto* background = _background.Get()) {
    Engine::Vector2 size = background->SizeDelta();
    size.y = state ? BACKGROUND_HEIGHT_MAX : BACKGROUND_HEIGHT_MIN;
    background->SetSizeDelta(size);
  }
  if (auto* viewport = _viewport.Get()) viewport->SetRaycastTarget(state);
  UpdateContent(!state);
}

void NoticeItem::UpdateContent(bool turncate) {
  if (!_data) return;
  const std::string& content = _data->content;
  std::optional<std::string> cut = turncate ? Cut(content, SUBSTRING_LENGTH) : std::nullopt;
  SetPlain(_content, cut ? *cut + ELLIPSIS : content);
}

void NoticeItem::OnValueChanged(bool state) {
  UpdateInfo(state);
  // Only opening is reported; closing an entry, or the reset in Set, marks nothing as read.
  if (state && _data && _manager != nullptr) _manager->OnNoticeRead(_data->inDate);
}

// ---- banner picture ----

void NoticeImage::Set(const Data::Notice::NoticeInfo& data) {
  _url = data.imageLinkUrl;
  SetPlain(_text, data.title);
}

void NoticeImage::In(Gui::MovementDirection side) {
  if (auto* transition = _transition.Get()) return transition->In(side);
  GetGameObject().SetActive(true);
}
void NoticeImage::Out(Gui::MovementDirection side) {
  if (auto* transition = _transition.Get()) return transition->Out(side);
  GetGameObject().SetActive(false);
}

Engine::Routine NoticeImage::GetImage(std::string url) {
  Services::WebImages* images = NoticeImages::Service();
  if (url.empty() || images == nullptr) co_return;
  // Shared with the callback, which may run after this routine is gone; a plain local captured by
  // reference would then dangle.
  auto done = std::make_shared<bool>(false);
  Engine::Ref<NoticeImage> self(this);
  images->Fetch(url, [self, done](const Services::ImageFetch& fetch) {
    *done = true;
    // The flag is set before this check, so the wait also ends for a failed fetch or a vanished
    // row.
    auto* row = self.Get();
    if (row == nullptr || !fetch.ok) return;
    if (auto* image = row->_image.Get()) image->SetTexture(fetch.bytes);
  });
  auto until = Engine::Wait::Until([done] { return *done; });
  co_await until;
}

// ---- badges ----

void NotifyNoticeItem::Set(const std::string& inDate) {
  _inDate = inDate;
}

void NotifyNoticeItem::Notify(NotifyType type) {
  // Answers Notice only, not All as the menu dot does. An inDate without a notice leaves the dot
  // as it was.
  if (type != NotifyType::Notice) return;
  auto* network = Net();
  const auto* info = network != nullptr ? network->data().notice().GetNoticeInfo(_inDate) : nullptr;
  if (info == nullptr) return;
  Set(RedDotType::Normal);
  Show(!info->readed);
}

void NotifyNoticeMenu::Notify(NotifyType type) {
  if (type != NotifyType::Notice && type != NotifyType::All) return;
  auto* network = Net();
  if (network == nullptr) return;
  const auto& notice = network->data().notice();
  const bool unread = std::any_of(notice.noticeInfos.begin(), notice.noticeInfos.end(),
                                  [](const auto& n) { return !n.readed; });
  Set(RedDotType::Normal);
  Show(notice.newNotification() || unread);
}

// ---- popup ----

void NoticePopup::Initialize(Data::Notice* notice, NotifyManager* notifyManager) {
  _notice = notice;
  _notifyManager = notifyManager;
}

void NoticePopup::Show() {
  UIPanel::Show();
  // Starts from the empty state, which stays if the request fails or there are no notices, since
  // UpdateInfo then isn't called or returns before changing it.
  if (auto* empty = _notExistNotice.Get()) empty->SetActive(true);
  if (auto* images = _images.Get()) images->SetActive(false);
  if (auto* notices = _notices.Get()) notices->SetActive(false);
  if (_notice != nullptr && _notice->TryLoad()) {
    Engine::Ref<NoticePopup> self(this);
    Network::NetworkManager::RequestGetNotice([self](bool success) {
      if (auto* popup = self.Get(); popup != nullptr && success) popup->UpdateInfo();
    });
  } else {
    UpdateInfo();
  }
}

void NoticePopup::Hide() {
  StopCoroutine(_slide);
  UIPanel::Hide();
}

void NoticePopup::OnDisable() {
  Unregister();
}

void NoticePopup::ReleaseNotify() {
  // Has to come before the pointer is cleared, as Unregister does nothing without the registry.
  Unregister();
  _listeners.clear();
  _notifyManager = nullptr;
}

void NoticePopup::Unregister() {
  if (_notifyManager != nullptr && !_listeners.empty()) _notifyManager->UnRegister(_listeners);
}

void NoticePopup::UpdateInfo() {
  if (_notice == nullptr || _notice->noticeInfos.empty()) return;
  if (auto* empty = _notExistNotice.Get()) empty->SetActive(false);
  if (auto* images = _images.Get()) images->SetActive(true);
  if (auto* notices = _notices.Get()) notices->SetActive(true);
  _imageInfos.clear();
  for (const auto& info : _notice->noticeInfos)
    if (!info.imageLinkUrl.empty()) _imageInfos.push_back(info);
  if (auto* list = _imageList.Get()) {
    list->Set<NoticeImage>(_imageInfos);
    for (auto* row : list->GetEnumerable<NoticeImage>()) row->GetGameObject().SetActive(true);
  }
  // The listeners are raw pointers to badges in the old rows, so they leave the registry before
  // the list is filled anew and those rows may be replaced.
  Unregister();
  _listeners.clear();
  if (auto* list = _noticeList.Get()) {
    list->Set<NoticeItem>(_notice->noticeInfos);
    for (auto* row : list->GetEnumerable<NoticeItem>()) {
      row->SetManager(this);
      if (auto* badge = row->GetGameObject().GetComponentInChildren<NotifyNoticeItem>()) {
        badge->Set(row->inDate());
        _listeners.push_back(badge);
      }
    }
  }
  if (_notifyManager != nullptr) {
    _notifyManager->Register(_listeners);
    _notifyManager->UpdateNotify(NotifyType::Notice);
  }
  // The old run works on the previous fill; two runs at once would move the banner twice as often.
  StopCoroutine(_slide);
  _currentImage = nullptr;
  _slide = StartCoroutine(SlideImages(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine NoticePopup::SlideImages() {
  auto* list = _imageList.Get();
  if (list == nullptr) co_return;
  // Kept as Refs because the fetches below wait, and a row may be destroyed in the meantime.
  std::vector<Engine::Ref<NoticeImage>> rows;
  for (auto* row : list->GetEnumerable<NoticeImage>()) rows.emplace_back(row);
  // Pictures are fetched one after another, and the sliding starts when the last fetch has ended,
  // well or not.
  for (auto& row : rows) {
    if (auto* image = row.Get()) co_await image->GetImage(image->imageLinkUrl());
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* image = rows[i].Get();
    if (image == nullptr) continue;
    if (auto* rect = image->GetGameObject().GetComponent<Gui::RectTransform>())
      rect->SetAnchoredPosition({0, 0});
    image->GetGameObject().SetActive(i == 0);
  }
  if (rows.empty()) co_return;
  _currentImage = rows.front();
  if (rows.size() < 2) co_return;
  int32_t index = 0;
  while (true) {
    co_await Engine::Wait::RealSeconds(SLIDE_ANIM_WAIT_TIME);
    // With 3 rows the index runs 1, 2, 0, 1 and so on; row 0 is already shown, so the first slide
    // goes to 1.
    index = index + 1 < static_cast<int32_t>(rows.size()) ? index + 1 : 0;
    SlideImage(index, Gui::MovementDirection::Left);
  }
}

void NoticePopup::SlideImage(int32_t index, Gui::MovementDirection side) {
  if (auto* current = _currentImage.Get()) current->Out(side);
  // Cleared before the search, so an index outside the list leaves the banner with no current
  // picture.
  _currentImage = nullptr;
  auto* list = _imageList.Get();
  if (list == nullptr || index < 0) return;
  int32_t i = 0;
  for (auto* row : list->GetEnumerable<NoticeImage>()) {
    if (i++ != index) continue;
    _currentImage = row;
    row->In(side);
    return;
  }
}

void NoticePopup::OnNoticeRead(const std::string& inDate) {
  if (_notice == nullptr) return;
  auto* info = _notice->GetNoticeInfo(inDate);
  // An already read notice stops here, so reopening an entry causes no new badge refresh or file
  // write.
  if (info == nullptr || info->readed) return;
  info->SetReaded(true);
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::Notice);
  IOProcessManager::Write(IOProcessType::Game, false);
}

}  // namespace Ostrelvane::UI
