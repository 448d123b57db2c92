#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "analytics/KIAnalytics.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The one place the game reports to the analytics services. Each named operation builds a map,
// as a rule starting from the default parameters, and hands it to every sink in list order.
// Until the privacy policy is accepted there are no sinks, and reports reach nobody (they are
// dropped, not queued). Main thread only.
class KAnalyticsController : public PersistentMonoSingleton<KAnalyticsController>,
                             public ISelfInstantiatingMonoSingleton {
public:
    // Creates the hub when it does not exist yet; nothing else.
    static void Init() { Instance(); }

    // The sinks, in the order they joined; never shrinks.
    const std::vector<std::unique_ptr<KIAnalytics>>& AnalyticsList() const { return analyticsList_; }
    void AddAnalytics(std::unique_ptr<KIAnalytics> sink);

    // Writes the default parameters into `data` and returns it.
    static AnalyticsParameters& AddDefaultParms(AnalyticsParameters& data);
    static AnalyticsParameters DefaultParms();

    // ---- Application ----
    // The first-open report at once. The install report proper waits for the attribution
    // service's conversion data, which the desktop build has no service for.
    void EvAppInstall();
    void VerifyNewUser();
    // Once a launch, from the first scene that shows: a new session, then the app-start and
    // session-start reports. There is no attribution service here to wait for, so they go at once.
    void EvStartApp();
    // Sends each retention-day milestone (1, 3, 7) once; the last sent is KPlayer::LastRetEvSent.
    void SetRetensionDayUA();
    void SetUserID(const std::string& userID);
    void EVLogUserId(const std::string& uid);

    // ---- Levels ----
    void EvLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier);
    void EvEnterLevel1();
    // The first scene after the start-up of a new device.
    void EvFirstSceneEnter();
    // The intro handed over to the map: its length, whether the player skipped it, the frame
    // time it ran, the picture it was on and the animation's name.
    void EvIntroSkipped(engine::TimeSpan introDuration, bool skipped, float counterTimer, int32_t skipScene,
                        const std::string& animation);
    // Sent only when the backend allows event logging for this application version.
    void EvArenaLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier);
    void FirstLevelColorSwapsAttempted(int32_t swapAmount);

    // ---- Boosters, rewinds, gold, potions ----
    void EvBoosterUse(int32_t booster, int32_t levelPlayed);
    void BoosterGet(int32_t boosterIndex, int32_t amount, const std::string& where);
    void EvRewind(const std::string& type, int32_t countInLevel, int32_t coinsUsed);
    void EvRewindFirstUse(const std::string& type);
    // The rate popup's "close" or "rate".
    void EvRatePopupClicked(const std::string& buttonClicked);
    // ---- Consent, name and updates ----
    // The privacy policy was accepted; whether the player opened either page first.
    void EvAcceptTC(bool clickedOnLink);
    void EnterName(const std::string& name);
    void WhatsNewPopupOpen(bool manual, bool withReward);
    // The garden's screenshot popup opened, and its picture shared.
    void EvGardenScreenshot(bool automatic);
    void EvGardenShare(bool automatic);
    void EvFirstGoldSpend(int32_t goldAmount, const std::string& product);
    void EvGoldSpend(int32_t goldAmount, const std::string& product, bool isFirst);
    void EvPotionsGet(int32_t amount, const std::string& openedFrom);

    // ---- Chest events ----
    // Reported once per player, for whichever live event starts first.
    void EvFirstLiveOpsEvent(const std::string& eventName);
    void EvCharmedChestStart(int32_t currentLevel, int32_t timeToFinish, int32_t version);
    void EvStarChestStart(int32_t lvlNum, int32_t timeToFinish, int32_t version);

    // ---- User properties ----
    // `fromRemoteConfig` matters only to the mobile-backend sink, which the desktop build lacks.
    void SetUserProperties(const AnalyticsParameters& properties, bool fromRemoteConfig);
    void UserPropertiesSession();
    void UserPropertiesCoins();
    void UserPropertiesPotions();
    void UserPropertiesBooster(int32_t boosterIndex);

    // ---- Helpers of the reports ----
    // "Arena" while an arena level is played, "Map" otherwise.
    static std::string GetPlayingMode();
    // 0 without an active arena; 3 for an arena the player can lose, 1 for one they cannot.
    static int32_t GetArenaState();
    // Whole seconds of game time since start-up.
    static int32_t GetSecondsFromGameStart();

protected:
    void OnAwake() override;

private:
    using EventOperation = void (KIAnalytics::*)(const AnalyticsParameters&);

    // The dispatch rule: every sink that supports the platform, in list order, the same map.
    void Dispatch(EventOperation operation, const AnalyticsParameters& dictionary);
    template <class F>
    void ForEachSink(F&& call);
    engine::Routine InitAnalyticsAfterTos();
    engine::Routine SaveRetensionDayUA();
    // The map of the two level-start events.
    static AnalyticsParameters LevelStartParms(int32_t lvlNum, int32_t coins, int32_t isEasier);

    std::vector<std::unique_ptr<KIAnalytics>> analyticsList_;
};
