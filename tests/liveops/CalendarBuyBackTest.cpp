// Buying a missed calendar day back against the backend stand-in: 5 gold spent with the reason
// "BirthdayGift_0", a refused spend leading to the shop, and the gold sync's faults leaving the
// gold and the missed day as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOpsService.h"
#include "liveops/calendar/CalendarPopups.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"
#include "support/ManualTimeProvider.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using PopupType = KSingletonePopupController::PopupType;
using standin::Fault;

DateTime Local(int day, int hour = 0) {
    return DateTime(2024, 1, day, hour, 0, 0, 0, engine::DateTimeKind::Local);
}

class CalendarBuyBackTest : public testsupport::BackendTest {
protected:
    // The time limit is static and outlives the test. It is saved here because one test lowers it,
    // and the destructor puts it back.
    CalendarBuyBackTest() : savedLimit_(KDBWebService::goldSyncTimeLimit) {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        platform::InstallConnectivityProbe(std::move(probe));
        KPlayer::ResetForTests();
        KPlayer::gold = 50;
        // Thursday: day 1 (Tuesday) passed without a win.
        installed.clock->SetUtcNow(DateTime(2024, 1, 18, 10, 0, 0));
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        manager = object->AddComponent<KSingletonePopupController>();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->CreateLiveOps();
        CalendarConfig config;
        config.Start = Local(15, 15);
        config.End = Local(23);
        // Marking the calendar as started skips the map arrival that would normally start it. The
        // days are therefore initialised by hand below, with their index and start.
        config.HasStarted = true;
        for (int i = 0; i < 7; ++i) {
            CalendarRewardsUnlockData day;
            day.Init(i, "", config.Start);
            day.RewardItems = {Reward::AsStored(RewardType::superstorm, 1)};
            day.IsRewardCollected = i == 0;
            config.RewardsData.push_back(day);
        }
        service->Calendar()->LoadNewConfig(config);
    }
    ~CalendarBuyBackTest() override {
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
        KDBWebService::goldSyncTimeLimit = savedLimit_;
        KPlayer::ResetForTests();
    }

    // Looks the day up again on each call, so a check after the purchase sees the calendar's
    // current data.
    const CalendarRewardsUnlockData& Missed() const { return service->Calendar()->RewardsData()[1]; }

    // Opens the calendar, presses the missed box and the buy-back's button, and waits for the
    // buy-back to go.
    void BuyBack() {
        // The parameters are those the calendar popup expects: the days and the level to offer.
        manager->ShowPopupNow(PopupType::PopupCalendarMain, {service->Calendar()->Days(), int32_t{1}});
        auto* calendar = TopAs<PopupCalendarMain>();
        ASSERT_NE(calendar, nullptr);
        calendar->_presentSockets->Box(1)->_btnToClick->Press();
        auto* offer = TopAs<PopupBirthdayPurchaseDay>();
        ASSERT_NE(offer, nullptr);
        offer->purchaseButton->Press();
        // The request runs in real time, so the wait does too. The offer closes whether the spend
        // succeeds, is refused or fails, so this wait serves all the tests. Its 20 seconds leave
        // room for the 4 seconds for which a reply can be held.
        EXPECT_TRUE(RunUntilReal([&] { return !manager->IsPopupOpened(PopupType::PopupBirthdayPurchaseDay); }, 20s));
    }
    template <class T>
    T* TopAs() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Gives the first gold request received, or nothing if none was sent.
    std::optional<nlohmann::json> GoldRequest() const {
        for (const auto& request : backend.Requests())
            if (request.endpoint == testsupport::GoldLedger::kEndpoint) return nlohmann::json::parse(request.body);
        return std::nullopt;
    }

    testsupport::InstalledClock installed;
    KSingletonePopupController* manager = nullptr;
    LiveOpsService* service = nullptr;

private:
    float savedLimit_;
};

TEST_F(CalendarBuyBackTest, FiveGoldOnTheBackendMakeTheMissedDayAvailableAndSaveIt) {
    // The ledger starts with the same 50 as the player, so both sides must end at 45.
    testsupport::GoldLedger ledger(backend, 50);
    ASSERT_TRUE(Missed().IsMissed());
    BuyBack();
    EXPECT_EQ(KPlayer::gold, 45);
    EXPECT_EQ(ledger.Total(), 45);
    const auto sent = GoldRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["product"], "BirthdayGift_0");
    EXPECT_TRUE(Missed().IsRewardAvailable);
    EXPECT_TRUE(Missed().IsRewardShown);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupCalendarMain);
    // The stored text is parsed again to show that the change was saved and not only made in
    // memory.
    auto stored = engine::JsonRecord::Parse<CalendarConfig>(KPlayerPrefs::GetString("CalendarConfig", "", true));
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored.value().RewardsData[1].IsRewardAvailable);
}

TEST_F(CalendarBuyBackTest, ARefusedSpendOpensTheShopAndTheDayStaysMissed) {
    // The backend holds 3 gold, less than the price of 5, while the player's own count says 50.
    // The backend's answer is what decides.
    testsupport::GoldLedger ledger(backend, 3);
    BuyBack();
    EXPECT_TRUE(Missed().IsMissed());
    EXPECT_FALSE(ledger.Total()) << "the refused spend took nothing";
    ASSERT_EQ(manager->popupStack.Top()->type, PopupType::ShopPopup);
    const auto& params = manager->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 1u);
    // The shop is told the name of the popup that led to it.
    EXPECT_EQ(std::any_cast<std::string>(params[0]), "PopupBirthdayPurchaseDay");
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupCalendarMain));
}

TEST_F(CalendarBuyBackTest, AFaultyGoldSyncLeavesTheGoldAndTheMissedDay) {
    testsupport::GoldLedger ledger(backend, 50);
    // With a limit of 1 and replies held for 4 seconds, the timeout case gives up well before an
    // answer could come.
    KDBWebService::goldSyncTimeLimit = 1;
    backend.SetHoldTime(4s);
    for (Fault fault : {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault(testsupport::GoldLedger::kEndpoint, fault);
        BuyBack();
        EXPECT_EQ(KPlayer::gold, 50);
        EXPECT_TRUE(Missed().IsMissed());
        EXPECT_FALSE(Missed().IsRewardShown);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
        // Without an answer the player is told of the connection; a garbled one reads as refused.
        const PopupType shown = manager->popupStack.Top()->type;
        EXPECT_TRUE(shown == PopupType::PopupInfo || shown == PopupType::ShopPopup);
        if (fault == Fault::Timeout) {
            EXPECT_EQ(shown, PopupType::PopupInfo);
        }
        // The next round opens the calendar again and looks at the top of the stack, so the
        // message or shop from this round must be gone. Gold and day need no reset, as the checks
        // above found them unchanged.
        manager->HideAllPopups();
    }
    // Read once after all four faults, so none of them may have saved the day as available.
    auto stored = engine::JsonRecord::Parse<CalendarConfig>(KPlayerPrefs::GetString("CalendarConfig", "", true));
    ASSERT_TRUE(stored.ok());
    EXPECT_FALSE(stored.value().RewardsData[1].IsRewardAvailable);
}

}  // namespace
