/*
 * Checks how the pass service takes a configuration into force, builds its parts from it and
 * rebuilds them when a message, a sign-in or the network asks for it. A test sets a configuration,
 * puts matching player data in the fake store, starts an initialisation directly or through the
 * Notifier, then calls Settle or Await so that the asynchronous work has ended before it looks at
 * the result. Evidence comes from the service's getters, the error log and the requests the store
 * recorded. Stored preferences and the UI controller's shared snapshots outlive a single service
 * or initialisation, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Fault.h"
#include "PassFixture.h"
#include "events/skins/SeasonUpdatedMessage.h"
#include "events/skins/SeasonalSkinService.h"
#include "foundation/VersionInfo.h"
#include "foundation/messages/FacebookSignInMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "player/KPlayerPrefs.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"
#include "support/ManualTimeProvider.h"

namespace {

using namespace passtest;
using engine::DateTime;
using standin::Fault;
namespace ces = CustomEventSystem;

// Builds the text a delivery would carry, with two milestones of 100 and 150 XP. The default
// minimum game version of 0 keeps the version gate out of the cases that are not about it.
std::string ConfigText(int32_t version, int32_t minGameVersion = 0) {
    auto config = testsupport::PassConfig({100, 150});
    config->Version = version;
    config->MinGameVersion = minGameVersion;
    return engine::JsonRecord::ToText(*config);
}

// Reads the preference directly rather than asking the service, so a test can tell what was saved
// from what is in force. An empty preference gives -1, which no case uses as a real version.
int32_t StoredVersion() {
    const std::string text = KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_CONFIG);
    if (text.empty()) return -1;
    return engine::JsonRecord::Parse<MonthlyPassConfig>(text).value().Version;
}

// Adds restarts and version lookups to the common pass fixture. The preferences are not touched by
// a restart, which is what lets a later start find the configuration an earlier one stored.
class PassServiceTest : public PassTest {
protected:
    // The pass as a fresh start makes it: a new service and a delivery.
    void Start(const std::string& delivered) {
        // The old service is disposed before its successor exists, so the two do not both react to
        // the messages of the new start.
        service->Dispose();
        service = std::make_shared<MonthlyPassService>();
        service->LoadConfigAndInitialize(delivered);
        Settle();
    }
    // Gives -1 when no configuration is in force, as after an unreadable delivery.
    int32_t VersionInForce() const { return service->Config() ? service->Config()->Version : -1; }
    testsupport::InstalledClock clock;
};

// Each case replays a series of starts and compares two results that can differ: the version in
// force in the last service and the version left in the preferences.
TEST_F(PassServiceTest, AcceptanceTakesOnlyANewerConfigurationThisVersionMayRun) {
    const int32_t app = VersionInfo::Current().ToInt();
    struct Case {
        const char* name;
        std::vector<std::string> deliveries;  // one start each
        int32_t inForce;
        int32_t stored;
    };
    // In the first case version 1 is stored, version 2 asks for one game version more than the
    // running one and is refused, and the empty third delivery falls back to the stored 1. A
    // minimum equal to the running version is accepted, so the gate refuses strictly greater
    // values. Unreadable text gives -1 in force but leaves 1 stored: the stored configuration is
    // neither overwritten nor used for that start.
    const std::vector<Case> cases{
        {"above the application's version", {ConfigText(1), ConfigText(2, app + 1), ""}, 1, 1},
        {"the same version as the stored one", {ConfigText(4), ConfigText(4)}, 4, 4},
        {"nothing stored", {ConfigText(2)}, 2, 2},
        {"the application's version exactly", {ConfigText(2, app)}, 2, 2},
        {"an older one than the stored", {ConfigText(5), ConfigText(3)}, 5, 5},
        {"malformed text", {ConfigText(1), "{\"Version\": "}, -1, 1},
        {"an unknown reward type",
         {ConfigText(1), R"({"Version": 9, "MilestoneTrackConfig": {"Milestones": [{"MilestoneNumber": 1, "XpGoal": 5,
            "RegularRewardConfig": {"Rewards": [{"Type": "NoSuchReward", "Amount": 1}]}}]}})"},
         -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the version stored by one case would decide the next: the 4 left by the
        // second case would beat the 2 that the third delivers.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::MONTHLY_PASS_CONFIG);
        for (const std::string& text : c.deliveries) Start(text);
        EXPECT_EQ(VersionInForce(), c.inForce);
        EXPECT_EQ(StoredVersion(), c.stored);
    }
    // The log covers the whole table, so the count of 2 stands for the malformed text and the
    // unknown reward type together. Refusing an older or too demanding configuration must not add
    // to it.
    EXPECT_EQ(log.CountContaining("Unreadable delivered MonthlyPassConfig", engine::LogLevel::Error), 2);
}

// Calls LoadConfig on the running service instead of restarting it. An older or empty delivery
// still returns true, because the result tells that a usable configuration is in force, not that
// the delivery was taken.
TEST_F(PassServiceTest, AConfigurationInForceStaysWhenALaterDeliveryBringsNothingNewer) {
    Start(ConfigText(3));
    EXPECT_TRUE(service->LoadConfig(ConfigText(2)));
    EXPECT_TRUE(service->LoadConfig(""));
    EXPECT_EQ(VersionInForce(), 3);
}

TEST_F(PassServiceTest, TheSeasonRunsFromItsStartUpToNotIncludingItsEnd) {
    auto config = testsupport::PassConfig({100});
    const DateTime now = clock.clock->UtcNow();
    // Season 7 ends at the very tick season 8 starts, and the clock stands on that tick. With the
    // start included and the end excluded exactly one season matches, so the number is 8.
    config->SeasonsConfig.Seasons = {{7, now.AddDays(-30), now, SkinSeason::Halloween},
                                     {8, now, now.AddDays(30), SkinSeason::Thanksgiving}};
    service->SetConfig(config);
    // Before initialisation the season list is ignored: the number falls back to 1 and the end to
    // the largest date, even though season 8 already covers the present.
    EXPECT_EQ(service->CurrentSeasonNumber(), 1) << "not initialised";
    EXPECT_EQ(service->EndTime().Ticks(), DateTime::MaxValue.Ticks());
    service->SetInitialized(true);
    EXPECT_EQ(service->CurrentSeasonNumber(), 8);
    EXPECT_EQ(service->EndTime().Ticks(), now.AddDays(30).Ticks());
    // In a gap between seasons there is no current season.
    config->SeasonsConfig.Seasons = {{7, now.AddDays(-30), now, SkinSeason::Halloween}};
    EXPECT_EQ(service->CurrentSeasonConfig(), nullptr);
    EXPECT_EQ(service->CurrentSeasonNumber(), 1);
}

TEST_F(PassServiceTest, ThePassIsLockedBelowItsMinimumLevel) {
    auto config = testsupport::PassConfig({100});
    config->MinLevel = 10;
    service->SetConfig(config);
    // With a minimum level of 10, scores for levels 1 to 9 put the player on level 10 and open the
    // pass, while 1 to 8 leave it locked. The 8 comes last on purpose: the rest of the test needs
    // the locked state.
    for (int32_t scored : {9, 8}) {
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= scored; ++level) scores[level] = LevelStats{};
        KPlayer::SetLevelScores(scores);
        EXPECT_EQ(service->Locked(), scored == 8) << scored;
    }
    store.SetData(engine::JsonRecord::ToText(MonthlyPassData::CreateStartingData(*config)));
    // Initialising a locked pass succeeds with true yet leaves IsInitialized false. The UI
    // controller is built, but there is no quest service and the store is not contacted, although
    // it has data ready.
    ASSERT_TRUE(Await(service->Initialize(false)));
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_NE(service->UIController(), nullptr);
    EXPECT_EQ(service->QuestService(), nullptr);
    EXPECT_TRUE(store.PassRequests().empty());
}

TEST_F(PassServiceTest, AFullInitialisationFetchesDrawsAndBuildsEveryServiceThenAsksForTheUI) {
    auto config = testsupport::PassConfig({100, 150});
    int createUI = 0;
    auto sub = ces::Notifier::Instance().Subscribe<ces::MonthlyPassForceCreateUI>([&](const auto&) { ++createUI; });
    // The seasonal slots look the new season service up when they hear of it.
    std::vector<bool> seasonAnnounced;
    // Records, at the moment of the message, whether the season service can already be found. A
    // single true therefore proves both that the message came once and that the service was
    // assigned before it was sent.
    auto season = ces::Notifier::Instance().Subscribe<ces::SeasonUpdatedMessage>(
        [&](const auto&) { seasonAnnounced.push_back(service->SeasonalSkinService() != nullptr); });
    Initialised(config);
    EXPECT_EQ(seasonAnnounced, std::vector<bool>{true});
    EXPECT_NE(service->QuestService(), nullptr);
    EXPECT_NE(service->MilestoneService(), nullptr);
    EXPECT_NE(service->UIController(), nullptr);
    EXPECT_NE(service->AnalyticsTracker(), nullptr);
    ASSERT_NE(service->SeasonalSkinService(), nullptr);
    EXPECT_EQ(service->SeasonalSkinService()->skinSeason(), SkinSeason::Christmas) << "season 3";
    EXPECT_EQ(createUI, 1);

    // Keeping the progress uses the record in memory: no fetch.
    Data().CumulativeXp = 77;
    // The 77 exists in memory and was not saved, so it survives here because the record is reused.
    // The later Initialize(false) reads the store again, which still holds 0, and the 77 is lost.
    ASSERT_TRUE(Await(service->Initialize(true)));
    EXPECT_EQ(Data().CumulativeXp, 77);
    for (const auto& request : store.PassRequests()) EXPECT_NE(request.method, "GET");
    ASSERT_TRUE(Await(service->Initialize(false)));
    EXPECT_EQ(Data().CumulativeXp, 0);
}

TEST_F(PassServiceTest, AFailedFetchEndsWithFalseAndAFailedDrawWithAnError) {
    Initialised(testsupport::PassConfig({100}));
    // The failed request ends the initialisation as an ordinary false, logged by TryInitialize,
    // and the services of the earlier successful run are gone afterwards.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    service->TryInitialize();
    Settle();
    EXPECT_EQ(log.CountContaining("Initialize returned false!", engine::LogLevel::Error), 1);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(service->QuestService(), nullptr);

    auto empty = testsupport::PassConfig({100});
    // With an empty pool no quests can be drawn. This surfaces as an exception inside the restart,
    // so it is logged under a different message from the failed fetch above.
    empty->QuestSystemConfig.Pool.clear();
    service->SetConfig(empty);
    store.SetData(engine::JsonRecord::ToText(MonthlyPassData::CreateStartingData(*empty)));
    service->TryInitialize();
    Settle();
    EXPECT_EQ(log.CountContaining("Unhandled exception when running RestartAsync!", engine::LogLevel::Error), 1);
}

TEST_F(PassServiceTest, TheTriggersReinitialiseThePass) {
    Initialised(testsupport::PassConfig({100}));
    // The connectivity case below depends on this call: the fixture's own initialisation does not
    // count as a first complete one.
    service->TryInitialize();  // the first complete initialisation
    Settle();
    struct Case {
        const char* name;
        std::function<void()> post;
        bool fetches;
    };
    const std::vector<Case> cases{
        {"refresh keeping progress", [] { ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshMessage(true, false, false)); }, false},
        {"refresh with the data", [] { ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshMessage(false, false, false)); }, true},
        {"sign-in", [] { ces::Notifier::Instance().Notify(ces::FacebookSignInMessage{}); }, true},
        {"connectivity", [] { ces::Notifier::Instance().Notify(ces::InternetConnectivityChangedMessage(true)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the requests ties any GET found below to this case's trigger alone.
        store.server.ClearRequests();
        Data().CumulativeXp = 5;
        c.post();
        Settle();
        EXPECT_TRUE(service->IsInitialized());
        bool fetched = false;
        for (const auto& request : store.PassRequests()) fetched = fetched || request.method == "GET";
        EXPECT_EQ(fetched, c.fetches);
    }

    // The flags of a refresh reach the views once it has ended.
    std::vector<std::string> redraws;
    auto quests = ces::Notifier::Instance().Subscribe<ces::MonthlyPassForceUpdateQuestsStateMessage>(
        [&](const auto&) { redraws.push_back("quests"); });
    auto xp = ces::Notifier::Instance().Subscribe<ces::MonthlyPassForceUpdateXpBarStateMessage>(
        [&](const auto&) { redraws.push_back("xp"); });
    // Both redraw flags were off in the table and are on here. The expected list also fixes the
    // order, quests before the XP bar.
    ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshMessage(true, true, true));
    Settle();
    EXPECT_EQ(redraws, (std::vector<std::string>{"quests", "xp"}));
}

TEST_F(PassServiceTest, ConnectivityReinitialisesOnlyAfterAFirstCompleteInitialisationAndOutsideTheOnboarding) {
    Initialised(testsupport::PassConfig({100}));
    store.server.ClearRequests();
    // The service is initialised at this point, yet the message is ignored because no run through
    // TryInitialize has completed.
    ces::Notifier::Instance().Notify(ces::InternetConnectivityChangedMessage(true));
    Settle();
    EXPECT_TRUE(store.PassRequests().empty()) << "no complete initialisation yet";

    service->TryInitialize();
    Settle();
    // The first condition is met by now, so the onboarding flag is the one thing left that can
    // hold the refetch back.
    service->UIController()->OnboardingFlowInProgress = true;
    store.server.ClearRequests();
    ces::Notifier::Instance().Notify(ces::InternetConnectivityChangedMessage(true));
    Settle();
    EXPECT_TRUE(store.PassRequests().empty()) << "during the onboarding";
}

TEST_F(PassServiceTest, GoingOfflineLeadsToTheReducedPassAndTheNetworksReturnFetchesAgain) {
    Initialised(testsupport::PassConfig({100}));
    service->TryInitialize();
    Settle();
    // The network state changes before the message is sent, so the service finds the two in
    // agreement when it reacts.
    network->SetOnline(false);
    ces::Notifier::Instance().Notify(ces::InternetConnectivityChangedMessage(false));
    Settle();
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_NE(service->UIController(), nullptr);
    EXPECT_EQ(service->MilestoneService(), nullptr);

    network->SetOnline(true);
    store.server.ClearRequests();
    ces::Notifier::Instance().Notify(ces::InternetConnectivityChangedMessage(true));
    Settle();
    EXPECT_TRUE(service->IsInitialized());
    ASSERT_FALSE(store.PassRequests().empty());
    // The first request has to be the fetch, so that nothing is written to the store before its
    // data has been read back.
    EXPECT_EQ(store.PassRequests()[0].method, "GET");

    // A request failing offline sends the offline message: the pass closes its popup and goes reduced.
    popups->ShowPopupNow(PopupType::MonthlyPassMainPopup, {});
    network->SetOnline(false);
    ces::Notifier::Instance().Notify(ces::MonthlyPassEnableOfflineModeMessage{});
    Settle();
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_NE(service->UIController(), nullptr);
}

TEST_F(PassServiceTest, OfflineAtTheDeliveryTheStoredConfigurationComesIntoForceAndThePassIsReduced) {
    // This online start is what saves version 2. The empty delivery further down has nothing else
    // to fall back on.
    Start(ConfigText(2));
    // Offline, the store is out of reach too.
    network->SetOnline(false);
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    Start("");
    EXPECT_EQ(VersionInForce(), 2);
    EXPECT_EQ(service->Dao(), nullptr) << "the first fetch failed";
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_NE(service->UIController(), nullptr) << "the offline message built the reduced UI";

    // Back online, the next full initialisation makes the store again.
    network->SetOnline(true);
    // The data is made from the configuration in force, so that it fits the milestones and quests
    // the service builds next.
    store.SetData(engine::JsonRecord::ToText(MonthlyPassData::CreateStartingData(*service->Config())));
    service->TryInitialize();
    Settle();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_NE(service->Dao(), nullptr);
}

TEST_F(PassServiceTest, AnInitialisationOvertakenByALaterOneDropsWhatItBuilt) {
    Initialised(testsupport::PassConfig({100, 150}));
    // The first awaits the store; the second keeps the data in memory and ends first.
    auto first = service->Initialize(false);
    auto second = service->Initialize(true);
    Settle();
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_FALSE(first.IsFaulted() || first.Result()) << "overtaken";
    EXPECT_TRUE(second.Result());
    ASSERT_TRUE(service->IsInitialized());

    // One set of quests counts: a finished tier adds its XP once.
    const int32_t before = Data().CumulativeXp;
    // Two levels finish a tier worth 10 XP. Had the overtaken run left its quests listening, the
    // total could grow by more than that.
    for (const auto& quest : service->QuestService()->Quests())
        if (quest->Type() == "PlayLevelsQuest") quest->LogProgress(2);
    Settle();
    EXPECT_EQ(Data().CumulativeXp, before + 10);
}

TEST_F(PassServiceTest, TheViewSnapshotsOutliveAReinitialisationThatKeepsTheProgress) {
    Initialised(testsupport::PassConfig({100, 150}));
    auto& shared = MonthlyPassUIController::SharedState();
    ASSERT_TRUE(shared.InitializedProgressInfo);
    // Copies the pointer, not the values, so the comparison after the reinitialisation shows that
    // the very same snapshot object was kept. The triple reads as next milestone number, XP gained
    // towards it and XP needed.
    const auto banner = shared.BannerXpProgressInfo;
    EXPECT_EQ(*banner, (MonthlyPassMilestoneService::ProgressInfo{2, 0, 100}));

    Data().CumulativeXp = 120;
    ASSERT_TRUE(Await(service->Initialize(true)));
    EXPECT_EQ(shared.BannerXpProgressInfo, banner) << "the next visit animates from the old values";
    EXPECT_EQ(*shared.PopupXpProgressInfo, (MonthlyPassMilestoneService::ProgressInfo{2, 0, 100}));

    // Forcing the bar redraws it at the live XP.
    ces::Notifier::Instance().Notify(ces::MonthlyPassForceUpdateXpBarStateMessage{});
    // Of the 120 XP, 100 pay for the first milestone and 20 count towards the 150 of the next,
    // which gives {3, 20, 150}.
    EXPECT_EQ(*shared.BannerXpProgressInfo, (MonthlyPassMilestoneService::ProgressInfo{3, 20, 150}));

    Data().CumulativeXp = 0;
    store.SetData(engine::JsonRecord::ToText(Data()));
    // Fetching replaces the snapshots. The banner was just forced to {3, 20, 150}, so finding {2,
    // 0, 100} shows it was rebuilt from the fetched 0 XP.
    ASSERT_TRUE(Await(service->Initialize(false)));
    EXPECT_EQ(*shared.BannerXpProgressInfo, (MonthlyPassMilestoneService::ProgressInfo{2, 0, 100}));
    EXPECT_EQ(shared.DrawerQuestState->size(), 3u);
}

}  // namespace
