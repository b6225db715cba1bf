#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Notice.h"
#include "platform/engine/Routine.h"
#include "platform/services/WebImages.h"
#include "platform/ui/Accordion.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SlideTransition.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class INoticeItemUIManager {
 public:
  virtual ~INoticeItemUIManager() = default;
  virtual void OnNoticeRead(const std::string& inDate) = 0;
};

// Where notice images come from: set by the app before the first world and outliving them all.
// Without one no image is fetched and the banner stays blank.
class NoticeImages {
 public:
  static void SetService(Services::WebImages* images) noexcept;
  [[nodiscard]] static Services::WebImages* Service() noexcept;
};

// One entry of the list: the title, and the content cut to its first characters until the entry
// is opened. Backend texts show as typed.
class NoticeItem : public ManagedUIObject<INoticeItemUIManager>,
                   public IListElementPresenter<Data::Notice::NoticeInfo> {
 public:
  static constexpr float BACKGROUND_HEIGHT_MIN = 100;
  static constexpr float BACKGROUND_HEIGHT_MAX = 307;
  static constexpr size_t SUBSTRING_LENGTH = 20;  // characters, not bytes
  static constexpr const char* ELLIPSIS = "...";

  void Set(const Data::Notice::NoticeInfo& data) override;
  void UpdateInfo(bool state);
  void UpdateContent(bool turncate);
  void OnValueChanged(bool state);
  [[nodiscard]] const std::string& inDate() const noexcept { return _inDate; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _content;
  Engine::Ref<Gui::RectTransform> _arrow;
  Engine::Ref<Gui::ScrollRect> _scrollRect;
  Engine::Ref<Engine::GameObject> _scrollBar;
  Engine::Ref<Gui::RectTransform> _background;
  Engine::Ref<Gui::Graphic> _viewport;

 private:
  std::optional<Data::Notice::NoticeInfo> _data;
  std::string _inDate;
  Engine::Ref<Gui::AccordionElement> _accordionElement;
};

// One banner picture, fetched from the notice's image address. It slides in and out through its
// transition; without one it only shows and hides.
class NoticeImage : public Engine::Component, public IListElementPresenter<Data::Notice::NoticeInfo> {
 public:
  void Set(const Data::Notice::NoticeInfo& data) override;
  void In(Gui::MovementDirection side);
  void Out(Gui::MovementDirection side);
  // Fetches the picture; a failed fetch leaves the picture as it was.
  Engine::Routine GetImage(std::string url);
  [[nodiscard]] const std::string& imageLinkUrl() const noexcept { return _url; }

  Engine::Ref<Gui::RawImage> _image;
  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Gui::SlideTransition> _transition;

 private:
  std::string _url;
};

// The red dot of one entry: shown while its notice is unread.
class NotifyNoticeItem final : public NotifyHandler {
 public:
  using NotifyHandler::Set;
  void Set(const std::string& inDate);
  void Notify(NotifyType type) override;

 private:
  std::string _inDate;
};

// The settings popup's notice dot: a notice announced, or one unread.
class NotifyNoticeMenu final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// The operators' notices: a banner cycling through those with an image, and the list of all as
// entries that open at a touch. Opening an entry marks it read once, in the local "Game" file.
class NoticePopup : public UIPanel, public INoticeItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "NoticePopup";
  static constexpr int32_t CANVAS = 4;
  static constexpr float SLIDE_ANIM_WAIT_TIME = 5;

  using UIPanel::Show;
  void Initialize(Data::Notice* notice, NotifyManager* notifyManager);
  void Show() override;
  void Hide() override;
  void UpdateInfo();
  void OnNoticeRead(const std::string& inDate) override;
  void OnDisable() override;
  // Lets go of the badge registry before its owner goes.
  void ReleaseNotify();
  // The current picture slides out to that side and the row at index in from it.
  void SlideImage(int32_t index, Gui::MovementDirection side);
  // The banner picture shown now, null when none.
  [[nodiscard]] NoticeImage* CurrentImage() const { return _currentImage.Get(); }

  Engine::Ref<Engine::GameObject> _images;
  Engine::Ref<Engine::GameObject> _notices;
  Engine::Ref<ListPresenter> _imageList;
  Engine::Ref<ListPresenter> _noticeList;
  Engine::Ref<Engine::GameObject> _notExistNotice;

 private:
  Engine::Routine SlideImages();
  void Unregister();

  Data::Notice* _notice = nullptr;
  NotifyManager* _notifyManager = nullptr;
  std::vector<Data::Notice::NoticeInfo> _imageInfos;
  std::vector<INotifyListener*> _listeners;
  Engine::RoutineHandle _slide;
  Engine::Ref<NoticeImage> _currentImage;
};

}  // namespace Ostrelvane::UI
