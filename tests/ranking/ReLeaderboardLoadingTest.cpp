// The loading popup before the leaderboard, against the backend stand-in: when it calls the
// backend, what it opens after itself, and that a failed exchange still shows the stored rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Paths.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KPopupReLeaderboardLoading.h"
#include "ranking/RankingPopupTemplates.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"
#include "SourceDirs.h"

using namespace std::chrono_literals;
using standin::Fault;
using S = KReCore::KReState;
using PopupType = KSingletonePopupController::PopupType;

namespace {

class ReLeaderboardLoadingTest : public testsupport::BackendTest {
protected:
    ReLeaderboardLoadingTest() {
        const std::filesystem::path animations = std::filesystem::path(engine::Paths::AssetsFolder()) / "Animations";
        if (animations != std::filesystem::path(MARBLE_ASSETS_DIR) / "Animations")
            std::filesystem::copy(std::filesystem::path(MARBLE_ASSETS_DIR) / "Animations", animations,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KLocalization::SetTexts("EN", {});
        SystemPopups::RegisterTemplates();
        RankingPopupTemplates::Register();
        KPopupPlaceholder::Install();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupReLeaderboardLoading::ResetForTests();

        KPlayer::myFBUser.fbID = "fb-ada";
        KPlayer::SetDeviceID("device-ada");
        event = std::make_shared<JewelCarnival>();
        event->ServerId = event->EventID = 12;
        event->State = S::Rankings;
        event->Score = 340;
        event->StartLevel = 76;
        event->MaxLevel = 200;
        event->DateStart = clock.clock->UtcNow().AddDays(-1);
        event->DateEnd = clock.clock->UtcNow().AddDays(1);
        event->_serverLeaderboard = {{"Stored", "p7", 500, false, 0}, {"", "fb-ada", 340, true, 0}};
        KPlayer::RankingEvent = event;
    }
    ~ReLeaderboardLoadingTest() override {
        KPlayer::RankingEvent.reset();
        KPlayer::myFBUser = KFBUser();
        KPlayer::_deviceID.reset();
        KPopupReLeaderboardLoading::ResetForTests();
        KPopupPlaceholder::Uninstall();
        app.reset();
        platform::InstallConnectivityProbe(nullptr);
    }

    size_t Sent(const std::string& endpoint) {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == endpoint;
        return count;
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // Opens the loading popup and waits until it has closed itself; the stack left, top first.
    std::vector<PopupType> Load() {
        manager->ShowPopupNow(PopupType::PopupReLeaderboardLoading);
        EXPECT_TRUE(RunUntilReal([&] { return !manager->IsPopupOpened(PopupType::PopupReLeaderboardLoading); }, 15s));
        EXPECT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }, 15s));
        std::vector<PopupType> stack = Stack();
        std::reverse(stack.begin(), stack.end());
        return stack;
    }
    void CloseAll() {
        manager->HideAllPopups();
        Frames(1);
    }

    testsupport::InstalledClock clock;
    KSingletonePopupController* manager = nullptr;
    platform::FakeConnectivityProbe* network = nullptr;
    std::shared_ptr<KReCore> event;
};

TEST_F(ReLeaderboardLoadingTest, OfflineTheLeaderboardShowsTheStoredRowsAndThenTheNetworkNotice) {
    network->state = platform::Reachability::NotReachable;
    // Both in the next mode: the notice, queued last, comes up first.
    EXPECT_EQ(Load(), (std::vector<PopupType>{PopupType::PopupInfo, PopupType::PopupRuneRaceLeaderboard}));
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(event->_serverLeaderboard.size(), 2u);
    EXPECT_EQ(event->_serverLeaderboard[0].Name, "Stored");
}

TEST_F(ReLeaderboardLoadingTest, TwiceWithinHalfAnHourCallsTheBackendOnceUnlessARewardWaits) {
    EXPECT_EQ(Load(), std::vector<PopupType>{PopupType::PopupRuneRaceLeaderboard});
    EXPECT_EQ(Sent("regetleaderboard"), 1u);
    CloseAll();
    clock.clock->Advance(29 * 60);
    Load();
    EXPECT_EQ(Sent("regetleaderboard"), 1u) << "the rows of 29 minutes ago are fresh enough";
    CloseAll();

    event->State = S::RewardReady;
    event->RewardCollected = false;
    event->Rewards = {{KDailyPrizeData::DPItemType::potion, 5}};
    event->League = 1;
    EXPECT_EQ(Load(), (std::vector<PopupType>{PopupType::PopupReDone, PopupType::PopupRuneRaceLeaderboard}))
        << "with a reward and leagues the result comes first, in the manager's next mode";
    EXPECT_EQ(Sent("regetleaderboard"), 2u) << "a waiting reward always asks";
    CloseAll();

    clock.clock->Advance(31 * 60);
    event->State = S::Rankings;
    event->Rewards.clear();
    Load();
    EXPECT_EQ(Sent("regetleaderboard"), 3u) << "half an hour later it asks again";
}

TEST_F(ReLeaderboardLoadingTest, AFailedStateSyncIsSentAgainBeforeTheRows) {
    event->HasReSyncFailed = true;
    Load();
    const auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, "ReSyncStateWithDoubleReward");
    EXPECT_EQ(requests[1].endpoint, "regetleaderboard");
    EXPECT_FALSE(event->HasReSyncFailed);
}

TEST_F(ReLeaderboardLoadingTest, EachFaultOnEitherCallKeepsTheRowsAndTheStateAndShowsTheNotice) {
    ShortenTimeLimits();
    backend.SetHoldTime(2s);
    const Fault faults[] = {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout};
    for (const char* endpoint : {"ReSyncStateWithDoubleReward", "regetleaderboard"})
        for (Fault fault : faults) {
            SCOPED_TRACE(::testing::Message() << endpoint << " " << static_cast<int>(fault));
            KPopupReLeaderboardLoading::ResetForTests();
            backend.ClearFaults();
            backend.InjectFault(endpoint, fault);
            event->HasReSyncFailed = true;
            event->_serverLeaderboard = {{"Stored", "p7", 500, false, 0}, {"", "fb-ada", 340, true, 0}};
            const std::vector<PopupType> stack = Load();
            EXPECT_EQ(stack, (std::vector<PopupType>{PopupType::PopupInfo, PopupType::PopupRuneRaceLeaderboard}));
            ASSERT_EQ(event->_serverLeaderboard.size(), 2u);
            EXPECT_EQ(event->_serverLeaderboard[0].Name, "Stored");
            EXPECT_EQ(event->State, S::Rankings);
            EXPECT_EQ(event->Score, 340);
            CloseAll();
        }
}

TEST_F(ReLeaderboardLoadingTest, AJourneyEventWaitsOneFrameAndNeverCallsTheBackend) {
    event->IsUserJourney = true;
    manager->ShowPopupNow(PopupType::PopupReLeaderboardLoading);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupReLeaderboardLoading)) << "not before the next frame";
    Frames(1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupReLeaderboardLoading));
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRuneRaceLeaderboard});
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
