/*
 * Ties the battle screen's component types to text names, and their members to text keys, in one
 * registry. RegisterBattleUIComponents first runs RegisterComponents, then goes through the types
 * one by one: plain components go straight to ComponentRegistry::Register, popups go through
 * RegisterPanel, and two result popups go through RegisterResult, which adds the fields they have
 * in common. Each call hands back a builder on which Field calls are chained. No state is kept
 * here, so a second call would repeat each registration.
 */
#include "ui/battle/Registration.h"

#include "platform/animation/FieldCodecs.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ControlTutorialPopup.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/GoldMineResultPopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"
#include "ui/battle/RandomGoldPopup.h"
#include "ui/battle/RevivalPopup.h"
#include "ui/battle/ScreenButton.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/ScreenJoystick.h"
#include "ui/battle/SkillCooltimeSlot.h"
#include "ui/battle/SkillCooltimeViewer.h"
#include "ui/battle/SkillCooltimeViewerManager.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/battle/WorldGuages.h"
#include "ui/framework/Registration.h"
#include "ui/framework/TextEffects.h"
#include "ui/framework/UIAnimation.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

// The stage and challenge results share their fields.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterResult(std::string name) {
  // The builder is kept in a named variable so that the shared fields can be added and the same
  // builder returned, letting the caller chain more. The name is moved into RegisterPanel and must
  // not be read after this line.
  auto b = RegisterPanel<T>(std::move(name));
  // T needs all six of these members, reachable from here. A type that lacks one fails to compile
  // where RegisterResult is used with it, so this helper suits just the popups that have the full
  // set.
  b.Field("_titleLabel", &T::_titleLabel)
      .Field("_title", &T::_title)
      .Field("_newRecord", &T::_newRecord)
      .Field("_playTimeText", &T::_playTimeText)
      .Field("_killCountObject", &T::_killCountObject)
      .Field("_killCount", &T::_killCount);
  return b;
}

}  // namespace

void RegisterBattleUIComponents() {
  // Runs before the battle types, so whatever it registers is already in place when the first of
  // them is added.
  RegisterComponents();

  // Each field is given twice, as a text key and as a member pointer. The compiler checks the
  // pointer but not the text, so a mistyped key still builds. When adding a member, add its pair
  // inside the chain, before the semicolon.
  ComponentRegistry::Register<GameTopMenu>("Ostrelvane.UI.GameTopMenu")
      .Field("_timeInfoObject", &GameTopMenu::_timeInfoObject)
      .Field("_currencyInfoObject", &GameTopMenu::_currencyInfoObject)
      .Field("_countObject", &GameTopMenu::_countObject)
      .Field("_time", &GameTopMenu::_time)
      .Field("_currency", &GameTopMenu::_currency)
      .Field("_killCount", &GameTopMenu::_killCount)
      .Field("_progress", &GameTopMenu::_progress)
      .Field("_fastForwardText", &GameTopMenu::_fastForwardText)
      .Field("_pauseButton", &GameTopMenu::_pauseButton)
      .Field("_levelButton", &GameTopMenu::_levelButton)
      .Field("_fastForwardButton", &GameTopMenu::_fastForwardButton)
      .Field("_battleIconParent", &GameTopMenu::_battleIconParent);
  // Keys such as "_icon" and "_text" return under several types below. That is no clash within a
  // chain, as each pair is added on the builder of its own type.
  ComponentRegistry::Register<BattleIcon>("Ostrelvane.UI.BattleIcon")
      .Field("_icon", &BattleIcon::_icon)
      .Field("_text", &BattleIcon::_text);
  ComponentRegistry::Register<WaveSlider>("Ostrelvane.UI.WaveSlider")
      .Field("_waveSlider", &WaveSlider::_waveSlider);
  // A pair left out of this chain causes no compile error, so a new member of this type has to be
  // added here by hand.
  ComponentRegistry::Register<SpriteGuageBar>("Ostrelvane.UI.SpriteGuageBar")
      .Field("_background", &SpriteGuageBar::_background)
      .Field("_renderer", &SpriteGuageBar::_renderer)
      .Field("_affectRenderer", &SpriteGuageBar::_affectRenderer)
      .Field("_valueText", &SpriteGuageBar::_valueText)
      .Field("_alwaysShow", &SpriteGuageBar::_alwaysShow)
      .Field("_showDuration", &SpriteGuageBar::_showDuration)
      .Field("_useFlicker", &SpriteGuageBar::_useFlicker)
      .Field("_flickerDuration", &SpriteGuageBar::_flickerDuration)
      .Field("_flickerSpeed", &SpriteGuageBar::_flickerSpeed)
      .Field("_useDelayEffect", &SpriteGuageBar::_useDelayEffect)
      .Field("_effectDelay", &SpriteGuageBar::_effectDelay)
      .Field("_useScaling", &SpriteGuageBar::_useScaling)
      .Field("_scaleSize", &SpriteGuageBar::_scaleSize)
      .Field("_scaleDuration", &SpriteGuageBar::_scaleDuration)
      .Field("_animationCurve", &SpriteGuageBar::_animationCurve);
  ComponentRegistry::Register<SpeechBubble>("Ostrelvane.UI.SpeechBubble")
      .Field("_text", &SpeechBubble::_text)
      .Field("_bubbleRect", &SpeechBubble::_bubbleRect)
      .Field("_padding", &SpeechBubble::_padding);
  // Keys are spelled exactly like the members, "_arriveTagetMark" and "_boderSize_min" included.
  // Renaming a member forces a change to the pointer, but the text beside it compiles either way,
  // so decide on purpose whether the key should change too; anything that looks the field up by
  // its old key depends on it.
  ComponentRegistry::Register<OutsidePointer>("Ostrelvane.UI.OutsidePointer")
      .Field("_arriveTagetMark", &OutsidePointer::_arriveTagetMark)
      .Field("_boderSize_min", &OutsidePointer::_boderSize_min)
      .Field("_boderSize_max", &OutsidePointer::_boderSize_max)
      .Field("_pointerRect", &OutsidePointer::_pointerRect)
      .Field("_icon", &OutsidePointer::_icon);
  ComponentRegistry::Register<ExpGuageBar>("Ostrelvane.UI.ExpGuageBar")
      .Field("_guage", &ExpGuageBar::_guage)
      .Field("_fillImage", &ExpGuageBar::_fillImage)
      .Field("_guageEffect", &ExpGuageBar::_guageEffect)
      .Field("_levelText", &ExpGuageBar::_levelText)
      .Field("_addExpEffectSpeed", &ExpGuageBar::_addExpEffectSpeed)
      .Field("_levelUpColorEffects", &ExpGuageBar::_levelUpColorEffects);
  ComponentRegistry::Register<UIHpGuageBar>("Ostrelvane.UI.UIHpGuageBar")
      .Field("_slider", &UIHpGuageBar::_slider)
      .Field("_text", &UIHpGuageBar::_text);
  ComponentRegistry::Register<ScreenController>("Ostrelvane.UI.ScreenController")
      .Field("_avoidButton", &ScreenController::_avoidButton)
      .Field("_specialSkillButton", &ScreenController::_specialSkillButton)
      .Field("_specialSkillRect", &ScreenController::_specialSkillRect)
      .Field("_specialSkillTargetPos", &ScreenController::_specialSkillTargetPos);
  // "_acitveDelay" matches the member's spelling as well; keep key and member in step here.
  ComponentRegistry::Register<ScreenButton>("Ostrelvane.UI.ScreenButton")
      .Field("_controlPath", &ScreenButton::_controlPath)
      .Field("_activate", &ScreenButton::_activate)
      .Field("_activeSlide", &ScreenButton::_activeSlide)
      .Field("_finger", &ScreenButton::_finger)
      .Field("_acitveDelay", &ScreenButton::_acitveDelay);
  ComponentRegistry::Register<ScreenJoystick>("Ostrelvane.UI.ScreenJoystick")
      .Field("_movementRange", &ScreenJoystick::_movementRange)
      .Field("_parent", &ScreenJoystick::_parent)
      .Field("_handle", &ScreenJoystick::_handle);
  // This name has no "UI" part, unlike the other names in this function, and the type has no
  // fields listed. Copying the pattern of its neighbours would change the name it is registered
  // under.
  ComponentRegistry::Register<SkillCooltimeViewerManager>("Ostrelvane.SkillCooltimeViewerManager");
  ComponentRegistry::Register<SkillCooltimeViewer>("Ostrelvane.UI.SkillCooltimeViewer")
      .Field("_transform", &SkillCooltimeViewer::_transform);
  ComponentRegistry::Register<SkillCooltimeSlot>("Ostrelvane.UI.SkillCooltimeSlot")
      .Field("_slot", &SkillCooltimeSlot::_slot)
      .Field("_skillIcon", &SkillCooltimeSlot::_skillIcon)
      .Field("_block", &SkillCooltimeSlot::_block);

  // From here on popups are mixed with the items registered beside them. Popups take RegisterPanel
  // and the items ComponentRegistry::Register; both give a builder that accepts Field in the same
  // way.
  RegisterPanel<BattleAlertPopup>("Ostrelvane.UI.BattleAlertPopup")
      .Field("_labelTransform", &BattleAlertPopup::_labelTransform)
      .Field("_labelAnimCurve", &BattleAlertPopup::_labelAnimCurve)
      .Field("_alertText", &BattleAlertPopup::_alertText)
      .Field("_animSpeed", &BattleAlertPopup::_animSpeed);
  ComponentRegistry::Register<BattleEffectInfoItem>("Ostrelvane.UI.BattleEffectInfoItem")
      .Field("_icon", &BattleEffectInfoItem::_icon)
      .Field("_description", &BattleEffectInfoItem::_description);
  RegisterPanel<BattleEffectInfoPopup>("Ostrelvane.UI.BattleEffectInfoPopup")
      .Field("_items", &BattleEffectInfoPopup::_items)
      .Field("_closeText", &BattleEffectInfoPopup::_closeText);
  RegisterPanel<GameLevelUpPopup>("Ostrelvane.UI.GameLevelUpPopup")
      .Field("_title", &GameLevelUpPopup::_title)
      .Field("_titleAnimation", &GameLevelUpPopup::_titleAnimation)
      .Field("_selectedItems", &GameLevelUpPopup::_selectedItems)
      .Field("_activeSkillInfos", &GameLevelUpPopup::_activeSkillInfos)
      .Field("_passiveSkillInfos", &GameLevelUpPopup::_passiveSkillInfos)
      .Field("_selectBlock", &GameLevelUpPopup::_selectBlock)
      .Field("_refreshButton", &GameLevelUpPopup::_refreshButton)
      .Field("_adRefresh", &GameLevelUpPopup::_adRefresh)
      .Field("_dnaRefresh", &GameLevelUpPopup::_dnaRefresh)
      .Field("_allGetButton", &GameLevelUpPopup::_allGetButton)
      .Field("_allGetText", &GameLevelUpPopup::_allGetText);
  // This item follows its popup, while LuckyBoxSlot further down comes before LuckyBoxPopup, so
  // the list keeps no fixed order between an item and a popup of similar name.
  ComponentRegistry::Register<GameLevelUpItem>("Ostrelvane.UI.GameLevelUpItem")
      .Field("_button", &GameLevelUpItem::_button)
      .Field("_background", &GameLevelUpItem::_background)
      .Field("_newLabel", &GameLevelUpItem::_newLabel)
      .Field("_title", &GameLevelUpItem::_title)
      .Field("_icon", &GameLevelUpItem::_icon)
      .Field("_description", &GameLevelUpItem::_description)
      .Field("_starImage", &GameLevelUpItem::_starImage)
      .Field("_combineItems", &GameLevelUpItem::_combineItems)
      .Field("_shadow", &GameLevelUpItem::_shadow);
  ComponentRegistry::Register<GameLevelUpItemStar>("Ostrelvane.UI.GameLevelUpItemStar")
      .Field("_starImage", &GameLevelUpItemStar::_starImage)
      .Field("_effectImage", &GameLevelUpItemStar::_effectImage)
      .Field("_effect", &GameLevelUpItemStar::_effect);
  ComponentRegistry::Register<GameLevelUpObtainSkill>("Ostrelvane.UI.GameLevelUpObtainSkill")
      .Field("_icon", &GameLevelUpObtainSkill::_icon);
  ComponentRegistry::Register<LuckyBoxSlot>("Ostrelvane.UI.LuckyBoxSlot")
      .Field("_slot", &LuckyBoxSlot::_slot)
      .Field("_icon", &LuckyBoxSlot::_icon)
      .Field("_slotRect", &LuckyBoxSlot::_slotRect);
  RegisterPanel<LuckyBoxPopup>("Ostrelvane.UI.LuckyBoxPopup")
      .Field("_maxSpeed", &LuckyBoxPopup::_maxSpeed)
      .Field("_addSpeed", &LuckyBoxPopup::_addSpeed)
      .Field("_slots", &LuckyBoxPopup::_slots)
      .Field("_obtainedSlot", &LuckyBoxPopup::_obtainedSlot)
      .Field("_rouletteSlot", &LuckyBoxPopup::_rouletteSlot)
      .Field("_obtainedIcon", &LuckyBoxPopup::_obtainedIcon)
      .Field("_boxImage", &LuckyBoxPopup::_boxImage)
      .Field("_headIcon", &LuckyBoxPopup::_headIcon)
      .Field("_roulette", &LuckyBoxPopup::_roulette)
      .Field("_skipButton", &LuckyBoxPopup::_skipButton)
      .Field("_rollCountText", &LuckyBoxPopup::_rollCountText)
      .Field("_skipDescriptionText", &LuckyBoxPopup::_skipDescriptionText)
      .Field("_speechBubbleAnim", &LuckyBoxPopup::_speechBubbleAnim)
      .Field("_skillSlotAnim", &LuckyBoxPopup::_skillSlotAnim)
      .Field("_obtainedSkillSlotAnim", &LuckyBoxPopup::_obtainedSkillSlotAnim);
  ComponentRegistry::Register<LuckyBoxResultSlot>("Ostrelvane.UI.LuckyBoxResultSlot")
      .Field("_transform", &LuckyBoxResultSlot::_transform)
      .Field("_backgroundRect", &LuckyBoxResultSlot::_backgroundRect)
      .Field("_background", &LuckyBoxResultSlot::_background)
      .Field("_icon", &LuckyBoxResultSlot::_icon)
      .Field("_title", &LuckyBoxResultSlot::_title)
      .Field("_description", &LuckyBoxResultSlot::_description)
      .Field("_stars", &LuckyBoxResultSlot::_stars)
      .Field("_scaleAnimCurve", &LuckyBoxResultSlot::_scaleAnimCurve);
  RegisterPanel<LuckyBoxResultPopup>("Ostrelvane.UI.LuckyBoxResultPopup")
      .Field("_slots", &LuckyBoxResultPopup::_slots)
      .Field("_resultInfos", &LuckyBoxResultPopup::_resultInfos)
      .Field("_buttonRect", &LuckyBoxResultPopup::_buttonRect)
      .Field("_button", &LuckyBoxResultPopup::_button)
      .Field("_horizontalLayoutGroup", &LuckyBoxResultPopup::_horizontalLayoutGroup);
  // Just the two images are listed. The tier and the lit flag are private run-time state, given by
  // Initialize and Set when a game opens.
  ComponentRegistry::Register<RandomGoldResultItem>("Ostrelvane.UI.RandomGoldResultItem")
      .Field("_slot", &RandomGoldResultItem::_slot)
      .Field("_icon", &RandomGoldResultItem::_icon);
  // The order of _resultItem is the order in which marks light up, and its size is the most
  // results a row can show: AddResult lights the entry at the current count and ignores calls past
  // the end. _rect is the part that Grow enlarges.
  ComponentRegistry::Register<RandomGoldResult>("Ostrelvane.UI.RandomGoldResult")
      .Field("_rect", &RandomGoldResult::_rect)
      .Field("_resultItem", &RandomGoldResult::_resultItem)
      .Field("_titleBackground", &RandomGoldResult::_titleBackground)
      .Field("_rewardTitle", &RandomGoldResult::_rewardTitle);
  // Turn squeezes _card sideways, so the images that should turn with it belong under that
  // transform. _button matters most: Awake skips a null button quietly, and the card then takes no
  // taps. The card's type, flipped flag and manager are not listed, as Initialize and SetInfo set
  // them for each game.
  ComponentRegistry::Register<RandomGoldCard>("Ostrelvane.UI.RandomGoldCard")
      .Field("_card", &RandomGoldCard::_card)
      .Field("_button", &RandomGoldCard::_button)
      .Field("_frontImage", &RandomGoldCard::_frontImage)
      .Field("_backImage", &RandomGoldCard::_backImage)
      .Field("_explosionEffect", &RandomGoldCard::_explosionEffect);
  // Both lists depend on their order or size. _cards takes the deck by index: null entries are
  // skipped, their dealt face with them, and cards past the twelfth get GoldType::Last. _result is
  // indexed by tier, Jackpot first, then Big, then Small, so swapping two rows would put a tier's
  // title and marks in the other's place. The deck, counters and trigger are left out because Show
  // and SetupGame build them afresh.
  RegisterPanel<RandomGoldPopup>("Ostrelvane.UI.RandomGoldPopup")
      .Field("_cards", &RandomGoldPopup::_cards)
      .Field("_result", &RandomGoldPopup::_result);
  ComponentRegistry::Register<SkillInfoItem>("Ostrelvane.UI.SkillInfoItem")
      .Field("_background", &SkillInfoItem::_background)
      .Field("_infoObject", &SkillInfoItem::_infoObject)
      .Field("_skillIcon", &SkillInfoItem::_skillIcon)
      .Field("_starImage", &SkillInfoItem::_starImage);
  RegisterPanel<GamePausePopup>("Ostrelvane.UI.GamePausePopup")
      .Field("_resumeButton", &GamePausePopup::_resumeButton)
      .Field("_homeButton", &GamePausePopup::_homeButton)
      .Field("_soundButton", &GamePausePopup::_soundButton)
      .Field("_soundImage", &GamePausePopup::_soundImage)
      .Field("_activeSkills", &GamePausePopup::_activeSkills)
      .Field("_passiveSkills", &GamePausePopup::_passiveSkills);
  ComponentRegistry::Register<SkillComboInfoItem>("Ostrelvane.UI.SkillComboInfoItem")
      .Field("_skillIcon", &SkillComboInfoItem::_skillIcon)
      .Field("_title", &SkillComboInfoItem::_title)
      .Field("_desc", &SkillComboInfoItem::_desc);
  // "skillComboInfos" has no leading underscore, in the key as in the member, unlike the other
  // keys of this chain.
  RegisterPanel<SkillComboInfoPopup>("Ostrelvane.UI.SkillComboInfoPopup")
      .Field("skillComboInfos", &SkillComboInfoPopup::skillComboInfos)
      .Field("_activeCircleIcon", &SkillComboInfoPopup::_activeCircleIcon)
      .Field("_passiveCircleIcon", &SkillComboInfoPopup::_passiveCircleIcon)
      .Field("_awakeCircleIcon", &SkillComboInfoPopup::_awakeCircleIcon)
      .Field("_equation", &SkillComboInfoPopup::_equation)
      .Field("_closeText", &SkillComboInfoPopup::_closeText);
  // "_adButtton" is spelled with three t's in both key and member; correcting one alone leaves the
  // two apart.
  RegisterPanel<RevivalPopup>("Ostrelvane.UI.RevivalPopup")
      .Field("_count", &RevivalPopup::_count)
      .Field("_adButtton", &RevivalPopup::_adButtton)
      .Field("_revivalCoinButton", &RevivalPopup::_revivalCoinButton)
      .Field("_gemButton", &RevivalPopup::_gemButton)
      .Field("_revivalCoinText", &RevivalPopup::_revivalCoinText)
      .Field("_gemText", &RevivalPopup::_gemText);
  ComponentRegistry::Register<ResultRewardItem>("Ostrelvane.UI.ResultRewardItem")
      .Field("_icon", &ResultRewardItem::_icon)
      .Field("_slot", &ResultRewardItem::_slot)
      .Field("_count", &ResultRewardItem::_count)
      .Field("_chapterReward", &ResultRewardItem::_chapterReward)
      .Field("_doubleCoverage", &ResultRewardItem::_doubleCoverage);
  // RegisterResult returns its builder by value, so these two fields are added to the temporary it
  // hands back, after the six shared ones.
  RegisterResult<StageResultPopup>("Ostrelvane.UI.StageResultPopup")
      .Field("_rewardList", &StageResultPopup::_rewardList)
      .Field("_rewards", &StageResultPopup::_rewards);
  // Needs nothing beyond the shared fields, so the returned builder is dropped at once.
  RegisterResult<ChallengeResultPopup>("Ostrelvane.UI.ChallengeResultPopup");
  // _okButton has to resolve to a button: the popup's Awake subscribes its closing handler through
  // a helper that skips null quietly, and without it a press would neither hide the popup nor tell
  // the manager. _title is checked for null in the same way and simply stays unwritten. "_Icon"
  // has a capital letter in both key and member.
  RegisterPanel<GoldMineResultPopup>("Ostrelvane.UI.GoldMineResultPopup")
      .Field("_label", &GoldMineResultPopup::_label)
      .Field("_Icon", &GoldMineResultPopup::_Icon)
      .Field("_title", &GoldMineResultPopup::_title)
      .Field("_getRewardText", &GoldMineResultPopup::_getRewardText)
      .Field("_rewardText", &GoldMineResultPopup::_rewardText)
      .Field("_extraRewardText", &GoldMineResultPopup::_extraRewardText)
      .Field("_rewardLabel", &GoldMineResultPopup::_rewardLabel)
      .Field("_extraReward", &GoldMineResultPopup::_extraReward)
      .Field("_okButton", &GoldMineResultPopup::_okButton);
  // The last entry of the list; a new battle component can follow it, as long as its header is
  // included above and its type name is not already used.
  RegisterPanel<ControlTutorialPopup>("Ostrelvane.UI.ControlTutorialPopup")
      .Field("_infinitySymbol", &ControlTutorialPopup::_infinitySymbol)
      .Field("_finger", &ControlTutorialPopup::_finger)
      .Field("_speed", &ControlTutorialPopup::_speed)
      .Field("_startPos", &ControlTutorialPopup::_startPos)
      .Field("_scale", &ControlTutorialPopup::_scale)
      .Field("_description", &ControlTutorialPopup::_description);
}

}  // namespace Ostrelvane::UI
