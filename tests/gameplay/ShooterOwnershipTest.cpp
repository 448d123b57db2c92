#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/RewardType.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "foundation/messages/ShooterBoughtMessage.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/EconomyFixture.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using engine::DateTime;

// The roster fixture (Default, Defrost, Degummy, Gun, Ricochet, three try-out levels each but
// Default) with the shooters' models, an empty service inventory and the network down; the
// economy service's stand-in answers once a case brings the network up.
class ShooterOwnershipTest : public testsupport::PlayerPrefsTest {
protected:
    ShooterOwnershipTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer has to be taken before the move, which leaves probe empty. From then on
        // the fixture does not own the object, and network is good for use only while that probe
        // stays installed.
        network = probe.get();
        network->SetOnline(false);
        platform::InstallConnectivityProbe(std::move(probe));
        InnerShooter::RegisterModels();
        {
            // Only the roster comes from the fixture; texts and popups keep the game's assets.
            testsupport::ScopedAssetsFolder assets(testsupport::FixturePath("shooters"));
            manager().LoadRoster();
        }
        manager().ShooterName = ShooterManager::NameDefaultShooter;
        economy().ResetForTests();
        economy().SetListOfPlayerItems({});
        tutorials = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    }
    ~ShooterOwnershipTest() override {
        manager().ShooterName = ShooterManager::NameDefaultShooter;
        // This load runs outside the scoped assets folder, so the singleton goes back to the
        // game's roster instead of carrying the fixture's five shooters into the next suite.
        manager().LoadRoster();
        economy().ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
    }

    static ShooterManager& manager() { return ShooterManager::Instance(); }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }
    static const ShooterData& Shooter(const std::string& id) {
        const ShooterData* data = manager().FindShooter(id);
        EXPECT_NE(data, nullptr) << id;
        return *data;
    }
    // Starts from the item the manager itself makes for this shooter and changes only the level
    // count, so the other fields keep a new item's values. With three try-out levels in the
    // roster, TryOut("Gun", 2) stands for a Gun that was already played once.
    static PlayerInventoryItem TryOut(const std::string& id, int32_t uses) {
        PlayerInventoryItem item = ShooterManager::NewItem(Shooter(id));
        item.Uses = uses;
        return item;
    }
    static std::optional<PlayerInventoryItem> Item(const std::string& id) { return Shooter(id).Item(); }
    bool Settle() { return testsupport::EconomyStandIn::Settle(*app); }
    // The game's own start of the economy against the stand-in, online.
    void StartEconomy() {
        // The network and the user id must be in place before InitAsync runs. The reset lets a
        // case start the economy more than once and drops what the device held, so the service's
        // inventory counts afterwards. A failed ASSERT here returns from this helper alone, not
        // from the calling case.
        network->SetOnline(true);
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        economy().ResetForTests();
        auto started = economy().InitAsync();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(started.IsDone());
        ASSERT_TRUE(economy().InitSuccesfull());
    }

    testsupport::EconomyStandIn service;
    platform::FakeConnectivityProbe* network = nullptr;
    TutorialManager* tutorials = nullptr;
};

// Loading a level is what spends a try-out: LoadCurrentShooter returns the model's path and takes
// one use off the item, stopping at zero. Three uses go 3, 2, 1, 0 and then stay at 0. A running
// rental does not halt the spending (2, 1, 0, 0), while an owned item keeps its 2.
TEST_F(ShooterOwnershipTest, EachLevelSpendsATryoutDownToZeroButNeverAnOwnedShooter) {
    struct Case {
        const char* name;
        int32_t uses;
        bool unlimited;
        int32_t rentalMinutesLeft;  // 0: none
        // One entry for each level load, holding the uses expected right after it, so the length
        // of the list also decides how many levels the row plays.
        std::vector<int32_t> usesAfterEachLevel;
    };
    const std::vector<Case> cases = {
        {"last try-out", 1, false, 0, {0, 0}},
        {"three try-outs", 3, false, 0, {2, 1, 0, 0}},
        {"rented", 2, false, 30, {1, 0, 0}},
        {"owned", 2, true, 0, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInventoryItem item = TryOut("Gun", c.uses);
        item.Unlimited = c.unlimited;
        // A row with 0 minutes skips this and keeps the new item's rental end, so 0 means no
        // rental and not one that ends at this moment.
        if (c.rentalMinutesLeft) item.UnlimitedToTime = DateTime::UtcNow().AddMinutes(c.rentalMinutesLeft);
        // The rows share one economy singleton. Without the reset, item copies queued by the
        // offline writes of one row could show up in the inventory of the next.
        economy().ResetForTests();
        economy().SetListOfPlayerItems({item});
        manager().ShooterName = "Gun";
        for (int32_t want : c.usesAfterEachLevel) {
            EXPECT_EQ(manager().LoadCurrentShooter(), "Shooters/Gun/Shooter");
            ASSERT_TRUE(Item("Gun").has_value());
            EXPECT_EQ(Item("Gun")->Uses, want);
            EXPECT_EQ(Item("Gun")->Unlimited, c.unlimited);
        }
    }
}

TEST_F(ShooterOwnershipTest, TheDefaultShooterAndAShooterWithoutItsItemSpendNothing) {
    economy().SetListOfPlayerItems({TryOut("Gun", 2)});
    EXPECT_EQ(manager().LoadCurrentShooter(), "Shooters/Default/Shooter");
    EXPECT_EQ(Item("Gun")->Uses, 2);
    // An empty queue proves more than the unchanged count: offline, any write of an item would
    // have left a copy here.
    EXPECT_TRUE(economy().OfflineInventory().empty());

    manager().ShooterName = "Defrost";
    EXPECT_EQ(manager().LoadCurrentShooter(), "Shooters/Defrost/Shooter");
    // The level still gets the Defrost model, but no item is created for it on the way; the
    // missing item is only logged, once for this load.
    EXPECT_FALSE(Item("Defrost").has_value());
    EXPECT_EQ(log.CountContaining("'Defrost' has no inventory item"), 1);
    EXPECT_EQ(Item("Gun")->Uses, 2);
}

// Only the first level of the player's one and only try-out, with the service up, asks for the
// chakra tutorial.
TEST_F(ShooterOwnershipTest, OnlyTheFirstLevelOfTheOnlyTryoutForcesTheChakraTutorial) {
    struct Case {
        const char* name;
        std::vector<PlayerInventoryItem> inventory;
        bool serviceUp;
        bool wantForced;
    };
    // This item still has its full three levels, so ownership alone separates its row from the
    // first one.
    PlayerInventoryItem owned = TryOut("Gun", 3);
    owned.Unlimited = true;
    const std::vector<Case> cases = {
        {"only and untouched", {TryOut("Gun", 3)}, true, true},
        {"a second item", {TryOut("Gun", 3), TryOut("Defrost", 3)}, true, false},
        {"already played once", {TryOut("Gun", 2)}, true, false},
        {"owned for good", {owned}, true, false},
        {"service not initialised", {TryOut("Gun", 3)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        economy().ResetForTests();
        economy().SetListOfPlayerItems(c.inventory);
        // One flag drives both the initialised state and the network, so the last row has neither.
        // It holds the same untouched item as the first row and still must not force the tutorial.
        economy().SetInitSuccesfullForTests(c.serviceUp);
        network->SetOnline(c.serviceUp);
        // The component is shared by the rows and the flag would stay true after the first one, so
        // it is cleared before each load.
        tutorials->forceChakra = false;
        manager().ShooterName = "Gun";
        manager().LoadCurrentShooter();
        EXPECT_EQ(tutorials->forceChakra, c.wantForced);
        // Rows with the service up may have item writes under way. They are finished here, before
        // the next row resets the economy beneath them.
        EXPECT_TRUE(Settle());
    }
}

TEST_F(ShooterOwnershipTest, ItemWritesGoToTheServiceWhenUpAndQueueOnTheDeviceOtherwise) {
    economy().SetListOfPlayerItems({TryOut("Gun", 3)});
    manager().ShooterName = "Gun";
    manager().LoadCurrentShooter();
    manager().LoadCurrentShooter();
    // Offline: one queued copy of the item, the newest, which the inventory lists.
    ASSERT_EQ(economy().OfflineInventory().size(), 1u);
    // Two offline levels took the item from 3 to 1. The second write replaced the queued copy
    // instead of adding another, so the queue holds a single entry with 1 use.
    EXPECT_EQ(economy().OfflineInventory()[0].Uses, 1);
    EXPECT_EQ(economy().ListOfPlayerItems()->size(), 1u);
    EXPECT_EQ(Item("Gun")->Uses, 1);

    // The service is given its own Gun with 3 uses, which differs from the 1 left on the device.
    // The later count of 2 therefore shows that the level was spent from the service's item (3 -
    // 1) and not from the offline one (1 - 1).
    service.SetInventory({TryOut("Gun", 3), TryOut("Defrost", 3)});
    StartEconomy();
    EXPECT_TRUE(economy().OfflineInventory().empty());
    manager().LoadCurrentShooter();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(economy().OfflineInventory().empty());
    EXPECT_EQ(Item("Gun")->Uses, 2);
    EXPECT_EQ(Item("Defrost")->Uses, 3);
    const auto kept = service.Inventory();
    ASSERT_EQ(kept.size(), 2u);
    // Gun was handed over first but is read back behind Defrost, so code reading this list must
    // not count on the order given to SetInventory.
    EXPECT_EQ(kept[1].ItemGUID, "Gun");
    EXPECT_EQ(kept[1].Uses, 2);
}

// New time is added to the rental's end while that lies ahead, and to the present moment
// otherwise. With 60 minutes given, 5 minutes left make 65, but a rental that ended 5 minutes ago
// makes 60 and not 55.
TEST_F(ShooterOwnershipTest, RentalsAddUpAndAnEndedOneStartsAgainFromNow) {
    struct Case {
        const char* name;
        std::optional<int32_t> minutesLeft;  // none: no item
        double wantMinutesFromNow;
    };
    const std::vector<Case> cases = {
        {"running", 5, 65},
        {"ended", -5, 60},
        {"no item", std::nullopt, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        economy().ResetForTests();
        std::vector<PlayerInventoryItem> items;
        if (c.minutesLeft) {
            PlayerInventoryItem item = TryOut("Ricochet", 1);
            item.UnlimitedToTime = DateTime::UtcNow().AddMinutes(*c.minutesLeft);
            items.push_back(item);
        }
        economy().SetListOfPlayerItems(items);
        const DateTime before = DateTime::UtcNow();
        manager().GiveUnlimitedTimeForShooterSilently(Shooter("Ricochet"), 60);
        const DateTime end = Shooter("Ricochet").GetUnlimitedExpireTime();
        // The tolerance of 0.1 minutes, six seconds, covers the time that passes between taking
        // before and the manager's own reading of the clock.
        EXPECT_NEAR((end - before).TotalMinutes(), c.wantMinutesFromNow, 0.1);
        // A rental keeps the try-out levels the item had, or a new item's.
        EXPECT_EQ(Shooter("Ricochet").GetUses(), c.minutesLeft ? 1 : 3);
        EXPECT_FALSE(Item("Ricochet")->Unlimited);
    }
}

TEST_F(ShooterOwnershipTest, ShooterTimeRewardsRentTheirShooterAndOtherTypesAreIgnored) {
    struct Case {
        int32_t type;
        const char* shooter;
    };
    const std::vector<Case> cases = {
        {static_cast<int32_t>(RewardType::ShooterGunTime), "Gun"},
        {static_cast<int32_t>(RewardType::ShooterDefrostTime), "Defrost"},
        {static_cast<int32_t>(RewardType::ShooterDegummyTime), "Degummy"},
        {static_cast<int32_t>(RewardType::ShooterRicochetTime), "Ricochet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shooter);
        manager().GiveUnlimitedTimeForShooterSilently(c.type, 30, "gift");
        EXPECT_EQ(KPlayerPrefs::GetLastUsedShooter(), c.shooter);
        // One minute less than the 30 given, because the clock keeps running between the grant and
        // this check.
        EXPECT_GT(Shooter(c.shooter).GetUnlimitedExpireTime(), DateTime::UtcNow().AddMinutes(29));
    }
    const size_t items = economy().ListOfPlayerItems()->size();
    // The inventory began empty, so four items mean that each reward type created the item of its
    // own shooter.
    EXPECT_EQ(items, 4u);
    // Neither value names a shooter. Both must leave the item count and the last used shooter
    // alone and add one log line each, which makes the two counted below.
    manager().GiveUnlimitedTimeForShooterSilently(static_cast<int32_t>(RewardType::gold), 30, "gift");
    manager().GiveUnlimitedTimeForShooterSilently(20019, 30, "gift");
    EXPECT_EQ(economy().ListOfPlayerItems()->size(), items);
    EXPECT_EQ(KPlayerPrefs::GetLastUsedShooter(), "Ricochet");
    EXPECT_EQ(log.CountContaining("gives no shooter time"), 2);
}

// The try-out period is measured between instants, whatever the offset the creation was
// written with.
TEST_F(ShooterOwnershipTest, TryoutPeriodEndsTenMinutesAfterItsCreationOnEitherSideOfUtc) {
    // All three spell the same instant: 12:00 at +05:00 and 02:00 at -05:00 are both 07:00 UTC.
    // Ten minutes later is 07:10, whichever form the item carried.
    for (const char* created : {"2026-03-01T12:00:00+05:00", "2026-03-01T02:00:00-05:00", "2026-03-01T07:00:00Z"}) {
        SCOPED_TRACE(created);
        PlayerInventoryItem item = TryOut("Gun", 3);
        item.Created = *DateTime::ParseRoundTrip(created);
        economy().SetListOfPlayerItems({item});
        const DateTime end = Shooter("Gun").GetTutorialExpireTime();
        EXPECT_EQ(end.Kind(), engine::DateTimeKind::Utc);
        // The first 19 characters run from the year to the seconds, which leaves out the fraction
        // and the zone; the zone is covered by the Kind check.
        EXPECT_EQ(end.ToRoundTripString().substr(0, 19), "2026-03-01T07:10:00");
    }
    PlayerInventoryItem owned = TryOut("Gun", 3);
    owned.Unlimited = true;
    economy().SetListOfPlayerItems({owned});
    // For an owned item the getters report no try-out end, no rental end and 0 uses, although the
    // item itself still holds 3. A shooter without an item answers the same, so these values alone
    // cannot tell the two apart.
    EXPECT_EQ(Shooter("Gun").GetTutorialExpireTime(), DateTime::MinValue);
    EXPECT_EQ(Shooter("Gun").GetUnlimitedExpireTime(), DateTime::MinValue);
    EXPECT_EQ(Shooter("Gun").GetUses(), 0);
    economy().SetListOfPlayerItems({});
    EXPECT_EQ(Shooter("Gun").GetTutorialExpireTime(), DateTime::MinValue);
    EXPECT_EQ(Shooter("Gun").GetUses(), 0);
}

TEST_F(ShooterOwnershipTest, TryingANewShooterGivesItsTryoutsAndRunsTheCallbackEvenOffline) {
    int calls = 0;
    manager().AddFirstTimeShooter(Shooter("Degummy"), [&] { ++calls; });
    // Checked without Settle: offline, the callback has already run, exactly once, when
    // AddFirstTimeShooter returns.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Item("Degummy").has_value());
    EXPECT_EQ(Item("Degummy")->Uses, 3);
    EXPECT_FALSE(Item("Degummy")->Unlimited);
    EXPECT_EQ(Item("Degummy")->UnlimitedToTime, DateTime::MinValue);
    EXPECT_EQ(economy().OfflineInventory().size(), 1u);
}

TEST_F(ShooterOwnershipTest, LevelEightyOneIsPlayedWithTheDefaultShooter) {
    // The manager is reached only through the notifier here. Level 80 leaves the selection alone
    // and level 81 replaces Gun with the default shooter.
    auto& bus = CustomEventSystem::Notifier::Instance();
    manager().ShooterName = "Gun";
    bus.Notify(CustomEventSystem::PreLevelLoadMessage(80));
    EXPECT_EQ(manager().ShooterName, "Gun");
    bus.Notify(CustomEventSystem::PreLevelLoadMessage(81));
    EXPECT_EQ(manager().ShooterName, ShooterManager::NameDefaultShooter);
    EXPECT_FALSE(manager().IsPremiumShooterSelected());
}

TEST_F(ShooterOwnershipTest, ThePowerIsTheSelectedShooters) {
    EXPECT_EQ(manager().LoadCurrentChakra(), "Shooters/Default/Chakra");
    manager().ShooterName = "Degummy";
    EXPECT_EQ(manager().LoadCurrentChakra(), "Shooters/Degummy/Chakra");
    EXPECT_EQ(ShooterManager::LoadShooterTutorial(Shooter("Gun")), "Shooters/Gun/Tutorial");
    // The roster has no Laser, so the lookup falls back to the default shooter's power instead of
    // failing.
    manager().ShooterName = "Laser";
    EXPECT_EQ(manager().LoadCurrentChakra(), "Shooters/Default/Chakra");
}

// Shooters are offered from the 41st level on; gems drop only where the player has not scored
// yet, and always in the arena and on master levels.
TEST_F(ShooterOwnershipTest, ShootersAndTheirGemsWaitForTheMinimumLevel) {
    struct Case {
        int32_t scored;
        int32_t currentLevel;
        bool arena;
        bool master;
        bool wantShooters;
        bool wantGems;
    };
    // Forty scored levels open the shooters and 39 do not. Gems also need an unscored level: with
    // 40 scored, level 41 drops them while 40 and 30 do not. Arena or master lifts that second
    // condition for level 30, but not the first, as the last row shows with both set.
    const std::vector<Case> cases = {
        {40, 41, false, false, true, true},   {39, 40, false, false, false, false},
        {40, 30, false, false, true, false},  {40, 40, false, false, true, false},
        {40, 30, true, false, true, true},    {40, 30, false, true, true, true},
        {39, 40, true, true, false, false},
    };
    const auto savedScores = KPlayer::GetLevelScores();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scored) + " scored, level " + std::to_string(c.currentLevel));
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= c.scored; ++level) scores[level] = LevelStats{1000, 3};
        KPlayer::SetLevelScores(scores);
        KMetaData::CurrentLevel(c.currentLevel);
        KArenaData::arenaPlaying = c.arena;
        KMetaData::IsMasterLevel = c.master;
        EXPECT_EQ(manager().GotMinimumLevelForShooters(), c.wantShooters);
        EXPECT_EQ(manager().CanCollectShooterCurrencyThisLevel(), c.wantGems);
    }
    KArenaData::arenaPlaying = false;
    KMetaData::IsMasterLevel = false;
    KMetaData::_currentLevel.reset();
    KPlayer::SetLevelScores(savedScores);
}

// Buying with a popup manager running, the service up and 10 gems on the device.
class ShooterPurchaseTest : public ShooterOwnershipTest {
protected:
    using Popups = KSingletonePopupController;
    using PopupType = Popups::PopupType;
    // The placeholders are installed before the manager that shows popups, and the gems are set
    // before StartEconomy, so the device's balance begins at the service's 10.
    ShooterPurchaseTest() {
        // The shop's own popups are not built yet: they show as the plain panel naming them.
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        service.SetGems(10);
        StartEconomy();
        bought = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::ShooterBoughtMessage>(
            [this](const CustomEventSystem::ShooterBoughtMessage& m) { steps.push_back("bought " + m.shooterData.name); });
    }
    ~ShooterPurchaseTest() override { KPopupPlaceholder::Uninstall(); }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    // Works on a copy, so the price set for one case never reaches the roster.
    static ShooterData Priced(const std::string& id, int32_t price) {
        ShooterData data = Shooter(id);
        data.price = price;
        return data;
    }

    Popups* popups = nullptr;
    std::vector<std::string> steps;
    CustomEventSystem::Subscription bought;
};

TEST_F(ShooterPurchaseTest, APurchaseTakesTheGemsOwnsTheShooterAndFinishesInOrder) {
    service.SetInventory({TryOut("Gun", 1)});
    // The constructor already started the economy, at a time when the service held no Gun. A
    // second start is needed for the device to see the try-out item.
    StartEconomy();
    manager().BuyShooter(Priced("Gun", 8), [&] {
        steps.push_back(std::string("onSuccess, last used ") + KPlayerPrefs::GetLastUsedShooter());
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(service.Gems(), 2);
    // Pins the order: the caller's callback runs first, then the bought message goes out. The last
    // used shooter is written only after the callback, so onSuccess cannot rely on it.
    EXPECT_EQ(steps, (std::vector<std::string>{"onSuccess, last used ", "bought Gun"}));
    EXPECT_EQ(KPlayerPrefs::GetLastUsedShooter(), "Gun");
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 2);
    ASSERT_TRUE(Item("Gun").has_value());
    EXPECT_TRUE(Item("Gun")->Unlimited);
    EXPECT_EQ(Item("Gun")->Uses, 1);  // the try-out item became the owned one
    const auto stack = Stack();
    // The stack is searched instead of compared as a whole: the purchase popup must be there and
    // the loading popup must be gone again, whatever else is open.
    EXPECT_NE(std::find(stack.begin(), stack.end(), PopupType::PopupShopPurchase), stack.end());
    EXPECT_EQ(std::find(stack.begin(), stack.end(), PopupType::PopupLoading), stack.end());
}

// Each refusal leaves the gems, the inventory and the steps untouched.
TEST_F(ShooterPurchaseTest, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* name;
        int32_t price;
        bool online;
        bool initialised;
        std::optional<PopupType> wantPopup;
    };
    // With 10 gems, a price of 12 is refused for its amount, and 8 would be affordable, so those
    // two rows fail only for the network or the missing start. A price of 0 is refused without a
    // popup.
    const std::vector<Case> cases = {
        {"too few gems", 12, true, true, PopupType::PopupNoCoinsShooter},
        {"offline", 8, false, true, PopupType::PopupInfo},
        {"not initialised", 8, true, false, PopupType::PopupInfo},
        {"free", 0, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Popups from the row before have to be gone, since the checks below compare the size of
        // the whole stack.
        popups->HideAllPopups();
        Frames(2);
        network->SetOnline(c.online);
        economy().SetInitSuccesfullForTests(c.initialised);
        economy().SetListOfPlayerItems({});
        manager().BuyShooter(Priced("Degummy", c.price), [&] { steps.push_back("onSuccess"); });
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 10);
        EXPECT_FALSE(Item("Degummy").has_value());
        const auto stack = Stack();
        if (c.wantPopup) {
            // An ASSERT, because the next line reads the first element and must not run on an
            // empty stack.
            ASSERT_EQ(stack.size(), 1u);
            EXPECT_EQ(stack[0], *c.wantPopup);
        } else {
            EXPECT_TRUE(stack.empty());
        }
    }
}

}  // namespace
