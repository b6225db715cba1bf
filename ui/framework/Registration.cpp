/*
 * Binds the UI's component classes to the names templates use for them, and supplies the list of
 * open panels. RegisterComponents runs the platform's registration and the sprite data loader,
 * then registers class after class with a type name and a chain of field names tied to member
 * pointers. Its last step installs a hook on the UI driver. When called, the hook runs OpenPanels,
 * which walks the canvases through CollectPanels and names each shown panel with PathOf.
 */
#include "ui/framework/Registration.h"

#include "platform/animation/FieldCodecs.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldTables.h"
#include "platform/ui/Registration.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/ConsoleUI.h"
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
#include "ui/framework/SceneTransitionEffect.h"
#include "ui/framework/SpriteData.h"
#include "ui/framework/TextEffects.h"
#include "ui/framework/Tooltips.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIAnimations.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

// Builds the path from the object up to its root by putting each parent's name in front: "Shop"
// becomes "SafeArea/Shop" and then "Canvas/SafeArea/Shop". Siblings with the same name give the
// same path, so a path does not identify an object uniquely.
std::string PathOf(const Engine::GameObject& go) {
  std::string path = go.Name();
  for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path.insert(0, t->GetGameObject().Name() + "/");
  return path;
}

// Walks depth first and adds an object before its children, so an outer panel is listed ahead of
// the panels nested in it.
void CollectPanels(const Engine::GameObject& go, std::vector<std::string>& out) {
  // Below an inactive object nothing is active in the hierarchy, so the whole branch can be left
  // out.
  if (!go.ActiveInHierarchy()) return;
  // Being active is not enough, the panel must also report itself shown. The children are visited
  // either way, so a shown panel inside one that is not shown is still listed.
  if (auto* panel = go.GetComponent<UIPanel>(); panel != nullptr && panel->IsShow())
    out.push_back(PathOf(go));
  for (const Engine::Transform* t : go.GetTransform().Children()) CollectPanels(t->GetGameObject(), out);
}

}  // namespace

// The order is that of the canvases as drawn, and within a canvas that of the hierarchy. The list
// is built anew on each call and is empty when no panel is shown.
std::vector<std::string> OpenPanels() {
  std::vector<std::string> out;
  for (Gui::Canvas* c : Gui::Canvas::InDrawOrder()) CollectPanels(c->GetGameObject(), out);
  return out;
}

// Has to run before the first template that uses these names is instantiated. The strings are the
// contract with the authored templates: a C++ member can be renamed freely as long as its string
// stays, while a changed string no longer matches existing templates. A member without a Field
// entry cannot be set from a template through this table and keeps its C++ default.
void RegisterComponents() {
  Gui::RegisterComponents();
  SpriteData::RegisterLoader();

  // The plain panel is registered as well as the popups, so a template can use UIPanel directly
  // where no class of its own is needed.
  RegisterPanel<UIPanel>("Ostrelvane.UI.UIPanel");
  // This one goes through RegisterDialog, not RegisterPanel, and chains no fields here.
  RegisterDialog<ButtonActionPopup>("Ostrelvane.UI.ButtonActionPopup");
  // Each Field call returns something the next can be called on, so a class is one expression up
  // to its semicolon; a new field goes in before that.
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
  // A reward entry is a plain component and not a panel, so it uses Register directly. The key
  // "_gradIcon" is spelled without the "e" that "_gradeCount" has; a template must use each key
  // exactly as written.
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
  // The items are registered apart from their CurrencyGroup, since each is a component in its own
  // right with its own button and texts.
  ComponentRegistry::Register<CurrencyItem>("Ostrelvane.UI.CurrencyItem")
      .Field("_type", &CurrencyItem::_type)
      .Field("_button", &CurrencyItem::_button)
      .Field("_text", &CurrencyItem::_text)
      .Field("_coolTime", &CurrencyItem::_coolTime)
      .Field("_consumeEffect", &CurrencyItem::_consumeEffect)
      .Field("_consumeText", &CurrencyItem::_consumeText);
  // The registration is held in a variable because SelectableFields takes it as an argument. It
  // returns a chain again, on which the button's own fields follow, so the selectable's fields
  // need not be repeated here.
  auto baseButton = ComponentRegistry::Register<BaseButton>("Ostrelvane.UI.BaseButton");
  Gui::SelectableFields(baseButton)
      .Field("_disableImage", &BaseButton::_disableImage)
      .Field("_atlas", &BaseButton::_atlas)
      .Field("_buttonText", &BaseButton::_buttonText);
  // The capital "I" in "_InactiveButtonSize" belongs to the key, unlike "_inactiveIconPosition"
  // below it. This class does not go through SelectableFields; it has a "_button" field instead.
  ComponentRegistry::Register<ActingButton>("Ostrelvane.UI.ActingButton")
      .Field("_activeButtonSize", &ActingButton::_activeButtonSize)
      .Field("_InactiveButtonSize", &ActingButton::_InactiveButtonSize)
      .Field("_activeSize", &ActingButton::_activeSize)
      .Field("_alreadyActiveSize", &ActingButton::_alreadyActiveSize)
      .Field("_activeIconPosition", &ActingButton::_activeIconPosition)
      .Field("_inactiveIconPosition", &ActingButton::_inactiveIconPosition)
      .Field("_unlocked", &ActingButton::_unlocked)
      .Field("_lock", &ActingButton::_lock)
      .Field("_button", &ActingButton::_button)
      .Field("_contentRect", &ActingButton::_contentRect)
      .Field("_contentAnimCurve", &ActingButton::_contentAnimCurve)
      .Field("_textRect", &ActingButton::_textRect)
      .Field("_effect", &ActingButton::_effect);
  // Here key and member differ: "isOn", "graphic" and "group" have no underscore, while the
  // members behind them do. The remaining keys repeat the member's name, so neither form can be
  // derived from the other by rule.
  auto toggle = ComponentRegistry::Register<Toggle>("Ostrelvane.UI.Toggle");
  Gui::SelectableFields(toggle)
      .Field("isOn", &Toggle::_isOn)
      .Field("graphic", &Toggle::_graphic)
      .Field("group", &Toggle::_group)
      .Field("_label", &Toggle::_label)
      .Field("_activeLabel", &Toggle::_activeLabel)
      .Field("_disableButton", &Toggle::_disableButton)
      .Field("_disableColor", &Toggle::_disableColor)
      .Field("_block", &Toggle::_block);
  ComponentRegistry::Register<ButtonGroup>("Ostrelvane.UI.ButtonGroup")
      .Field("_parent", &ButtonGroup::_parent)
      .Field("_button", &ButtonGroup::_button)
      .Field("_activeImage", &ButtonGroup::_activeImage)
      .Field("_useSlideAnim", &ButtonGroup::_useSlideAnim)
      .Field("_toggleGroup", &ButtonGroup::_toggleGroup);
  // ButtonSound and ToggleSound have the same shape but name their source differently, "_button"
  // here and "_toggle" there. When one entry is copied for a new class, both the string and the
  // member pointer have to change.
  ComponentRegistry::Register<ButtonSound>("Ostrelvane.UI.ButtonSound")
      .Field("_button", &ButtonSound::_button)
      .Field("_soundId", &ButtonSound::_soundId);
  ComponentRegistry::Register<ToggleSound>("Ostrelvane.UI.ToggleSound")
      .Field("_toggle", &ToggleSound::_toggle)
      .Field("_soundId", &ToggleSound::_soundId);
  ComponentRegistry::Register<FlowText>("Ostrelvane.UI.FlowText")
      .Field("_parentRect", &FlowText::_parentRect)
      .Field("_text", &FlowText::_text)
      .Field("_left", &FlowText::_left)
      .Field("_moveSpeed", &FlowText::_moveSpeed);
  // The two colours go with "_animCurve" and "_speed" in this class; the UIColorAnimation entry
  // further down uses "_curveColor", "_duration" and "_targetColor", so the field block of one
  // does not fit the other.
  ComponentRegistry::Register<TextColorEffect>("Ostrelvane.UI.TextColorEffect")
      .Field("_text", &TextColorEffect::_text)
      .Field("_animCurve", &TextColorEffect::_animCurve)
      .Field("_speed", &TextColorEffect::_speed)
      .Field("_startColor", &TextColorEffect::_startColor)
      .Field("_endColor", &TextColorEffect::_endColor);
  ComponentRegistry::Register<TextTypingEffect>("Ostrelvane.UI.TextTypingEffect")
      .Field("_text", &TextTypingEffect::_text)
      .Field("_delay", &TextTypingEffect::_delay);
  // Padding and alignment have their template readers inside the platform's own registration; a
  // triangle in a template keeps the defaults until they are shared.
  ComponentRegistry::Register<TriangleLayoutGroup>("TriangleLayoutGroup")
      .Field("_spacing", &TriangleLayoutGroup::_spacing)
      .Field("_reverse", &TriangleLayoutGroup::_reverse)
      .Field("_controlChildWidth", &TriangleLayoutGroup::_controlChildWidth)
      .Field("_controlChildHeight", &TriangleLayoutGroup::_controlChildHeight)
      .Field("_fixedChildWidth", &TriangleLayoutGroup::_fixedChildWidth)
      .Field("_fixedChildHeight", &TriangleLayoutGroup::_fixedChildHeight)
      .Field("_useSquarePatternOnEvenCount", &TriangleLayoutGroup::_useSquarePatternOnEvenCount);
  // The color, move, rotate and scale animations each list "_onAwake", "_startDelay" and
  // "_duration" for themselves. A further setting meant for all four therefore needs a Field line
  // in each of the four entries.
  ComponentRegistry::Register<UIColorAnimation>("Ostrelvane.UI.UIColorAnimation")
      .Field("_onAwake", &UIColorAnimation::_onAwake)
      .Field("_image", &UIColorAnimation::_image)
      .Field("_startDelay", &UIColorAnimation::_startDelay)
      .Field("_duration", &UIColorAnimation::_duration)
      .Field("_curveColor", &UIColorAnimation::_curveColor)
      .Field("_startColor", &UIColorAnimation::_startColor)
      .Field("_targetColor", &UIColorAnimation::_targetColor);
  ComponentRegistry::Register<UIMoveAnimation>("Ostrelvane.UI.UIMoveAnimation")
      .Field("_onAwake", &UIMoveAnimation::_onAwake)
      .Field("_rectTransform", &UIMoveAnimation::_rectTransform)
      .Field("_startDelay", &UIMoveAnimation::_startDelay)
      .Field("_duration", &UIMoveAnimation::_duration)
      .Field("_curveMoveX", &UIMoveAnimation::_curveMoveX)
      .Field("_curveMoveY", &UIMoveAnimation::_curveMoveY)
      .Field("_startPosition", &UIMoveAnimation::_startPosition)
      .Field("_targetPosition", &UIMoveAnimation::_targetPosition);
  // One curve is enough here, where move and scale have one for X and one for Y. The final value
  // is keyed "_endRotate", while the other three animations say "_target...".
  ComponentRegistry::Register<UIRotateAnimation>("Ostrelvane.UI.UIRotateAnimation")
      .Field("_onAwake", &UIRotateAnimation::_onAwake)
      .Field("_rectTransform", &UIRotateAnimation::_rectTransform)
      .Field("_startDelay", &UIRotateAnimation::_startDelay)
      .Field("_duration", &UIRotateAnimation::_duration)
      .Field("_rotateCurve", &UIRotateAnimation::_rotateCurve)
      .Field("_startRotate", &UIRotateAnimation::_startRotate)
      .Field("_endRotate", &UIRotateAnimation::_endRotate);
  // The scale curves are keyed "_curveMoveX" and "_curveMoveY", the same names as in the move
  // animation. Besides the start and target there is a third scale, "_initScale".
  ComponentRegistry::Register<UIScaleAnimation>("Ostrelvane.UI.UIScaleAnimation")
      .Field("_onAwake", &UIScaleAnimation::_onAwake)
      .Field("_image", &UIScaleAnimation::_image)
      .Field("_rectTransform", &UIScaleAnimation::_rectTransform)
      .Field("_startDelay", &UIScaleAnimation::_startDelay)
      .Field("_duration", &UIScaleAnimation::_duration)
      .Field("_curveMoveX", &UIScaleAnimation::_curveMoveX)
      .Field("_curveMoveY", &UIScaleAnimation::_curveMoveY)
      .Field("_initScale", &UIScaleAnimation::_initScale)
      .Field("_startScale", &UIScaleAnimation::_startScale)
      .Field("_targetScale", &UIScaleAnimation::_targetScale);
  // Its "_animations" field refers to other animations, and its "_onAwake" is separate from the
  // field of the same name on each of those.
  ComponentRegistry::Register<UIAnimationController>("Ostrelvane.UI.UIAnimationController")
      .Field("_animations", &UIAnimationController::_animations)
      .Field("_onAwake", &UIAnimationController::_onAwake);
  // This class lives in the outer namespace, so its type name has no "UI" part and its members are
  // written with the full qualifier. One entry carries the fields of several kinds of animation,
  // such as curves, a sprite list and colours, next to "_animationType". The key "animSpriteList"
  // has no underscore, like its member.
  ComponentRegistry::Register<Ostrelvane::UIAnimation>("Ostrelvane.UIAnimation")
      .Field("_onAwakeStart", &Ostrelvane::UIAnimation::_onAwakeStart)
      .Field("_changeSize", &Ostrelvane::UIAnimation::_changeSize)
      .Field("_animationType", &Ostrelvane::UIAnimation::_animationType)
      .Field("_loopType", &Ostrelvane::UIAnimation::_loopType)
      .Field("_animObject", &Ostrelvane::UIAnimation::_animObject)
      .Field("_animStartDelay", &Ostrelvane::UIAnimation::_animStartDelay)
      .Field("_animDuration", &Ostrelvane::UIAnimation::_animDuration)
      .Field("_cycleDelay", &Ostrelvane::UIAnimation::_cycleDelay)
      .Field("_start", &Ostrelvane::UIAnimation::_start)
      .Field("_end", &Ostrelvane::UIAnimation::_end)
      .Field("_animCurveX", &Ostrelvane::UIAnimation::_animCurveX)
      .Field("_animCurveY", &Ostrelvane::UIAnimation::_animCurveY)
      .Field("_rotationCurve", &Ostrelvane::UIAnimation::_rotationCurve)
      .Field("_atlas", &Ostrelvane::UIAnimation::_atlas)
      .Field("animSpriteList", &Ostrelvane::UIAnimation::animSpriteList)
      .Field("_startColor", &Ostrelvane::UIAnimation::_startColor)
      .Field("_endColor", &Ostrelvane::UIAnimation::_endColor)
      .Field("_syncUIAnim", &Ostrelvane::UIAnimation::_syncUIAnim)
      .Field("_image", &Ostrelvane::UIAnimation::_image);
  // The two tooltips do not share their keys: this one has "_openCurve", "_closeCurve" and a
  // speed, Tooltip below has "_openAnimCurve", "_closeAnimCurve" and a duration.
  ComponentRegistry::Register<RewardTooltip>("Ostrelvane.UI.RewardTooltip")
      .Field("_rewards", &RewardTooltip::_rewards)
      .Field("_rectTransform", &RewardTooltip::_rectTransform)
      .Field("_openCurve", &RewardTooltip::_openCurve)
      .Field("_closeCurve", &RewardTooltip::_closeCurve)
      .Field("_animationSpeed", &RewardTooltip::_animationSpeed);
  ComponentRegistry::Register<Tooltip>("Ostrelvane.UI.Tooltip")
      .Field("_openAnimCurve", &Tooltip::_openAnimCurve)
      .Field("_closeAnimCurve", &Tooltip::_closeAnimCurve)
      .Field("_animDuration", &Tooltip::_animDuration)
      .Field("_title", &Tooltip::_title)
      .Field("_description", &Tooltip::_description)
      .Field("_backGround", &Tooltip::_backGround)
      .Field("_bubbleRect", &Tooltip::_bubbleRect)
      .Field("_tooltipRect", &Tooltip::_tooltipRect);
  // Through "messages" a template can bring ready-made lines, which GetItem reuses while they are
  // inactive before it instantiates more; without them the pool starts empty. If "parent" is not
  // set, ShowMessage puts the lines under the popup itself.
  ComponentRegistry::Register<MessagePopup>("Ostrelvane.UI.MessagePopup")
      .Field("parent", &MessagePopup::parent)
      .Field("messages", &MessagePopup::messages);
  // A template that leaves out "_moveHeight" and "_duration" keeps 100 and 2. A given "_duration"
  // must be greater than zero, because ShowRoutine divides the frame time by it and loops until
  // the sum reaches 1.
  ComponentRegistry::Register<MessageItem>("Ostrelvane.UI.MessageItem")
      .Field("_canvasGroup", &MessageItem::_canvasGroup)
      .Field("message", &MessageItem::message)
      .Field("_moveHeight", &MessageItem::_moveHeight)
      .Field("_duration", &MessageItem::_duration);
  // Log, stat, info and currency each have a container, a template, a button and a field of the
  // bare name, so a further section needs an entry in all four groups. The log section has more
  // templates than the others, for warnings, errors, asserts, exceptions and stack traces.
  ComponentRegistry::Register<ConsoleUI>("Ostrelvane.UI.ConsoleUI")
      .Field("_container", &ConsoleUI::_container)
      .Field("_logContainer", &ConsoleUI::_logContainer)
      .Field("_statContainer", &ConsoleUI::_statContainer)
      .Field("_infoContainer", &ConsoleUI::_infoContainer)
      .Field("_currencyContainer", &ConsoleUI::_currencyContainer)
      .Field("_inputField", &ConsoleUI::_inputField)
      .Field("_autoFocusInputField", &ConsoleUI::_autoFocusInputField)
      .Field("_close", &ConsoleUI::_close)
      .Field("_commandTemplate", &ConsoleUI::_commandTemplate)
      .Field("_logTemplate", &ConsoleUI::_logTemplate)
      .Field("_warningTemplate", &ConsoleUI::_warningTemplate)
      .Field("_errorTemplate", &ConsoleUI::_errorTemplate)
      .Field("_assertTemplate", &ConsoleUI::_assertTemplate)
      .Field("_exceptionTemplate", &ConsoleUI::_exceptionTemplate)
      .Field("_stackTraceTemplate", &ConsoleUI::_stackTraceTemplate)
      .Field("_statTemplate", &ConsoleUI::_statTemplate)
      .Field("_infoTemplate", &ConsoleUI::_infoTemplate)
      .Field("_currencyTemplate", &ConsoleUI::_currencyTemplate)
      .Field("_logButton", &ConsoleUI::_logButton)
      .Field("_statButton", &ConsoleUI::_statButton)
      .Field("_infoButton", &ConsoleUI::_infoButton)
      .Field("_currencyButton", &ConsoleUI::_currencyButton)
      .Field("_log", &ConsoleUI::_log)
      .Field("_stat", &ConsoleUI::_stat)
      .Field("_info", &ConsoleUI::_info)
      .Field("_currency", &ConsoleUI::_currency)
      .Field("_showWarning", &ConsoleUI::_showWarning);
  ComponentRegistry::Register<ConsoleLog>("Ostrelvane.UI.ConsoleLog").Field("text", &ConsoleLog::text);
  ComponentRegistry::Register<Loading>("Ostrelvane.UI.Loading").Field("_text", &Loading::_text);
  // Follows the pattern of BaseButton: ImageFields takes the registration and returns the chain
  // for the three fields of this class. NotifyObject's "_icon" refers to such an image.
  auto atlasImage = ComponentRegistry::Register<AtlasImage>("Ostrelvane.UI.AtlasImage");
  Gui::ImageFields(atlasImage)
      .Field("_atlas", &AtlasImage::_atlas)
      .Field("_spriteName", &AtlasImage::_spriteName)
      .Field("_setOnStart", &AtlasImage::_setOnStart);
  // "_setOnStart" is also a key of AtlasImage, but field names belong to their class, so the two
  // do not affect each other.
  ComponentRegistry::Register<Localize>("Ostrelvane.UI.Localize")
      .Field("_target", &Localize::_target)
      .Field("_id", &Localize::_id)
      .Field("_setOnStart", &Localize::_setOnStart);
  ComponentRegistry::Register<ListPresenter>("Ostrelvane.UI.ListPresenter")
      .Field("_childRoot", &ListPresenter::_childRoot)
      .Field("_childTemplate", &ListPresenter::_childTemplate);
  // The base class itself is registered. Its Notify does nothing, so a badge placed this way
  // changes only when other code calls Show, Set or SetNum.
  ComponentRegistry::Register<NotifyHandler>("Ostrelvane.UI.NotifyHandler")
      .Field("_notifyObject", &NotifyHandler::_notifyObject);
  // "_number" may be left out for a badge without a count; SetNum then returns without doing
  // anything.
  ComponentRegistry::Register<NotifyObject>("Ostrelvane.UI.NotifyObject")
      .Field("_icon", &NotifyObject::_icon)
      .Field("_number", &NotifyObject::_number);
  // The key "_transtionDuration" is spelled like its member, and a template has to use the same
  // spelling.
  ComponentRegistry::Register<SceneTransitionEffect>("Ostrelvane.UI.SceneTransitionEffect")
      .Field("_mask", &SceneTransitionEffect::_mask)
      .Field("_targetSize", &SceneTransitionEffect::_targetSize)
      .Field("_transtionDuration", &SceneTransitionEffect::_transtionDuration)
      .Field("_delay", &SceneTransitionEffect::_delay)
      .Field("_effectImage", &SceneTransitionEffect::_effectImage);
  // The type name has no "UI" part. Manager::Initialize adds this component in code, where the two
  // conform fields are not set and keep their defaults; the entry matters for templates that carry
  // a SafeArea of their own.
  ComponentRegistry::Register<SafeArea>("Ostrelvane.SafeArea")
      .Field("conformX", &SafeArea::conformX)
      .Field("conformY", &SafeArea::conformY);

  // Nothing is collected at this point: the lambda captures nothing and walks the canvases each
  // time it is called, so the answer is that of the moment of the call. Running the registration
  // again assigns an equal hook.
  Engine::Driver::Ui().openPanels = [] { return OpenPanels(); };
}

}  // namespace Ostrelvane::UI
