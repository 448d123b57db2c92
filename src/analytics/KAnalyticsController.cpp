#include "analytics/KAnalyticsController.h"

#include <cmath>
#include <cstdio>

#include "analytics/EvFunnel.h"
#include "analytics/KAnalyticsDesktopLog.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "engine/Time.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/startup/Homescreen.h"

using engine::DateTime;

namespace {

DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

// Whole days from the installation to now, the part of a day dropped.
int32_t DaysSinceInstall() {
    return static_cast<int32_t>(std::trunc((LocalNow() - KPlayer::installDate).TotalDays()));
}

std::string AppVersion() {
    return std::string(VersionInfo::ApplicationVersion());
}

std::string UtcDateDigits() {
    const DateTime utc = TimeProvider::Current().UtcNow();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", utc.Year(), utc.Month(), utc.Day());
    return text;
}

void LogFunnel(const std::string& step, const std::string& type) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvFunnel(step, type, "FTUE"));
}

}  // namespace

void KAnalyticsController::OnAwake() {
    StartCoroutine(InitAnalyticsAfterTos());
}

engine::Routine KAnalyticsController::InitAnalyticsAfterTos() {
    // Asked at once, so with consent already stored the sinks exist before the wake returns.
    while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await engine::WaitForSeconds(1);
    // The mobile services have no desktop form; the desktop's service is the log.
    AddAnalytics(std::make_unique<KAnalyticsDesktopLog>());
}

void KAnalyticsController::AddAnalytics(std::unique_ptr<KIAnalytics> sink) {
    if (sink) analyticsList_.push_back(std::move(sink));
}

template <class F>
void KAnalyticsController::ForEachSink(F&& call) {
    // A sink's exception leaves the operation there and reaches the caller, as with any sink.
    for (const auto& sink : analyticsList_)
        if (sink->IsCurrentPlatformSupported()) call(*sink);
}

void KAnalyticsController::Dispatch(EventOperation operation, const AnalyticsParameters& dictionary) {
    ForEachSink([&](KIAnalytics& sink) { (sink.*operation)(dictionary); });
}

AnalyticsParameters& KAnalyticsController::AddDefaultParms(AnalyticsParameters& data) {
    data.Set("retentionDayServer", KPlayer::retensionDay)
        .Set("daysPlayed", KPlayer::GetDaysPlayed())
        .Set("retentionDay", DaysSinceInstall())
        .Set("hourOfDay", LocalNow().Hour())
        .Set("userCoins", KPlayer::GetPlayerGold(false))
        .Set("userLevelPassed", KPlayer::GetLevelScoresCount())
        .Set("userLives", KPlayer::GetPlayerLives())
        .Set("sessionCount", KPlayer::sessionCount)
        .Set("numberOfSessions", KPlayer::sessionCount);
    // The treasure-map keys join with the treasure map, which the game does not have yet.
    data.Set("soundOff", KSingletoneAudioController::IsSoundOff())
        .Set("musicOff", KSingletoneAudioController::IsMusicOff());
    return data;
}

AnalyticsParameters KAnalyticsController::DefaultParms() {
    AnalyticsParameters data;
    return AddDefaultParms(data);
}

// ---- Application ----

void KAnalyticsController::EvAppInstall() {
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", LocalNow()).Set("appVersion", AppVersion());
    Dispatch(&KIAnalytics::EvFirstOpen, map);
}

void KAnalyticsController::VerifyNewUser() {
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", UtcDateDigits()).Set("appVersion", AppVersion());
    Dispatch(&KIAnalytics::VerifiedNewUser, map);
}

void KAnalyticsController::EvStartApp() {
    ++KPlayer::sessionCount;
    KPlayer::SetLastSessionLevelsPassed();
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", KPlayer::installDate).Set("fbid", KPlayer::myFBUser.fbID);
    Dispatch(&KIAnalytics::EvStartApp, map);
    Dispatch(&KIAnalytics::AppOpen, map);
    Dispatch(&KIAnalytics::EvStartSession, DefaultParms());
}

void KAnalyticsController::SetRetensionDayUA() {
    const int32_t days = DaysSinceInstall();
    const int32_t previous = KPlayer::LastRetEvSent;
    const AnalyticsParameters map = DefaultParms();
    if (days >= 1) {
        if (KPlayer::LastRetEvSent < 1) {
            Dispatch(&KIAnalytics::RetensionD1, map);
            KPlayer::LastRetEvSent = 1;
        }
        if (days > 2 && KPlayer::LastRetEvSent <= 2) {
            Dispatch(&KIAnalytics::RetensionD3, map);
            KPlayer::LastRetEvSent = 3;
        }
        if (days > 6 && KPlayer::LastRetEvSent <= 6) {
            Dispatch(&KIAnalytics::RetensionD7, map);
            KPlayer::LastRetEvSent = 7;
        }
    }
    if (KPlayer::LastRetEvSent != previous) StartCoroutine(SaveRetensionDayUA());
}

engine::Routine KAnalyticsController::SaveRetensionDayUA() {
    // A save before the record is loaded would overwrite it with a fresh one.
    while (!Homescreen::userDataLoaded) co_await engine::WaitForSeconds(1);
    KSaveLoad::SaveData("SetRetensionDayUA", std::nullopt);
}

void KAnalyticsController::SetUserID(const std::string& userID) {
    ForEachSink([&](KIAnalytics& sink) { sink.SetUserID(userID); });
}

void KAnalyticsController::EVLogUserId(const std::string& uid) {
    AnalyticsParameters map = DefaultParms();
    map.Set("uid", uid);
    Dispatch(&KIAnalytics::EVLogUserId, map);
}

// ---- Levels ----

AnalyticsParameters KAnalyticsController::LevelStartParms(int32_t lvlNum, int32_t coins, int32_t isEasier) {
    AnalyticsParameters map = DefaultParms();
    map.Set("lvl", lvlNum)
        .Set("coins", coins)
        .Set("isEasier", std::to_string(isEasier))
        .Set("balanceLevel", KMetaData::isLevelEasier)
        .Set("orientation", "PORTRAIT");
    return map;
}

void KAnalyticsController::EvLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier) {
    // The flag is asked only for level 1, so other levels never use it up.
    if (lvlNum == 1 && KPlayerPrefs::GetFirstLevelEntered()) {
        EvEnterLevel1();
        LogFunnel("Enter Level 1", "step");
    }
    Dispatch(&KIAnalytics::EvLevelStart, LevelStartParms(lvlNum, coins, isEasier));
}

void KAnalyticsController::EvEnterLevel1() {
    Dispatch(&KIAnalytics::EvEnterLevel1, AnalyticsParameters{{"timeFromStart", GetSecondsFromGameStart()}});
}

void KAnalyticsController::EvFirstSceneEnter() {
    Dispatch(&KIAnalytics::EvFirstSceneEnter, AnalyticsParameters{{"timeFromStart", GetSecondsFromGameStart()}});
}

void KAnalyticsController::EvArenaLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    auto self = handle<KAnalyticsController>();
    backend->CheckLogAppVersion([self, lvlNum, coins, isEasier] {
        // The defaults are read when the backend's permission arrives.
        if (KAnalyticsController* hub = self.get())
            hub->Dispatch(&KIAnalytics::EvArenaLevelStart, LevelStartParms(lvlNum, coins, isEasier));
    });
}

void KAnalyticsController::FirstLevelColorSwapsAttempted(int32_t swapAmount) {
    AnalyticsParameters map = DefaultParms();
    map.Set("swaps", swapAmount);
    Dispatch(&KIAnalytics::FirstLevelColorSwapsAttempted, map);
}

// ---- Boosters, rewinds, gold, potions ----

void KAnalyticsController::EvBoosterUse(int32_t booster, int32_t levelPlayed) {
    AnalyticsParameters map = DefaultParms();
    map.Set("boosterNumber", booster).Set("lvl", levelPlayed).Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::EvBoosterUse, map);
}

void KAnalyticsController::BoosterGet(int32_t boosterIndex, int32_t amount, const std::string& where) {
    AnalyticsParameters map = DefaultParms();
    map.Set("booster", boosterIndex)
        .Set("amount", amount == 0 ? 1 : amount)
        .Set("where", where)
        .Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::BoosterGet, map);
}

void KAnalyticsController::EvRewind(const std::string& type, int32_t countInLevel, int32_t coinsUsed) {
    if ((type == "free" || type == "gold" || type == "ad") && KPlayerPrefs::GetRewindFirstUse())
        EvRewindFirstUse(type);
    AnalyticsParameters map = DefaultParms();
    map.Set("type", type)
        .Set("openedFrom", KArenaData::arenaPlaying)
        .Set("ArenaMode", GetArenaState())
        .Set("arenaMode", GetPlayingMode())
        .Set("lvl", KMetaData::CurrentLevel())
        .Set("countInLevel", countInLevel)
        .Set("coinsUsed", coinsUsed);
    Dispatch(&KIAnalytics::EvRewind, map);
}

void KAnalyticsController::EvRatePopupClicked(const std::string& buttonClicked) {
    AnalyticsParameters map = DefaultParms();
    map.Set("buttonClicked", buttonClicked);
    Dispatch(&KIAnalytics::EvRatePopupClicked, map);
}

void KAnalyticsController::EvAcceptTC(bool clickedOnLink) {
    AnalyticsParameters map;
    map.Set("clickedOnLink", AnalyticsParameters::BoolText(clickedOnLink));
    Dispatch(&KIAnalytics::EvAcceptTC, map);
}

void KAnalyticsController::EvIntroSkipped(engine::TimeSpan introDuration, bool skipped, float counterTimer,
                                          int32_t skipScene, const std::string& animation) {
    AnalyticsParameters map = DefaultParms();
    map.Set("counter_timer", counterTimer);
    map.Set("skip_scene", skipScene);
    map.Set("skipped", AnalyticsParameters::BoolText(skipped));
    map.Set("total_time", introDuration);
    map.Set("animation", animation);
    Dispatch(&KIAnalytics::EvIntroSkipped, map);
}

void KAnalyticsController::EnterName(const std::string& name) {
    AnalyticsParameters map;
    map.Set("name", name);
    Dispatch(&KIAnalytics::EvEnterName, map);
}

void KAnalyticsController::WhatsNewPopupOpen(bool manual, bool withReward) {
    AnalyticsParameters map = DefaultParms();
    map.Set("version", VersionInfo::Current().ToInt());
    map.Set("manual", AnalyticsParameters::BoolText(manual));
    map.Set("withReward", AnalyticsParameters::BoolText(withReward));
    Dispatch(&KIAnalytics::WhatsNewPopupOpen, map);
}

void KAnalyticsController::EvGardenScreenshot(bool automatic) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isAutomatic", AnalyticsParameters::BoolText(automatic));
    Dispatch(&KIAnalytics::EvGardenScreenshot, map);
}

void KAnalyticsController::EvGardenShare(bool automatic) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isAutomatic", AnalyticsParameters::BoolText(automatic));
    Dispatch(&KIAnalytics::EvGardenShare, map);
}

void KAnalyticsController::EvRewindFirstUse(const std::string& type) {
    Dispatch(&KIAnalytics::EvRewindFirstUse, AnalyticsParameters{{"type", type}});
}

void KAnalyticsController::EvFirstLiveOpsEvent(const std::string& eventName) {
    if (!KPlayerPrefs::GetFirstLiveOpsEvent()) return;
    Dispatch(&KIAnalytics::EvFirstLiveOpsEvent, AnalyticsParameters{{"event", eventName}});
}

void KAnalyticsController::EvCharmedChestStart(int32_t currentLevel, int32_t timeToFinish, int32_t version) {
    EvFirstLiveOpsEvent("CharmedChest");
    AnalyticsParameters map = DefaultParms();
    map.Set("currentLevel", currentLevel).Set("timeToFinish", timeToFinish).Set("version", version);
    Dispatch(&KIAnalytics::EvCharmedChestStart, map);
}

void KAnalyticsController::EvStarChestStart(int32_t lvlNum, int32_t timeToFinish, int32_t version) {
    EvFirstLiveOpsEvent("ShootForTheStars");
    AnalyticsParameters map = DefaultParms();
    map.Set("currentLevel", lvlNum).Set("timeToFinish", timeToFinish).Set("version", version);
    Dispatch(&KIAnalytics::EvStarChestStart, map);
}

void KAnalyticsController::EvFirstGoldSpend(int32_t goldAmount, const std::string& product) {
    AnalyticsParameters map = DefaultParms();
    map.Set("itemBought", product).Set("goldAmount", goldAmount).Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::EvFirstGoldSpend, map);
}

void KAnalyticsController::EvGoldSpend(int32_t goldAmount, const std::string& product, bool isFirst) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isfirst", AnalyticsParameters::BoolText(isFirst))
        .Set("itemBought", product)
        .Set("arenaMode", GetPlayingMode())
        .Set("coins", goldAmount)
        .Set("upgrade", KPlayer::garden.totalUpgrades);
    Dispatch(&KIAnalytics::EvGoldSpend, map);
}

void KAnalyticsController::EvPotionsGet(int32_t amount, const std::string& openedFrom) {
    AnalyticsParameters map = DefaultParms();
    map.Set("amount", amount).Set("openedFrom", openedFrom);
    Dispatch(&KIAnalytics::EvPotionsGet, map);
}

// ---- User properties ----

void KAnalyticsController::SetUserProperties(const AnalyticsParameters& properties,
                                             bool /*fromRemoteConfig*/) {
    ForEachSink([&](KIAnalytics& sink) { sink.SetUserProperties(properties); });
}

void KAnalyticsController::UserPropertiesSession() {
    const AnalyticsParameters levels{{"lastSessionFirstLevel", KPlayer::lastSessionFirstLevel},
                                     {"lastSessionLastLevel", KPlayer::lastSessionLastLevel},
                                     {"lastSessionTotalLevelsPassed", KPlayer::lastSessionTotalLevelsPassed}};
    ForEachSink([&](KIAnalytics& sink) {
        sink.IncrementUserProperties("sessionCount", int32_t{1});
        sink.IncrementUserProperties("numberOfSessions", int32_t{1});
        sink.SetUserProperties(levels);
    });
}

void KAnalyticsController::UserPropertiesCoins() {
    SetUserProperties(AnalyticsParameters{{"coins", KPlayer::GetPlayerGold(false)}}, false);
}

void KAnalyticsController::UserPropertiesPotions() {
    SetUserProperties(AnalyticsParameters{{"potions", KPlayer::potions}}, false);
}

void KAnalyticsController::UserPropertiesBooster(int32_t boosterIndex) {
    SetUserProperties(AnalyticsParameters{{"booster" + std::to_string(boosterIndex),
                                           KPlayer::GetPlayerBoostersNumber(boosterIndex)}},
                      false);
}

// ---- Helpers ----

std::string KAnalyticsController::GetPlayingMode() {
    return KArenaData::arenaPlaying ? "Arena" : "Map";
}

int32_t KAnalyticsController::GetArenaState() {
    // The stored arena record carries no state yet: an arena without one is not active.
    return 0;
}

int32_t KAnalyticsController::GetSecondsFromGameStart() {
    return static_cast<int32_t>(engine::Time::time());
}
