/*
 * Gathers what the game reports, builds a parameter map for it and passes the map to the analytics
 * sinks in analyticsList_. Most methods fill a map from the player's defaults and call Dispatch;
 * some ask the backend first through DispatchWhenVersionAllows, and user properties and milestones
 * walk the sinks through ForEachSink. The sinks are added once the privacy policy is accepted, and
 * the install and start reports also wait for the attribution data. Milestone counters live in a
 * stored status that the AF methods read, raise and write back, while several one-time events hang
 * on flags in KPlayerPrefs.
 */
#include "analytics/KAnalyticsController.h"

#include <cmath>
#include <cstdio>

#include "analytics/AppsFlyerObjectScriptCustom.h"
#include "analytics/EvFunnel.h"
#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsEngine.h"
#include "analytics/KAnalyticsFacebook.h"
#include "analytics/KAnalyticsFirebase.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "foundation/ABTestingController.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "liveops/LiveOpsService.h"
#include "platform/MobileAnalytics.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/KSceneArena.h"
#include "shell/startup/Homescreen.h"
#include "shop/TreasureMap.h"
#include "shop/offers/SuperSale.h"
#include "social/tribes/Tribes.h"

using engine::DateTime;

namespace {

DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

// Whole days from the installation to now, the part of a day dropped.
int32_t DaysSinceInstall() {
    // Counts full spans of 24 hours, not calendar days: a player who installed at 23:00 is still
    // on day 0 at 22:00 the next evening and on day 1 an hour later. Truncation goes toward zero,
    // so a clock half a day behind the install date gives 0, not -1.
    return static_cast<int32_t>(std::trunc((LocalNow() - KPlayer::installDate).TotalDays()));
}

std::string AppVersion() {
    return std::string(VersionInfo::ApplicationVersion());
}

std::string UtcDateDigits() {
    const DateTime utc = TimeProvider::Current().UtcNow();
    // Eight digits and the terminator fit for a four-digit year. Month and day are padded, so
    // month 3 becomes 03 and the texts sort by date.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", utc.Year(), utc.Month(), utc.Day());
    return text;
}

// The hub knows the mobile-backend sink by its class.
bool IsMobileBackend(KIAnalytics& sink) {
    // A class derived from KAnalyticsFirebase would match as well and get the same special
    // treatment of user properties.
    return dynamic_cast<KAnalyticsFirebase*>(&sink) != nullptr;
}

// Goes straight to the pipeline, not through the sinks, and is dropped while the pipeline has no
// instance.
void LogFunnel(const std::string& step, const std::string& type) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvFunnel(step, type, "FTUE"));
}

}  // namespace

void KAnalyticsController::OnAwake() {
    StartCoroutine(InitAnalyticsAfterTos());
}

// Until consent is stored the list is empty and ForEachSink has nobody to call, so events raised
// before then are dropped, not queued.
engine::Routine KAnalyticsController::InitAnalyticsAfterTos() {
    // Asked at once, so with consent already stored the sinks exist before the wake returns.
    while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await engine::WaitForSeconds(1);
    // Sinks receive each event in the order in which they were added.
    AddAnalytics(std::make_unique<KAnalyticsFacebook>());
    AddAnalytics(std::make_unique<KAnalyticsEngine>());
    // The attribution component starts a frame later and then adds its sink.
    AppsFlyerObjectScriptCustom::Instance();
    AddAnalytics(std::make_unique<KAnalyticsFirebase>());
}

void KAnalyticsController::AddAppsflyerAnalytics() {
    // Lets a single attribution sink in; a second one would send every forwarded event and
    // milestone twice.
    if (!canAddAFAnalytics) return;
    AddAnalytics(std::make_unique<KAnalyticsAppsFlyer>());
    canAddAFAnalytics = false;
}

// The wait has no time limit. Until the flag is set, the install event and everything in
// StartAppAfterAttribution, the session count included, stay pending.
engine::Routine KAnalyticsController::WaitForAnalyticsInit() {
    while (!KAnalyticsAppsFlyer::isInitCompleted) co_await engine::WaitForSeconds(0.5f);
}

void KAnalyticsController::AddAnalytics(std::unique_ptr<KIAnalytics> sink) {
    // The hub owns the sink from here on. Null is dropped, which lets ForEachSink dereference each
    // entry without a test.
    if (sink) analyticsList_.push_back(std::move(sink));
}

// The list is walked in place, so a call must not add a sink: a growing vector would invalidate
// the iterators of this loop. Support is asked again on each walk, not remembered from the time of
// adding.
template <class F>
void KAnalyticsController::ForEachSink(F&& call) {
    // A sink's exception leaves the operation there and reaches the caller, as with any sink.
    for (const auto& sink : analyticsList_)
        if (sink->IsCurrentPlatformSupported()) call(*sink);
}

// The operation points to a virtual member, so each sink runs its own override, and all of them
// get the same map.
void KAnalyticsController::Dispatch(EventOperation operation, const AnalyticsParameters& dictionary) {
    ForEachSink([&](KIAnalytics& sink) { (sink.*operation)(dictionary); });
}

void KAnalyticsController::DispatchWhenVersionAllows(EventOperation operation,
                                                     std::function<AnalyticsParameters()> build) {
    // The build function runs inside the backend's callback, not at the call, so gold, lives and
    // playing mode are those of that moment. Whatever must describe the moment of the call has to
    // be captured by value in the build function.
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    // Nothing is cached: every call asks, and a refusal or a failed request sends nothing.
    backend->CheckLogAppVersion([self = handle<KAnalyticsController>(), operation, build = std::move(build)] {
        // The handle is captured instead of the plain pointer, since the hub may be destroyed
        // before the answer comes; the event is then dropped.
        if (KAnalyticsController* hub = self.get()) hub->Dispatch(operation, build());
    });
}

AnalyticsParameters& KAnalyticsController::AddDefaultParms(AnalyticsParameters& data) {
    // The retentionDayServer value is read from the player, while retentionDay is computed here
    // from the install date and the current time, so the two can differ. The session count goes
    // out under two keys, and both must keep the same value.
    data.Set("retentionDayServer", KPlayer::retensionDay)
        .Set("daysPlayed", KPlayer::GetDaysPlayed())
        .Set("retentionDay", DaysSinceInstall())
        .Set("hourOfDay", LocalNow().Hour())
        .Set("userCoins", KPlayer::GetPlayerGold(false))
        .Set("userLevelPassed", KPlayer::GetLevelScoresCount())
        .Set("userLives", KPlayer::GetPlayerLives())
        .Set("sessionCount", KPlayer::sessionCount)
        .Set("numberOfSessions", KPlayer::sessionCount);
    const TreasureMap& treasureMap = TreasureMap::Instance();
    // Outside groups 1 and 2, or with the feature off, both treasure map keys are absent, which is
    // not the same as false and 0.
    const bool inTreasureMapGroup = treasureMap.Config.IsInABGroup(1) || treasureMap.Config.IsInABGroup(2);
    if (TreasureMap::IsTreasureMapEnabled() && inTreasureMapGroup)
        data.Set("treasureMapActive", treasureMap.Subscription.IsActive())
            .Set("treasureMapCollected", treasureMap.Subscription.GetTotalCollectedChapters());
    data.Set("soundOff", KSingletoneAudioController::IsSoundOff())
        .Set("musicOff", KSingletoneAudioController::IsMusicOff());
    return data;
}

AnalyticsParameters KAnalyticsController::DefaultParms() {
    AnalyticsParameters data;
    // AddDefaultParms returns a reference to the local map, and returning by value copies it
    // before the local ends.
    return AddDefaultParms(data);
}

// ---- Application ----

void KAnalyticsController::EvAppInstall() {
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", LocalNow()).Set("appVersion", AppVersion());
    // First open goes out at once, without waiting for the conversion data as EvAppInstall does,
    // so it reaches only the sinks already in the list.
    Dispatch(&KIAnalytics::EvFirstOpen, map);
    StartCoroutine(AppInstallAfterAttribution());
}

engine::Routine KAnalyticsController::AppInstallAfterAttribution() {
    co_await WaitForAnalyticsInit();
    // Dated when it goes, not when the install was found.
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", LocalNow()).Set("appVersion", AppVersion());
    Dispatch(&KIAnalytics::EvAppInstall, map);
    SetUserPropertiesOnInstall();
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAAppinstall);
}

void KAnalyticsController::VerifyNewUser() {
    AnalyticsParameters map = DefaultParms();
    // The date goes as eight UTC digits here, whereas the other install events carry the date
    // value itself.
    map.Set("installDate", UtcDateDigits()).Set("appVersion", AppVersion());
    Dispatch(&KIAnalytics::VerifiedNewUser, map);
}

void KAnalyticsController::EvStartApp() {
    StartCoroutine(StartAppAfterAttribution());
}

engine::Routine KAnalyticsController::StartAppAfterAttribution() {
    co_await WaitForAnalyticsInit();
    // Raised before the map is built, so the start event already counts this session: a stored 4
    // is reported as 5.
    ++KPlayer::sessionCount;
    // UserPropertiesSession sends the lastSession fields further down, so this call has to stay
    // ahead of SetUserPropertiesOnStart.
    KPlayer::SetLastSessionLevelsPassed();
    AnalyticsParameters map = DefaultParms();
    map.Set("installDate", KPlayer::installDate).Set("fbid", KPlayer::myFBUser.fbID);
    Dispatch(&KIAnalytics::EvStartApp, map);
    Dispatch(&KIAnalytics::AppOpen, map);
    EvStartSession();
    SetUserPropertiesOnStart();
    // Once a launch: the live events and offers were loaded before the first scene showed.
    SetUserPropertiesEventData();
}

void KAnalyticsController::EvGetUAData(AnalyticsParameters& dictionary) {
    // The defaults are written into the caller's own map, which still holds them after the call.
    Dispatch(&KIAnalytics::EvGetUAData, AddDefaultParms(dictionary));
}

// LastRetEvSent holds the highest retention day reported, and each step is sent once. A player at
// 0 who returns on day 7 gets D1, D3 and D7 in one call and ends at 7; one at 1 who returns on day
// 4 gets only D3 and ends at 3. The steps must stay in ascending order, because each one raises
// the mark that the next one tests.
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
    // A save is started only when a step was sent, so an ordinary launch writes nothing here.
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

std::string KAnalyticsController::AnalyticsUserId() {
    return engine::Prefs::GetString(KPlayerPrefs::ANALYTICS_USER_ID);
}

void KAnalyticsController::SetAnalyticsUserId(const std::string& id) {
    engine::Prefs::SetString(KPlayerPrefs::ANALYTICS_USER_ID, id);
}

void KAnalyticsController::InitializeAnalyticsId() {
    StartCoroutine(FetchAnalyticsId());
}

engine::Routine KAnalyticsController::FetchAnalyticsId() {
    co_await engine::NextFrame();
    // The continuation captures nothing, so it does not need the hub to exist when the answer
    // comes. After a failure the id stored earlier stays in place.
    platform::MobileAnalytics().GetAnalyticsInstanceId().ContinueWith([](const engine::Task<std::string>& id) {
        if (id.IsSuccessful())
            SetAnalyticsUserId(id.Result());
        else
            engine::Log::Warning("The mobile analytics instance id is not known: " + id.ErrorMessage());
    });
}

// ---- Levels ----

AnalyticsParameters KAnalyticsController::LevelStartParms(int32_t lvlNum, int32_t coins, int32_t isEasier) {
    // Serves both the map and the arena start event, which keeps their keys alike. The argument
    // isEasier goes as text, while balanceLevel is taken from the level's metadata when the map is
    // built.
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

void KAnalyticsController::EvLevelPlayed(int32_t lvlNum, bool passed, int32_t isEasier, int32_t wonstars,
                                         int32_t scored, bool passedForFirstTime, int32_t ornamentCount) {
    AnalyticsParameters map = DefaultParms();
    // The failure is tested first, so a passed level never asks for the flag, for the same reason
    // as the level 1 test in EvLevelStart.
    if (!passed && KPlayerPrefs::GetFirstLevelFailed()) {
        EvFirstLevelFail(lvlNum);
        LogFunnel("First Level Fail", "popup");
    }
    static constexpr const char* kTypes[] = {"NONE", "DESTROY_ALL", "TIMED", "DRAGONFLY", "VIZOZUD"};
    // The value indexes the names above, so their order must follow the enumeration. A value
    // outside the table is sent as its number: 2 gives TIMED, 5 gives the text 5. A negative one
    // becomes a huge size_t and fails the same range test instead of reading before the table.
    const auto type = static_cast<size_t>(KMetaData::GetCurrentLevelType());
    map.Set("lvl", lvlNum)
        .Set("passed", AnalyticsParameters::BoolText(passed))
        .Set("isEasier", std::to_string(isEasier))
        .Set("balanceLevel", KMetaData::isLevelEasier)
        .Set("type", type < std::size(kTypes) ? kTypes[type] : std::to_string(type))
        .Set("arenaMode", GetPlayingMode())
        .Set("wonStars", std::to_string(wonstars))
        .Set("score", std::to_string(scored));
    if (const KMain* main = KMain::Instance()) {
        map.Set("boosterUsed", main->boosterUsedCounter)
            .Set("rewindUsed", main->rewindCounter)
            .Set("coinsUsed", main->coinsUsedCounter)
            .Set("ornamentCount", ornamentCount)
            .Set("luckyCharmsHit", main->LuckyCharmsHit)
            .Set("orientation", "PORTRAIT");
        if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll))
            map.Set("rewindPopupAccidentalClicks", KPopupLevelRewind::accidentalClickCounter);
    } else {
        // The report still goes out, with what was known.
        map.Set("exception", "No level controller");
    }
    EventOperation milestone = nullptr;
    // The levels exclude each other, so at most one milestone is chosen: the first pass of level
    // 24 selects LevelPassed24, a later pass selects none.
    if (passed && passedForFirstTime) {
        if (lvlNum == 9) milestone = &KIAnalytics::TutorialCompleted;
        if (lvlNum == 24) milestone = &KIAnalytics::LevelPassed24;
        if (lvlNum == 43) milestone = &KIAnalytics::LevelPassed43;
        if (lvlNum == 64) milestone = &KIAnalytics::LevelPassed64;
    }
    // Each sink gets the milestone directly after its own level event and with the same map,
    // before the next sink is served.
    ForEachSink([&](KIAnalytics& sink) {
        sink.EvLevelPlayed(map);
        if (milestone) (sink.*milestone)(map);
    });
    // Counts failed levels as well; only the call after it depends on passing.
    AFLevelsPlayed();
    if (passed) AFLevelsPassed(lvlNum);
    UserPropertiesLevelsPlayed();
    if (passed)
        UserPropertiesLevelsPassed();
    else
        UserPropertiesLevelsFail();
}

void KAnalyticsController::EvArenaLevelPlayed(int32_t lvlNum, int32_t arenaLevelIndex, bool passed,
                                              int32_t snowFlakes, int32_t wonstars, int32_t isEasier) {
    // The level controller is read when the backend's callback runs, and the level may be closed
    // by then, hence the fallback of 0 for the charms. The arguments are copies from the moment of
    // the call.
    DispatchWhenVersionAllows(&KIAnalytics::EvArenaLevelPlayed, [=] {
        AnalyticsParameters map = DefaultParms();
        map.Set("lvl", lvlNum)
            .Set("passed", AnalyticsParameters::BoolText(passed))
            .Set("arenaLevelIndex", std::to_string(arenaLevelIndex))
            .Set("arenaMode", GetPlayingMode())
            .Set("snowFlakes", std::to_string(snowFlakes))
            .Set("wonStars", std::to_string(wonstars))
            .Set("isEasier", std::to_string(isEasier))
            .Set("LuckyCharmsHit", KMain::Instance() ? KMain::Instance()->LuckyCharmsHit : 0)
            .Set("orientation", "PORTRAIT");
        if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll))
            map.Set("rewindPopupAccidentalClicks", KPopupLevelRewind::accidentalClickCounter);
        return map;
    });
}

void KAnalyticsController::EvNotEnoughPoints(int32_t) { Dispatch(&KIAnalytics::EvNotEnoughPoints, DefaultParms()); }

void KAnalyticsController::EvQuestComplete(const std::string& quest) {
    AnalyticsParameters map = DefaultParms();
    map.Set("questnumber", quest);
    Dispatch(&KIAnalytics::EvQuestComplete, map);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAQuestComplete);
}

void KAnalyticsController::EvEnterLevel1() {
    // The time is the whole map: this event and the two below go out without the player's
    // defaults.
    Dispatch(&KIAnalytics::EvEnterLevel1, AnalyticsParameters{{"timeFromStart", GetSecondsFromGameStart()}});
}

void KAnalyticsController::EvFirstSceneEnter() {
    Dispatch(&KIAnalytics::EvFirstSceneEnter, AnalyticsParameters{{"timeFromStart", GetSecondsFromGameStart()}});
}

void KAnalyticsController::EvFirstDialogEnd() {
    Dispatch(&KIAnalytics::EvFirstDialogEnd, AnalyticsParameters{{"timeFromStart", GetSecondsFromGameStart()}});
}

void KAnalyticsController::EvArenaLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier) {
    // Level, coins and isEasier are copied now, but LevelStartParms adds the defaults only when
    // the backend allows the event.
    DispatchWhenVersionAllows(&KIAnalytics::EvArenaLevelStart,
                              [=] { return LevelStartParms(lvlNum, coins, isEasier); });
}

void KAnalyticsController::EvTresureChestsStart() {
    // Sent without asking the backend, so it can go out even when the event below is refused.
    EvFirstLiveOpsEvent("TreasureChests");
    DispatchWhenVersionAllows(&KIAnalytics::EvTresureChestsStart, [] { return DefaultParms(); });
}

void KAnalyticsController::EvTresureChestPass() {
    DispatchWhenVersionAllows(&KIAnalytics::EvTresureChestPass, [] { return DefaultParms(); });
}

void KAnalyticsController::EvLevelCrusherOffer() {
    DispatchWhenVersionAllows(&KIAnalytics::EvLevelCrusherOffer, [] {
        AnalyticsParameters map = DefaultParms();
        map.Set("arenaMode", GetPlayingMode());
        return map;
    });
}

void KAnalyticsController::EvSuperSale(int32_t superSaleType, const std::string& type, int32_t coins) {
    // Copying by value matters for the type text: it arrives as a reference, which may no longer
    // be valid when the callback runs.
    DispatchWhenVersionAllows(&KIAnalytics::EvSuperSale, [=] {
        AnalyticsParameters map = DefaultParms();
        map.Set("arenaMode", GetPlayingMode())
            .Set("ordernumber", superSaleType)
            .Set("type", type)
            .Set("coins", coins);
        return map;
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
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UABoosteUsed);
    AFBoosterUsed();
}

void KAnalyticsController::EvBoosterBuy(int32_t goldAmount, int32_t boosterType) {
    AnalyticsParameters map = DefaultParms();
    // Adds the price to the present balance: a price of 100 with 400 coins held is sent as 500,
    // while userCoins among the defaults says 400. The sum is the balance before the purchase only
    // if the gold has already been taken, so call this after the deduction.
    map.Set("type", boosterType).Set("coins", goldAmount + KPlayer::GetPlayerGold(false));
    Dispatch(&KIAnalytics::EvBoosterBuy, map);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UABoosterBuy);
}

void KAnalyticsController::BoosterGet(int32_t boosterIndex, int32_t amount, const std::string& where) {
    AnalyticsParameters map = DefaultParms();
    // An amount of 0 is reported as 1; other amounts go unchanged.
    map.Set("booster", boosterIndex)
        .Set("amount", amount == 0 ? 1 : amount)
        .Set("where", where)
        .Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::BoosterGet, map);
}

void KAnalyticsController::EvRewind(const std::string& type, int32_t countInLevel, int32_t coinsUsed) {
    // Other types are still reported below, but they neither raise the rewind milestone nor ask
    // for the first-use flag.
    if (type == "free" || type == "gold" || type == "ad") {
        AFLevelRewind();
        if (KPlayerPrefs::GetRewindFirstUse()) EvRewindFirstUse(type);
    }
    AnalyticsParameters map = DefaultParms();
    // Two keys here differ only in case: ArenaMode carries the number from GetArenaState,
    // arenaMode the name from GetPlayingMode. EvRefill sends the same pair, so keep the spelling
    // exact in both.
    map.Set("type", type)
        .Set("openedFrom", KArenaData::arenaPlaying)
        .Set("ArenaMode", GetArenaState())
        .Set("arenaMode", GetPlayingMode())
        .Set("lvl", KMetaData::CurrentLevel())
        .Set("countInLevel", countInLevel)
        .Set("coinsUsed", coinsUsed);
    Dispatch(&KIAnalytics::EvRewind, map);
    if (type == "gold") GoogleAdsEventController::Trigger(GoogleAdsEvent::UARewindWithGold);
    if (type == "ad") GoogleAdsEventController::Trigger(GoogleAdsEvent::UARewindWithAd);
}

void KAnalyticsController::EvRatePopupClicked(const std::string& buttonClicked) {
    AnalyticsParameters map = DefaultParms();
    map.Set("buttonClicked", buttonClicked);
    Dispatch(&KIAnalytics::EvRatePopupClicked, map);
}

void KAnalyticsController::EvDeepLinkRewardClaimed(const std::string& deeplinkID) {
    AnalyticsParameters map = DefaultParms();
    map.Set("deeplinkID", deeplinkID);
    Dispatch(&KIAnalytics::EvDeepLinkRewardClaimed, map);
}

void KAnalyticsController::EvAcceptTC(bool clickedOnLink) {
    // Starts from an empty map, so the answer goes out without the player's defaults.
    AnalyticsParameters map;
    map.Set("clickedOnLink", clickedOnLink);
    Dispatch(&KIAnalytics::EvAcceptTC, map);
}

void KAnalyticsController::EvIntroSkipped(engine::TimeSpan introDuration, bool skipped, float counterTimer,
                                          int32_t skipScene, const std::string& animation) {
    AnalyticsParameters map = DefaultParms();
    map.Set("counter_timer", counterTimer);
    map.Set("skip_scene", skipScene);
    map.Set("skipped", skipped);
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
    map.Set("manual", manual);
    map.Set("withReward", withReward);
    Dispatch(&KIAnalytics::WhatsNewPopupOpen, map);
}

void KAnalyticsController::SHTaskEventStarted(const std::string& taskName) {
    Dispatch(&KIAnalytics::SHTaskEventStarted, AnalyticsParameters{{"task", taskName}});
}

void KAnalyticsController::SHTaskEventChanged(const std::string& oldTask) {
    Dispatch(&KIAnalytics::SHTaskEventChanged, AnalyticsParameters{{"OldTask", oldTask}});
}

void KAnalyticsController::SHTaskEventCompleted(const std::string& taskName, bool isBonusGot, int32_t leaderboardPos,
                                                int32_t levelPassed, int32_t oldLevelPassed) {
    // Like the other two task events, this one carries only its own keys and no defaults.
    AnalyticsParameters map;
    map.Set("task", taskName)
        .Set("CompletedInTimeframe", isBonusGot)
        .Set("LeaderBoardPlace", leaderboardPos)
        .Set("LevelsPassed", levelPassed)
        .Set("OldScrollLevelsPassed", oldLevelPassed);
    Dispatch(&KIAnalytics::SHTaskEventCompleted, map);
}

void KAnalyticsController::EvGardenScreenshot(bool automatic) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isAutomatic", AnalyticsParameters::BoolText(automatic)).Set("upgradelvl", KPlayer::garden.totalUpgrades);
    Dispatch(&KIAnalytics::EvGardenScreenshot, map);
}

void KAnalyticsController::EvGardenShare(bool automatic) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isAutomatic", AnalyticsParameters::BoolText(automatic)).Set("upgradelvl", KPlayer::garden.totalUpgrades);
    Dispatch(&KIAnalytics::EvGardenShare, map);
}

void KAnalyticsController::EvAdWatched(const std::string& place, int32_t lvlPlayed, const std::string& mediationClass) {
    // For the first ad watched two events go out, the one-time event before the ordinary one.
    if (KPlayerPrefs::GetFirstVideoAdWatched()) EvFirstVideoAdWatched(place);
    AnalyticsParameters map = DefaultParms();
    map.Set("opendFrom", place).Set("lvlPlayed", lvlPlayed).Set("mediation", mediationClass).Set("adType", "Rewarded");
    Dispatch(&KIAnalytics::EvAdWatched, map);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAAdWatched);
    AFAdsWatched();
}

void KAnalyticsController::EvFirstVideoAdWatched(const std::string& openedFrom) {
    Dispatch(&KIAnalytics::EvFirstVideoAdWatched, AnalyticsParameters{{"openedFrom", openedFrom}});
}

void KAnalyticsController::EvRefill(const std::string& type, bool shouldTriggerExtraLog) {
    AnalyticsParameters map = DefaultParms();
    map.Set("type", type)
        .Set("openedFrom", KArenaData::arenaPlaying)
        .Set("ArenaMode", GetArenaState())
        .Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::EvRefill, map);
    // The caller alone decides whether the refill counts as a milestone, while the ads triggers
    // below depend on the type alone, so a refill can set off both, either or neither.
    if (shouldTriggerExtraLog) AFLivesRefill();
    if (type == "ad") GoogleAdsEventController::Trigger(GoogleAdsEvent::UARefillLivesAds);
    if (type == "gold") GoogleAdsEventController::Trigger(GoogleAdsEvent::UARefillLivesBuy);
    if (type == "ArenaLife") GoogleAdsEventController::Trigger(GoogleAdsEvent::UARefillArenaLivesAds);
}

void KAnalyticsController::EvArenaEntered() {
    AnalyticsParameters map = DefaultParms();
    map.Set("arenaMode", GetPlayingMode());
    Dispatch(&KIAnalytics::EvArenaEntered, map);
}

void KAnalyticsController::EvRewindFirstUse(const std::string& type) {
    Dispatch(&KIAnalytics::EvRewindFirstUse, AnalyticsParameters{{"type", type}});
}

void KAnalyticsController::EvFirstLiveOpsEvent(const std::string& eventName) {
    // One flag serves every live event, so treasure chests, charmed chest and star chest share a
    // single first event instead of having one each.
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
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAGoldSpend);
    // Only this method adds to the gold total. EvFirstGoldSpend leaves it alone, so reporting one
    // purchase through both counts its gold once.
    AFGoldSpend(goldAmount);
}

void KAnalyticsController::EvPotionsGet(int32_t amount, const std::string& openedFrom) {
    AnalyticsParameters map = DefaultParms();
    map.Set("amount", amount).Set("openedFrom", openedFrom);
    Dispatch(&KIAnalytics::EvPotionsGet, map);
}

// ---- User properties ----

void KAnalyticsController::SetUserProperties(const AnalyticsParameters& properties, bool fromRemoteConfig) {
    ForEachSink([&](KIAnalytics& sink) {
        // Other sinks get the whole map. The mobile backend gets at most the three attribution
        // keys and nothing from remote config, so a map with only coins reaches it as an empty
        // one. A property meant for that sink too has to be sent to it directly, as
        // UserPropertiesSession does.
        if (!IsMobileBackend(sink)) {
            sink.SetUserProperties(properties);
            return;
        }
        if (fromRemoteConfig) return;
        // Only the attribution keys; the service sets an empty map too.
        AnalyticsParameters attribution;
        for (const auto& [key, value] : properties.Entries()) {
            if (key != "af_status" && key != "campaign_id" && key != "media_source") continue;
            // A None value goes as empty text, so the key is still sent.
            attribution.Set(key, std::holds_alternative<AnalyticsParameters::None>(value)
                                     ? AnalyticsParameters::Value(std::string())
                                     : value);
        }
        sink.SetUserProperties(attribution);
    });
}

void KAnalyticsController::SetUserPropertiesOnInstall() {
    SetUserProperties(AnalyticsParameters{{"installDate", LocalNow()}, {"installAppVersion", AppVersion()}}, false);
}

void KAnalyticsController::SetUserPropertiesOnStart() {
    AnalyticsParameters map;
    map.Set("lastDateOpen", LocalNow())
        .Set("coins", KPlayer::GetPlayerGold(false))
        .Set("potions", KPlayer::potions);
    // The keys booster1 to booster6 are built as in UserPropertiesBooster, so both write the same
    // properties.
    for (int32_t booster = 1; booster <= 6; ++booster)
        map.Set("booster" + std::to_string(booster), KPlayer::GetPlayerBoostersNumber(booster));
    map.Set("userSegment", KPlayer::GetPlayerSegmentation())
        .Set("levelsPass", KPlayer::GetLevelScoresCount())
        .Set("fbid", KPlayer::GetPlayerFBID())
        .Set("deviceID", KPlayer::deviceID())
        .Set("daysPlayed", KPlayer::GetDaysPlayed())
        .Set("retentionDay", DaysSinceInstall())
        .Set("lives", KPlayer::GetPlayerLives())
        .Set("store", std::string(StoreName(PlatformInfo::GetPlayingStore())));
    // Without a tribe the key is left out; a tribe without an id sends empty text.
    if (const auto& tribe = Tribes::Instance().MyTribe) map.Set("tribeID", tribe->id.value_or(""));
    // This call and the next send their own properties at once, ahead of the map collected above.
    WardrobeChaged("");
    UserPropertiesSession();
    SetUserProperties(map, false);
}

void KAnalyticsController::UserPropertiesSession() {
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UASessionStart);
    // Sent to the sinks directly, because SetUserProperties would filter these three keys out for
    // the mobile backend.
    const AnalyticsParameters levels{{"lastSessionFirstLevel", KPlayer::lastSessionFirstLevel},
                                     {"lastSessionLastLevel", KPlayer::lastSessionLastLevel},
                                     {"lastSessionTotalLevelsPassed", KPlayer::lastSessionTotalLevelsPassed}};
    ForEachSink([&](KIAnalytics& sink) {
        sink.IncrementUserProperties("sessionCount", int32_t{1});
        sink.IncrementUserProperties("numberOfSessions", int32_t{1});
        sink.SetUserProperties(levels);
    });
}

// A named outfit updates that one property. Empty text asks for the full state instead, the
// selected outfit and everything owned, as the start of the app does.
void KAnalyticsController::WardrobeChaged(const std::string& equippedOutfit) {
    if (!equippedOutfit.empty()) {
        SetUserProperties(AnalyticsParameters{{"EquippedOutfit", equippedOutfit}}, false);
        return;
    }
    const PlayerSkinData& skins = PlayerSkinData::SkinData();
    // Joins the items of all owned skins with semicolons and none at the ends: items a and b under
    // one skin and c under another give a;b;c. The skin keys themselves are not part of the text.
    std::string wardrobe;
    for (const auto& [skin, items] : skins.OwnedSkins)
        for (const std::string& item : items) wardrobe += (wardrobe.empty() ? "" : ";") + item;
    SetUserProperties(AnalyticsParameters{{"EquippedOutfit", skins.Selected()}, {"Wardrobe", wardrobe}}, false);
}

void KAnalyticsController::UserPropertiesLevelsPlayed() {
    // Sends a step of 1, not a total, so a second call for the same level would count it twice. By
    // contrast, levelsPass is set to the full count and can be repeated without harm.
    ForEachSink([](KIAnalytics& sink) { sink.IncrementUserProperties("levelplayed", int32_t{1}); });
}

void KAnalyticsController::UserPropertiesLevelsPassed() {
    SetUserProperties(AnalyticsParameters{{"levelsPass", KPlayer::GetLevelScoresCount()}}, false);
}

void KAnalyticsController::UserPropertiesLevelsFail() {
    ForEachSink([](KIAnalytics& sink) { sink.IncrementUserProperties("levelfail", int32_t{1}); });
}

void KAnalyticsController::MessageSent() {
    ForEachSink([](KIAnalytics& sink) { sink.IncrementUserProperties("numberOfChatMessagesSent", int32_t{1}); });
}

void KAnalyticsController::TribeChanged(const std::string& id) {
    SetUserProperties(AnalyticsParameters{{"tribeID", id}}, false);
}

void KAnalyticsController::UserPropertiesCoins() {
    // Reads the balance at this moment, so call it after the gold has changed. The potion and
    // booster methods below work the same way.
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

void KAnalyticsController::SetUserPropertiesEventData() {
    try {
        const std::optional<KArenaData> arenaData = KArenaData::GetArenaDataFromDevice();
        const bool arena = KArena::GetArenaState(arenaData) == KArena::ArenaState::ACTIVEANDCOUNTING;
        // A challenge needs an active arena, so the challenge flag is never set without the arena
        // flag.
        const bool challenge = arena && arenaData->IsMarbleChallenge();
        const LiveOpsService* liveOps = LiveOpsService::Instance();
        const bool sale = liveOps && liveOps->GetOffer<SuperSale>();
        const bool unlimitedLives = KPlayer::InfinityLivesPlayON();

        const AnalyticsParameters events{{"eventSuperSale2", sale},
                                         {"eventArena", arena},
                                         {"eventChallenge", challenge},
                                         {"isUnlimitedLivesActive", unlimitedLives}};
        // Every code brings its own hyphen, and the loop below cuts the one left at the end: sale
        // and arena give ss2-ar- and then ss2-ar. With nothing active the text is empty and the
        // loop does not run.
        std::string active = std::string(sale ? "ss2-" : "") + (arena ? "ar-" : "") + (challenge ? "chl-" : "");
        while (!active.empty() && active.back() == '-') active.pop_back();
        const AnalyticsParameters codes{{"activeEvents", active}, {"isUnlimitedLivesActive", unlimitedLives}};
        // The mobile backend gets the codes joined in one property, the others one flag for each
        // event. This bypasses SetUserProperties, whose key filter would remove the codes.
        ForEachSink([&](KIAnalytics& sink) { sink.SetUserProperties(IsMobileBackend(sink) ? codes : events); });
    } catch (...) {
        // Event state that cannot be read leaves the properties as they were.
    }
}

// ---- Attribution milestones ----

void KAnalyticsController::TestAppsFlyerIAP(double revenue, const std::string& type, const std::string& contentID,
                                            const std::string& currency, const std::string& orderID,
                                            const std::string& signiture, const std::string& purchaseData) {
    ForEachSink([&](KIAnalytics& sink) {
        // The name sorts out other sinks cheaply, and the cast then makes sure of the class, as
        // AFInAppPurchase is not part of the common sink interface.
        if (sink.GetAnalyticsName() != "AppsFlyer") return;
        if (auto* attribution = dynamic_cast<KAnalyticsAppsFlyer*>(&sink))
            attribution->AFInAppPurchase(revenue, type, contentID, currency, orderID, signiture, purchaseData);
    });
}

void KAnalyticsController::DispatchMilestone(MilestoneOperation operation, int32_t value) {
    // Built once before the walk, so the sinks all report the same values.
    const AnalyticsParameters map = DefaultParms();
    ForEachSink([&](KIAnalytics& sink) { (sink.*operation)(map, value); });
}

void KAnalyticsController::AFGoldSpend(int32_t value) {
    std::optional<AppsFlyerIOSUserStatus> status = KPlayerPrefs::GetUserAppsFlyerStatus();
    // Without a stored status nothing is counted. From 35 on the last threshold is behind, so the
    // total is no longer raised.
    if (!status || status->GoldSpent > 34) return;
    std::optional<AnalyticsParameters> map;
    // One purchase can cross several thresholds. With 5 spent before, a purchase of 20 makes 25
    // and sends 10 and 20; a further 10 makes 35 and sends 35. The number sent is the threshold,
    // not the total.
    for (const int32_t threshold : {10, 20, 35}) {
        if (status->GoldSpent >= threshold || status->GoldSpent + value < threshold) continue;
        // The defaults are collected only when a threshold is crossed, and once for all thresholds
        // of the purchase.
        if (!map) map = DefaultParms();
        ForEachSink([&](KIAnalytics& sink) { sink.GoldSpend(*map, threshold); });
    }
    // Stored even when no threshold was crossed, since the total has to grow between milestones.
    // The write follows the sends, so an exception from a sink skips it and the old total stays.
    status->GoldSpent += value;
    KPlayerPrefs::SetUserAppsFlyerStatus(*status);
}

void KAnalyticsController::AFLevelsPlayed() {
    std::optional<AppsFlyerIOSUserStatus> status = KPlayerPrefs::GetUserAppsFlyerStatus();
    if (!status || status->LevelsPlayed > 24) return;
    // This is the count before the present level, so 9, 14 and 24 stand for the 10th, 15th and
    // 25th level played. After the 25th the test above ends the counting.
    const int32_t played = status->LevelsPlayed;
    status->LevelsPlayed = played + 1;
    if (played == 9 || played == 14 || played == 24) DispatchMilestone(&KIAnalytics::LevelsPlayed, played + 1);
    KPlayerPrefs::SetUserAppsFlyerStatus(*status);
}

void KAnalyticsController::AFLevelsPassed(int32_t level) {
    // The level number is itself the milestone, so the status only has to exist; nothing in it is
    // changed or written back.
    if (!KPlayerPrefs::GetUserAppsFlyerStatus()) return;
    if (level == 10 || level == 15 || level == 25) DispatchMilestone(&KIAnalytics::LevelsPassed, level);
}

// Every step up to the last is a milestone: with a last value of 3, three calls send 1, 2 and 3,
// and the fourth returns without sending. The member pointer picks the counter, which lets
// boosters, ads, refills and rewinds share this routine.
void KAnalyticsController::CountMilestone(StatusCount count, int32_t last, MilestoneOperation operation) {
    std::optional<AppsFlyerIOSUserStatus> status = KPlayerPrefs::GetUserAppsFlyerStatus();
    if (!status || (*status).*count >= last) return;
    const int32_t reached = ++((*status).*count);
    // The raised count is stored only after the sinks were served; an exception from one leaves
    // the old count, and the next call sends the same number again.
    DispatchMilestone(operation, reached);
    KPlayerPrefs::SetUserAppsFlyerStatus(*status);
}

void KAnalyticsController::AFBoosterUsed() {
    CountMilestone(&AppsFlyerIOSUserStatus::BoosterUsed, 3, &KIAnalytics::BoosterUsed);
}

void KAnalyticsController::AFAdsWatched() {
    CountMilestone(&AppsFlyerIOSUserStatus::AdsWatched, 3, &KIAnalytics::AdsWatched);
}

void KAnalyticsController::AFLivesRefill() {
    CountMilestone(&AppsFlyerIOSUserStatus::RefillCount, 3, &KIAnalytics::LivesRefill);
}

void KAnalyticsController::AFLevelRewind() {
    // Rewinds of type free, gold and ad all raise this one counter.
    CountMilestone(&AppsFlyerIOSUserStatus::LevelRewind, 4, &KIAnalytics::LevelRewind);
}

// ---- Helpers ----

std::string KAnalyticsController::GetPlayingMode() {
    // Tested first, so a master level is reported as such even while an arena is being played.
    if (KMetaData::IsMasterLevel) return "MasterLevel";
    if (!KArenaData::arenaPlaying) return "Map";
    // In the level the arena scene is gone; the arena data it used are the device's.
    if (const KSceneArena* arena = KSceneArena::instance.get())
        return arena->arenaData.IsMarbleChallenge() ? "Challenge" : "Arena";
    // With no stored data the answer is still Arena, since the flag tested above already says that
    // an arena is being played.
    const std::optional<KArenaData> stored = KArenaData::GetArenaDataFromDevice();
    return stored && stored->IsMarbleChallenge() ? "Challenge" : "Arena";
}

int32_t KAnalyticsController::GetArenaState() {
    const std::optional<KArenaData> data = KArenaData::GetArenaDataFromDevice();
    // The result is 0 for an inactive arena; in every other state canDie decides between 3 and 1.
    // The value 2 is not produced.
    if (KArena::GetArenaState(data) == KArena::ArenaState::NOTACTIVE) return 0;
    return data->canDie ? 3 : 1;
}

int32_t KAnalyticsController::GetSecondsFromGameStart() {
    // The cast drops the fraction, so 12.9 seconds are reported as 12.
    return static_cast<int32_t>(engine::Time::time());
}
