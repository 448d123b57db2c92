#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "analytics/AppsFlyerIOSUserStatus.h"
#include "engine/JsonRecord.h"
#include "foundation/PlayerGift.h"
#include "foundation/TypeNames.h"
#include "gameplay/specials/boosters/PreLevelBoosterActiveData.h"
#include "gameplay/specials/chakra/LevelDataChakra.h"
#include "map/quests/BaseQuestData.h"
#include "shell/KDebug.h"

// The one way the game reads and writes the key-value store. On the device every user key is
// prefixed with the signed-in social id, so players sharing a device keep their own values; on
// the web build the values live in one dictionary that is uploaded to the backend.
//
// Encodings on the device: flags as 1/0 (only 1 reads true), dates as text (the stored ISO form;
// the older culture forms are read too), 64-bit values as decimal text, records as JSON text. A
// stored value that does not decode reads as the accessor's default and is logged; it stays in
// the store until the game writes the key again.
class KPlayerPrefs {
public:
    // ---- Keys: player record, identity and versions ----
    static constexpr const char* USER_DATA = "userData";
    // A device copy of the record that did not read, kept for support instead of being lost.
    static constexpr const char* USER_DATA_DAMAGED = "userDataDamaged";
    static constexpr const char* FBID = "fbid";
    static constexpr const char* INSTALL_VERSION = "installVersion";
    static constexpr const char* INSTALLDATE = "INSTALLDATE";
    static constexpr const char* BUILD_VERSION = "BuildVersion";
    static constexpr const char* IS_NEW_VERSION = "IsNewVersion";
    static constexpr const char* FIRST_DEVICE_ID = "FIRST_DEVICE_ID";
    static constexpr const char* APPLEUSERIDKEY = "APPLEUSERIDKEY";
    static constexpr const char* GPGS_KEY_SET_REMOTE = "GPGS_KEY_SET_REMOTE";
    static constexpr const char* CAMPAIGN_NAME = "CampaignName";
    static constexpr const char* USERSTATUSAPPSFLYER = "USERSTATUSAPPSFLYER";
    static constexpr const char* SKIP_MAP = "SKIP_MAP";
    static constexpr const char* DAYSPLAYEDDATA = "DAYSPLAYEDDATA";
    static constexpr const char* LASTSESSIONLASTLEVEL = "LASTSESSIONLASTLEVEL";
    static constexpr const char* PLAYER_UID = "PLAYER_UID";
    static constexpr const char* ANALYTICS_ID = "ANALYTICS_ID";
    static constexpr const char* NEW_USER = "new_user";

    // ---- Keys: sessions ----
    static constexpr const char* APP_BACKGROUND_ENTER_TIME = "APP_BACKGROUND_ENTER_TIME";
    static constexpr const char* SESSION_START_TIME = "SESSION_START_TIME";
    static constexpr const char* TOTAL_SESSIONS_COUNT = "TOTAL_SESSIONS_COUNT";
    static constexpr const char* CURRENT_SESSION_COUNT = "CURRENT_SESSION_COUNT";

    // ---- Keys: settings, consent and rating ----
    static constexpr const char* IS_MUSIC_OFF = "isMusicOff";
    static constexpr const char* IS_SOUND_OFF = "isSoundOff";
    static constexpr const char* ENABLE_VIBRATION = "ENABLE_VIBRATION";
    static constexpr const char* PRIVACY_POLICY_ACCEPTED = "privacyPolicyAccepted";
    static constexpr const char* ANDROID_PERMISSION_CALLED = "androidPermissionCalled";
    static constexpr const char* IS_GAME_RATED_FLAG = "IsGameRatedFlag";
    static constexpr const char* LAST_RATE_POPUP_SHOWN = "LastRatePopupShown";

    // ---- Keys: first-time flags ----
    static constexpr const char* FIRSTSCENEENTERED = "FIRSTSCENEENTERED";
    static constexpr const char* FIRSTLEVELETERED = "FIRSTLEVELETERED";
    static constexpr const char* FIRSTTIMESHOPOPENED = "FIRSTTIMESHOPOPENED";
    static constexpr const char* REWINDFIRSTUSE = "REWINDFIRSTUSE";
    static constexpr const char* GARDENFIRSTENTRENCE = "GARDENFIRSTENTRENCE";
    static constexpr const char* FIRSTLEVELFAILED = "FIRSTLEVELFAILED";
    static constexpr const char* FIRSTINITIATEDPURCHASE = "FIRSTINITIATEDPURCHASE";
    static constexpr const char* FIRSTVIDEOADWATCHED = "FIRSTVIDEOADWATCHED";
    static constexpr const char* FIRSTFACEBOOKLOGIN = "FIRSTFACEBOOKLOGIN";
    static constexpr const char* FIRSTLIVEOPSEVENT = "FIRSTLIVEOPSEVENT";

    // ---- Keys: tutorials and onboarding ----
    // Followed by the pre-level booster's name.
    static constexpr const char* PRELEVELBOOSTER_TUTORIAL_PREFIX = "PRELEVELBOOSTER_TUTORIAL_";
    static constexpr const char* INTRO_PLAYED = "IntroPlayed";
    static constexpr const char* NEW_INTRO_PLAYED = "NewIntroPlayed";
    static constexpr const char* PICK_YOUR_PACK_TUTORIAL_SHOWN = "PICK_YOUR_PACK_TUTORIAL_SHOWN";
    static constexpr const char* NEW_UI_MAP_TUTORIAL = "NEW_UI_MAP_TUTORIAL";
    static constexpr const char* LUCKY_STREAK2_SEEN_TUTORIAL = "LUCKY_STREAK2_SEEN_TUTORIAL";
    static constexpr const char* OLD_PLAYER_TO_NEW_SCENE_MAP = "OLD_PLAYER_TO_NEW_SCENE_MAP";
    static constexpr const char* SHOOTER_TUTORIAL = "SHOOTER_TUTORIAL";

    // ---- Keys: levels, gameplay and boosters ----
    static constexpr const char* USER_LEVEL_FAIL = "userLevelFail";
    static constexpr const char* LEVELS_FAILED = "LEVELS_FAILED";
    static constexpr const char* PRE_LEVEL_BOOSTERS_PER_LEVEL = "PRE_LEVEL_BOOSTERS_PER_LEVEL";
    static constexpr const char* HASCHAKRACHARGEATSTARTUP = "HASCHAKRACHARGEATSTARTUP";
    static constexpr const char* MASTER_LEVEL_SEQUENCE = "MASTER_LEVEL_SEQUENCE";
    static constexpr const char* LAST_USED_SHOOTER = "LAST_USED_SHOOTER";
    static constexpr const char* SNOWPLOW_LEVEL_START_TIME = "SNOWPLOW_LEVEL_START_TIME";

    // ---- Keys: map, chapters, quests and promotion ----
    static constexpr const char* SHOW_NEW_CHAPTERS_NUMBER = "ShowNewChaptersNumber";
    static constexpr const char* SHOW_COMPLETED_NUMBER = "ShowCompletedNumber";
    static constexpr const char* SIDEBARTIMERDATA = "SIDEBARTIMERDATA";
    static constexpr const char* QUESTSUNLOCKED = "QUESTSUNLOCKED";
    static constexpr const char* QUESTJOINTRIBESPASSED = "QUESTJOINTRIBESPASSED";
    static constexpr const char* QUESTCOMPLETEDCOUNT = "QUESTCOMPLETEDCOUNT";
    static constexpr const char* ACTIVEQUESTS = "ACTIVEQUESTS";
    static constexpr const char* SCAVANGERHUNTQUESTS = "SCAVANGERHUNTQUESTS";
    static constexpr const char* SCAVANGER_HUNT_SWITCH_CURRENCY = "SCAVANGER_HUNT_SWITCH_CURRENCY";
    static constexpr const char* TRIBESMORELIVESSESSION = "TRIBESMORELIVESSESSION";
    static constexpr const char* WELCOME_BACK_CONDITION = "WELCOME_BACK_CONDITION";
    static constexpr const char* KUMBAPROMOTIMER = "KUMBAPROMOTIMER";
    static constexpr const char* CHESTS_CLAIMED = "ChestsClaimed";
    static constexpr const char* PLAYER_OPENED_FIRST_CHEST_BEFORE_UPDATE =
        "PlayerOpenedFirstChestBeforeUpdate";

    // ---- Keys: advertisements and ad segmentation ----
    static constexpr const char* PREF_AD_REFILL_AD_COUNT = "pref_adRefillAdCount";
    static constexpr const char* PREF_AD_ARENA_REFILL_AD_COUNT = "pref_adArenaRefillAdCount";
    static constexpr const char* PREF_AD_GOLD_AD_COUNT = "pref_adGoldAdCount";
    static constexpr const char* REWARDED_VIDEO_COUNT_TODAY = "REWARDED_VIDEO_COUNT_TODAY";
    static constexpr const char* LIFETIME_REWARDED_ADS_WATCHED = "LIFETIME_REWARDED_ADS_WATCHED";
    static constexpr const char* CHAKRAADLASTTIME = "CHAKRAADLASTTIME";
    static constexpr const char* REWINDADLASTTIME = "REWINDADLASTTIME";
    static constexpr const char* OFFER_AD_TIME = "OFFER_AD_TIME";
    // Suffixes after a placement name (the stage one after "stage_placement").
    static constexpr const char* SEGMENTATION_AD_SESSION_WATCH_SUFFIX = "_SEGMENTATION_AD_SESSION_WATCH";
    static constexpr const char* SEGMENTATION_AD_DAILY_WATCH_SUFFIX = "_SEGMENTATION_AD_DAILY_WATCH";
    static constexpr const char* SEGMENTATION_AD_STAGE_WATCH_SUFFIX = "_SEGMENTATION_AD_STAGE_WATCH";
    static constexpr const char* SEGMENTATION_AD_LAST_INIT_SUFFIX = "_SEGMENTATION_AD_LAST_INIT";
    static constexpr const char* SEGMENTATION_AD_LAST_SESSION_ID_SUFFIX = "_SEGMENTATION_AD_LAST_SESSION_ID";
    static constexpr const char* SEGMENTATION_AD_LAST_TIME_WATCHED_SUFFIX =
        "_SEGMENTATION_AD_LAST_TIME_WATCHED";
    static constexpr const char* SEGMENTATION_DATA_GET_TIME = "SEGMENTATION_DATA_GET_TIME";
    static constexpr const char* EVOLUTION_STAGE_ADD_WATCHED = "EVOLUTION_STAGE_ADD_WATCHED";

    // ---- Keys: shop, economy, gifts and offers ----
    static constexpr const char* TOTALMONEYSPENTINUSD = "TOTALMONEYSPENTINUSD";
    static constexpr const char* TOTALINAPPPURCHASECOUNT = "TOTALINAPPPURCHASECOUNT";
    static constexpr const char* GOLD_VAULT_PURCHASED = "GOLD_VAULT_PURCHASED";
    static constexpr const char* ECONOMY_INVENTORY = "ECONOMY_INVENTORY";
    static constexpr const char* ECONOMY_BALANCES = "ECONOMY_BALANCES";
    static constexpr const char* OFFLINE_ECONOMY = "OFFLINE_ECONOMY";
    static constexpr const char* OFFLINE_INVENTORY = "OFFLINE_INVENTORY";
    static constexpr const char* CONSUMED_GIFTS = "CONSUMED_GIFTS";
    static constexpr const char* PLAYERGIFT = "PLAYERGIFT";
    static constexpr const char* LAST_TIME_OF_LIMTED_OFFER_MAP_ICON_CLICK =
        "LAST_TIME_OF_LIMTED_OFFER_MAP_ICON_CLICK";
    static constexpr const char* LEVEL_PLAY_REWARDS_CONFIG_DATA = "level_play_rewards_config_data";
    static constexpr const char* DEEPLINK_DATA = "DEEPLINK_DATA";

    // ---- Keys: events and daily prize ----
    static constexpr const char* DP_REWARD_DATA = "DP_REWARD_DATA";
    static constexpr const char* DP_DAY_INDEX_KEY = "DP_DAY_INDEX_KEY";
    static constexpr const char* DP_LAST_DATE = "DP_LAST_DATE";
    static constexpr const char* TC_DATA = "TC_DATA";
    static constexpr const char* SC_DATA = "SC_DATA";
    static constexpr const char* CC_DATA = "CC_DATA";
    static constexpr const char* STICKERSCOLLECTED = "STICKERSCOLLECTED";
    static constexpr const char* STCKERSTIMER = "STCKERSTIMER";
    static constexpr const char* STICKERPHASEFINISHED = "STICKERPHASEFINISHED";
    static constexpr const char* SHOWSTICKERCOLLECTING = "SHOWSTICKERCOLLECTING";
    static constexpr const char* SPELLCHASEEVENTSTARTEDSEGMENTATION = "SPELLCHASEEVENTSTARTEDSEGMENTATION";
    static constexpr const char* SPELLCHASESTARTINGPOPUPSHOWN = "SPELLCHASESTARTINGPOPUPSHOWN";
    static constexpr const char* WILD_WONDERS_EVENT_DATA = "WILD_WONDERS_EVENT_DATA";
    static constexpr const char* WILD_WONDERS_BEAST_DATA = "WILD_WONDERS_BEAST_DATA";
    static constexpr const char* RANDOMIZEDEGGS = "RANDOMIZEDEGGS";
    static constexpr const char* SEASONAL_TICKET_EVENT_DATA = "SEASONAL_TICKET_EVENT_DATA";
    static constexpr const char* SEASONAL_TICKET_DATA = "SEASONAL_TICKET_DATA";
    static constexpr const char* RANKINGEVENT = "RANKINGEVENT";

    // ---- Keys: arena ----
    static constexpr const char* ARENADATA = "ARENADATA";
    static constexpr const char* ARENALIVES = "ARENALIVES";
    static constexpr const char* LAST5ARENALIVETIME = "LAST5ARENALIVETIME";
    static constexpr const char* INFLIVESARENAEND = "INFLIVESARENAEND";
    static constexpr const char* ARENAPOPUPFIRSTTIME = "ARENAPOPUPFIRSTTIME";

    // ---- Keys: social and tribes ----
    static constexpr const char* HELPSCOUNTTRIBES = "HELPSCOUNTTRIBES";
    static constexpr const char* HELPSMAXTRIBES = "HELPSMAXTRIBES";
    static constexpr const char* MGGFRIENDSKEY = "MGGFRIENDSKEY";

    // ---- Keys: notifications, versions and account ----
    static constexpr const char* FIRST_HARD_LEVEL_NOTIF_SENT = "FIRST_HARD_LEVEL_NOTIF_SENT";
    static constexpr const char* SECOND_HARD_LEVEL_NOTIF_SENT = "SECOND_HARD_LEVEL_NOTIF_SENT";
    static constexpr const char* BEFORE_FORCED_UPDATE_VERSION = "BEFORE_FORCED_UPDATE_VERSION";
    static constexpr const char* WHATS_NEW_VERSION = "WHATS_NEW_VERSION";
    static constexpr const char* DELETION_REQUESTED = "DELETION_REQUESTED";
    static constexpr const char* TIME_WHEN_DELETION_REQUESTED = "TIME_WHEN_DELETION_REQUESTED";
    static constexpr const char* FIREBASE_EVENT_COUNTER = "FIREBASE_EVENT_COUNTER";

    // ---- Keys that other subsystems pass to the record pairs (never prefixed) ----
    static constexpr const char* SHOP_DATA = "shop_data";
    static constexpr const char* TREASURE_MAP_OFFER = "treasure_map_offer";
    static constexpr const char* TREASURE_MAP_SUBSCRIPTION = "treasure_map_subscription";
    static constexpr const char* TREASURE_MAP_CONFIG = "treasure_map_config";
    static constexpr const char* SEGMENTATION_DATA = "SegmentationData";
    static constexpr const char* BIRTHDAY_GIFT_COLLECTED = "BIRTHDAY_GIFT_COLLECTED";
    static constexpr const char* SECRET_SANTA_COLLECTED = "SECRET_SANTA_COLLECTED";
    static constexpr const char* WOMENS_DAY_GIFT = "WOMENS_DAY_GIFT";
    static constexpr const char* SHOOTERS_CONFIG_LOCAL_DATA = "ShootersConfigLocalData";
    static constexpr const char* PLAYER_SKINS = "PLAYER_SKINS";
    static constexpr const char* LIORA_MAKEOVER = "lioraMakeover";
    static constexpr const char* TRIBES = "tribes";
    static constexpr const char* SURVEY_CONF = "surveyConf";
    static constexpr const char* SURVEY_PREFS = "surveyPrefs";
    // After a live-op's key (its type name): its configuration and its player data.
    static constexpr const char* CONTENT_CONFIG_SUFFIX = "Config";
    static constexpr const char* CONTENT_PLAYER_DATA_SUFFIX = "PlayerData";

    // ---- Keys that other subsystems pass to GetString/SetString (prefixed) ----
    static constexpr const char* MONTHLY_PASS_CONFIG = "MonthlyPassConfig";
    static constexpr const char* FAILED_LEVELS_SNAPSHOT = "failed_levels_snapshot";
    // After a legacy live-event type's name.
    static constexpr const char* EVENT_STATE_SUFFIX = "EventState";
    // The event service's merged configurations and the segmentation mechanic's player data.
    static constexpr const char* LIVE_EVENT_CONFIG = "LiveEventConfig";
    static constexpr const char* SEGMENTATION_MECHANICS_DATA = "SegmentationMechanicsData";
    static constexpr const char* BALANCY_EVENTS_CACHE = "BalancyEventsCache";
    static constexpr const char* BALANCY_DEBUG_ENVIRONMENT = "BalancyDebugEnvironment";
    static constexpr const char* BALANCY_DEBUG_ENVIRONMENT_DEFAULT = "Stage";

    // ---- Keys of the stored variables (PlayerPrefVariables; prefixed) ----
    static constexpr const char* LAST_TUTORIAL_REWARD_LEVEL_PREF = "LastTutorialRewardLevelPref";
    static constexpr const char* GAMETUNER_LOGGING_LEVEL = "GametunerLoggingLevel";
    static constexpr int32_t GAMETUNER_LOGGING_LEVEL_DEFAULT = 3;
    static constexpr const char* GAMETUNER_LOGGING_ENABLED = "GametunerLoggingEnabled";
    static constexpr const char* MONTHLY_PASS_PREVIOUS_SEASON_NUMBER = "MonthlyPassPreviousSeasonNumber";
    static constexpr const char* MONTHLY_PASS_PREVIOUS_SEASON_NAME = "MonthlyPassPreviousSeasonName";
    static constexpr const char* MONTHLY_PASS_PREVIOUS_SEASON_IS_PREMIUM =
        "MonthlyPassPreviousSeasonIsPremium";
    static constexpr const char* MONTHLY_PASS_PREVIOUS_SEASON_MILESTONE_REACHED =
        "MonthlyPassPreviousSeasonMilestoneReached";
    static constexpr const char* MONTHLY_PASS_PREVIOUS_SEASON_CREATURES_CLAIMED =
        "MonthlyPassPreviousSeasonCreaturesClaimed";
    static constexpr const char* SHOOTER_TUTORIAL_SEEN = "ShooterTutorialSeen";
    static constexpr const char* COLOR_CHASE_LAST_MARBLE_COUNT = "ColorChaseLastMarbleCount";
    static constexpr const char* FLOWER_DASH_SILHOUETTE_ACTIVE = "FlowerDashSilhouetteActive";
    // After a live-op's key: the chakra champ's score, the flower dash's best score.
    static constexpr const char* SCORE_SUFFIX = "Score";
    static constexpr const char* BEST_SCORE_SUFFIX = "BestScore";
    // After a live-op's key and its configuration's version number; default "[]".
    static constexpr const char* PREVIOUS_PLACINGS_SUFFIX = "PreviousPlacings";
    static constexpr const char* PREVIOUS_PLACINGS_DEFAULT = "[]";
    // After an event's name (simulated-opponent races); default -1.
    static constexpr const char* LAST_PLACING_SUFFIX = "LastPlacing";
    static constexpr int32_t LAST_PLACING_DEFAULT = -1;

    // ---- Keys kept in the store directly, outside the facade (never prefixed) ----
    static constexpr const char* META_DATA_CURRENT_LEVEL = "META_DATA_CURRENT_LEVEL";
    static constexpr const char* TIME_WHEN_REQ_ACTIVE = "timeWhenReqActive";
    static constexpr const char* FB_TOKEN = "FB_TOKEN";
    static constexpr const char* ANALYTICS_USER_ID = "analyticsUserId";

    // ---- Reserved: declared, read and written by nothing ----
    static constexpr const char* DAILYGIFTSDATA = "DAILYGIFTSDATA";
    static constexpr const char* LASTINVITEPOPUPDATE = "LASTINVITEPOPUPDATE";
    static constexpr const char* PREF_ADSHOP = "pref_adshop";
    static constexpr const char* PREF_AD_REWIND_AD = "pref_adRewindAd";
    static constexpr const char* PREF_AD_REWIND_AD_COUNT = "pref_adRewindAdCount";
    static constexpr const char* PREF_AD_REFILL_AD = "pref_adRefillAd";
    static constexpr const char* PREF_AD_ARENA_REFILL_AD = "pref_adArenaRefillAd";
    static constexpr const char* BIRTHDAY_REWARD_COLLECTED = "BIRTHDAY_REWARD_COLLECTED";
    static constexpr const char* ARENAPREFABSVERSION = "ARENAPREFABSVERSION";
    static constexpr const char* ARENAPREFABSDOWNLOADEDFLAG = "ARENAPREFABSDOWNLOADEDFLAG";
    static constexpr const char* SPECIALARENAPOPUPLASTOPENED = "SPECIALARENAPOPUPLASTOPENED";
    static constexpr const char* LEVELSBUNDLEVERSION = "LEVELSBUNDLEVERSION";
    static constexpr const char* EMAIL = "EMAIL";
    static constexpr const char* CLAIMED = "CLAIMED";
    static constexpr const char* REQUESTS_FOR_LIVES_NO = "REQUESTS_FOR_LIVES_NO";
    static constexpr const char* SO_DATA = "SO_DATA";
    static constexpr const char* SOTYPE2_DATA = "SOTYPE2_DATA";
    static constexpr const char* ACTIVEEVENTS = "ACTIVEEVENTS";
    static constexpr const char* SS_DATA_TYPE1 = "SS_DATA_TYPE1";
    static constexpr const char* SS_DATA_TYPE2 = "SS_DATA_TYPE2";
    static constexpr const char* DO_DATA = "DO_DATA";
    static constexpr const char* HAS_RECEIVED_FACEBOOK_REWARDS = "HasReceivedFacebookRewards";
    static constexpr const char* ORANGERYCLIENT = "ORANGERYCLIENT";
    static constexpr const char* ORANGERYSERVER = "ORANGERYSERVER";
    static constexpr const char* DAILYINTERSTITIALS = "DAILYINTERSTITIALS";
    static constexpr const char* TOTAL_ADS_WATCHED = "TOTAL_ADS_WATCHED";
    static constexpr const char* PRIVACYCONSENT = "PRIVACYCONSENT";
    static constexpr const char* PRELEVELBOOSTTERSGIVENOFFLINE = "PRELEVELBOOSTTERSGIVENOFFLINE";
    static constexpr const char* LUCKY_STREAK = "LUCKY_STREAK";
    static constexpr const char* COUNTRYCODE = "COUNTRYCODE";
    static constexpr const char* CHATMESSAGESCOUNT = "CHATMESSAGESCOUNT";
    static constexpr const char* GOOGLEPLAYLOGOUT = "GOOGLEPLAYLOGOUT";
    static constexpr const char* NO_OF_LIMITED_OFFER_OPENED = "NO_OF_LIMITED_OFFER_OPENED";
    static constexpr const char* PROMOPOPUPSHOWN = "PROMOPOPUPSHOWN";
    static constexpr const char* SPECIALREWARDCLAIM = "SPECIALREWARDCLAIM";
    static constexpr const char* STAY_HOME_REWARD_COLLECTED = "STAY_HOME_REWARD_COLLECTED";
    static constexpr const char* ARCANE_OFFER_DATA = "ARCANE_OFFER_DATA";
    static constexpr const char* NEW_UI_GAME_TUTORIAL = "NEW_UI_GAME_TUTORIAL";
    static constexpr const char* OLD_PLAYER_TO_NEW_SCENE_MAP_GIVE_REWARD =
        "OLD_PLAYER_TO_NEW_SCENE_MAP_GIVE_REWARD";

    // ---- Defaults that are not the kind's zero ----
    static constexpr int32_t LASTSESSIONLASTLEVEL_DEFAULT = -1;
    static constexpr int32_t MASTER_LEVEL_SEQUENCE_DEFAULT = 2147483647;
    static constexpr int32_t BEFORE_FORCED_UPDATE_VERSION_DEFAULT = 2147483647;
    static constexpr int32_t HARD_LEVEL_NOTIF_NOT_SENT = -1;
    static constexpr int32_t SPELLCHASE_NOT_STARTED = -1;
    static constexpr const char* SNOWPLOW_LEVEL_START_TIME_DEFAULT = "0";

    // ---- Primitive operations ----
    // True on the web build, where the values live in the uploaded dictionary.
    static bool UsePrefsOnWeb();
    // The signed-in social id ("0" while signed out) followed by the key.
    static std::string UserSpecKey(const std::string& key);

    static std::string GetString(const std::string& key, const std::string& defaultValue = "",
                                 bool dontUseSpecKey = false);
    static void SetString(const std::string& key, const std::string& value, bool dontUseSpecKey = false);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0, bool dontUseSpecKey = false);
    static void SetInt(const std::string& key, int32_t value, bool dontUseSpecKey = false);
    // Always under the user key.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    // Always under the user key; a never-written key reads as the minimum date-time.
    static engine::DateTime GetDate(const std::string& key);
    static void SetDate(const std::string& key, engine::DateTime value);
    static engine::DateTime ConvertDateTimeFromString(const std::string& text);
    // True only when the stored integer is 1.
    static bool GetBool(const std::string& key, bool dontUseSpecKey = false);
    static void SetBool(const std::string& key, bool value, bool dontUseSpecKey = false);
    // True exactly once per key and user.
    static bool CheckAndSetFirstTimeBool(const std::string& key);

    // The level on which a tutorial was shown (0 = never), under the tutorial class's name.
    static int32_t GetTutorialShown(const std::string& tutorialTypeName);
    static void SetTutorialShownOnLevel(const std::string& tutorialTypeName, int32_t level);
    template <class Tutorial>
    static int32_t GetTutorialShown() {
        return GetTutorialShown(TypeNames::Full<Tutorial>());
    }
    template <class Tutorial>
    static void SetTutorialShownOnLevel(int32_t level) {
        SetTutorialShownOnLevel(TypeNames::Full<Tutorial>(), level);
    }

    // Under the user key on the device; the web dictionary only drops it.
    static void DeleteKey(const std::string& key);
    // Every key of every user on the device; the web dictionary is left as it is.
    static void DeleteAll();
    // Every key, and the player state back to a new player's.
    static void ClearEverything();
    static void Save();

    // ---- Web back end ----
    static void SetPrefsForWeb(const std::string& dataFromWeb);
    static void SavePrefOnWeb(const std::string& key, const nlohmann::ordered_json& value);
    static void SavePrefsOnWeb();

    // ---- Records as JSON ----
    template <class T>
    static std::string Serialize(const T& data) {
        return engine::JsonRecord::ToText(data);
    }
    // Nothing for empty text or text that does not read as a T (logged).
    template <class T>
    static std::optional<T> Deserialize(const std::string& text);
    // Never prefixed. The collectable pair serves feature records, the content pair live-ops.
    template <class T>
    static std::optional<T> GetCollectableData(const std::string& key) {
        return Deserialize<T>(GetString(key, "", true));
    }
    template <class T>
    static void SetCollectableData(const std::string& key, const T& data) {
        SetString(key, Serialize(data), true);
    }
    template <class T>
    static std::optional<T> GetContentData(const std::string& key) {
        return Deserialize<T>(GetString(key, "", true));
    }
    template <class T>
    static void SetContentData(const std::string& key, const T& data) {
        SetString(key, Serialize(data), true);
    }

    // ---- Typed accessors: player record, identity and versions ----
    static std::string GetUserData();
    static void SetUserData(const std::string& json);
    static std::string GetUserDataDamaged();
    static void SetUserDataDamaged(const std::string& text);
    // The social id last used on this device; on the web build the current one.
    static std::string GetUserFBID();
    // Stores KPlayer's current social id.
    static void SetUserFBID();
    static std::string GetUserInstallVersion();
    static void SetUserInstallVersion(const std::string& version);
    static engine::DateTime GetInstallDate();
    static void SetInstallDate(engine::DateTime date);
    // Stores the install date once (now, or now less the account's retention days) and sets
    // KPlayer::installDate.
    static void SetInstallDate();
    static std::string GetBuildVersion();
    static void SetBuildVersion(const std::string& version);
    static bool GetIsNewVersion();
    static void SetIsNewVersion(bool value);
    static std::string GetAppleUserIdKey();
    static void SetAppleUserIdKey(const std::string& id);
    // The device id as first seen on this installation (not per user): stored on the first
    // read, so it never changes afterwards.
    static std::string GetFirstDeviceId();
    static void SetFirstDeviceId(const std::string& id);
    static bool GPGSGet();
    static void GPGSSet();
    static std::string GetCampaignName();
    static void SetCampaignName(const std::string& name);
    // The attribution milestone counts (not per user); none when absent or unreadable.
    static std::optional<AppsFlyerIOSUserStatus> GetUserAppsFlyerStatus();
    static void SetUserAppsFlyerStatus(const AppsFlyerIOSUserStatus& status);
    static bool GetShouldSkipToMap();
    static void SetShouldSkipToMap(bool value);
    static std::string GetDaysPlayedData();
    static void SetDaysPlayedData(const std::string& json);
    static int32_t GetLastSessionLastLevel();
    static void SetLastSessionLastLevel(int32_t value);

    // ---- Typed accessors: sessions ----
    static int64_t GetAppBckgrndEnterTime();
    static void SetAppBckgrndEnterTime(int64_t ticks);
    static int64_t GetLastSessionTime();
    static void SetLastSessionTime(int64_t ticks);
    static int32_t GetTotalSessionCount();
    static void SetTotalSessionCount(int32_t value);
    static int32_t GetCurrentDaySessionCount();
    static void SetCurrentDaySessionCount(int32_t value);

    // ---- Typed accessors: settings, consent and rating ----
    static bool GetIsMusicOff();
    static void SetIsMusicOff(bool value);
    static bool GetIsSoundOff();
    static void SetIsSoundOff(bool value);
    // True when vibration is switched off.
    static bool GetVibrationStatus();
    static void SetVibrationStatus(bool value);
    static bool GetPrivacyPolicyAccepted();
    static void SetPrivacyPolicyAccepted(bool value);
    static bool GetAndroidPermissionCalled();
    static void SetAndroidPermissionCalled(bool value);
    static bool GetGameRated();
    static void SetGameRated(bool value);
    static engine::DateTime GetRateLastShown();
    // Stores the local now.
    static void SetRateLastShown();

    // ---- First-time flags: true on the first call for the user, false afterwards ----
    static bool GetFirstSceneEntered();
    static bool GetFirstLevelEntered();
    static bool GetFirstTimeShopOpened();
    static bool GetRewindFirstUse();
    static bool GetGardenFirstEntrence();
    static bool GetFirstLevelFailed();
    static bool GetFirstInitiatedPurchase();
    static bool GetFirstVideoAdWatched();
    static bool GetFirstFacebookLogin();
    static bool GetFirstLiveOpsEvent();

    // ---- Typed accessors: tutorials and onboarding ----
    static bool GetPLBTutorial(const std::string& boosterName);
    // Stores true.
    static void SetPLBTutorial(const std::string& boosterName);
    static bool GetIntroPlayed();
    static void SetIntroPlayed(bool value);
    static bool GetNewIntroPlayed();
    static void SetNewIntroPlayed(bool value);
    static bool GetPickYourPackTutorialShown();
    static void SetPickYourPackTutorialShown(bool value);
    static bool GetNewUIMapTutorialShown();
    static void SetNewUIMapTutorialShown();
    static bool GetMinesLuckyStreakTutorialSeen();
    static void SetMinesLuckyStreakTutorialSeen();
    static bool GetOldPlayerToNewSceneMap();
    static void SetOldPlayerToNewSceneMap(bool value);
    static int64_t GetShooterStartTime();
    static void SetShooterStartTime(int64_t ticks);

    // ---- Typed accessors: levels, gameplay and boosters ----
    // The pre-level boosters switched on, per level; missing or unreadable text reads as none.
    static std::vector<PreLevelBoosterActiveData> GetPreLevelBoostersActivated();
    static void SetPreLevelBoostersActivated(const std::vector<PreLevelBoosterActiveData>& list);
    // Chakra pre-fills waiting per level, device-wide; missing or unreadable text reads as none.
    static std::vector<LevelDataChakra> GetChakraChargeStartFill();
    static void SetChakraChargeStartFill(const std::vector<LevelDataChakra>& list);
    static std::string GetUserLevelPlayed();
    static void SetUserLevelPlayed(const std::string& json);
    static std::string GetLevelsFailed();
    static void SetLevelsFailed(const std::string& json);
    static int32_t GetSequenceIndex();
    static void SetSequenceIndex(int32_t index);
    static std::string GetLastUsedShooter();
    static void SetLastUsedShooter(const std::string& shooterName);
    // The stored text as it is ("0" before any level started).
    static std::string GetSnowplowLevelStartTime();
    static void SetSnowplowLevelStartTime(int64_t unixTime);

    // ---- Typed accessors: map, chapters, quests and promotion ----
    static int32_t GetShowNewChaptersNumber();
    static void SetShowNewChaptersFlag(int32_t value);
    static int32_t GetShowCompletedChaptersNumber();
    static void SetCompletedChaptersNumber(int32_t value);
    static std::string GetSidebarTimerData();
    static void SetSidebarTimerData(const std::string& json);
    static bool GetQuestUnlocked();
    static void SetQuestUnlocked(bool value);
    static bool GetQuestJoinTribesPassed();
    static void SetQuestJoinTribesPassed(bool value);
    static int32_t GetQuestCompletedCount();
    static void SetQuestCompletedCount(int32_t value);
    static int32_t GetScavangerHuntSwitchCurrency();
    static void SetScavangerHuntSwitchCurrency(int32_t value);
    // The quest manager's active quests: empty when nothing (or nothing readable) is stored.
    static std::vector<BaseQuestData> GetActiveQuests();
    static void SetActiveQuests(const std::vector<BaseQuestData>& quests);
    // The scavenger hunt's task board: none when nothing (or nothing readable) is stored.
    static std::optional<std::vector<BaseQuestData>> GetScavangerHuntQuests();
    static void SetScavangerHuntQuests(const std::vector<BaseQuestData>& quests);
    static int32_t GetTribeMoreLivesSession();
    static void SetTribeMoreLivesSession(int32_t value);
    static bool GetWelcomeBackCondition();
    static void SetWelcomeBackCondition(bool value);
    static engine::DateTime GetKumbaPromoTimer();
    static void SetKumbaPromoTimer(engine::DateTime value);
    static int32_t GetChestsClaimed();
    static void SetChestsClaimed(int32_t value);
    // Advances the counter by exactly one step: stores n only when it is the stored value + 1.
    static void SetChestsClaimedIfLessThan(int32_t n);
    static bool GetPlayerOpenedFirstChestBeforeUpdate();
    static void SetPlayerOpenedFirstChestBeforeUpdate(bool value);

    // ---- Typed accessors: advertisements and ad segmentation ----
    static int32_t GetAdRefillWatchedCount();
    static void SetAdRefillWatchedCount(int32_t value);
    static int32_t GetArenaRefillWatchedCount();
    static void SetArenaRefillWatchedCount(int32_t value);
    static int32_t GetAdGoldWatchedCount();
    static void SetAdGoldWatchedCount(int32_t value);
    static int32_t GetRewardedWatchedToday();
    static void SetRewardedWatchedToday(int32_t value);
    static int32_t GetLifeTimeWatchedRewardedAd();
    static void SetLifeTimeWatchedRewardedAd(int32_t value);
    static engine::DateTime GetLastChakraAdTime();
    static void SetLastChakraAdTime(engine::DateTime value);
    static int64_t GetLastRewindAdTime();
    static void SetLastRewindAdTime(int64_t ticks);
    static engine::DateTime GetOfferAdTime();
    static void SetOfferAdTime(engine::DateTime value);
    static int32_t GetSegmentationAdSessionWatch(const std::string& placement);
    static void SetSegmentationAdSessionWatch(const std::string& placement, int32_t value);
    static int32_t GetSegmentationAdDailyWatch(const std::string& placement);
    static void SetSegmentationAdDailyWatch(const std::string& placement, int32_t value);
    // `placement` is the hatching-event stage and the placement name joined with "_".
    static int32_t GetSegmentationAdStageWatch(const std::string& placement);
    static void SetSegmentationAdStageWatch(const std::string& placement, int32_t value);
    static int64_t GetSegmentationAdLastInit(const std::string& placement);
    static void SetSegmentationAdLastInit(const std::string& placement, int64_t ticks);
    static int32_t GetSegmentationLastSessionId(const std::string& placement);
    static void SetSegmentationLastSessionId(const std::string& placement, int32_t value);
    static int64_t GetSegmentationAdLastWatchedTIme(const std::string& placement);
    static void SetSegmentationAdLastWatchedTIme(const std::string& placement, int64_t ticks);
    static int64_t GetSegmentationDataInit();
    static void SetSegmentationDataInit(int64_t ticks);

    // ---- Typed accessors: shop, economy, gifts and offers ----
    using IntListMap = std::map<std::string, std::vector<int32_t>>;
    static float GetTotalMoneySpentInUSD();
    static void SetTotalMoneySpentInUSD(float value);
    static int32_t GetInAppPurchaseCount();
    static void SetInAppPurchaseCount(int32_t value);
    static bool GetGoldVaultPurchased();
    static void SetGoldVaultPurchased(bool value);
    static std::optional<IntListMap> GetOfflineBalances();
    static void SetOfflineBalances(const IntListMap& balances);
    static std::optional<IntListMap> GetConsumedGifts();
    static void SetConsumedGifts(const IntListMap& gifts);
    // The pending one-time gift from the backend, or nothing.
    static std::optional<PlayerGift> GetPlayerGiftData();
    static void SetPlayerGiftData(const PlayerGift& gift);
    // The stored deep links (per user), as JSON text; empty when none.
    static std::string GetDeepLinksData();
    static void SetDeepLinksData(const std::string& json);
    static int64_t GetLastTimeOfLimitedOfferMapClick();
    static void SetLastTimeOfLimitedOfferMapClick(int64_t ticks);
    static std::string GetLevelPlayRewardsConfigData();
    static void SetLevelPlayRewardsConfigData(const std::string& json);

    // ---- Typed accessors: events and daily prize ----
    static std::string GetDPRewardData();
    static void SetDPRewardData(const std::string& data);
    static int32_t GetDPDayIndex();
    static void SetDPDayIndex(int32_t value);
    static engine::DateTime GetDPLastData();
    static void SetDPLastData(engine::DateTime value);
    static std::string GetTCData();
    static void SetTCData(const std::string& json);
    static std::string GetSCData();
    static void SetSCData(const std::string& json);
    static std::string GetCCData();
    static void SetCCData(const std::string& json);
    static int32_t GetStickersCollected();
    static void SetStickersCollected(int32_t value);
    static engine::DateTime GetStickersChestActive();
    static void SetStickersChestActive(engine::DateTime value);
    static bool GetStickersPhaseFinished();
    static void SetStickerPhaseFinished(bool value);
    static bool ShouldShowStickerCollectingPopup();
    static void ShouldShowStickerCollectingPopup(bool value);
    // -1 while the sticker event has not started.
    static int32_t SpellChaseEventStartedWithSegmentation();
    static void SpellChaseEventStartedWithSegmentation(int32_t value);
    static bool SpellChaseStartingPopupShown();
    static void SpellChaseStartingPopupShown(bool value);
    static std::string GetRazoRaviverEventData();
    static void SetRazoRaviverEventData(const std::string& data);
    static std::string GetRazoRaviverBeastData();
    static void SetRazoRaviverBeastData(const std::string& json);
    // The hatching event's nest on offer (a JSON array of beasts; "null" once an egg is chosen)
    // and the stages whose grow advertisement was watched (stage name -> true); per user.
    static std::string GetRandomizedEggs();
    static void SetRandomizedEggs(const std::string& json);
    static std::string GetEvolutionStageAdWatched();
    static void SetEvolutionStageAdWatched(const std::string& json);
    static std::string GetSeasonalTicketEventData();
    static void SetSeasonalTicketEventData(const std::string& data);
    static std::string GetSeasonalTicketData();
    static void SetSeasonalTicketData(const std::string& json);
    static std::string GetRankingEvent();
    static void SetRankingEvent(const std::string& json);

    // ---- Typed accessors: arena ----
    static std::string GetArenaData();
    static void SetArenaData(const std::string& data);
    static int32_t GetArenaLives();
    static void SetArenaLives(int32_t value);
    static engine::DateTime GetLast5ArenaLivesTime();
    static void SetLast5ArenaLivesTime(engine::DateTime value);
    static engine::DateTime GetInfLivesArenaEndTime();
    static void SetInfLivesArenaEndTime(engine::DateTime value);
    static bool GetArenaPopupFirstTime();
    static void SetArenaPopupFirstTime(bool value);

    // ---- Typed accessors: social and tribes ----
    static int32_t GetHelpCount();
    static void SetHelpCount(int32_t value);
    static int32_t GetHelpMax();
    static void SetHelpMax(int32_t value);
    static std::string GetMGGFriends();
    static void SetMGGFriends(const std::string& json);

    // ---- Typed accessors: notifications, versions and account ----
    // Any value other than -1 marks the notification as sent.
    static int32_t GetFirstHardLevelNotifSent();
    static void SetFirstHardLevelNotifSent(int32_t value);
    static int32_t GetSecondHardLevelNotifSent();
    static void SetSecondHardLevelNotifSent(int32_t value);
    static int32_t GetBeforeForcedUpdateVersion();
    static void SetBeforeForceUpdateVersion(int32_t version);
    static std::string GetWhatsNewVersions();
    static void SetWhatsNewVersions(const std::string& json);
    static bool GetDataDeletionRequested();
    static void SetDataDeletionRequested(bool value);
    static int64_t GetTimeWhenDataDeletionRequested();
    static void SetTimeWhenDataDeletionRequested(int64_t ticks);
    static int32_t GetFirebaseEventCounter();
    static void SetFirebaseEventCounter(int32_t value);

    // ---- Tests ----
    // Runs the web back end (or the device one) whatever the build; none goes back to the build's.
    static void SetUsePrefsOnWebForTests(std::optional<bool> useWeb);
    // Drops the web dictionary and its uploader. The device store is the engine's (engine::Prefs).
    static void ResetForTests();

private:
    static engine::DateTime ReadDate(const std::string& key, const std::string& text);
    // 64-bit values as decimal text (prefixed); 0 when missing or unreadable.
    static int64_t GetLong(const std::string& key);
    static void SetLong(const std::string& key, int64_t value);
};

template <class T>
std::optional<T> KPlayerPrefs::Deserialize(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto record = engine::JsonRecord::Parse<T>(text);
    if (!record) {
        KDebug::LogError("KPlayerPrefs: a stored record does not read: " + record.error());
        return std::nullopt;
    }
    return std::move(*record);
}
