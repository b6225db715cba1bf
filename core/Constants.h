/*
 * Gathers the names and numbers that the game's code shares, so that each is spelt in one place.
 * Nearly all are compile-time constants, usable in constant expressions and needing no definition
 * in a source file; a change to one takes effect when the code that includes it is rebuilt. The
 * links are functions instead, because their text comes from an asset while the game runs.
 * Everything is static, so no object of the class is needed.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ChapterRules.h"

// Fixed names and limits of the game: template names, save-file names, text ids of the system
// messages and the limits of energy, patrol, nicknames and the shop. The web addresses are
// settings, read from the config asset "config/links" on first use.
class Constants {
 public:
  // Every name below is spelt as the game's design spells it.
  // NOLINTBEGIN(readability-identifier-naming)
  // Web addresses (the store page, the terms of service and privacy pages per language, the
  // feedback form). Empty when the setting is missing (logged).
  [[nodiscard]] static const std::string& StoreUrl();
  // One getter per language, and the caller picks. There is no fallback between them: if the
  // Japanese text is missing, AgreeTermsUrl_JP returns an empty string, not the English link. The
  // returned references stay valid for the life of the process.
  [[nodiscard]] static const std::string& AgreeTermsUrl_KR();
  [[nodiscard]] static const std::string& AgreeTermsUrl_EN();
  [[nodiscard]] static const std::string& AgreeTermsUrl_JP();
  [[nodiscard]] static const std::string& AgreeTermsUrl_CN();
  [[nodiscard]] static const std::string& PrivacyUrl_KR();
  [[nodiscard]] static const std::string& PrivacyUrl_EN();
  [[nodiscard]] static const std::string& PrivacyUrl_JP();
  [[nodiscard]] static const std::string& PrivacyUrl_CN();
  // The key looked up in the config carries this same spelling, "ContatctUrl". Correcting it in
  // the key alone would stop the lookup from finding the setting, so the asset has to change with
  // it.
  [[nodiscard]] static const std::string& ContatctUrl();
  [[nodiscard]] static const std::string& FeedBackUrl();

  // Templates loaded by name.
  static constexpr std::string_view MainMenuPathName = "MainMenu";
  // These values are views of string literals, so they can be copied and kept freely. Code that
  // needs a std::string has to build one explicitly, since a string_view does not convert to it by
  // itself.
  static constexpr std::string_view MainPopupPathName = "MainPopup";
  static constexpr std::string_view ShopPopupPathName = "ShopPopup";
  static constexpr std::string_view ItemPopupPathName = "ItemPopup";
  static constexpr std::string_view ChallengePopupPathName = "ChallengePopup";
  static constexpr std::string_view DnaPopupPathName = "DnaPopup";
  static constexpr std::string_view StagePopupPathName = "StagePopup";
  static constexpr std::string_view ProfilePathName = "Profile";
  static constexpr std::string_view CurrencyGroupPathName = "CurrencyGroup";
  static constexpr std::string_view CurrencyInsufficientPopupPathName = "CurrencyInsufficientPopup";
  static constexpr std::string_view RewardPopupPathName = "RewardPopup";
  static constexpr std::string_view PatrolPopupPathName = "PatrolPopup";
  static constexpr std::string_view MenuPopupPathName = "MenuPopup";
  static constexpr std::string_view SettingPopupPathName = "SettingPopup";
  static constexpr std::string_view InventoryPopupPathName = "InventoryPopup";
  static constexpr std::string_view ProfilePopupPathName = "ProfilePopup";
  static constexpr std::string_view NicknamePopupPathName = "NicknamePopup";
  static constexpr std::string_view LevelUpPopupPathName = "LevelUpPopup";
  static constexpr std::string_view StageRewardPopupPathName = "StageRewardPopup";
  static constexpr std::string_view ContentUnlockPopupPathName = "ContentUnlockPopup";
  static constexpr std::string_view ChapterUnlockPopupPathName = "ChapterUnlockPopup";
  static constexpr std::string_view ButtonActionPopupPathName = "ButtonActionPopup";
  static constexpr std::string_view MailBoxPathName = "MailBox";
  static constexpr std::string_view NoticePopupPathName = "NoticePopup";
  static constexpr std::string_view AttendancePopupPathName = "AttendancePopup";
  static constexpr std::string_view SevenDayMissionPopupPathName = "SevenDayMissionPopup";
  static constexpr std::string_view GrowthFundPopupPathName = "GrowthFundPopup";
  static constexpr std::string_view TempNoticePathName = "TempNotice";
  static constexpr std::string_view FirstRewardPopupPathName = "FirstRewardPopup";
  static constexpr std::string_view BattleEffectIconPathName = "BattleEffectIcon";
  static constexpr std::string_view PlayerCharacterPathName = "PlayerCharacter";
  static constexpr std::string_view DestructibleObjectPathName = "DestructibleObject";
  static constexpr std::string_view CanvasPathName = "Canvas";
  static constexpr std::string_view GameUpperUIPathName = "GameUpperUI";
  static constexpr std::string_view WaveSliderPathName = "WaveSlider";
  static constexpr std::string_view ScreenControllerPathName = "ScreenController";
  // The spelling "Guage" is in the value as well as in the name here and in the next entry, so a
  // template looked up by it must be spelt the same way.
  static constexpr std::string_view ExpGuagePathName = "ExpGuage";
  static constexpr std::string_view BossGuagePathName = "BossGuage";
  static constexpr std::string_view SkillCooltimeViewerPathName = "SkillCooltimeViewer";
  static constexpr std::string_view BattleAlertPathName = "BattleAlert";
  static constexpr std::string_view GameLevelUpPopupPathName = "GameLevelUpPopup";
  static constexpr std::string_view StageResultPopupPathName = "StageResultPopup";
  static constexpr std::string_view ChallengeResultPopupPathName = "ChallengeResultPopup";
  static constexpr std::string_view LuckyBoxPopupPathName = "LuckyBoxPopup";
  static constexpr std::string_view LuckyBoxResultPopupPathName = "LuckyBoxResultPopup";
  static constexpr std::string_view RandomGoldPopupPathName = "RandomGoldPopup";
  static constexpr std::string_view RevivalPopupPathName = "RevivalPopup";
  static constexpr std::string_view SkillComboInfoPopupPathName = "SkillComboInfoPopup";
  static constexpr std::string_view BattleEffectInfoPopupPathName = "BattleEffectInfoPopup";
  static constexpr std::string_view GoldMinePopupPathName = "GoldMinePopup";
  static constexpr std::string_view GoldMineResultPopupPathName = "GoldMineResultPopup";
  static constexpr std::string_view NeedPackagePopupPathName = "NeedPackagePopup";
  static constexpr std::string_view PeriodicShopPopupPathName = "PeriodicShopPopup";
  static constexpr std::string_view DirectionIndicatorPathName = "DirectionIndicator";
  static constexpr std::string_view RangeIndicatorPathName = "RangeIndicator";
  static constexpr std::string_view LevelBoundPathName = "LevelBound";
  static constexpr std::string_view DropItemPathName = "DropItem";
  static constexpr std::string_view TakeInMarkPathName = "TakeInMark";
  static constexpr std::string_view DropSupplyPathName = "DropSupply";
  static constexpr std::string_view DestroyVehiclePathName = "DestroyVehicle";
  static constexpr std::string_view PrisonerPathName = "Prisoner";
  static constexpr std::string_view OutsidePointerPathName = "OutsidePointer";
  static constexpr std::string_view BombFlashEffectPathName = "BombFlashEffect";
  static constexpr std::string_view NightSightEffectPathName = "NightSightEffect";
  static constexpr std::string_view EnemyDeathExplosionPathName = "EnemyDeathExplosion";
  static constexpr std::string_view ControlTutorialPopupPathName = "ControlTutorialPopup";
  static constexpr std::string_view SpeechBubblePathName = "SpeechBubble";
  static constexpr std::string_view ConsolePathName = "Console";
  static constexpr std::string_view CostumeViewerPathName = "CostumeViewer";
  // The value is spelt "Energy" although the constant says "Energe". From here on several values
  // differ from their constants' names, so read the value and do not derive it from the name:
  // EnemyCharacterPathName is "Enemy" and CameraPathName is "Cameras".
  static constexpr std::string_view EnergeRechargePopupPathName = "EnergyRechargePopup";
  static constexpr std::string_view EnemyCharacterPathName = "Enemy";
  static constexpr std::string_view PlayerSpawnEffectPathName = "SpawnEffect";
  static constexpr std::string_view EnemyDeadEffectPathName = "DeadEffect";
  static constexpr std::string_view CameraPathName = "Cameras";
  // Another pair that differs: the constant has "PauseUp", the value only "Pause".
  static constexpr std::string_view GamePauseUpPopupPathName = "GamePausePopup";
  static constexpr std::string_view MonthlyPackagePopupPathName = "ShopMonthlyPackagePopup";
  // The value has a capital P, "AirPlane", unlike the constant; a case-sensitive lookup tells the
  // two apart.
  static constexpr std::string_view AirplanePathName = "AirPlane";
  static constexpr std::string_view BattleFencePathName = "BossBattleFence";
  static constexpr std::string_view SceneTransitionPathName = "SceneTransitionEffect";
  static constexpr std::string_view FloatingTextEnemy = "FloatingTextEnemy";
  static constexpr std::string_view FloatingTextPlayer = "FloatingTextPlayer";

  // Limits and intervals (seconds unless said).
  static constexpr int32_t SERVER_LIMIT_COLUMN_COUNT = 290;
  // 300 seconds is five minutes. It is a float, as are the mail and notice intervals below, while
  // most of the other durations are whole int32_t seconds; mind the conversion when comparing or
  // dividing them.
  static constexpr float SERVER_TIME_UPDATE_INTERVAL = 300.0f;
  // Counted in days, as the name says, not in the seconds of the heading above.
  static constexpr int32_t WITHDRAW_ACCOUNT_GRACE_DAYS = 7;
  static constexpr int32_t PATROL_REWARD_ADD_CHAPTER_COUNT = 9;
  static constexpr int32_t PATROL_GOLD_REWARD_MULTIPLIED_VALUE = 300;
  static constexpr int32_t PATROL_EXP_REWARD_MULTIPLIED_VALUE = 120;
  // Taken with the amounts below, the limits come to 3 x 15 = 45 energy by gems and 3 x 5 = 15 by
  // ads. Changing a count or an amount shifts these totals.
  static constexpr int32_t ENERGE_RECHARGE_BY_GEM_MAX_COUNT = 3;
  static constexpr int32_t ENERGE_RECHARGE_BY_AD_MAX_COUNT = 3;
  static constexpr int32_t ENERGE_RECHARGE_AMOUNT_BY_GEM = 15;
  static constexpr int32_t ENERGE_RECHARGE_AMOUNT_BY_AD = 5;
  static constexpr int32_t ENERGE_RECHARGE_COMSUMED_GEM_AMOUNT = 100;
  // At one energy per 1200 seconds, filling from 0 to 30 takes 36000 seconds, or ten hours.
  // Raising the maximum or the interval lengthens that in proportion.
  static constexpr int32_t ENERGE_MAX_AMOUNT = 30;
  // Taken from the chapter rules rather than written again, so the cost named here and the one the
  // rules use cannot drift apart. Change it there.
  static constexpr int32_t ENERGE_CONSUMED_GAME_START_AMOUNT = Ostrelvane::Data::CHAPTER_START_ENERGY;
  static constexpr int32_t ENERGE_RECHARGE_AMOUNT_PER_TIME = 1;
  // 1200 seconds is 20 minutes for each step of ENERGE_RECHARGE_AMOUNT_PER_TIME.
  static constexpr int32_t ENERGY_RECHARGE_SECOND_TIME = 1200;
  static constexpr int32_t GOLD_MINE_CHALLENGE_MAX_COUNT = 2;
  static constexpr int32_t GOLD_MINE_AD_RECHARGE_MAX_COUNT = 1;
  static constexpr int32_t NICKNAME_MAX_LENGTH = 20;
  static constexpr int32_t NICKNAME_MIN_LENGTH = 2;
  // Lies between the minimum of 2 and the maximum of 20, so a name created at this length meets
  // both limits. Keep it inside them when any of the three changes.
  static constexpr int32_t NICKNAME_RANDOM_CREATE_LENGTH = 8;
  static constexpr int32_t SHOP_SUPPLY_SUPPLIES_GUARANTEE_COUNT = 10;
  // Equal to the guarantee count above but a separate constant; changing one leaves the other as
  // it was.
  static constexpr int32_t SHOP_SUPPLY_SUPPLIES_ENABLE_GACHA_MAX_COUNT = 10;
  static constexpr int32_t SHOP_DAILY_AD_COOL_TIME = 300;
  // Three uses at 15 energy each come to 45, more than the 30 of ENERGE_MAX_AMOUNT, so one full
  // bar does not cover them all.
  static constexpr int32_t PATROL_USING_ENERGY_MAX_COUNT = 3;
  static constexpr int32_t PATROL_ENERGY_CONSUMED_COUNT = 15;
  static constexpr int32_t PATROL_RANDOM_REWARD_SECOND_TIME = 600;
  // Has the same 600 seconds as the random reward time but is set on its own. Dividing
  // PATROL_MAX_TIME by either gives 144 whole intervals with nothing left over; another value may
  // leave a remainder.
  static constexpr int32_t PATROL_OBTAIN_REWARD_TIME = 600;
  // 86400 seconds is 24 hours.
  static constexpr int32_t PATROL_MAX_TIME = 86400;
  // Half a second, which is why this one has to be a float: an integer would cut it to 0.
  static constexpr float GAME_EXIT_DOUBLE_CLICK_INTERVAL_TIME = 0.5f;
  // Counted in hours, not seconds.
  static constexpr int32_t RESET_ADD_HOUR = 1;
  static constexpr float LOAD_MAIL_INTERVAL_TIME = 300.0f;
  static constexpr float LOAD_NOTICE_INTERVAL_TIME = 300.0f;
  static constexpr int32_t SEVEN_DAY_EVENT_DAYS = 7;
  static constexpr int32_t ITEM_ENABLE_COMPOSE_COUNT = 150;
  // This and the three values after it are identifiers, not amounts or times, so no arithmetic on
  // them is meaningful.
  static constexpr int32_t NEED_PACKAGE_IDX = 405000;
  static constexpr int32_t MONTHLY_PACKAGE_IDX = 406000;
  static constexpr int32_t PREMIUM_MONTHLY_PACKAGE_IDX = 406001;
  static constexpr int32_t ADSKIP_PACKAGE_IDX = 407000;

  static constexpr std::string_view AddHour = "AddHour";
  // Here too the constant and its value differ: SlowDebuff is "SlowEffect" and BleedingDebuff is
  // "BloodEffect". Search for both spellings when tracing a use.
  static constexpr std::string_view SlowDebuff = "SlowEffect";
  static constexpr std::string_view BleedingDebuff = "BloodEffect";

  // Text ids of the system messages.
  static constexpr std::string_view NotConnectedNetworkOrNetworkConnectionIsUnstable = "system_001";
  static constexpr std::string_view NetworkConnectionIsUnstable = "system_002";
  static constexpr std::string_view ServerIsUnderMaintenance = "system_003";
  static constexpr std::string_view ServerIsNotResponding = "system_004";
  static constexpr std::string_view ServerIsUnderHeavyLoad = "system_005";
  static constexpr std::string_view NetworkEnvironmentIsUnstable = "system_006";
  static constexpr std::string_view AccountBlocked = "system_007";
  // The numbering jumps from system_007 to system_015, so an id cannot be worked out from its
  // place in this list.
  static constexpr std::string_view AnotherDeviceAccessingAccount = "system_015";
  static constexpr std::string_view DeviceBlocked = "system_016";

  // Local files.
  static constexpr std::string_view SavePath = "SaveV1/";
  static constexpr std::string_view IOPLoginPath = "Login";
  static constexpr std::string_view IOPGamePath = "Game";
  static constexpr std::string_view IOPOptionPath = "Option";
  // NOLINTEND(readability-identifier-naming)
};
