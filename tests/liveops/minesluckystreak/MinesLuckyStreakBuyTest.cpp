// Buying the streak's save against the backend stand-in: a synced spend, a refused one and the
// gold sync's faults, with the offer hosted by the level-failed popup.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressBoughtMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"
#include "support/ManualTimeProvider.h"

namespace {

using namespace std::chrono_literals;
using CustomEventSystem::Notifier;
using PopupType = KSingletonePopupController::PopupType;
using standin::Fault;

// Presses the offer's buy button against the gold backend and checks what the answer does to gold,
// streak and popups. The fixture puts a running event with a streak of 2 on level 9, opens the
// level-failed popup and hangs the offer on it; each test then sets up the backend, calls Buy()
// and reads the result. The static sync limit outlives a test, so it is saved first and restored
// at the end.
class MinesLuckyStreakBuyTest : public testsupport::BackendTest {
protected:
    MinesLuckyStreakBuyTest() : savedLimit_(KDBWebService::goldSyncTimeLimit) {
        platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
        KPlayer::ResetForTests();
        KPlayer::gold = 50;
        // Past the first levels, where part of the gold is held back.
        for (int32_t level = 1; level <= 10; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
        installed.clock->SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        MinesLuckyStreakTemplates::Register();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        MinesLuckyStreakConfig config;
        config.Start = TimeProvider::Current().Now().AddDays(-1);
        config.End = TimeProvider::Current().Now().AddDays(1);
        config.MaxMineStreak = 5;
        // Indexed by streak: the streak of 2 set below costs BuyPrices[2] = 10.
        config.BuyPrices = std::vector<int32_t>{0, 5, 10, 15};
        auto made = std::make_shared<MinesLuckyStreak>();
        made->LoadNewConfig(config);
        made->PlayerData().WinStreak = 2;
        // A borrowed pointer: the service's list keeps the event alive until the destructor clears
        // it.
        event = made.get();
        service->liveOps.push_back(made);
        // Level 9 right after completed level 8 is the newest level, where the streak counts; the
        // level data has to be in place before the start message goes out.
        KMetaData::CurrentLevel(9);
        KMetaData::lastCompletedLevel = 8;
        std::vector<KBallType> colours{KBallType::red};
        Notifier::Instance().Notify(CustomEventSystem::LevelStartedMessage(colours));
        // The level-failed popup stands for the host: the offer sits on it.
        manager->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
        Frames(1);
        offer = MinesLuckyStreakTemplates::CreateFailRoot(*manager->popupStack.Top()->popupObject.get());
        // The callback is the retry that follows the offer's answer; the empty list gives the
        // offer no objects to hide.
        offer->Init([this] { ++retried; }, {});
        bought = Notifier::Instance().Subscribe<CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage>(
            [this](const auto&) { ++boughtMessages; });
    }
    ~MinesLuckyStreakBuyTest() override {
        service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
        KDBWebService::goldSyncTimeLimit = savedLimit_;
        KPlayer::ResetForTests();
    }

    // Presses buy and waits in real time for the loading popup to go, since the answer comes from
    // the backend and not from counted frames; two more frames let what follows the answer settle.
    void Buy() {
        offer->buyButton->Press();
        EXPECT_TRUE(RunUntilReal([&] { return !manager->IsPopupOpened(PopupType::PopupLoading); }, 20s));
        Frames(2);
    }
    // Returns the parsed body of the first gold request the backend got, or nothing if none was
    // sent.
    std::optional<nlohmann::json> GoldRequest() const {
        for (const auto& request : backend.Requests())
            if (request.endpoint == testsupport::GoldLedger::kEndpoint) return nlohmann::json::parse(request.body);
        return std::nullopt;
    }

    testsupport::InstalledClock installed;
    KSingletonePopupController* manager = nullptr;
    LiveOpsService* service = nullptr;
    MinesLuckyStreak* event = nullptr;
    MinesLuckyStreakFailRoot* offer = nullptr;
    int retried = 0, boughtMessages = 0;
    CustomEventSystem::Subscription bought;

private:
    float savedLimit_;
};

TEST_F(MinesLuckyStreakBuyTest, ASyncedSpendBuysTheSaveAndRetriesASecondLater) {
    testsupport::GoldLedger ledger(backend, 50);
    EXPECT_EQ(offer->buyPrice(), 10);
    Buy();
    const auto sent = GoldRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["product"], "spendGoldLuckyStreakContinue");
    EXPECT_EQ(KPlayer::gold, 40);
    EXPECT_EQ(ledger.Total(), 40);
    EXPECT_EQ(boughtMessages, 1);
    EXPECT_EQ(event->GetCurrentStreak(), 3) << "the start streak plus the failed level";
    // Only the two frames from Buy() have passed since the loading popup went, far less than the
    // second the retry waits; 62 frames at 60 a second then carry it just past that.
    EXPECT_EQ(retried, 0);
    Frames(62);
    EXPECT_EQ(retried, 1);
    offer->buyButton->Press();
    offer->closeButton->Press();
    Frames(62);
    EXPECT_EQ(retried, 1) << "no second answer";
}

TEST_F(MinesLuckyStreakBuyTest, ARefusedSpendOpensTheShopAndTheOfferStays) {
    // The client still counts 50 gold, enough for the price of 10, while the backend holds 3, so
    // the refusal comes from the sync and not from the local amount.
    testsupport::GoldLedger ledger(backend, 3);
    Buy();
    EXPECT_EQ(boughtMessages, 0);
    EXPECT_NE(manager->popupStack.Top(), nullptr);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::ShopPopup);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelFailed));
    EXPECT_EQ(retried, 0);
}

TEST_F(MinesLuckyStreakBuyTest, AFaultyGoldSyncLeavesGoldStreakAndOffer) {
    testsupport::GoldLedger ledger(backend, 50);
    // The held answer takes 4 s against a limit of 1, so the timeout case ends with the client
    // giving up, well inside the 20 s that Buy() waits.
    KDBWebService::goldSyncTimeLimit = 1;
    backend.SetHoldTime(4s);
    const int32_t streak = event->GetCurrentStreak();
    for (Fault fault : {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault(testsupport::GoldLedger::kEndpoint, fault);
        Buy();
        EXPECT_EQ(KPlayer::gold, 50);
        EXPECT_EQ(event->GetCurrentStreak(), streak);
        EXPECT_EQ(boughtMessages, 0);
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelFailed)) << "the offer's host stays";
        EXPECT_TRUE(offer->root->activeSelf());
        const PopupType shown = manager->popupStack.Top()->type;
        EXPECT_TRUE(shown == PopupType::PopupInfo || shown == PopupType::ShopPopup);
        if (fault == Fault::Timeout) {
            EXPECT_EQ(shown, PopupType::PopupInfo) << "the connection problem";
        }
        // Closes only what the fault put on top, so the next pass again presses the offer on an
        // uncovered host; the null check ends the loop on an empty stack.
        while (manager->popupStack.Top() && manager->popupStack.Top()->type != PopupType::PopupLevelFailed)
            manager->HidePopup();
        Frames(2);
    }
    EXPECT_EQ(retried, 0);
}

}  // namespace
