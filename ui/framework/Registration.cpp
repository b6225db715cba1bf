#include "ui/framework/Registration.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldTables.h"
#include "platform/ui/Registration.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Localize.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/PanelAnimInfo.h"
#include "ui/framework/SafeArea.h"
#include "ui/framework/SpriteData.h"

namespace Engine {
// An atlas by asset key.
template <>
struct FieldCodec<std::shared_ptr<Gui::SpriteAtlas>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Gui::SpriteAtlas>& out, FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    out = Assets::Load<Gui::SpriteAtlas>(j.get<std::string>());
    if (!out) ctx.Error("missing atlas '" + j.get<std::string>() + "'");
    return true;
  }
};
// The panel curves by asset key.
template <>
struct FieldCodec<std::shared_ptr<const Ostrelvane::PanelAnimInfo>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<const Ostrelvane::PanelAnimInfo>& out,
                   FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    out = Ostrelvane::PanelAnimInfo::Get(j.get<std::string>());
    if (!out) ctx.Error("missing panel animation asset '" + j.get<std::string>() + "'");
    return true;
  }
};
}  // namespace Engine

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

template <typename T>
ComponentRegistry::Builder<T> RegisterPanel(std::string name) {
  auto b = ComponentRegistry::Register<T>(std::move(name));
  b.Field("_close", &T::_close)
      .Field("_background", &T::_background)
      .Field("_openAnimType", &T::_openAnimType)
      .Field("_closeAnimType", &T::_closeAnimType)
      .Field("_skipAnim", &T::_skipAnim)
      .Field("_backgroundBlockImage", &T::_backgroundBlockImage)
      .Field("_rect", &T::_rect)
      .Field("_animInfo", &T::_animInfo)
      .Field("_duration", &T::_duration);
  return b;
}

std::string PathOf(const Engine::GameObject& go) {
  std::string path = go.Name();
  for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path.insert(0, t->GetGameObject().Name() + "/");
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
  RegisterPanel<ButtonActionPopup>("Ostrelvane.UI.ButtonActionPopup")
      .Field("_title", &ButtonActionPopup::_title)
      .Field("_message", &ButtonActionPopup::_message)
      .Field("_okButton", &ButtonActionPopup::_okButton)
      .Field("_okButtonText", &ButtonActionPopup::_okButtonText)
      .Field("_cancelButton", &ButtonActionPopup::_cancelButton)
      .Field("_cancelButtonText", &ButtonActionPopup::_cancelButtonText);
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
