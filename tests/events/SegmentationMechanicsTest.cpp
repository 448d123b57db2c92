// The segmentation mechanic: it completes its event once the remote settings are in, and its
// dormant operations (the motive answer, the life rewards and the daily-prize overrides) do what
// a qualifying player would be given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "events/legacy/EventService.h"
#include "events/legacy/SegmentationMechanicsController.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "liveops/KDailyPrize.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

using engine::DateTime;
using engine::JsonRecord;
using engine::TimeSpan;
using Controller = SegmentationMechanicsController;

// Noon leaves twelve hours of the same UTC day: eleven hours later is still 10 March, twelve hours
// later is midnight of 11 March.
const DateTime kNoon = DateTime(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);

// Each call returns the same version and window, so a state stored under one copy is found again
// with another.
LiveEventConfig SegmentationConfig() {
    LiveEventConfig config;
    config.LiveEventType = LiveEventType::MotiveSegmentationMechanics;
    config.ActivationStartTime = kNoon - TimeSpan::FromDays(1);
    config.ActivationEndTime = kNoon + TimeSpan::FromDays(30);
    config.VersionNumber = 1;
    return config;
}

// The event service, the remote settings and the prize table are shared statics that outlive a
// test, so they are reset both before and after. Tests either send a config through EventService
// or call the operations of a controller directly.
class SegmentationMechanicsTest : public testsupport::BackendTest {
protected:
    SegmentationMechanicsTest() {
        installed.clock->SetUtcNow(kNoon);
        FirebaseRemoteConfigHelper::ResetForTests();
        EventService::Instance().ResetForTests();
        KDailyPrize::rewardData.clear();
    }
    ~SegmentationMechanicsTest() override {
        EventService::Instance().ResetForTests();
        FirebaseRemoteConfigHelper::ResetForTests();
        KDailyPrize::rewardData.clear();
    }
    // A controller with fresh data, as its update would run it.
    std::shared_ptr<Controller> MakeController() {
        // This controller is not handed to EventService, which would complete the event without
        // running it. Its data is therefore assigned by hand before any operation is called.
        auto controller = std::make_shared<Controller>(EventState(SegmentationConfig()));
        controller->Data = controller->CreateDefaultData();
        return controller;
    }
    // The popup's arguments are a reward list followed by a flag. Anything other than exactly one
    // unlimited-lives reward gives -1, which then shows up as a mismatch in the caller's list of
    // minutes.
    static int32_t UnlimitedMinutes(const EventService::ScheduledPopup& popup) {
        // The pointer form of any_cast returns null on another type, whereas the value form used
        // for the flag would throw.
        const auto* rewards = std::any_cast<std::vector<Reward>>(&popup.second.at(0));
        if (!rewards || rewards->size() != 1 || (*rewards)[0].type != RewardType::infinity_lives) return -1;
        EXPECT_EQ(std::any_cast<bool>(popup.second.at(1)), true);
        return (*rewards)[0].amount;
    }
    static void MarkRemoteSettingsIn() { FirebaseRemoteConfigHelper::FetchComplete(engine::Task<void>()); }

    testsupport::InstalledClock installed;
};

// Both orders are covered: settings that arrive before the event's config, and settings that
// arrive after it.
TEST_F(SegmentationMechanicsTest, TheEventCompletesOnceTheRemoteSettingsAreInAndNeverRuns) {
    for (bool settingsIn : {true, false}) {
        SCOPED_TRACE(settingsIn);
        EventService::Instance().ResetForTests();
        FirebaseRemoteConfigHelper::ResetForTests();
        // The state persists in the player prefs. Left in place, the completed state from the
        // first pass would keep the second pass from starting the event.
        KPlayerPrefs::DeleteKey("MotiveSegmentationMechanicsEventState");
        if (settingsIn) MarkRemoteSettingsIn();
        EventService::Instance().OnRemoteConfigsLoaded({JsonRecord::ToText(SegmentationConfig())});
        // Loads afresh on each call, so the checks see what was persisted at that moment and not
        // an earlier copy.
        auto stored = [] { return EventState::LoadLocal(SegmentationConfig()); };
        ASSERT_TRUE(stored());
        // Without the settings the event waits in Ready; their arrival alone completes it, with no
        // second config.
        if (!settingsIn) {
            EXPECT_EQ(stored()->CurrentState, LiveEventState::Ready);
            MarkRemoteSettingsIn();
        }
        EXPECT_EQ(stored()->CurrentState, LiveEventState::Completed);
        EXPECT_FALSE(EventService::Instance().GetAllRunningControllers());
        EXPECT_TRUE(KPlayerPrefs::GetString("SegmentationMechanicsData").empty());  // its data never loads
    }
    // The next reply finds the completed state of the same edition and starts nothing.
    EventService::Instance().OnRemoteConfigsLoaded({JsonRecord::ToText(SegmentationConfig())});
    EXPECT_FALSE(EventService::Instance().GetAllRunningControllers());
    EXPECT_EQ(EventState::LoadLocal(SegmentationConfig())->CurrentState, LiveEventState::Completed);
}

// A false ssCondition adds 1 to the mask and a false livesCondition adds 2, so both false give 3.
// The overrides apply when the mask is 0 and the answer is not empty: an unknown key is ignored
// and still applies them, while an empty answer has mask 0 and does not.
TEST_F(SegmentationMechanicsTest, TheMotiveAnswerDecidesTheOverridesAndRecordsTheSession) {
    struct Case {
        const char* name;
        std::map<std::string, bool> answer;
        int32_t mask;
        bool applied;
    };
    const Case cases[] = {
        {"both conditions true", {{"ssCondition", true}, {"livesCondition", true}}, 0, true},
        {"only livesCondition false", {{"ssCondition", true}, {"livesCondition", false}}, 2, false},
        {"only ssCondition false", {{"ssCondition", false}}, 1, false},
        {"both false", {{"ssCondition", false}, {"livesCondition", false}}, 3, false},
        {"only an unknown key, false", {{"spendCondition", false}}, 0, true},
        {"an empty answer", {}, 0, false},
    };
    KPlayer::sessionCount = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored table and the one in memory are both cleared, so overrides applied in one
        // case cannot pass for those of the next.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::DP_REWARD_DATA);
        KDailyPrize::rewardData.clear();
        auto controller = MakeController();
        EXPECT_EQ(Controller::MotiveConditionsToMotiveMask(c.answer), c.mask);
        controller->OnPlayerMotives(c.answer);
        auto* data = controller->data();
        // The session is recorded for every answer, including those that change nothing.
        EXPECT_EQ(data->LastSession, 7);
        // The two entries are the rewards for dropping to 2 lives and to 0 lives.
        EXPECT_EQ(data->LifeRewardsPerLifeCount.size(), c.applied ? 2u : 0u);
        EXPECT_EQ(data->DailyPrizeOverrides.has_value(), c.applied);
        EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA).empty(), !c.applied);
        controller->Deinitialize();
    }
}

TEST_F(SegmentationMechanicsTest, TheMotiveRequestReachesTheStandInAndAFailureLeavesTheSessionUnrecorded) {
    KPlayer::sessionCount = 3;
    auto controller = MakeController();
    backend.AddEndpoint("GetPlayerMotiveSegmentation", [](const nlohmann::json&, standin::PlayerStore&) {
        // The body is a JSON string whose content is itself JSON, so the client has to decode it
        // twice to reach the conditions.
        return standin::Reply::Status(200, R"("{\"ssCondition\":true,\"livesCondition\":true}")");
    });
    controller->GetPlayerMotives();
    // LastSession is written when an answer is handled, which makes it the signal that the reply
    // has come through.
    ASSERT_TRUE(RunUntilReal([&] { return controller->data()->LastSession == 3; }));
    EXPECT_EQ(controller->data()->LifeRewardsPerLifeCount.size(), 2u);
    std::optional<nlohmann::json> body;
    for (const auto& request : backend.Requests())
        if (request.endpoint == "GetPlayerMotiveSegmentation") body = nlohmann::json::parse(request.body);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->contains("deviceId"));
    EXPECT_TRUE(body->contains("facebookId"));
    EXPECT_TRUE(body->contains("googleAnalyticsId"));
    controller->Deinitialize();

    KPlayer::sessionCount = 4;
    auto failing = MakeController();
    backend.InjectFault("GetPlayerMotiveSegmentation", standin::Fault::HttpError);
    // A failed request leaves nothing in the data to wait for. The test waits for the request to
    // be logged, then runs ten more frames so that the failure can be handled.
    const size_t before = backend.Requests().size();
    failing->GetPlayerMotives();
    ASSERT_TRUE(RunUntilReal([&] { return backend.Requests().size() > before; }));
    Frames(10);
    // -1 is the value of fresh data, so session 4 was not recorded.
    EXPECT_EQ(failing->data()->LastSession, -1);
}

// A drop is held as a pending intent and settled by the next change. For 3 to 2 and then 2 to 1,
// the second drop settles the first, which queues the 15 minutes for 2 lives and leaves the drop
// to 1 pending. A refill from 0 to 5 settles the drop to 0 and queues 30 minutes, but 5 to 4 and
// back to 5 cancels out.
TEST_F(SegmentationMechanicsTest, OnlyADropThatIsNotGivenBackBringsALifeReward) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> changes;
        std::vector<int32_t> queuedMinutes;
        std::optional<int32_t> pendingNew;  // the drop left pending
    };
    const Case cases[] = {
        {"5 -> 4 -> 5: taken and given back", {{5, 4}, {4, 5}}, {}, std::nullopt},
        {"3 -> 2, then 2 -> 1", {{3, 2}, {2, 1}}, {15}, 1},
        {"1 -> 0, then a refill 0 -> 5", {{1, 0}, {0, 5}}, {30}, std::nullopt},
        {"a rise alone", {{2, 5}}, {}, std::nullopt},
        {"3 -> 2 and no change", {{3, 2}, {2, 2}}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventService::Instance().ResetForTests();
        auto controller = MakeController();
        // The overrides have to be in place before the changes are raised, since they hold the
        // rewards that a drop can bring.
        controller->SetLifeOverrides();
        for (auto [from, to] : c.changes) KPlayer::LifeAmountChanged.Invoke(from, to);
        std::vector<int32_t> queued;
        for (const auto& popup : EventService::Instance().scheduledPopups()) {
            EXPECT_EQ(popup.first, KSingletonePopupController::PopupType::PopupDeepLinkReward);
            queued.push_back(UnlimitedMinutes(popup));
        }
        EXPECT_EQ(queued, c.queuedMinutes);
        EXPECT_EQ(controller->currentLifeChangeIntent.has_value(), c.pendingNew.has_value());
        // EXPECT does not stop the test, so the intent is checked again before it is dereferenced.
        if (c.pendingNew && controller->currentLifeChangeIntent) {
            EXPECT_EQ(controller->currentLifeChangeIntent->NewLifeCount, *c.pendingNew);
        }
        // LifeAmountChanged is shared by all cases, so each controller is shut down before the
        // next one is set up.
        controller->Deinitialize();
    }
}

TEST_F(SegmentationMechanicsTest, LifeRewardsAreSetUpAtMostOncePerUtcDay) {
    auto controller = MakeController();
    controller->SetLifeOverrides();
    // This drop only becomes pending; the reward comes with the next change.
    KPlayer::LifeAmountChanged.Invoke(3, 2);
    KPlayer::LifeAmountChanged.Invoke(2, 1);  // hands out the 15 minutes at 2 lives
    EXPECT_EQ(EventService::Instance().scheduledPopups().size(), 1u);
    EXPECT_EQ(controller->data()->LifeRewardsPerLifeCount.count(2), 0u);
    // A processed reward is gone: the same drop again gives nothing more.
    controller->ProcessLifeChangeIntent(Controller::LifeChangeIntent{3, 2});
    EXPECT_EQ(EventService::Instance().scheduledPopups().size(), 1u);
    controller->Deinitialize();

    // Later the same UTC day: not set up again.
    installed.clock->SetUtcNow(kNoon + TimeSpan::FromHours(11));
    controller->SetLifeOverrides();
    // The used reward for 2 lives stays gone, while the unused one for 0 lives is still there.
    EXPECT_EQ(controller->data()->LifeRewardsPerLifeCount.count(2), 0u);
    EXPECT_EQ(controller->data()->LifeRewardsPerLifeCount.count(0), 1u);
    controller->Deinitialize();

    // The next UTC day: both again.
    installed.clock->SetUtcNow(kNoon + TimeSpan::FromHours(12));
    controller->SetLifeOverrides();
    EXPECT_EQ(controller->data()->LifeRewardsPerLifeCount.size(), 2u);
    controller->Deinitialize();

    // The stored data reads back with its rewards.
    controller->SaveLocalData();
    auto stored = controller->LoadLocalData();
    ASSERT_TRUE(stored);
    auto& read = static_cast<SegmentationMechanicsData&>(*stored);
    // The first index is the life count, the second the position in that count's reward list.
    // These are the 30 minutes given for a drop to 0 lives.
    EXPECT_EQ(read.LifeRewardsPerLifeCount.at(0).at(0).AvailabilityTimeLength, 30);
    EXPECT_TRUE(read.LifeRewardsPerLifeCount.at(0).at(0).UnlimitedAmountAvailable);
    // The last setup ran exactly at midnight, so this holds whether the full time or just the date
    // is stored.
    EXPECT_EQ(read.LastLifeOverrideDate, kNoon + TimeSpan::FromHours(12));
}

TEST_F(SegmentationMechanicsTest, TheDailyPrizeGetsUnlimitedLivesOnItsFirstThirdAndFifthDays) {
    // Taken before the overrides as the reference for the untouched days. It needs at least five
    // entries because index 4 is overridden.
    const KDailyPrizeData::Table before = KDailyPrize::GetRewardDataFromDeviceOrDefault();
    ASSERT_GE(before.size(), 5u);
    auto controller = MakeController();
    controller->SetDailyPrizeOverrides();
    // Parsed from the stored text, so the check covers what was saved and not just the table in
    // memory.
    auto stored = JsonRecord::Parse<KDailyPrizeData::Table>(KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), before.size());
    // Keys are zero-based: 0, 2 and 4 are the first, third and fifth days, with 30, 60 and 120
    // minutes.
    const std::map<size_t, int32_t> overridden = {{0, 30}, {2, 60}, {4, 120}};
    for (size_t day = 0; day < stored->size(); ++day) {
        SCOPED_TRACE(day);
        auto found = overridden.find(day);
        // Days without an override must keep exactly the rewards they had before.
        if (found == overridden.end()) {
            EXPECT_EQ((*stored)[day].rewardItems, before[day].rewardItems);
            continue;
        }
        ASSERT_EQ((*stored)[day].rewardItems.size(), 1u);
        EXPECT_EQ((*stored)[day].rewardItems[0].type, RewardType::infinity_lives);
        EXPECT_EQ((*stored)[day].rewardItems[0].amount, found->second);
    }
    // The table the prize shows from now on is the stored one.
    EXPECT_EQ(KDailyPrize::GetRewardDataFromDeviceOrDefault()[2].rewardItems[0].amount, 60);
}

}  // namespace
