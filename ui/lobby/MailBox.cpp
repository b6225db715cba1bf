/*
 * Lists the player's mail, opens one mail in a popup, sends its claim to the server and drives the
 * mail badge. UpdateInfo copies Data::Mail into MailInfo rows, and the list and popup work on
 * those copies, identified by inDate. A click goes from the row to MailBox and on to the popup;
 * the receive button goes back through the manager to MailBox, which makes the request. A
 * successful reply rebuilds the rows instead of editing them. Initialize must supply the mail data
 * before Show has anything to list.
 */
#include "ui/lobby/MailBox.h"

#include <algorithm>
#include <chrono>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

namespace {

Network::NetworkManager* Net() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

std::string DayOf(Data::DateTime time) {
  // Flooring to days drops the time of day. Month and day are padded, so the fifth of March ends
  // in 03-05.
  const auto day = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time));
  return FormatText("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                    static_cast<unsigned>(day.day()));
}

// Backend texts show as typed: their markup is not the game's.
void SetPlain(const Engine::Ref<Gui::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) {
    t->_richText = false;
    t->SetText(text);
  }
}

}  // namespace

void MailBoxItem::Awake() {
  if (auto* b = _button.Get())
    b->OnClick().Subscribe([this] {
      if (_data && _manager != nullptr) _manager->OnClick(_data->inDate, _data->type);
    });
}

void MailBoxItem::Set(const MailInfo& data) {
  _data = data;
  if (auto* icon = _icon.Get()) icon->SetSprite(data.icon);
  SetPlain(_title, data.title);
  if (auto* text = _remainDate.Get()) {
    text->SetText(data.remainDate);
    // Set for both outcomes, so a row that showed a claimed mail gets its label back when reused.
    text->GetGameObject().SetActive(!data.rewarded);
  }
  if (auto* text = _sendDate.Get()) text->SetText(data.sendDate);
}

void MailBoxRewardItem::Set(const MailInfo::MailItemInfo& data) {
  // Claimed items are darkened. The others are set to white explicitly, which also clears the dark
  // tint from a reused row.
  const Engine::Color tint = data.rewarded ? Engine::Color{0.2f, 0.2f, 0.2f, 1} : Engine::Color{1, 1, 1, 1};
  if (auto* icon = _icon.Get()) {
    icon->SetSprite(data.icon);
    icon->SetColor(tint);
  }
  if (auto* slot = _slot.Get()) {
    slot->SetSprite(data.slot);
    slot->SetColor(tint);
  }
  if (auto* count = _rewardCount.Get()) count->SetText(FormatText("x {0}", data.count));
}

void MailRewardPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _receiveButton.Get()) b->OnClick().Subscribe([this] { OnClickReceiveButton(); });
}

void MailRewardPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  const auto* info = std::any_cast<MailInfo>(&data);
  // Cleared before the check, so a payload of another type cannot leave the previous mail
  // claimable: the receive button does nothing without _data.
  _data.reset();
  if (info != nullptr) {
    _data = *info;
    UpdateInfo(*info);
  }
  ManagedUIPanel::ShowData(data, std::move(callback));
}

void MailRewardPopup::UpdateInfo(const MailInfo& data) {
  SetPlain(_title, data.title);
  SetPlain(_content, data.content);
  if (auto* list = _rewardItems.Get()) list->Set<MailBoxRewardItem>(data.items);
  const bool attached = !data.items.empty();
  if (auto* rect = _contentRectTransform.Get())
    rect->SetOffsetMin({CONTENT_LEFT_OFFSET_SIZE, attached ? CONTENT_BOTTOM_OFFSET_SIZE : 0});
  if (auto* text = _buttonText.Get())
    text->SetText(Localization::Get(data.rewarded ? "info_090" : "info_028"));
  // Depends on rewarded alone, so a mail without attachments can be received as well.
  if (auto* b = _receiveButton.Get()) b->GetGameObject().SetActive(!data.rewarded);
  if (auto* rewards = _rewards.Get()) rewards->SetActive(attached);
}

void MailRewardPopup::OnClickReceiveButton() {
  if (!_data) return;
  // The copy keeps the id and type valid through Hide and the manager's handling, even if _data
  // changes meanwhile.
  const MailInfo data = *_data;
  Hide();
  if (_manager != nullptr) _manager->OnReceiveReward(data.inDate, data.type);
}

void MailBox::Initialize(Data::Mail* mail) {
  _mail = mail;
}

void MailBox::Show() {
  if (_mail != nullptr && _mail->TryLoad()) {
    Loading::Show();
    Engine::Ref<MailBox> self(this);
    // The panel opens without waiting for this reply. A failed request leaves the rows as they
    // were, but the loading display is taken down either way.
    Network::NetworkManager::RequestGetMailList([self](bool success) {
      if (auto* box = self.Get(); box != nullptr && success) box->UpdateInfo();
      Loading::Hide();
    });
  } else {
    UpdateInfo();
  }
  ManagedUIPanel::Show();
}

void MailBox::UpdateInfo() {
  _mailInfos.clear();
  if (_mail != nullptr && _mail->HasMail()) {
    auto* network = Net();
    const Data::DateTime now = network != nullptr ? network->GetCurrentTime() : Data::NEVER;
    for (const auto& mail : *_mail->mailInfos()) {
      MailInfo info{mail.inDate,          mail.type,     mail.icon, mail.title, mail.content, {},
                    DayOf(mail.sendDate), mail.rewarded, {}};
      if (mail.expirationDate == Data::NEVER) {
        info.remainDate = Localization::Get("info_091");
      } else {
        // Only full days count: 47 hours left show as 1, and 23 hours as 0.
        const auto days = std::chrono::duration_cast<std::chrono::days>(mail.GetRemainTime(now)).count();
        info.remainDate = FormatText(Localization::Get("info_092"), days);
      }
      if (mail.items)
        for (const auto& item : *mail.items)
          info.items.push_back({item.icon, item.slot, item.rewardCount, mail.rewarded, item.rewardType});
      _mailInfos.push_back(std::move(info));
    }
    // Puts unclaimed mail first and keeps the given order within both groups: claimed A, unclaimed
    // B, claimed C, unclaimed D become B, D, A, C.
    std::stable_partition(_mailInfos.begin(), _mailInfos.end(),
                          [](const MailInfo& m) { return !m.rewarded; });
  }
  if (auto* list = _mails.Get()) {
    list->Set<MailBoxItem>(_mailInfos);
    for (auto* row : list->GetEnumerable<MailBoxItem>()) row->SetManager(this);
  }
  if (auto* empty = _notExistMail.Get()) empty->SetActive(_mailInfos.empty());
}

// The pointer leads into _mailInfos and is void after the next UpdateInfo, so it should not be
// stored.
const MailInfo* MailBox::GetMailInfo(const std::string& inDate) const {
  auto it = std::find_if(_mailInfos.begin(), _mailInfos.end(),
                         [&](const MailInfo& m) { return m.inDate == inDate; });
  return it != _mailInfos.end() ? &*it : nullptr;
}

void MailBox::OnClick(const std::string& inDate, Data::MailType /*type*/) {
  const MailInfo* info = GetMailInfo(inDate);
  if (info == nullptr) return;
  // The popup is loaded on the first click and then reused. If loading fails, _rewardPopup stays
  // unset and the next click tries again.
  if (!_rewardPopup) {
    auto* popup = Manager::Instance()->LoadUI<MailRewardPopup>(REWARD_POPUP_PATH, REWARD_POPUP_CANVAS);
    if (popup == nullptr) return;
    popup->Hide();
    popup->SetManager(this);
    _rewardPopup = popup;
  }
  _rewardPopup->Show(*info, nullptr);
}

void MailBox::OnReceiveReward(const std::string& inDate, Data::MailType type) {
  // Allows one claim at a time, so a second press before the reply sends nothing.
  if (_requesting) return;
  _requesting = true;
  Loading::Show();
  Engine::Ref<MailBox> self(this);
  Network::NetworkManager::RequestReceiveMailItem(
      inDate, type, [self](bool success, const std::vector<Data::Reward>& rewards) {
        if (auto* box = self.Get()) {
          // Reset on failure too, or no further mail could be claimed from this box.
          box->_requesting = false;
          if (success) {
            // The rows are rebuilt before the manager hears of the rewards, so the list is already
            // current when it reacts.
            box->UpdateInfo();
            if (box->_manager != nullptr) box->_manager->OnReceiveMail(rewards);
          }
        }
        // Stands outside the box test, so the loading display goes away even if the box is gone by
        // then.
        Loading::Hide();
      });
}

void NotifyMailMenu::Notify(NotifyType type) {
  if (type != NotifyType::Mail && type != NotifyType::All) return;
  auto* network = Net();
  // Without the network the badge keeps its last state.
  if (network == nullptr) return;
  const auto& mail = network->data().mail();
  // Either sign is enough: the new-post flag, or one unclaimed mail in the list if there is one.
  bool show = mail.newPostNotification();
  if (const auto& mails = mail.mailInfos())
    show = show || std::any_of(mails->begin(), mails->end(), [](const auto& m) { return !m.rewarded; });
  Set(RedDotType::Normal);
  Show(show);
}

}  // namespace Ostrelvane::UI
