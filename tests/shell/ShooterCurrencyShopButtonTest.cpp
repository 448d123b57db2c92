/*
 * Checks a header button that shows the gem balance and opens the shooter shop when tapped. The
 * tests run offline, so gems can wait in a queue that the shown number has to include. The button
 * learns of changes through the economy's onCurrencyChange event while its object is active, and
 * reads the balance again when it is shown anew. The economy is a singleton that outlives a test,
 * so the fixture resets it and the stored balances before and after.
 */
#include "gameplay/specials/collectables/ShooterCurrencyShopButtonUI.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "backend/economy/EconomyWrapper.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PopupFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// The gem button on a header, the economy offline so grants wait on the device.
class ShooterCurrencyShopButtonTest : public testsupport::PopupTest {
protected:
    ShooterCurrencyShopButtonTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        probe->SetOnline(false);
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupPlaceholder::Install();
        economy().ResetForTests();
        KPlayerPrefs::SetOfflineBalances({});
        header = engine::GameObject::Create("Header");
        header->AddComponent<engine::Canvas>();
    }
    ~ShooterCurrencyShopButtonTest() override {
        KPlayerPrefs::SetOfflineBalances({});
        economy().ResetForTests();
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
    }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }

    engine::GameObject* header = nullptr;
};

TEST_F(ShooterCurrencyShopButtonTest, ShowsTheBalanceWithQueuedGemsAndFollowsGemChangesWhileShown) {
    economy().AddCoinSilent(EconomyWrapper::Gem, 5, "LevelComplete");
    auto* button = ShooterCurrencyShopButtonUI::Build(*header, 0);
    EXPECT_EQ(button->currentAmount->text(), "5");

    economy().AddOfflineCurrency(EconomyWrapper::Gem, 2);
    economy().onCurrencyChange.Invoke("Gold", 100);
    EXPECT_EQ(button->currentAmount->text(), "5") << "another currency changes nothing";
    // The event carries 0, so the button cannot take its number from there; it reads the balance
    // itself and gets 5 + 2 = 7.
    economy().onCurrencyChange.Invoke(EconomyWrapper::Gem, 0);
    EXPECT_EQ(button->currentAmount->text(), "7") << "the queued gems still count";

    button->gameObject().SetActive(false);
    economy().AddOfflineCurrency(EconomyWrapper::Gem, 1);
    economy().onCurrencyChange.Invoke(EconomyWrapper::Gem, 0);
    EXPECT_EQ(button->currentAmount->text(), "7") << "hidden, it does not listen";
    button->gameObject().SetActive(true);
    // Showing the button is enough to read the balance again, without an event: 7 + 1 = 8.
    EXPECT_EQ(button->currentAmount->text(), "8");
    engine::GameObject::Destroy(header);
    Frames(1);
    economy().onCurrencyChange.Invoke(EconomyWrapper::Gem, 0);  // nothing left listening
}

TEST_F(ShooterCurrencyShopButtonTest, ATapOpensTheShooterShopWithoutItsTutorial) {
    auto* button = ShooterCurrencyShopButtonUI::Build(*header, 0);
    // Added before the first frame, so it is there when the button sets its own handler.
    button->button->onClick.AddListener([] { ADD_FAILURE() << "the button's own handler replaces others"; });
    Frames(1);
    button->button->onClick.Invoke();
    Frames(2);
    const auto top = manager->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupShooterShop);
    // Guards the access to param[1] below, which is the flag for the tutorial.
    ASSERT_EQ(top->param.size(), 2u);
    EXPECT_FALSE(std::any_cast<bool>(top->param[1]));
}

}  // namespace
