// The buy-premium popup through the store and the premium-activated popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/UIDriver.h"
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "engine/Templates.h"
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"
#include "platform/Store.h"
#include "PassFixture.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassBuyPremiumPopup;
using platform::FakeStore;

// Taps the pass's popups through the UI driver with a fake store installed, so a purchase runs the
// whole way from the button to the saved record. The main and premium-activated popups are real
// only in tests that register their templates.
class PremiumPopupsTest : public PassTest {
protected:
    PremiumPopupsTest() {
        auto fake = std::make_unique<FakeStore>();
        // The store takes ownership of the fake on installation, so this raw pointer is good only
        // until another store is installed.
        shop = fake.get();
        shop->AddProduct(MonthlyPassUIController::PremiumProductId, "$4.99", 4.99);
        platform::InstallStore(std::move(fake));
        // The premium-activated popup stays a recording panel, so its opening is seen.
        MonthlyPassBuyPremiumPopup::RegisterTemplate();
    }
    // The templates and the store are global; without this the next test would meet the real buy
    // popup instead of a recording panel.
    ~PremiumPopupsTest() override {
        engine::Templates::Unregister("MonthlyPassBuyPremiumPopup");
        platform::InstallStore(nullptr);
    }

    // Walks from the top popup's object up to the root and puts each name in front, so
    // Panel/ButtonBuy becomes root/.../popup/Panel/ButtonBuy. With no popup open the child path
    // comes back unchanged.
    std::string InTopPopup(const std::string& child) const {
        auto top = popups->popupStack.Top();
        std::string path = child;
        for (engine::GameObject* o = top ? top->popupObject.get() : nullptr; o; o = o->parent())
            path = o->name() + "/" + path;
        return path;
    }
    // Looks through everything shown so far, so it stays true after the popup has closed.
    bool Recorded(PopupType type) const {
        auto shown = Shown();
        return std::find(shown.begin(), shown.end(), type) != shown.end();
    }
    // Opens the buy-premium popup of the pass and taps its buy button.
    void Buy() {
        service->UIController()->ShowBuyPremiumPopup();
        // The popup needs some frames to open before its button can be tapped.
        Frames(30);
        ASSERT_EQ(popups->popupStack.Top()->type, PopupType::MonthlyPassBuyPremiumPopup);
        ASSERT_TRUE(ui.Click(InTopPopup(kBuy))) << ui.lastError();
    }

    static constexpr const char* kBuy = "Panel/ButtonBuy";
    FakeStore* shop = nullptr;
    engine::UIDriver ui{*app};
};

TEST_F(PremiumPopupsTest, TheButtonShowsTheStoresPriceAndACompletedPurchaseActivatesPremium) {
    Initialised(testsupport::PassConfig({10, 20}));
    service->UIController()->ShowBuyPremiumPopup();
    Frames(30);
    EXPECT_EQ(ui.Text(InTopPopup(kBuy)), "$4.99");
    ASSERT_TRUE(ui.Click(InTopPopup(kBuy))) << ui.lastError();
    // The popup follows a save that takes real time, so a fixed number of frames would not do.
    ASSERT_TRUE(RunUntilReal([&] { return Recorded(PopupType::MonthlyPassPremiumActivatedPopup); }));
    EXPECT_TRUE(Data().PremiumActivated);
    EXPECT_TRUE(Milestones().PremiumActivated());
    EXPECT_EQ(shop->purchases, std::vector<std::string>{"monthly_pass_premium"});
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassBuyPremiumPopup)) << "the buy popup closed itself";
}

TEST_F(PremiumPopupsTest, ACancelledFailedOrUnansweredPurchaseLeavesPremiumOffAndSavesNothing) {
    for (FakeStore::Answer answer : {FakeStore::Answer::Cancel, FakeStore::Answer::Fail, FakeStore::Answer::Never}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Each round starts from a fresh record, and the answer has to be set before the tap that
        // asks for it.
        Initialised(testsupport::PassConfig({10, 20}));
        shop->answer = answer;
        Buy();
        Frames(120);
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
        EXPECT_FALSE(Data().PremiumActivated);
        EXPECT_TRUE(store.PassRequests().empty()) << "no save reaches the pass store";
        EXPECT_FALSE(Recorded(PopupType::MonthlyPassPremiumActivatedPopup));
        // Holds for the unanswered purchase too: the popup closes without waiting for the store.
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassBuyPremiumPopup));
        // Respond returns false once no purchase is waiting, so this drains what the unanswered
        // round leaves behind.
        while (shop->Respond(platform::PurchaseStatus::Cancelled)) {
        }
    }
}

TEST_F(PremiumPopupsTest, TheBuyButtonBuysOncePerOpening) {
    Initialised(testsupport::PassConfig({10, 20}));
    shop->answer = FakeStore::Answer::Never;
    Buy();
    const std::string button = InTopPopup(kBuy);
    // The result is ignored on purpose, since the tap may or may not land; what matters is that
    // the store was asked once.
    ui.Click(button);
    EXPECT_EQ(shop->purchases.size(), 1u);
    Frames(60);
    // Ends the purchase still pending from the first opening before a second one is begun.
    shop->Respond(platform::PurchaseStatus::Cancelled);
    Buy();
    EXPECT_EQ(shop->purchases.size(), 2u) << "a new opening may buy again";
}

TEST_F(PremiumPopupsTest, WithoutAPriceProviderTheButtonTextIsEmpty) {
    // Default popup data has neither a price provider nor a buy action.
    popups->ShowPopupNow(PopupType::MonthlyPassBuyPremiumPopup, {MonthlyPassBuyPremiumPopup::PopupData{}}, true);
    Frames(30);
    EXPECT_EQ(ui.Text(InTopPopup(kBuy)), "");
    ASSERT_TRUE(ui.Click(InTopPopup(kBuy))) << "a popup without a buy action only closes";
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassBuyPremiumPopup));
}

TEST_F(PremiumPopupsTest, ThePremiumActivatedPopupClosesWithContinue) {
    testsupport::RecordingPopups::Log().clear();
    MonthlyPass::View::MonthlyPassPremiumActivatedPopup::RegisterTemplate();
    popups->ShowPopupNow(PopupType::MonthlyPassPremiumActivatedPopup,
                         {MonthlyPass::View::MonthlyPassPremiumActivatedPopup::PopupData{}}, true);
    Frames(30);
    ASSERT_TRUE(ui.Click(InTopPopup("Panel/btn_continue"))) << ui.lastError();
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassPremiumActivatedPopup));
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

TEST_F(PremiumPopupsTest, OnTheDesktopTheSandboxStoreAsksAndItsBuyOpensThePremiumRow) {
    // With no store installed the sandbox store answers, showing a price and a confirm button of
    // its own. The shop pointer must not be used from here on.
    platform::InstallStore(nullptr);
    MonthlyPass::View::MonthlyPassMainPopup::RegisterTemplate();
    auto config = testsupport::PassConfig({10, 20, 30});
    MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
    // The first milestone costs 10 XP and the second another 20, so 15 XP lies past the first and
    // short of the second, at 30.
    data.CumulativeXp = 15;
    Initialised(config, data);
    service->UIController()->ShowMainPopup(MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::PassTab);
    Frames(60);
    ASSERT_TRUE(ui.Click(InTopPopup("Panel/ActivatePremiumButton"))) << ui.lastError();
    Frames(30);
    ASSERT_TRUE(ui.Click(InTopPopup(kBuy))) << ui.lastError();
    Frames(30);
    EXPECT_EQ(ui.Text(platform::SandboxStore::kPricePath), "$4.99");
    ASSERT_TRUE(ui.Click(platform::SandboxStore::kConfirmPath)) << ui.lastError();
    ASSERT_TRUE(RunUntilReal([&] { return Recorded(PopupType::MonthlyPassPremiumActivatedPopup); }));
    EXPECT_TRUE(Data().PremiumActivated);

    // The premium-activated popup lies on top, so the main popup has to be searched for in the
    // whole stack.
    engine::GameObject* main = nullptr;
    for (const auto& child : popups->popupStack.elements())
        if (child->type == PopupType::MonthlyPassMainPopup) main = child->popupObject.get();
    ASSERT_NE(main, nullptr) << "the main popup stays under the premium-activated popup";
    auto* popup = main->GetComponent<MonthlyPass::View::MonthlyPassMainPopup>();
    // The rows have to show the new state although the main popup was not opened again after the
    // purchase.
    const auto& rows = popup->passTab->Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->premiumRewardView->IsClaimable()) << "a reached milestone's premium reward";
    EXPECT_FALSE(rows[1]->premiumRewardView->IsClaimable()) << "a milestone not reached yet";
    EXPECT_TRUE(popup->premiumActivated->activeSelf());
    engine::Templates::Unregister("MonthlyPassMainPopup");
}

}  // namespace
}  // namespace passtest
