// What the player state reports to analytics, and the popups of its gold path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "foundation/Utils.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KPopupLoading.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/AnalyticsFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using Strings = std::vector<std::string>;

// A popup that stays until the manager takes it away.
class StillPopup : public KPopup {
public:
    // Does nothing on purpose: with no timer and no animation, the popup stack changes only when
    // the code under test changes it.
    void OnShow(const Parameters&) override {}
    void Hide() override { Popups::Instance()->ClosePopupByType(PopupType::PopupLoading); }
};

class KPlayerAnalyticsTest : public testsupport::AnalyticsTest {
protected:
    KPlayerAnalyticsTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The pointer is taken before the probe is moved away. The platform owns the probe from
        // then on, and the pointer holds until another one is installed.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        EconomyWrapper::Instance().ResetForTests();
        log.Clear();
    }
    ~KPlayerAnalyticsTest() override {
        // Ends the life of the fake probe, so network must not be used after this. The economy is
        // a single shared instance and is emptied for the next test.
        platform::InstallConnectivityProbe(nullptr);
        EconomyWrapper::Instance().ResetForTests();
    }

    Strings SentNames() const {
        Strings names;
        for (const auto& record : SentRecords()) names.push_back(record.name);
        return names;
    }
    // Counts only the currency_change records, so i is not a position among all records sent. at()
    // throws when there are too few, which fails the test instead of reading past the end.
    engine::Json CurrencyChange(size_t i = 0) const { return SentRecords("currency_change").at(i).data; }

    platform::FakeConnectivityProbe* network = nullptr;
};

TEST_F(KPlayerAnalyticsTest, LivesReportTheirChangesUnlessInfiniteLivesRun) {
    KPlayer::lives = 5;
    KPlayer::RemovePlayerLife("LevelStart");
    EXPECT_EQ(CurrencyChange(0)["amount"], -1);
    // The stash is the amount before the change: five lives, of which one is then taken.
    EXPECT_EQ(CurrencyChange(0)["stash"], 5);
    EXPECT_EQ(CurrencyChange(0)["currency_id"], "lives");
    EXPECT_EQ(CurrencyChange(0)["reason"], "RemovePlayerLives");
    KPlayer::AddPlayerLives(3, "shop", "refill");
    EXPECT_EQ(CurrencyChange(1)["amount"], 3);
    // The reason is the caller's text with its first letter raised, "refill" becoming "Refill".
    EXPECT_EQ(CurrencyChange(1)["reason"], "Refill");

    KPlayer::SetInfinityLivesPlay(3600, "DeepLinkReward");
    const engine::Json unlimited = SentRecords("unlimited_lives_activated").at(0).data;
    EXPECT_EQ(unlimited["unlimited_lives_active"], "DeepLinkReward");
    EXPECT_EQ(unlimited["seconds_added"], 3600);
    // The end of the unlimited time is worked out from the fixture's clock, not the system's, so
    // the two values can be compared exactly.
    EXPECT_EQ(unlimited["expiration_time"].get<int64_t>(),
              Utils::GetUnixTimeFromLocalTime(clock().Now().AddSeconds(3600)));
    KPlayer::RemovePlayerLife("LevelStart");
    KPlayer::AddPlayerLives(1, "shop", "refill");
    // Still the two changes from before: neither the loss nor the gain made while unlimited lives
    // run adds a record.
    EXPECT_EQ(SentRecords("currency_change").size(), 2u);
}

TEST_F(KPlayerAnalyticsTest, BoosterChangesReportUseOrGainAndTheNewCount) {
    // Booster numbers start at 1 and the list at 0, so booster 2 is the entry holding 4. Using one
    // leaves 3 for the user property, while the currency record still gives 4 as its stash.
    KPlayer::boosters = {0, 4, 0};
    KPlayer::UpdatePlayerBoosters(2, -1, 17, "level");
    EXPECT_EQ(Operations(), (Strings{"EvBoosterUse", "SetUserProperties"}));
    EXPECT_EQ(std::get<int32_t>(*CallsOf("EvBoosterUse")[0].dictionary.Find("lvl")), 17);
    EXPECT_EQ(std::get<int32_t>(*CallsOf("SetUserProperties")[0].dictionary.Find("booster2")), 3);
    EXPECT_EQ(CurrencyChange()["currency_id"], "booster2");
    // Built from the direction and the source: "Spent" and "level" here, "Get" and "ad" for the
    // gain below.
    EXPECT_EQ(CurrencyChange()["reason"], "Spentlevel");
    EXPECT_EQ(CurrencyChange()["stash"], 4);

    // A booster from an advertisement is neither counted nor saved, but it is reported.
    calls.clear();
    // Only the recorded calls were cleared, not the sent records, which is why this change is read
    // below at index 1.
    KPlayer::UpdatePlayerBoosters(5, 3, 0, "ad", true);
    EXPECT_EQ(Operations(), (Strings{"BoosterGet", "SetUserProperties"}));
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(5), 0);
    EXPECT_EQ(CurrencyChange(1)["reason"], "Getad");
}

TEST_F(KPlayerAnalyticsTest, PotionsReportGainAndSpendAndTheirCount) {
    KPlayer::AddPlayerPotions(10, "garden");
    EXPECT_EQ(Operations(), (Strings{"SetUserProperties", "EvPotionsGet"}));
    EXPECT_EQ(std::get<int32_t>(*calls[0].dictionary.Find("potions")), 10);
    // Eleven of ten potions cannot be paid. The call returns false and sends nothing, so the
    // records below count two changes and not three.
    EXPECT_FALSE(KPlayer::RemovePlayerPotions(11, "garden"));
    EXPECT_TRUE(KPlayer::RemovePlayerPotions(4, "upgrade"));
    ASSERT_EQ(SentRecords("currency_change").size(), 2u);
    EXPECT_EQ(CurrencyChange(0)["amount"], 10);
    EXPECT_EQ(CurrencyChange(1)["amount"], -4);
    // The stash before the spend of 4, not the 6 that are left.
    EXPECT_EQ(CurrencyChange(1)["stash"], 10);
}

TEST_F(KPlayerAnalyticsTest, TheFirstGoldSpendIsReportedOnceAndEverySpendIsACurrencyChange) {
    // RecordGoldSpend only reports and expects the gold to be gone already. With 75 left after a
    // spend of 25, it adds the two up to a stash of 100.
    KPlayer::gold = 75;
    KPlayer::RecordGoldSpend(25, "rewind");
    KPlayer::RecordGoldSpend(10, "booster");
    EXPECT_EQ(Operations(), (Strings{"EvFirstGoldSpend", "EvGoldSpend", "EvGoldSpend"}));
    // The flag is sent as text, "True" or "False", hence the lookup as a string and not as a bool.
    EXPECT_EQ(std::get<std::string>(*CallsOf("EvGoldSpend")[0].dictionary.Find("isfirst")), "True");
    EXPECT_EQ(std::get<std::string>(*CallsOf("EvGoldSpend")[1].dictionary.Find("isfirst")), "False");
    EXPECT_EQ(CurrencyChange(0)["amount"], -25);
    EXPECT_EQ(CurrencyChange(0)["stash"], 100);
    EXPECT_EQ(CurrencyChange(1)["reason"], "Booster");
}

TEST_F(KPlayerAnalyticsTest, ABoughtPackageLogsThePurchaseStateThenTheGold) {
    // This is the gold after the purchase. Taking off the 500 bought gives the 100 reported as the
    // stash.
    KPlayer::gold = 600;
    KPlayer::RecordGoldPurchased(500, "gold_500", "shop", "tx-1");
    // The order matters here: the state record with the Purchase trigger comes first and carries
    // the transaction id as its group, and the gold change comes last.
    EXPECT_EQ(SentNames(), (Strings{"user_state", "user_state", "currency_change"}));
    EXPECT_EQ(SentRecords()[0].data["trigger"], "Purchase");
    EXPECT_EQ(SentRecords()[0].data["group_id"], "tx-1");
    EXPECT_EQ(CurrencyChange()["reason"], "GoldPurchasedshop");
    EXPECT_EQ(CurrencyChange()["stash"], 100);
}

TEST_F(KPlayerAnalyticsTest, UnlimitedPreLevelBoostersNameTheBooster) {
    KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::MineField, 600, "event");
    const engine::Json data = SentRecords("unlimited_plb_activated").at(0).data;
    EXPECT_EQ(data["booster_id"], "MineField");
    EXPECT_EQ(data["source"], "event");
    EXPECT_EQ(data["seconds_added"], 600);
}

TEST_F(KPlayerAnalyticsTest, InstallingTheBackendsGoldRefreshesTheCoinsProperty) {
    KPlayer::SetPlayerGold(240);
    // The property is the only call: gold that is installed from the backend is neither a gain nor
    // a spend.
    ASSERT_EQ(Operations(), Strings{"SetUserProperties"});
    EXPECT_EQ(std::get<int32_t>(*calls[0].dictionary.Find("coins")), 240);
}

TEST_F(KPlayerAnalyticsTest, DailyPrizeGemsAreGrantedThroughTheEconomyAndWaitOffline) {
    KPlayer::ClaimDpReward({KDailyPrizeData::DPItemType::gem, 30}, "DailyPrize");
    KPlayer::ClaimDpReward({KDailyPrizeData::DPItemType::gem, 5}, "DailyPrize");
    EXPECT_EQ(EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem), 35);
    // The two grants wait as separate entries and are not summed, although the balance already
    // shows 30 + 5 = 35.
    EXPECT_EQ(EconomyWrapper::Instance().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{30, 5}));
    EconomyWrapper::Instance().AddCoinSilent(EconomyWrapper::Gem, 0, "nothing");
    EXPECT_EQ(EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem), 35);
    // Asking for a currency that was never granted is allowed and gives 0.
    EXPECT_EQ(EconomyWrapper::Instance().GetBalance("Other"), 0);
}

class KPlayerGoldPopupsTest : public KPlayerAnalyticsTest {
protected:
    KPlayerGoldPopupsTest() {
        // Both names get the same inert popup, so these tests look at which popups are open and
        // not at what they draw. The templates must be registered before a popup is shown.
        for (const char* name : {"PopupLoading", "PopupInfo"})
            engine::Templates::Register(name,
                                        [](engine::GameObject& root) { root.AddComponent<StillPopup>(); });
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        KLocalization::SetTexts("EN", {{"failed", "Failed"}, {"connection_problem", "No connection."}});
    }
    ~KPlayerGoldPopupsTest() override {
        // The app goes first, so no popup made from the templates is left when they are
        // unregistered. The controller goes with it, which ends the use of popups.
        app.reset();
        for (const char* name : {"PopupLoading", "PopupInfo"}) engine::Templates::Unregister(name);
        KLocalization::SetTexts("EN", {});
    }
    // Reduces the stack to its types, so one comparison shows which popups are open and that there
    // are no others.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : popups->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    Popups* popups = nullptr;
};

TEST_F(KPlayerGoldPopupsTest, OfflineAGoldChangeTakesTheLoadingPopupAwayAndShowsTheConnectionProblem) {
    network->SetOnline(false);
    // Stands for a caller that put up the loading popup before asking for the gold. Nobody would
    // take it away otherwise, as the callback does not run offline.
    popups->ShowPopupNow(PopupType::PopupLoading);
    bool called = false;
    KPlayer::AddPlayerGold(30, "quests", [&](bool, bool) { called = true; });
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupInfo});
    // Clears the first message, so that the popup found next must come from the removal.
    popups->ClosePopupByType(PopupType::PopupInfo);
    KPlayer::RemovePlayerGold(30, "rewind", [&](bool, bool) { called = true; });
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupInfo});
    Frames(5);
    // Neither change calls back when offline, not even with a failure, so a caller must not rely
    // on the callback to clean up.
    EXPECT_FALSE(called);
}

TEST_F(KPlayerGoldPopupsTest, OnlineTheLoadingPopupShowsOnceWhileTheBackendAnswers) {
    testsupport::RecordingBackendTransport backend;
    backend.Hold();
    KPlayer::AddPlayerGold(30, "quests", [](bool, bool) {});
    KPlayer::RemovePlayerGold(10, "rewind", [](bool, bool) {});
    Frames(2);
    // Two changes are under way and both want the loading popup, yet it is on the stack once.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLoading});
    EXPECT_GE(backend.HeldCount(), 1u);
}

}  // namespace

namespace {

TEST_F(KPlayerGoldPopupsTest, TheRealLoadingPopupStaysWhileTheBackendAnswersAndThenGoes) {
    // Registers the game's own popups over the inert ones from the fixture. The check for a
    // KPopupLoading component below proves that the real one was shown.
    SystemPopups::RegisterTemplates();
    testsupport::RecordingBackendTransport backend;
    backend.Hold();
    // The caller takes the loading popup away once the answer is in, as the game's callers do.
    bool answered = false;
    KPlayer::AddPlayerGold(30, "quests", [&](bool, bool) {
        answered = true;
        Popups::Instance()->ClosePopupByType(PopupType::PopupLoading);
    });
    Frames(2);
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLoading});
    EXPECT_NE(popups->popupStack.Top()->popupObject->GetComponent<KPopupLoading>(), nullptr);
    Frames(400);  // no timer of its own: it waits for the answer
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLoading});
    // CompleteOldest returns false once nothing is held, so this answers every request waiting,
    // however many the gold change has sent.
    while (backend.CompleteOldest(false, "{\"Request\":true}")) {
    }
    // The answers are in, but the callback runs only as frames pass, so the test goes on until it
    // has been called.
    RunUntil([&] { return answered; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLoading));
}

}  // namespace
