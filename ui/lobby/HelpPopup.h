#pragma once
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane {

// One question of a help topic, both as text ids.
struct TextDescInfo {
  std::string question;
  std::string answer;
};

// A help topic: its title and its questions, in the order shown.
struct TextInfo {
  std::string tip;
  std::string title;
  std::vector<TextDescInfo> infos;
  [[nodiscard]] const TextDescInfo* GetInfo(const std::string& text) const;
};

// The authored help: the topics in the order shown. An asset that cannot be read holds none.
class HelpInfo {
 public:
  static HelpInfo Load(const std::string& key);
  [[nodiscard]] const std::vector<TextInfo>& GetTextInfos() const noexcept { return _infos; }
  [[nodiscard]] const TextInfo* GetTextInfo(const std::string& text) const;

  std::vector<TextInfo> _infos;
};

namespace UI {

class IHelpListItemUIManager {
 public:
  virtual ~IHelpListItemUIManager() = default;
  virtual void OnClickedButton(const std::string& text) = 0;
};

class IHelpItemUIManager {
 public:
  virtual ~IHelpItemUIManager() = default;
  virtual void OnClickedCloseButton() = 0;
};

// A row of the help list: a topic or a question, shown localized, reported by its id.
class HelpListItem : public ManagedUIObject<IHelpListItemUIManager>,
                     public IListElementPresenter<std::string> {
 public:
  void Awake() override;
  void Set(const std::string& data) override;
  [[nodiscard]] const std::string& data() const noexcept { return _data; }

  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Gui::Button> _button;

 private:
  std::string _data;
};

// One question with its answer, over the question list.
class HelpItem : public ManagedUIObject<IHelpItemUIManager> {
 public:
  void Awake() override;
  void Set(const std::string& question, const std::string& answer);

  Engine::Ref<Gui::Text> _question;
  Engine::Ref<Gui::Text> _answer;
  Engine::Ref<Gui::Button> _back;
  Engine::Ref<Gui::Button> _close;
};

// The questions players ask, by topic: the topics, a topic's questions, then one answer. Closing
// the questions lists the topics again; closing the topics closes the popup.
class HelpPopup : public UIPanel, public IHelpListItemUIManager, public IHelpItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "HelpPopup";
  // The settings' layer: opened from there, it has to sit over them.
  static constexpr int32_t CANVAS = 4;
  static constexpr const char* TITLE = "help_feedback_title";

  using UIPanel::Show;
  void Initialize();
  void Show() override;
  void Close() override;
  void OnClickedButton(const std::string& text) override;
  void OnClickedCloseButton() override;

  [[nodiscard]] const std::vector<std::string>& itemInfos() const noexcept { return _itemInfos; }
  [[nodiscard]] const TextInfo* selectInfo() const noexcept { return _selectInfo; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<ListPresenter> _items;
  Engine::Ref<HelpItem> _selectItem;
  std::string _info = "HelpInfo";  // the help asset's key

 private:
  void UpdateInfos();
  void ShowRows(const std::string& title);

  HelpInfo _help;
  std::vector<std::string> _itemInfos;
  const TextInfo* _selectInfo = nullptr;
};

}  // namespace UI
}  // namespace Ostrelvane
