// The owners' rules for a configuration text the backend delivers: which they take, which they
// refuse, and what stays as it was.
#include <gtest/gtest.h>

#include <stdexcept>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "events/skins/PlayerSkinData.h"
#include "events/skins/LioraMakeover.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "integrations/SurveyManager.h"
#include "liveops/LiveOpsService.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shop/TreasureMap.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::DateTime;
using engine::LogLevel;

// 2030-06-15 12:00 UTC, local time the same.
const DateTime kNow(2030, 6, 15, 12, 0, 0, 0, engine::DateTimeKind::Utc);

// The owners under test keep their state in statics that outlive a test. The constructor and
// destructor therefore both put the ranking event and the survey back to a fresh start, and a
// fixed clock decides which windows are open.
class RemoteConfigOwnersTest : public testsupport::PlayerPrefsTest {
protected:
    RemoteConfigOwnersTest() {
        // The tests hold on to the clock's time, so literal dates can stand for past and future:
        // an arena from 1 June to 1 July 2030 is running at kNow.
        clock = std::make_shared<testsupport::ManualTimeProvider>(kNow);
        TimeProvider::Install(clock);
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        SurveyManager::ResetForTests();
    }
    ~RemoteConfigOwnersTest() override {
        TimeProvider::Install(nullptr);
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        SurveyManager::ResetForTests();
    }
    // Gives levels 1 to count the same score and stars entry. A later call with a smaller count
    // takes levels away again, which the ranking test uses to fall from 12 to 3.
    static void PassLevels(int32_t count) {
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
    }
    std::shared_ptr<testsupport::ManualTimeProvider> clock;
};

// Builds the arena's JSON text. The version may be negative, which marks a finished arena, and the
// texts differ only in what the rules look at: version, window, highest level and the journey
// flag.
std::string Arena(int32_t version, const char* start, const char* end, int32_t maxLevel = 3, bool journey = false) {
    return std::string(R"({"version":)") + std::to_string(version) + R"(,"time":-60,"start":")" + start +
           R"(","end":")" + end + R"(","canDie":false,"isUserJourney":)" + (journey ? "true" : "false") +
           R"(,"arenaLevels":[{"levelIndex":3,"score":0}],"maxLevel":)" + std::to_string(maxLevel) + "}";
}

TEST_F(RemoteConfigOwnersTest, TheArenaTakesANewerRunningArenaWithFullLivesAndRefusesTheRest) {
    const char* past = "2030-06-01T00:00:00";
    const char* future = "2030-07-01T00:00:00";
    struct Case {
        const char* name;
        std::string stored;
        std::string delivered;
        std::optional<int32_t> storedVersionAfter;  // none: nothing stored after
    };
    // There are three outcomes. A newer or a journey arena replaces the stored one; the same or a
    // finished version, or unreadable text, leaves it; an arena that needs unshipped levels or is
    // already over removes the stored one too. The finished case stores -3 and is offered 3, which
    // is not newer.
    const Case cases[] = {
        {"newer, running", Arena(1, past, future), Arena(2, past, future), 2},
        {"same version", Arena(2, past, future), Arena(2, past, future), 2},
        {"older, stored is negative (finished)", Arena(-3, past, future), Arena(3, past, future), -3},
        {"beyond the shipped levels", Arena(1, past, future), Arena(2, past, future, 100000), std::nullopt},
        {"window over", Arena(1, past, future), Arena(2, past, "2030-06-10T00:00:00"), std::nullopt},
        {"not JSON", Arena(1, past, future), "{oops", 1},
        {"journey arena skips the version check", Arena(5, past, future), Arena(1, past, future, 3, true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetArenaData(c.stored);
        // Two lives are fewer than the full five, so a refill can be told from lives that were
        // left alone.
        KPlayerPrefs::SetArenaLives(2);
        KArenaData::SetArenaData(c.delivered);
        auto stored = KArenaData::GetArenaDataFromDevice();
        // Two empty optionals compare equal, so this one check also covers the cases in which
        // nothing may be stored afterwards.
        EXPECT_EQ(stored ? std::optional<int32_t>(stored->version) : std::nullopt, c.storedVersionAfter);
        // An arena was taken when the expected version differs from the one stored before. That
        // holds for the first case (1 becomes 2) and the journey case (5 becomes 1), so only these
        // two check the lives and the start.
        const bool taken = stored && c.storedVersionAfter && *c.storedVersionAfter != KPlayerPrefs::Deserialize<KArenaData>(c.stored)->version;
        if (taken) {
            EXPECT_EQ(KArenaData::arenaLives(), 5);
            // The delivered start was 1 June, but a taken arena is stored with the smallest date
            // instead.
            EXPECT_EQ(stored->start, DateTime::MinValue);
            EXPECT_TRUE(stored->IsMarbleChallenge());
        }
    }
}

TEST_F(RemoteConfigOwnersTest, AComingArenaIsOnlyAnnouncedToTheSidebar) {
    KPlayerPrefs::SetArenaData(Arena(1, "2030-06-01T00:00:00", "2030-07-01T00:00:00"));
    // The start on 20 June is five days after the clock's time. The arena is not stored, and the
    // running one stored before it is gone as well.
    KArenaData::SetArenaData(Arena(2, "2030-06-20T00:00:00", "2030-07-01T00:00:00"));
    EXPECT_FALSE(KArenaData::GetArenaDataFromDevice());
    const KQuestSidebarTimerData timers = KQuestSidebarTimerData::GetSidebarDataFromDevice();
    // The coming start is kept in the sidebar's own stored data, so it can be shown although no
    // arena is stored.
    EXPECT_EQ(timers.arenaStart.Ticks(), DateTime(2030, 6, 20).Ticks());
    EXPECT_TRUE(timers.isChallenge);
}

// Builds a ranking event whose window runs from one day before the clock's time to two days after
// it, so it is open in each test that uses it. The window travels as ticks, not as date text.
std::string RankingEvent(int32_t id, int32_t type, bool journey = false) {
    const DateTime start = kNow - engine::TimeSpan::FromDays(1);
    const DateTime end = kNow + engine::TimeSpan::FromDays(2);
    return R"({"Type":)" + std::to_string(type) + R"(,"Id":)" + std::to_string(id) +
           R"(,"TicksStart":)" + std::to_string(start.Ticks()) + R"(,"TicksEnd":)" + std::to_string(end.Ticks()) +
           R"(,"QualificationOrnaments":40,"QualificationReward":32,"QualificationRewardCount":60,"HasLeagues":true,)"
           R"("IsUserJourney":)" + (journey ? "true" : "false") + "}";
}

TEST_F(RemoteConfigOwnersTest, ARankingEventWithANewIdReplacesThePlayersEventOnceThePlayerHasTheLevels) {
    // The level limit is a global setting and is put back at the end. The checks in between do not
    // stop the test, so a failed one still reaches that line.
    const int32_t savedMin = KGameSettings::ReStartLevel;
    KGameSettings::ReStartLevel = 10;
    PassLevels(12);
    KReCore::LoadEvent(RankingEvent(7, 1));
    std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    EXPECT_EQ(event->ServerId, 7);
    // The number 1 in the text becomes MedalRace; further down, 0 becomes JewelCarnival.
    EXPECT_EQ(event->Type, KReType::MedalRace);
    // Twelve levels passed meet the limit of 10, and the event starts at the next level, 13.
    EXPECT_EQ(event->StartLevel, 13);
    EXPECT_EQ(event->QualificationOrnaments, 40);
    EXPECT_EQ(event->DateStart.Ticks(), (kNow - engine::TimeSpan::FromDays(1)).Ticks());
    // The sidebar's start is set by this event too, although its type is not JewelCarnival.
    EXPECT_EQ(KQuestSidebarTimerData::GetSidebarDataFromDevice().jewelCarnivalStart.Ticks(), event->DateStart.Ticks());

    // The same event again keeps the player's object and progress.
    event->Score = 55;
    KReCore::LoadEvent(RankingEvent(7, 1));
    EXPECT_EQ(KPlayer::RankingEvent, event);
    EXPECT_EQ(KPlayer::RankingEvent->Score, 55);

    // Too few levels: the new event is made but not configured.
    PassLevels(3);
    KReCore::LoadEvent(RankingEvent(8, 0));
    EXPECT_EQ(KPlayer::RankingEvent->Type, KReType::JewelCarnival);
    // The id stays 0 instead of 8. Three levels are below the limit of 10, so the old event is
    // replaced but the new one gets none of the delivered values.
    EXPECT_EQ(KPlayer::RankingEvent->ServerId, 0);
    KGameSettings::ReStartLevel = savedMin;
}

TEST_F(RemoteConfigOwnersTest, ARunningJourneyEventAndAnUnreadableOrUnknownConfigurationKeepTheEvent) {
    // A journey event in its qualification counts as running. Its id is 0, so each id in the texts
    // below would be a new one.
    auto journey = std::make_shared<DummyRankingEvent>();
    journey->IsUserJourney = true;
    journey->State = KReCore::KReState::Qualification;
    journey->ServerId = 0;
    KPlayer::RankingEvent = journey;
    // The three texts are a well-formed event with a new id, an event of the unknown type 5, and
    // an object that lacks all fields but the type.
    for (const std::string& text : {RankingEvent(9, 0), RankingEvent(9, 5, true), std::string("{\"Type\":0}")}) {
        SCOPED_TRACE(text);
        KReCore::LoadEvent(text);
        EXPECT_EQ(KPlayer::RankingEvent, journey);
        EXPECT_EQ(journey->ServerId, 0);
    }
    // The log is not cleared inside the loop, so this is the count over all three texts: just one
    // of them ends in this error.
    EXPECT_EQ(log.CountContaining("Load event failed ", LogLevel::Error), 1);
}

TEST_F(RemoteConfigOwnersTest, TheLegacyVersionRule) {
    // Returns an optional so that an edition and std::nullopt can fill the same two slots of a
    // case.
    auto edition = [](int32_t version, int32_t forced, bool active) {
        LiveEvent event;
        event.versionNumber = version;
        event.minimumForcedVersionNumber = forced;
        event.isActive = active;
        return std::optional<LiveEvent>(event);
    };
    struct Case {
        const char* name;
        std::optional<LiveEvent> incoming, stored;
        bool use;
    };
    // Versions are compared without their sign: -3 beats 2, while 3 and -3 are the same edition.
    // Over a running edition a higher version is not enough; its forced version must also be above
    // the running one, so against version 3 a forced 3 is refused and a forced 4 is taken.
    const Case cases[] = {
        {"nothing delivered", std::nullopt, edition(1, 0, false), false},
        {"nothing stored", edition(1, 0, false), std::nullopt, true},
        {"higher over an inactive one", edition(4, 0, false), edition(3, 0, false), true},
        {"higher over a running one", edition(4, 0, false), edition(3, 0, true), false},
        {"forced at the running one's version", edition(4, 3, false), edition(3, 0, true), false},
        {"forced above the running one", edition(4, 4, false), edition(3, 0, true), true},
        {"absolute values compared", edition(-3, 0, false), edition(2, 0, false), true},
        {"same edition", edition(3, 0, false), edition(-3, 0, false), false},
    };
    for (const Case& c : cases) EXPECT_EQ(LiveOpsService::ShouldUseVersion(c.incoming, c.stored), c.use) << c.name;
}

TEST_F(RemoteConfigOwnersTest, TheBeastEventStoresADeliveredEditionUnderItsRuleAndKeepsTheOneItHolds) {
    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    const std::string running = R"({"liveEventType":7,"versionNumber":3,"isActive":true})";
    KPlayerPrefs::SetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, running, true);
    // Version 4 is higher but carries no forced version, and the stored edition 3 is active, so
    // the stored text must stay as it was.
    service->SetLegacyLiveOpsData(R"({"versionNumber":4})", LiveEventType::RazoRaviver);
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true), running);
    // Refusing the delivery still makes the service load the edition that is stored, and the next
    // line reads it.
    ASSERT_TRUE(service->RazoRaviver_);
    EXPECT_EQ(service->RazoRaviver_->versionNumber, 3);

    const std::string forced = R"({"versionNumber":4,"minimumForcedVersionNumber":4})";
    service->SetLegacyLiveOpsData(forced, LiveEventType::RazoRaviver);
    // The forced edition replaces the stored text at once, while the event object the service
    // already holds stays at version 3.
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true), forced);
    EXPECT_EQ(service->RazoRaviver_->versionNumber, 3);

    // Unreadable text is thrown to the caller, not swallowed, and it must not have touched the
    // stored edition on the way.
    EXPECT_THROW(service->SetLegacyLiveOpsData("not json", LiveEventType::RazoRaviver), std::runtime_error);
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true), forced);
}

TEST_F(RemoteConfigOwnersTest, TheSurveyTakesOnlyAnotherVersionAndRestartsThePlayersSurvey) {
    // The player has already finished survey version 5. The collected reward is what a needless
    // restart would wipe out.
    SurveyManager::LocalData() = {5, DateTime(2030, 1, 1), SurveyManager::SurveyRemoteStatus::RewardCollected};
    SurveyManager::LocalData().Save();
    SurveyManager::Config().Init(R"({"Version":5,"MinLevel":9})");
    // Drops what is held in memory, so the values checked next have to come from what was stored.
    SurveyManager::ResetForTests();
    EXPECT_EQ(SurveyManager::Config().Version, 5);
    EXPECT_EQ(SurveyManager::Config().MinLevel, 9);
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, SurveyManager::SurveyRemoteStatus::RewardCollected);

    // The same version with another minimum level: the 9 must stay, since only the version decides
    // whether a text is taken.
    SurveyManager::Config().Init(R"({"Version":5,"MinLevel":1})");
    EXPECT_EQ(SurveyManager::Config().MinLevel, 9);

    SurveyManager::Config().Init(R"({"Version":6,"MinLevel":1})");
    SurveyManager::ResetForTests();
    EXPECT_EQ(SurveyManager::Config().Version, 6);
    EXPECT_EQ(SurveyManager::LocalData().Version, 6);
    // A new version starts the player's record again: the collected reward is gone, the status
    // reads Failed and the start date is the clock's present time.
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, SurveyManager::SurveyRemoteStatus::Failed);
    EXPECT_EQ(SurveyManager::LocalData().LocalStartDate.Ticks(), kNow.Ticks());
}

TEST_F(RemoteConfigOwnersTest, TheTreasureMapTakesAConfigurationOnlyWhileEnabledAndOfAnotherVersion) {
    const bool saved = KGameSettings::treasureMapOfferEnabled;
    TreasureMapConfig config;
    KGameSettings::treasureMapOfferEnabled = false;
    config.Init(R"({"version":2,"inTestGroup":true})");
    // Version 0 means that nothing was taken: with the offer switched off, even a valid text is
    // passed over.
    EXPECT_EQ(config.version, 0);

    KGameSettings::treasureMapOfferEnabled = true;
    config.Init(R"({"version":2,"inTestGroup":true})");
    EXPECT_EQ(config.version, 2);
    EXPECT_TRUE(config.inTestGroup);
    // This second object is itself still at version 0, yet it refuses version 2. The comparison is
    // therefore with the stored configuration, not with the object's own version.
    TreasureMapConfig again;
    again.Init(R"({"version":2,"inTestGroup":false})");
    EXPECT_EQ(again.version, 0);
    config.Init("[garbled");
    EXPECT_EQ(config.version, 2);

    // The next run starts from the stored configuration.
    TreasureMap::Instance().Config = {};
    TreasureMap::Init();
    EXPECT_EQ(TreasureMap::Instance().Config.version, 2);
    // The switch and the shared configuration outlive this test, so both are put back.
    KGameSettings::treasureMapOfferEnabled = saved;
    TreasureMap::Instance().Config = {};
}

TEST_F(RemoteConfigOwnersTest, TheMakeoverTakesAnotherVersionAfreshAndTheRegistryOnlyItsFirstDelivery) {
    PlayerSkinData::ResetForTests();
    LioraMakeover running;
    // A player in the middle of version 2, with the tutorial done and an offer chosen. These
    // values show whether a delivery kept or replaced the progress.
    running.versionNumber = 2;
    running.isStarted = running.isActive = true;
    running.IsTutorialICompleted = true;
    running.SkinOffer = "pirate";
    running.Save();

    // The same version keeps the player's progress.
    LioraMakeover::Initialize(R"({"versionNumber":2,"SkinOffer":"queen","isStarted":false})");
    // The delivered text says not started and "queen", and neither may reach the stored makeover
    // while the version is equal.
    EXPECT_TRUE(LioraMakeover::GetData()->isStarted);
    EXPECT_EQ(LioraMakeover::GetData()->SkinOffer, "pirate");

    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    service->SetLegacyLiveOpsData(
        R"({"versionNumber":3,"SkinOffer":"queen","AvailableSkins":["queen"],"minLevel":12,"isActive":true,)"
        R"("IsTutorialICompleted":true,"priceDiscountPercent":30})",
        LiveEventType::LioraMakeover);
    auto stored = LioraMakeover::GetData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->versionNumber, 3);
    EXPECT_EQ(stored->SkinOffer, "queen");
    EXPECT_EQ(stored->minLevel, 12);
    EXPECT_EQ(stored->priceDiscountPercent, 30);
    // The text says active and tutorial completed, but a new version starts afresh, so these two
    // flags and isStarted are stored as false. The offer, minimum level and discount are taken
    // from the text.
    EXPECT_FALSE(stored->isActive);
    EXPECT_FALSE(stored->isStarted);
    EXPECT_FALSE(stored->IsTutorialICompleted);
    // The text names no event type, so it has to be filled in when the makeover is taken.
    EXPECT_EQ(stored->liveEventType, LiveEventType::LioraMakeover);
    // The offer is also handed on to the player's skin data, which the test resets before and
    // after because it is shared.
    EXPECT_EQ(PlayerSkinData::SkinData().ActiveSkinOffer, "queen");
    ASSERT_TRUE(service->LioraMakeover_);
    EXPECT_EQ(service->LioraMakeover_->versionNumber, 3);

    // Later deliveries of the run change nothing.
    service->SetLegacyLiveOpsData(R"({"versionNumber":4,"SkinOffer":"witch"})", LiveEventType::LioraMakeover);
    // Version 4 is higher than 3 and would pass the version rule, but the service has already had
    // its one makeover delivery.
    EXPECT_EQ(LioraMakeover::GetData()->versionNumber, 3);

    // Calls the makeover directly, past the service that ignores later deliveries, so the
    // unreadable text really is parsed. It ends in one logged error and no exception.
    LioraMakeover::Initialize("{oops");
    EXPECT_EQ(log.CountContaining("LioraMakeover serialization failed: ", LogLevel::Error), 1);
    EXPECT_EQ(LioraMakeover::GetData()->versionNumber, 3);
    PlayerSkinData::ResetForTests();
}

}  // namespace
