#include "ui/framework/Registration.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldTables.h"
#include "platform/ui/Registration.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/CurrencyInsufficientPopup.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Localize.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/PanelAnimInfo.h"
#include "ui/framework/RewardPopup.h"
#include "ui/framework/SafeArea.h"
#include "ui/framework/SpriteData.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

std::string PathOf(const Engine::GameObject& go) {
  std::string path = go.Name();
  for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

void CollectPanels(const Engine::GameObject& go, std::vector<std::string>& out) {
  if (!go.ActiveInHierarchy()) return;
  if (auto* panel = go.GetComponent<UIPanel>(); panel != nullptr && panel->IsShow())
    out.push_back(PathOf(go));
  for (const Engine::Transform* t : go.GetTransform().Children()) CollectPanels(t->GetGameObject(), out);
}

}  // namespace

std::vector<std::string> OpenPanels() {
  std::vector<std::string> out;
  for (Gui::Canvas* c : Gui::Canvas::InDrawOrder()) CollectPanels(c->GetGameObject(), out);
  return out;
}

void RegisterComponents() {
  Gui::RegisterComponents();
  SpriteData::RegisterLoader();

  RegisterPanel<UIPanel>("Ostrelvane.UI.UIPanel");
  RegisterDialog<ButtonActionPopup>("Ostrelvane.UI.ButtonActionPopup");
  RegisterPanel<CurrencyInsufficientPopup>("Ostrelvane.UI.CurrencyInsufficientPopup")
      .Field("_title", &CurrencyInsufficientPopup::_title)
      .Field("_desc", &CurrencyInsufficientPopup::_desc)
      .Field("_message", &CurrencyInsufficientPopup::_message)
      .Field("_slot", &CurrencyInsufficientPopup::_slot)
      .Field("_icon", &CurrencyInsufficientPopup::_icon)
      .Field("_button", &CurrencyInsufficientPopup::_button);
  RegisterPanel<RewardPopup>("Ostrelvane.UI.RewardPopup")
      .Field("_title", &RewardPopup::_title)
      .Field("_rewards", &RewardPopup::_rewards)
      .Field("_closeText", &RewardPopup::_closeText);
  ComponentRegistry::Register<RewardItem>("Ostrelvane.UI.RewardItem")
      .Field("_icon", &RewardItem::_icon)
      .Field("_slot", &RewardItem::_slot)
      .Field("_count", &RewardItem::_count)
      .Field("_itemIcon", &RewardItem::_itemIcon)
      .Field("_itemTypeIcon", &RewardItem::_itemTypeIcon)
      .Field("_gradIcon", &RewardItem::_gradIcon)
      .Field("_gradeCountSlot", &RewardItem::_gradeCountSlot)
      .Field("_gradeCount", &RewardItem::_gradeCount);
  ComponentRegistry::Register<CurrencyGroup>("Ostrelvane.UI.CurrencyGroup")
      .Field("_group", &CurrencyGroup::_group);
  ComponentRegistry::Register<CurrencyItem>("Ostrelvane.UI.CurrencyItem")
      .Field("_type", &CurrencyItem::_type)
      .Field("_button", &CurrencyItem::_button)
      .Field("_text", &CurrencyItem::_text)
      .Field("_coolTime", &CurrencyItem::_coolTime)
      .Field("_consumeEffect", &CurrencyItem::_consumeEffect)
      .Field("_consumeText", &CurrencyItem::_consumeText);
  ComponentRegistry::Register<MessagePopup>("Ostrelvane.UI.MessagePopup")
      .Field("parent", &MessagePopup::parent)
      .Field("messages", &MessagePopup::messages);
  ComponentRegistry::Register<MessageItem>("Ostrelvane.UI.MessageItem")
      .Field("_canvasGroup", &MessageItem::_canvasGroup)
      .Field("message", &MessageItem::message)
      .Field("_moveHeight", &MessageItem::_moveHeight)
      .Field("_duration", &MessageItem::_duration);
  ComponentRegistry::Register<Loading>("Ostrelvane.UI.Loading").Field("_text", &Loading::_text);
  auto atlasImage = ComponentRegistry::Register<AtlasImage>("Ostrelvane.UI.AtlasImage");
  Gui::ImageFields(atlasImage)
      .Field("_atlas", &AtlasImage::_atlas)
      .Field("_spriteName", &AtlasImage::_spriteName)
      .Field("_setOnStart", &AtlasImage::_setOnStart);
  ComponentRegistry::Register<Localize>("Ostrelvane.UI.Localize")
      .Field("_target", &Localize::_target)
      .Field("_id", &Localize::_id)
      .Field("_setOnStart", &Localize::_setOnStart);
  ComponentRegistry::Register<ListPresenter>("Ostrelvane.UI.ListPresenter")
      .Field("_childRoot", &ListPresenter::_childRoot)
      .Field("_childTemplate", &ListPresenter::_childTemplate);
  ComponentRegistry::Register<NotifyHandler>("Ostrelvane.UI.NotifyHandler")
      .Field("_notifyObject", &NotifyHandler::_notifyObject);
  ComponentRegistry::Register<NotifyObject>("Ostrelvane.UI.NotifyObject")
      .Field("_icon", &NotifyObject::_icon)
      .Field("_number", &NotifyObject::_number);
  ComponentRegistry::Register<SafeArea>("Ostrelvane.SafeArea")
      .Field("conformX", &SafeArea::conformX)
      .Field("conformY", &SafeArea::conformY);

  Engine::Driver::Ui().openPanels = [] { return OpenPanels(); };
}

}  // namespace Ostrelvane::UI
