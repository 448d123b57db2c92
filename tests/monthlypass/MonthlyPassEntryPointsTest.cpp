// The pass's banner and icon from its own skin on the real home screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassTemplates.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/SystemPopups.h"
#include "support/EconomyFixture.h"
#include "support/HomescreenFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/MonthlyPassTestSupport.h"

namespace {

using namespace MonthlyPass::Logic;
using PopupType = KSingletonePopupController::PopupType;

class EntryPointsTest : public testsupport::HomescreenTestBase {
protected:
    EntryPointsTest() {
        platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
        SystemPopups::RegisterTemplates();
        MonthlyPass::View::MonthlyPassTemplates::Register();
        testsupport::CopyMonthlyPassClips();
        // The templates the shipped skin names (the game loads that skin from its assets).
        KSkin::Lists skin;
        skin.Templates = {{"main_screen_icon", "MonthlyPassMainScreenIcon"},
                          {"main_screen_banner", "MonthlyPassMainScreenBanner"}};
        KPlayer::TestSkin = KSkin("monthlypass", skin);
        // Kept in an optional so that it is built here, after the templates are registered; a
        // plain member would be constructed before this body runs. Tests read the parameters of
        // main popup requests from its Log().
        recorded.emplace(std::vector<PopupType>{PopupType::MonthlyPassMainPopup});
        // The [level] placeholder is filled by the banner: with MinLevel 12 the locked test reads
        // "Unlocks at level 12".
        KLocalization::SetTexts("EN", {{"unlock_prelevel_boosters", "Unlocks at level [level]"}});
        // SharedState() is reached without an instance and so outlives a fixture; the reset keeps
        // one test's quest and XP snapshots out of the next.
        MonthlyPassUIController::ResetForTests();
    }
    // This body runs before the members and the base class are torn down, so the service is
    // disposed while the app, the popups and the store still exist.
    ~EntryPointsTest() override {
        KPlayer::TestSkin.reset();
        service->Dispose();
        MonthlyPassUIController::ResetForTests();
        KLocalization::SetTexts("EN", {});
        platform::InstallConnectivityProbe(nullptr);
    }
    void Settle() {
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    }
    // Climbs from the object to its root, putting each parent's name in front: c under b under a
    // gives "a/b/c". Siblings with equal names share a path, so UIDriver::Click needs distinct
    // names along the way.
    static std::string PathOf(engine::GameObject& object) {
        std::string path = object.name();
        for (engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
        return path;
    }

    // A player who has seen the season, on the home screen with the pass's entry points.
    void SeenSeasonAtHome(std::vector<int32_t> goals = {100, 150}) {
        auto config = testsupport::PassConfig(goals);
        service->SetConfig(config);
        MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
        // Marking the first configured season as seen keeps the new-season onboarding out of these
        // tests. It has to be in the store before TryInitialize, which starts the loading.
        data.LastSeasonSeen = config->SeasonsConfig.Seasons[0].SeasonNumber;
        store.SetData(engine::JsonRecord::ToText(data));
        service->TryInitialize();
        Settle();
        Arrive();
        Settle();
        // Clears whatever the arrival opened, so that taps reach the home screen and popup checks
        // start from an empty stack.
        popups->HideAllPopups();
        Frames(2);
    }
    // Looks the drawer up afresh on each call, since an arrival may bring new views. Null when
    // there is no icon or the icon has no drawer.
    MonthlyPass::View::MonthlyPassDrawer* Drawer() const {
        auto* icon = service->UIController()->MainScreenIcon();
        return icon ? icon->drawer.get() : nullptr;
    }
    bool Blocked() const { return popups->IsPopupOpened(PopupType::PopupBlocker); }

    // Declared before the service, so the fixture's own reference to the service is released
    // before the store goes away.
    testsupport::MonthlyPassStandIn store;
    std::optional<testsupport::RecordingPopups> recorded;
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
};

TEST_F(EntryPointsTest, TheBannerAndIconOfThePassSkinAreTappedOnTheHomeScreen) {
    SeenSeasonAtHome();
    auto* banner = service->UIController()->MainScreenBanner();
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(banner->progressBar) << "the skin's banner carries the XP bar";
    engine::UIDriver ui(*app);
    ASSERT_TRUE(ui.Click(PathOf(banner->gameObject()))) << ui.lastError();
    Frames(2);
    ASSERT_FALSE(testsupport::RecordingPopups::Log().empty());
    // The request's first parameter is the popup's data in a std::any; a different type there
    // makes any_cast throw, which fails the test.
    auto shown = std::any_cast<MonthlyPass::View::MonthlyPassMainPopup::PopupData>(
        testsupport::RecordingPopups::Log().back().params[0]);
    EXPECT_EQ(shown.TabToShow, MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::PassTab);
    // Takes the popup away before the icon is tapped.
    popups->HideAllPopups();
    Frames(2);
    ASSERT_TRUE(icon->drawer);
    EXPECT_FALSE(icon->drawer->IsOpen());
    ASSERT_TRUE(icon->animator);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassIconSquishMessage{});
    Frames(2);
    EXPECT_EQ(icon->animator->GetCurrentAnimatorStateInfo(0).name, "Squish");
    ASSERT_TRUE(ui.Click(PathOf(icon->gameObject()))) << ui.lastError();
    // The drawer needs time to slide out before one of its elements can be tapped.
    Frames(30);
    EXPECT_TRUE(icon->drawer->IsOpen()) << "the icon pulls its drawer out";
    ASSERT_TRUE(ui.Click(PathOf(icon->drawer->elements[1]->gameObject()))) << ui.lastError();
    Frames(2);
    // The log still holds the banner's request. If the element's tap logged nothing, back() would
    // return that one with PassTab and the check below would fail.
    shown = std::any_cast<MonthlyPass::View::MonthlyPassMainPopup::PopupData>(
        testsupport::RecordingPopups::Log().back().params[0]);
    EXPECT_EQ(shown.TabToShow, MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::QuestsTab);
}

TEST_F(EntryPointsTest, ProgressFromALevelOpensTheDrawerAndBlocksInputUntilBothBarsHaveEnded) {
    SeenSeasonAtHome({5, 150});
    ASSERT_NE(Drawer(), nullptr);
    EXPECT_FALSE(Drawer()->IsOpen());
    // A level: the first quest completes its Bronze tier (goal 2), the second moves within it.
    service->QuestService()->AddProgressToQuests({3, 1, 0});
    // The handler writes to this counter by reference; the subscription is declared after it and
    // is therefore destroyed first.
    int xpBarPosts = 0;
    auto counting = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MonthlyPassAnimateXpBarMessage>(
        [&](const auto&) { ++xpBarPosts; });
    // A copy, not a reference: the shared value is expected to change after the arrival, and the
    // last comparison needs the old one.
    const auto bannerBefore = *MonthlyPassUIController::SharedState().BannerXpProgressInfo;
    Arrive();
    auto* drawer = Drawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->IsOpen()) << "it opens by itself to show the news";
    // Progress of 3, 1 and 0 leaves two quests with news, so two elements animate and the third
    // stays still.
    EXPECT_EQ(drawer->ElementsCurrentlyAnimating(), 2);
    EXPECT_FALSE(drawer->elements[2]->IsAnimating());
    bool droppedEarly = false;
    int blockedFrames = 0;
    // The condition doubles as a probe that runs on each poll: while an element animates it counts
    // the frame and remembers whether the blocker was ever missing. droppedEarly never returns to
    // false, so a gap of a single frame is caught.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (drawer->ElementsCurrentlyAnimating() > 0) {
                droppedEarly = droppedEarly || !Blocked();
                ++blockedFrames;
            }
            return drawer->ElementsCurrentlyAnimating() == 0;
        },
        600));
    EXPECT_FALSE(droppedEarly) << "one blocker from the first element's start to the last one's end";
    EXPECT_GT(blockedFrames, 100) << "two fills and a tier upgrade take well over a second";
    Frames(2);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(xpBarPosts, 1) << "the completed Bronze tier";
    // The drawer's snapshot has caught up with the live quests. That is what keeps the next
    // arrival quiet, as the end of this test shows.
    const auto& snapshot = *MonthlyPassUIController::SharedState().DrawerQuestState;
    EXPECT_EQ(snapshot[0], MonthlyPass::Logic::QuestData(*service->QuestService()->Quests()[0]));
    EXPECT_EQ(snapshot[1], MonthlyPass::Logic::QuestData(*service->QuestService()->Quests()[1]));
    // The banner's bar moves later than the drawer's elements, so it gets two more seconds at 60
    // frames a second.
    Frames(120);
    EXPECT_NE(*MonthlyPassUIController::SharedState().BannerXpProgressInfo, bannerBefore)
        << "the banner's XP bar has moved to the tier's XP";

    // Back again without progress: the drawer stays as it was and nothing blocks.
    Arrive();
    // Reads through Drawer() again, because the local pointer was taken before this arrival.
    ASSERT_NE(Drawer(), nullptr);
    EXPECT_FALSE(Drawer()->IsOpen());
    EXPECT_EQ(Drawer()->ElementsCurrentlyAnimating(), 0);
    EXPECT_FALSE(Blocked());
}

TEST_F(EntryPointsTest, AnOfflineIconOpensTheNoInternetPopupAndNotTheDrawer) {
    SeenSeasonAtHome();
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(icon, nullptr);
    // Starts from the icon's own data and changes one flag, so the offline state alone accounts
    // for the different answer to the press.
    auto data = icon->Data();
    data.Offline = true;
    icon->Initialize(data);
    EXPECT_EQ(icon->timerUI->text->text(), KLocalization::Get("offline"));
    ASSERT_TRUE(icon->button->Press());
    Frames(2);
    EXPECT_FALSE(icon->drawer->IsOpen());
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupInfo));
}

TEST_F(EntryPointsTest, TheIconsTimerStopsAtZeroWhenTheSeasonEndsOnTheHomeScreen) {
    SeenSeasonAtHome();
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(icon, nullptr);
    auto data = icon->Data();
    // The end lies one second ahead of the test clock. Ten frames are about 0.17 s, so the timer
    // still ticks at the first check.
    data.EndDate = TimeProvider::Current().UtcNow().AddSeconds(1);
    icon->Initialize(data);
    Frames(10);
    EXPECT_TRUE(icon->timerUI->IsTicking());
    // Jumps beyond the end. The time left must then read 0 and not a negative number, and the
    // ticking must stop.
    clock().Advance(3);
    Frames(60);
    EXPECT_EQ(icon->timerUI->TimeLeft().TotalSeconds(), 0);
    EXPECT_FALSE(icon->timerUI->IsTicking());
    EXPECT_EQ(service->UIController()->MainScreenIcon(), icon) << "the view stays until the controller replaces it";
}

TEST_F(EntryPointsTest, TheBannersBadgeFollowsTheCallToActionMessages) {
    SeenSeasonAtHome();
    auto* banner = service->UIController()->MainScreenBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->ctaBadge);
    auto& bus = CustomEventSystem::Notifier::Instance();
    // Disabling first gives a known start whatever state the badge had on arrival. The checks
    // follow without a frame between, so the badge has to change during Notify itself.
    bus.Notify(CustomEventSystem::MonthlyPassCtaDisableMessage{});
    EXPECT_FALSE(banner->ctaBadge->activeSelf());
    bus.Notify(CustomEventSystem::MonthlyPassCtaEnableMessage{});
    EXPECT_TRUE(banner->ctaBadge->activeSelf());
    bus.Notify(CustomEventSystem::MonthlyPassCtaDisableMessage{});
    EXPECT_FALSE(banner->ctaBadge->activeSelf());
}

TEST_F(EntryPointsTest, ALockedBannerNamesTheUnlockLevel) {
    auto config = testsupport::PassConfig({100});
    // Set before SetConfig and TryInitialize, so the service starts out with the raised level. No
    // player data is stored here, unlike in SeenSeasonAtHome.
    config->MinLevel = 12;
    service->SetConfig(config);
    service->TryInitialize();
    Settle();
    ASSERT_TRUE(service->Locked()) << "the home screen's player has passed fewer than 11 levels";
    Arrive();
    Settle();
    auto* banner = service->UIController()->MainScreenBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->lockedText);
    EXPECT_EQ(banner->lockedText->text(), "Unlocks at level 12");
    EXPECT_FALSE(banner->progressBar->gameObject().activeSelf());
}

}  // namespace
