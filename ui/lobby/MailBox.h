#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Mail.h"
#include "data/Reward.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IMailBoxUIManager {
 public:
  virtual ~IMailBoxUIManager() = default;
  virtual void OnReceiveMail(const std::vector<Data::Reward>& rewards) = 0;
};

class IMailBoxItemUIManager {
 public:
  virtual ~IMailBoxItemUIManager() = default;
  virtual void OnClick(const std::string& inDate, Data::MailType type) = 0;
};

class IMailRewardPopupUIManager {
 public:
  virtual ~IMailRewardPopupUIManager() = default;
  virtual void OnReceiveReward(const std::string& inDate, Data::MailType type) = 0;
};

// A mail as the mailbox shows it.
struct MailInfo {
  struct MailItemInfo {
    std::string icon;
    std::string slot;
    int32_t count = 0;
    bool rewarded = false;
    RewardType rewardType = RewardType::NONE;
  };
  std::string inDate;
  Data::MailType type = Data::MailType::Admin;
  std::string icon;
  std::string title;
  std::string content;
  std::string remainDate;
  std::string sendDate;  // yyyy-MM-dd
  bool rewarded = false;
  std::vector<MailItemInfo> items;
};

// One mail row. Titles are the backend's and show as typed (no rich text).
class MailBoxItem : public ManagedUIObject<IMailBoxItemUIManager>, public IListElementPresenter<MailInfo> {
 public:
  void Awake() override;
  void Set(const MailInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _remainDate;
  Engine::Ref<Gui::Text> _sendDate;
  Engine::Ref<Gui::Button> _button;

 private:
  std::optional<MailInfo> _data;
};

// One attachment; dimmed once received.
class MailBoxRewardItem : public Engine::Component, public IListElementPresenter<MailInfo::MailItemInfo> {
 public:
  void Set(const MailInfo::MailItemInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _rewardCount;
};

// A mail read in full, with its attachments and the receive button. No request deletes one mail,
// so a received mail has no delete button.
class MailRewardPopup : public ManagedUIPanel<IMailRewardPopupUIManager> {
 public:
  static constexpr float CONTENT_LEFT_OFFSET_SIZE = 12;
  static constexpr float CONTENT_BOTTOM_OFFSET_SIZE = 190;

  using ManagedUIPanel::Show;
  void Awake() override;
  void UpdateInfo(const MailInfo& data);
  void OnClickReceiveButton();

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _content;
  Engine::Ref<Engine::GameObject> _rewards;
  Engine::Ref<ListPresenter> _rewardItems;
  Engine::Ref<Gui::Button> _receiveButton;
  Engine::Ref<Gui::Text> _buttonText;
  Engine::Ref<Gui::RectTransform> _contentRectTransform;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  std::optional<MailInfo> _data;
};

// The backend's post box: unopened mails first, each opened in the reading popup and received
// through the receive-mail request. The list is fetched again only when stale or announced.
class MailBox : public ManagedUIPanel<IMailBoxUIManager>,
                public IMailBoxItemUIManager,
                public IMailRewardPopupUIManager {
 public:
  static constexpr const char* PATH_NAME = "MailBox";
  static constexpr int32_t CANVAS = 4;
  static constexpr const char* REWARD_POPUP_PATH = "MailRewardPopup";
  static constexpr int32_t REWARD_POPUP_CANVAS = 5;

  using ManagedUIPanel::Show;
  void Initialize(Data::Mail* mail);
  void Show() override;
  void UpdateInfo();
  [[nodiscard]] const MailInfo* GetMailInfo(const std::string& inDate) const;
  void OnClick(const std::string& inDate, Data::MailType type) override;
  void OnReceiveReward(const std::string& inDate, Data::MailType type) override;

  [[nodiscard]] const std::vector<MailInfo>& mailInfos() const noexcept { return _mailInfos; }
  [[nodiscard]] MailRewardPopup* RewardPopup() const { return _rewardPopup.Get(); }

  Engine::Ref<ListPresenter> _mails;
  Engine::Ref<Engine::GameObject> _notExistMail;

 private:
  Data::Mail* _mail = nullptr;
  std::vector<MailInfo> _mailInfos;
  Engine::Ref<MailRewardPopup> _rewardPopup;
  bool _requesting = false;
};

// The settings popup's mail dot: a post announced, or a mail not yet received.
class NotifyMailMenu final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

}  // namespace Ostrelvane::UI
