// The debug panel's economy page against the economy service's stand-in on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/economy/Authorization.h"
#include "backend/economy/EconomyWrapper.h"
#include "devtools/menus/EconomyDebugCategoryData.h"
#include "engine/GameObject.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/DebugSwitch.h"
#include "support/EconomyFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

class EconomyDebugMenuTest : public testsupport::PlayerPrefsTest {
protected:
    EconomyDebugMenuTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Read before the move, because the unique_ptr is empty once the probe is handed over. The
        // fixture keeps only this non-owning pointer.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        economy().ResetForTests();
        KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_ECONOMY, "");
    }
    ~EconomyDebugMenuTest() override {
        economy().ResetForTests();
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
    }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }
    bool Settle() { return testsupport::EconomyStandIn::Settle(*app); }
    void Start(int32_t gems) {
        service.SetGems(gems);
        auto started = economy().InitAsync();
        ASSERT_TRUE(RunUntilReal([&] { return started.IsDone(); }));
        ASSERT_TRUE(Settle());
        // Start-up traffic is dropped here; otherwise it would still be in the log that Changes()
        // reads.
        service.server.ClearRequests();
    }
    void Press(const std::string& label) {
        // The menu is built anew for each press. A label that matches no button clicks nothing, so
        // the caller's checks of balance or popup have to notice it.
        EconomyDebugCategoryData menu;
        for (const auto& item : menu.CreateItems())
            if (auto* b = dynamic_cast<DebugButtonData*>(item.get()); b && b->Text == label) b->OnClick();
        ASSERT_TRUE(Settle());
    }
    // The balance changes sent, each with its reason.
    std::vector<std::string> Changes() {
        std::vector<std::string> out;
        // Reads of the balance are GET requests and do not count, so an empty result means that no
        // change was attempted.
        for (const auto& r : service.server.Requests())
            if (r.path.find("/economy/") != std::string::npos && r.method != "GET") out.push_back(r.method + " " + r.body);
        return out;
    }

    // Members are built in this order before the constructor body, so the switch and the service
    // exist by the time the popup controller is created.
    testsupport::DebugSwitch debug{true};
    testsupport::EconomyStandIn service;
    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
};

TEST_F(EconomyDebugMenuTest, SetCoinMovesTheBalanceToTheTargetAndIgnoresWhatIsNotATarget) {
    Start(50);
    const struct {
        const char* typed;
        int32_t gems;
        bool sent;
    } cases[] = {
        {"50", 50, false},  // the balance already
        {"30", 30, true},   // spends 20
        {"75", 75, true},   // adds 45
        {"-5", 75, false},
        {"lots", 75, false},
        {"", 75, false},
    };
    // The rows share one balance and depend on their order: 50 stays, 30 spends 20, 75 adds 45,
    // and the three rejected inputs must leave 75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        service.server.ClearRequests();
        EconomyDebugCategoryData::SetBalance(c.typed);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(service.Gems(), c.gems);
        EXPECT_EQ(!Changes().empty(), c.sent);
    }

    // Without a cached "Gem" balance nothing is sent.
    economy().SetListOfPLayerBalances({});
    service.server.ClearRequests();
    EconomyDebugCategoryData::SetBalance("10");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Changes().empty());
    // Still the 75 left by the table's third row.
    EXPECT_EQ(service.Gems(), 75);
}

TEST_F(EconomyDebugMenuTest, TheCoinButtonsReachTheServiceAndUnauthorisedTheWrapperShowsTheConnectionProblem) {
    Start(200);
    Press("Add shooter coins 100");
    // 200 + 100 = 300; the two removals below then bring it to 100.
    EXPECT_EQ(service.Gems(), 300);
    Press("Remove shooter coins 100");
    Press("Remove shooter coins 100");
    EXPECT_EQ(service.Gems(), 100);

    // Unauthorised, the wrapper's own connection problem shows and nothing is sent.
    Authorization::Instance().ResetForTests();
    // The earlier presses sent changes of their own, so the log must be emptied for the Changes()
    // check below to mean anything.
    service.server.ClearRequests();
    Press("Remove shooter coins 100");
    EXPECT_EQ(service.Gems(), 100);
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupInfo));
}

TEST_F(EconomyDebugMenuTest, TheDeletionsEmptyTheServicesCoinsAndInventory) {
    Start(90);
    service.SetInventory({PlayerInventoryItem{}});
    Press("Delete coins");
    EXPECT_EQ(service.Gems(), 0);
    // Coins are put back so that the second button has something to delete; without them a button
    // that emptied only the inventory would pass.
    service.SetGems(40);
    Press("Delete coins + inventory");
    EXPECT_EQ(service.Gems(), 0);
    EXPECT_TRUE(service.Inventory().empty());
}

}  // namespace
