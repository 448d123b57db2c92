// The home screen's arrival checks: what each queues, and the two groups with the wait for an
// empty popup stack between them.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Engine.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/Notifier.h"
#include "foundation/PlayerGift.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/GoToTribesMessage.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/BirthdayGift.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/SecretSanta.h"
#include "liveops/WomensDayGift.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReButton.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "shell/messages/ScreenMessages.h"
#include "shop/offers/SuperSale.h"
#include "social/tribes/Tribes.h"
#include "support/HomescreenFixture.h"

namespace {

namespace ces = CustomEventSystem;

// Brings the player, the live services and the stored flags into a given state, then either lets
// the whole start routine run through Arrive or calls a single check on the home screen. The
// outcome is read as the list of popups in the stack, through Queued for one check and SeenInOrder
// for the full start. Much of the state is static and shared by the tests, so the constructor and
// the destructor both clear it. The listeners matter as well: whether something listens for a shop
// screen decides if the shop opens as a screen or as a popup.
class HomescreenChecksTest : public testsupport::HomescreenTestBase {
protected:
    HomescreenChecksTest() {
        KDeepLinksController::ResetForTests();
        Tribes::Instance().IsInitializedOnMap = false;
        KPlayer::RankingEvent.reset();
        // Created once and kept across scene loads, so later tests find the same service. That is
        // why the destructor clears its offers and leaves the object alone.
        if (!LiveOpsService::Instance()) {
            engine::GameObject* object = engine::GameObject::Create("LiveOpsService");
            engine::GameObject::DontDestroyOnLoad(object);
            object->AddComponent<LiveOpsService>();
        }
        // The table is returned by reference and shared by the whole process, so a copy is kept
        // here and written back in the destructor.
        savedTutorialRewards_ = KGameSettingsTables::RewardPerTutorialLevel();
    }
    ~HomescreenChecksTest() override {
        KDeepLinksController::ResetForTests();
        Tribes::Instance().IsInitializedOnMap = false;
        KPlayer::RankingEvent.reset();
        KGameSettingsTables::RewardPerTutorialLevel() = savedTutorialRewards_;
        if (auto* liveOps = LiveOpsService::Instance()) liveOps->offers.clear();
    }

    // One line per popup in the stack, bottom first: its type and, for the reward popup, its
    // cause of opening.
    static std::string Describe(const KSingletonePopupController::PopupStackElement& element) {
        std::string text(KSingletonePopupController::PopupTypeName(element.type));
        // The cause is the third parameter, so the size is checked before it is read.
        if (element.type == PopupType::PopupDeepLinkReward && element.param.size() > 2) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // cause that is text gives "PopupDeepLinkReward:welcome", a PlayerGift gives ":gift",
            // and anything else leaves the bare type name.
            if (const auto* cause = std::any_cast<std::string>(&element.param[2])) text += ":" + *cause;
            else if (std::any_cast<PlayerGift>(&element.param[2])) text += ":gift";
        }
        return text;
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> types;
        for (const auto& element : popups->popupStack.elements()) types.push_back(Describe(*element));
        return types;
    }
    // Closes the top popup, one at a time, until the start routine has ended and nothing is
    // left: the order in which the player sees them.
    std::vector<std::string> SeenInOrder() {
        std::vector<std::string> seen;
        // An empty stack alone does not end the loop, because the stack is also empty between the
        // two groups; the loaded message must have come too. The limit of 40 turns keeps a routine
        // that never finishes from hanging the test.
        for (int i = 0; i < 40 && (!loaded || popups->popupStack.Count() > 0); ++i) {
            // Gives the start routine frames to notice the empty stack and queue its second group.
            Frames(3);
            if (auto top = popups->popupStack.Top()) {
                // Described before HidePopup takes it off the stack.
                seen.push_back(Describe(*top));
                popups->HidePopup();
            }
        }
        return seen;
    }
    // The window is given in days from the present clock, so -1 and 1 put the player in its middle
    // and 0 puts an edge exactly at now.
    void StoreGift(const char* key, int32_t version, double startDays, double endDays) {
        BirthdayGift gift;  // the three gifts store the same record
        gift.StartDate = clock().UtcNow().AddDays(startDays);
        gift.EndDate = clock().UtcNow().AddDays(endDays);
        gift.Version = version;
        gift.Rewards = {Reward::AsStored(RewardType::gold, 10)};
        KPlayerPrefs::SetCollectableData(key, gift);
    }
    // Empties the stack first, so the result holds only what this check queued. The popups stay
    // open afterwards, and a test can still look at their parameters.
    std::vector<std::string> Queued(const std::function<void()>& check) {
        popups->HideAllPopups();
        check();
        return Stack();
    }

    // Declared before the subscription that writes to it, so it is destroyed after it.
    bool loaded = false;
    // Subscribed as the fixture is built, before a test can call Arrive, so the message cannot be
    // missed.
    ces::Subscription loadedSub = ces::Notifier::Instance().Subscribe<ces::HomescreenLoadedMessage>(
        [this](const ces::HomescreenLoadedMessage&) { loaded = true; });

private:
    std::map<int32_t, Reward> savedTutorialRewards_;
};

// Makes the conditions of both groups true at once, so the list shows their order and not just
// their presence. The second group is recognised by Tribes: its set-up flag must still be false
// after Arrive, while the first group's popups are open.
TEST_F(HomescreenChecksTest, TheChecksQueueTheirPopupsInTwoGroupsWithAnEmptyStackBetween) {
    // Exactly 25 serves two checks: the name entry needs more than 10 levels, and the tribes
    // introduction comes at 25 and not above.
    CompleteLevels(25);
    KPlayer::playerName = "";                                                  // name entry
    KDailyPrizeData::SetLastSavedDateTime(engine::DateTime::MinValue);         // daily prize, day 1
    KPlayerPrefs::SetWelcomeBackCondition(true);                               // welcome back
    KGameSettings::goldVaultEnabled = true;                                    // the vault is ready
    KPlayer::goldVaultState = GoldVaultState::Ready;
    KPlayer::GoldVaultTimer = clock().Now();
    auto event = std::make_shared<JewelCarnival>();                                  // a pending event popup
    event->State = KReCore::KReState::Qualification;
    event->DateEnd = clock().UtcNow().AddDays(2);
    event->QualificationOrnaments = 100;  // still qualifying
    event->popupsToShow.emplace_back(PopupType::PopupReStart, KSingletonePopupController::Parameters{});
    KPlayer::RankingEvent = event;
    PlayerGift gift;                                                           // second group
    gift.Rewards = {Reward::AsStored(RewardType::gold, 25)};
    KPlayerPrefs::SetPlayerGiftData(gift);
    Homescreen::lastLevelCompleted = true;
    // Both links are set, but a start acts on one of them. The shop link is used up and the reward
    // link stays for a later start, so no support reward appears in the list.
    KDeepLinksController::LinkPartShopShow = true;
    KDeepLinksController::RewardPopupShow = true;

    bool tribesMessage = false, firstEntered = false, mapSceneStarted = false, shopScreen = false;
    auto& bus = ces::Notifier::Instance();
    auto s1 = bus.Subscribe<ces::GoToTribesMessage>([&](const auto&) { tribesMessage = true; });
    auto s2 = bus.Subscribe<ces::FirstEnteredInMapMessage>([&](const auto&) { firstEntered = true; });
    // This listener also steers the result: with someone listening, the shop link opens the shop
    // screen. Without it ShopPopup would appear among the popups seen.
    auto s3 = bus.Subscribe<ces::OpenShopScreenMessage>([&](const auto&) { shopScreen = true; });
    Homescreen::OnMapSceneStarted.AddListener([&] { mapSceneStarted = true; });

    Arrive();
    // Arrive closes nothing, so the routine must still be waiting here; SeenInOrder then closes
    // the popups and lets it go on.
    EXPECT_FALSE(Tribes::Instance().IsInitializedOnMap) << "the second group waits for the first one's popups";
    EXPECT_FALSE(loaded);
    const std::vector<std::string> expected = {
        "PopupEnterName", "DailyPrizePopup",
        "PopupDeepLinkReward:welcome", "PopupGoldVault", "PopupReStart",
        // the second group
        "PopupTribesInfo", "PopupDeepLinkReward:gift", "PopupMasterLevelInfo"};
    EXPECT_EQ(SeenInOrder(), expected);

    EXPECT_TRUE(loaded);
    EXPECT_TRUE(tribesMessage);
    EXPECT_TRUE(firstEntered);
    EXPECT_TRUE(mapSceneStarted);
    EXPECT_TRUE(shopScreen) << "the shop link opens the shop screen";
    EXPECT_TRUE(KDeepLinksController::RewardPopupShow) << "only the first legacy link acts on this start";
    EXPECT_FALSE(KDeepLinksController::LinkPartShopShow);
    EXPECT_FALSE(KPlayerPrefs::GetPlayerGiftData());
    EXPECT_FALSE(KPlayerPrefs::GetWelcomeBackCondition());
    EXPECT_FALSE(Homescreen::lastLevelCompleted);
    EXPECT_TRUE(Homescreen::firstEnterInMap);
}

// The level count last rewarded is stored, so the second visit at 9 gives nothing. Counts without
// a table entry, such as 8 and 10, give nothing either.
TEST_F(HomescreenChecksTest, ATutorialRewardIsGivenOncePerLevelCount) {
    struct Case {
        int32_t passed;
        bool rewarded;
    };
    const Case cases[] = {{8, false}, {9, true}, {9, false}, {10, false}, {15, true}};
    const int32_t mineFields = KPlayer::preLevelboosters[1];
    int32_t granted = 0;
    // Arriving at 8 makes sure that the start routine itself hands out no tutorial reward before
    // the cases are counted.
    CompleteLevels(8);
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        CompleteLevels(c.passed);
        const auto queued = Queued([&] { home->CheckBoosterUnlocking(); });
        EXPECT_EQ(queued.size(), c.rewarded ? 1u : 0u);
        if (c.rewarded) {
            EXPECT_EQ(queued[0], "PopupDeepLinkReward:TutorialPassedReward");
            EXPECT_EQ(home->lastTutorialRewardLevelPref.Get(), c.passed);
            ++granted;
        }
    }
    EXPECT_EQ(granted, 2);
    // Checked after both rewards, so it also shows that the one at 15 adds nothing to this slot.
    EXPECT_EQ(KPlayer::preLevelboosters[1], mineFields + 3) << "level 9 grants three mine fields";
}

// The birthday and the women's day gifts need 2 scored levels, the Secret Santa gift needs 11: at
// 10 two are queued, at 11 three. The lists are bottom first, so Secret Santa lies on top and is
// seen first.
TEST_F(HomescreenChecksTest, SeasonalGiftsDependOnTheScoredLevelsAndTheirWindow) {
    StoreGift(SecretSanta::collectedKey, 1, -1, 1);
    StoreGift(BirthdayGift::collectedKey, 1, -1, 1);
    StoreGift(WomensDayGift::collectedKey, 1, -1, 1);
    struct Case {
        int32_t scored;
        std::vector<std::string> queued;  // bottom first
    };
    const Case cases[] = {
        {1, {}},
        {2, {"PopupWomensDayGift", "PopupBirthdayGift"}},
        {10, {"PopupWomensDayGift", "PopupBirthdayGift"}},
        {11, {"PopupWomensDayGift", "PopupBirthdayGift", "PopupSecretSantaGift"}},
    };
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scored);
        CompleteLevels(c.scored);
        EXPECT_EQ(Queued([&] { home->CheckForGifts(); }), c.queued);
    }
    // Exactly at the window's ends, claimed on another device, or collected here: not offered.
    CompleteLevels(2);
    // Two scored levels keep the Secret Santa gift out, whose window is still open. One gift now
    // starts and the other ends exactly at the present moment, and neither is offered, so both
    // ends of the window are exclusive.
    StoreGift(BirthdayGift::collectedKey, 1, 0, 1);
    StoreGift(WomensDayGift::collectedKey, 3, -1, 0);
    EXPECT_EQ(Queued([&] { home->CheckForGifts(); }), std::vector<std::string>{});
    StoreGift(WomensDayGift::collectedKey, 3, -1, 1);
    // The window is open again, so only the consumed list can refuse the gift: it names version 3,
    // the version stored. The birthday gift still starts exactly at now, as the clock has not
    // moved.
    KPlayerPrefs::SetConsumedGifts({{"WomensDayGift", {2, 3}}});
    EXPECT_EQ(Queued([&] { home->CheckForGifts(); }), std::vector<std::string>{});
}

TEST_F(HomescreenChecksTest, TheGoldVaultEntryFollowsItsState) {
    struct Case {
        GoldVaultState state;
        bool announced;
        bool entryShown;
    };
    // The order of the cases matters. The two Complete rows are identical in state, and only the
    // first is announced; the entry stays visible in both.
    const Case cases[] = {
        {GoldVaultState::Unavailable, false, false}, {GoldVaultState::Ready, true, true},
        {GoldVaultState::Progressing, false, true},  {GoldVaultState::Complete, true, true},
        {GoldVaultState::Complete, false, true},  // the full vault is announced once a process
    };
    CompleteLevels(5);  // below the vault's level: an unavailable vault stays so
    Arrive();
    KGameSettings::goldVaultEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        KPlayer::goldVaultState = c.state;
        KPlayer::GoldVaultTimer = clock().Now();
        const auto queued = Queued([&] { home->CheckGoldVaultPopup(); });
        EXPECT_EQ(queued, c.announced ? std::vector<std::string>{"PopupGoldVault"} : std::vector<std::string>{});
        EXPECT_EQ(home->goldVaultRoot->activeSelf(), c.entryShown);
    }
    popups->HideAllPopups();
    // The entry opens the vault even though the announcement for the full vault is already used
    // up.
    home->goldVaultButton->onClick.Invoke();
    EXPECT_EQ(Stack(), std::vector<std::string>{"PopupGoldVault"});
}

TEST_F(HomescreenChecksTest, TheRankingEventShowsItsPendingPopupsAndItsOffer) {
    struct OfferingEvent : JewelCarnival {
        // Names the offer's popup through the reference and returns true, so CheckReOffer has an
        // offer to queue whatever the event's real rules say.
        bool ShouldShowOffer(KSingletonePopupController::PopupType& popup) override {
            popup = PopupType::PopupMGOffer;
            return true;
        }
    };
    Arrive();
    auto event = std::make_shared<OfferingEvent>();
    event->State = KReCore::KReState::Rankings;
    event->DateEnd = clock().UtcNow().AddDays(1);
    event->popupsToShow.emplace_back(PopupType::PopupReLeague, KSingletonePopupController::Parameters{});
    KPlayer::RankingEvent = event;
    // The offer is checked second yet ends up at the bottom: a popup queued later goes beneath the
    // ones already waiting. The player sees PopupReLeague first and the offer after it.
    EXPECT_EQ(Queued([&] {
                  home->CheckRankingEventPopups();
                  home->CheckReOffer();
              }),
              (std::vector<std::string>{"PopupMGOffer", "PopupReLeague"}));
    // Showing the pending popups also removes them from the event, so a second check has nothing
    // left to queue.
    EXPECT_TRUE(event->popupsToShow.empty());
    EXPECT_EQ(Queued([&] { home->CheckRankingEventPopups(); }), std::vector<std::string>{});
}

TEST_F(HomescreenChecksTest, TribesAreSetUpFrom25LevelsAndIntroducedOnlyAtExactly25) {
    struct Case {
        int32_t passed;
        bool enabled;
        bool setUp;
        bool introduced;
    };
    const Case cases[] = {
        {24, true, false, false}, {25, true, true, true}, {40, true, true, false}, {25, false, false, false}};
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        // Set-up is remembered in this flag, so without the reset the cases after the first set-up
        // would have nothing to do.
        Tribes::Instance().IsInitializedOnMap = false;
        KGameSettings::tribesEnabled = c.enabled;
        CompleteLevels(c.passed);
        bool message = false;
        // Lives for one turn of the loop, so each case hears only its own message.
        auto sub = ces::Notifier::Instance().Subscribe<ces::GoToTribesMessage>([&](const auto&) { message = true; });
        const auto queued = Queued([&] { home->CheckTribes(); });
        EXPECT_EQ(Tribes::Instance().IsInitializedOnMap, c.setUp);
        EXPECT_EQ(message, c.introduced);
        EXPECT_EQ(queued, c.introduced ? std::vector<std::string>{"PopupTribesInfo"} : std::vector<std::string>{});
    }
    // Set up once, and kept: after a restart a start at 25 introduces nothing again.
    KGameSettings::tribesEnabled = true;
    CompleteLevels(25);
    // The set-up is done once and the flag is then cleared in memory only. Reload turns it back to
    // true, which shows that it comes from storage. With the flag set, CheckTribes introduces
    // nothing although the player stands at exactly 25.
    Tribes::Instance().InitializeOnMap();
    Tribes::Instance().IsInitializedOnMap = false;
    Tribes::Reload();
    EXPECT_TRUE(Tribes::Instance().IsInitializedOnMap);
    EXPECT_EQ(Queued([&] { home->CheckTribes(); }), std::vector<std::string>{});
}

// Each row after the first breaks one condition and keeps the other three, so a missing condition
// in CheckShooters makes exactly one row fail.
TEST_F(HomescreenChecksTest, TheShooterShopSpotlightNeedsAllFourConditions) {
    struct Case {
        const char* name;
        bool seen;
        int32_t passed;
        bool economyReady;
        bool emptyInventory;
        bool spotlight;
    };
    const Case cases[] = {
        {"all hold", false, 45, true, true, true},
        {"already seen", true, 45, true, true, false},
        {"below the shooters' level", false, 30, true, true, false},
        {"economy not started", false, 45, false, true, false},
        {"a shooter owned", false, 45, true, false, false},
    };
    Arrive();
    EconomyWrapper& economy = EconomyWrapper::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetBool(KPlayerPrefs::SHOOTER_TUTORIAL_SEEN, c.seen);
        CompleteLevels(c.passed);
        economy.SetInitSuccesfullForTests(c.economyReady);
        std::vector<PlayerInventoryItem> items;
        // A default item is enough, since the check asks only whether the inventory is empty.
        if (!c.emptyInventory) items.push_back(PlayerInventoryItem{});
        economy.SetListOfPlayerItems(items);
        // Cleared for each case, so a value other than zero afterwards can only come from this
        // check. The start time is recorded only when the spotlight is queued.
        KPlayerPrefs::SetShooterStartTime(0);
        const auto queued = Queued([&] { home->CheckShooters(); });
        EXPECT_EQ(queued, c.spotlight ? std::vector<std::string>{"PopupTutorialSpotlight"} : std::vector<std::string>{});
        EXPECT_EQ(KPlayerPrefs::GetShooterStartTime() != 0, c.spotlight);
    }
    // The spotlight points at the shop entry; its action opens the shop and is not offered again.
    KPlayerPrefs::SetBool(KPlayerPrefs::SHOOTER_TUTORIAL_SEEN, false);
    // The last case left a shooter in the inventory; its 45 levels and the started economy are
    // still in place, so the spotlight can come again.
    economy.SetListOfPlayerItems({});
    Queued([&] { home->CheckShooters(); });
    auto spotlight = popups->popupStack.Top();
    // Both parameters are read by position below: first the object pointed at, then the action, so
    // their number is checked before.
    ASSERT_TRUE(spotlight && spotlight->param.size() == 2);
    EXPECT_EQ(std::any_cast<engine::Handle<engine::GameObject>>(spotlight->param[0]).get(), home->buyShootersShop.get());
    // The home screen holds the shop: it opens on its shooters screen, not as a popup.
    int screens = 0;
    // With a listener present the action reports through this message instead of opening a popup.
    auto screen = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::OpenShooterShopScreenMessage>(
        [&](const auto&) { ++screens; });
    // Running the action has three effects, checked in turn: the tutorial counts as seen, one
    // screen message is sent and the spotlight leaves the stack.
    std::any_cast<std::function<void()>>(spotlight->param[1])();
    EXPECT_TRUE(ShooterManager::Instance().IsTutorialSeen());
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(Stack(), std::vector<std::string>{});
    EXPECT_EQ(Queued([&] { home->CheckShooters(); }), std::vector<std::string>{});
}

TEST_F(HomescreenChecksTest, LegacyDeepLinksActOnTheFirstCaseOnly) {
    using Links = KDeepLinksController;
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> queued;
        // Run after the check, it tells a link that was used up from one still waiting.
        std::function<bool()> left;  // what stays for a later start
    };
    // One call acts on one link: the shop goes before the reward and the leaderboard before the
    // super sale. The link acted on is cleared even when nothing opens, as with a super sale link
    // and no sale running. Info value 2 opens PopupInfo and returns to 0, while 4 opens nothing
    // and is kept.
    const Case cases[] = {
        // No shop screen listens on this home screen yet: the shop opens as its popup.
        {"shop and reward", [] { Links::LinkPartShopShow = Links::RewardPopupShow = true; }, {"ShopPopup"},
         [] { return !Links::LinkPartShopShow && Links::RewardPopupShow; }},
        {"leaderboard and super sale", [] { Links::LinkPartLeaderboardShow = Links::LinkPartSuperSaleShow = true; },
         {}, [] { return !Links::LinkPartLeaderboardShow && Links::LinkPartSuperSaleShow; }},
        {"super sale without a sale", [] { Links::LinkPartSuperSaleShow = true; }, {},
         [] { return !Links::LinkPartSuperSaleShow; }},
        {"super sale running",
         [] {
             Links::LinkPartSuperSaleShow = true;
             // Added when the case runs and not when the table is built, because the loop empties
             // the offers before each case.
             LiveOpsService::Instance()->offers.push_back(std::make_shared<SuperSale>());
         },
         {"PopupSuperSale2"}, [] { return !Links::LinkPartSuperSaleShow; }},
        {"already claimed", [] { Links::LinkPartInfoPopupShow = 2; }, {"PopupInfo"},
         [] { return Links::LinkPartInfoPopupShow == 0; }},
        {"answer 4", [] { Links::LinkPartInfoPopupShow = 4; }, {}, [] { return Links::LinkPartInfoPopupShow == 4; }},
        {"reward", [] { Links::RewardPopupShow = true; }, {"PopupDeepLinkReward:supportPlayerEditor"},
         [] { return !Links::RewardPopupShow; }},
    };
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A link left over from the previous case, such as the reward after the shop, would
        // otherwise be acted on here.
        Links::ResetForTests();
        LiveOpsService::Instance()->offers.clear();
        c.set();
        EXPECT_EQ(Queued([&] { home->CheckDeepLinkPopupsLegacy(); }), c.queued);
        EXPECT_TRUE(c.left());
    }
}

TEST_F(HomescreenChecksTest, TheNameEntryOpensPastTenLevelsWithoutAValidName) {
    struct Case {
        int32_t passed;
        const char* name;
        bool asked;
    };
    // The limit lies between 10 and 11 passed levels. "Player" counts as no valid name, just like
    // an empty one.
    const Case cases[] = {{10, "", false}, {11, "", true}, {11, "Player", true}, {11, "Ana", false}};
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passed) + " " + c.name);
        CompleteLevels(c.passed);
        KPlayer::playerName = c.name;
        EXPECT_EQ(Queued([] { NameCheck::CheckShowNamePopupUserJourney(); }),
                  c.asked ? std::vector<std::string>{"PopupEnterName"} : std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// The activation time has just passed and the event still runs for a day, so the check opens the
// booster's time frame and announces it. Updating the state again queues nothing, while another
// CheckRankingEventPopups stands for a new visit and announces it once more.
TEST_F(HomescreenChecksTest, TheJewelCarnivalsDoubleBoosterIsAnnouncedOncePerVisit) {
    Arrive();
    auto event = std::make_shared<JewelCarnival>();
    event->Type = KReType::JewelCarnival;
    event->State = KReCore::KReState::Rankings;
    event->DateStart = clock().UtcNow().AddDays(-1);
    event->DateEnd = clock().UtcNow().AddDays(1);
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Inactive;
    // Stored as a tick count and not as a DateTime, hence the conversion. Five seconds in the past
    // means that activation is already due.
    event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().AddSeconds(-5).Ticks();
    KPlayer::RankingEvent = event;
    EXPECT_EQ(Queued([&] { home->CheckRankingEventPopups(); }), std::vector<std::string>{"PopupReJcDoubleBooster"});
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, ReJcDoubleBoosterCore::State::InActivationTimeframe);
    // Not again while this screen stays; the next visit asks again.
    EXPECT_EQ(Queued([&] { event->reJcDoubleBoosterCore.UpdateStateOnSceneMap(); }), std::vector<std::string>{});
    EXPECT_EQ(Queued([&] { home->CheckRankingEventPopups(); }), std::vector<std::string>{"PopupReJcDoubleBooster"});
    // Less than two hours before the event's end the booster comes too late and ends.
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Inactive;
    // One hour is left, under the two that are needed, so the state goes straight from Inactive to
    // Ended without a popup.
    event->DateEnd = clock().UtcNow().AddHours(1);
    EXPECT_EQ(Queued([&] { home->CheckRankingEventPopups(); }), std::vector<std::string>{});
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, ReJcDoubleBoosterCore::State::Ended);
}

// Calls the same check before and after the qualification's end and compares the event's state and
// its button. A qualification that has run out makes the event Unavailable, which hides the whole
// button object.
TEST_F(HomescreenChecksTest, AnExpiredQualificationEndsTheEventAndHidesItsButton) {
    Arrive();
    engine::GameObject* object = engine::GameObject::Create("ReButton", home->RewardPinsParent->parent());
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar", object);
    auto* button = object->AddComponent<KReButton>();
    // The button needs its progress bar, and the home screen needs the button, before the check
    // runs; the test builds and connects both by hand.
    button->progressBar = bar->handle();
    home->ReButton = button->handle<KReButton>();
    auto event = std::make_shared<JewelCarnival>();
    event->State = KReCore::KReState::Qualification;
    event->DateEnd = clock().UtcNow().AddHours(3);
    event->QualificationOrnaments = 100;  // still qualifying
    KPlayer::RankingEvent = event;
    home->CheckRankingEventPopups();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(bar->activeSelf()) << "qualifying shows its progress";
    // Moving the end to one second ago expires the event without touching the clock.
    event->DateEnd = clock().UtcNow().AddSeconds(-1);
    home->CheckRankingEventPopups();
    EXPECT_EQ(event->State, KReCore::KReState::Unavailable);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
