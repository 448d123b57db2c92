// The first visit of a season to the real home screen: the pass's onboarding as the player meets
// it, popup by popup.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/ui/Button.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/SystemPopups.h"
#include "support/EconomyFixture.h"
#include "support/HomescreenFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/MonthlyPassTestSupport.h"

namespace {

using namespace MonthlyPass::Logic;
namespace ces = CustomEventSystem;

class OnboardingTest : public testsupport::HomescreenTestBase {
protected:
    OnboardingTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        platform::InstallConnectivityProbe(std::move(probe));
        SystemPopups::RegisterTemplates();
        recorded.emplace(std::vector<PopupType>{PopupType::MonthlyPassOpenDoorPopup, PopupType::MonthlyPassOpenDoorAfterVideoPopup,
                                                PopupType::PopupOldPlayerToNewSceneMap, PopupType::PopupDeepLinkReward,
                                                PopupType::MonthlyPassMainPopup, PopupType::PopupTutorial});
        KLocalization::SetTexts("EN", {{"monthly_pass_tutorial_dialogue_1", "A new season!"},
                                       {"monthly_pass_tutorial_dialogue_2", "A creature!"}});
        // The controller keeps static state that outlives its instances, so it is cleared before
        // and after each test.
        MonthlyPassUIController::ResetForTests();
    }
    // The body runs before the members are destroyed, so the service is disposed while the store,
    // the templates and the recording panels still exist.
    ~OnboardingTest() override {
        service->Dispose();
        MonthlyPassUIController::ResetForTests();
        KLocalization::SetTexts("EN", {});
        platform::InstallConnectivityProbe(nullptr);
    }

    void Settle() {
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    }
    // The pass initialised at start-up over a record of an unseen season, then the home screen's
    // arrival, whose start runs the new-season flow.
    void ArriveWithThePass() {
        auto config = testsupport::PassConfig({100, 150});
        service->SetConfig(config);
        // The config and the record have to be in place before TryInitialize, which works from
        // both.
        store.SetData(engine::JsonRecord::ToText(MonthlyPassData::CreateStartingData(*config)));
        service->TryInitialize();
        Settle();
        Arrive();
        engine::Routines::Start(service->TryStartNewSeasonFlow());
        Settle();
    }
    // The log is a history: popups closed since then are still in it, in the order in which they
    // were shown.
    std::vector<PopupType> Recorded() const {
        std::vector<PopupType> types;
        for (const auto& shown : testsupport::RecordingPopups::Log()) types.push_back(shown.type);
        return types;
    }
    // Runs frames until the top popup is of `type`.
    bool TopBecomes(PopupType type) {
        return RunUntil([&] { return Top() == type; }, 400);
    }

    testsupport::MonthlyPassStandIn store;
    testsupport::MonthlyPassEntryPointTemplates entryPoints;
    // After the system popups' templates, which it stands in for.
    std::optional<testsupport::RecordingPopups> recorded;
    // Declared last and therefore destroyed first. It is a shared pointer that a test can replace
    // with a second service to play another start of the pass.
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
};

TEST_F(OnboardingTest, AReturningPlayerGetsTheTransitionGiftOnceThenTheDialogueAndTheBannerStep) {
    // This preference is what makes the player a returning one. It has to be set before the
    // arrival, because the flow reads it there and clears it, which is how the gift comes only
    // once.
    KPlayerPrefs::SetOldPlayerToNewSceneMap(true);
    ArriveWithThePass();
    ASSERT_NE(service->UIController(), nullptr);
    ASSERT_NE(service->UIController()->MainScreenBanner(), nullptr) << "made from the test templates";
    ASSERT_NE(service->UIController()->MainScreenIcon(), nullptr);
    EXPECT_TRUE(service->UIController()->OnboardingFlowInProgress);
    EXPECT_FALSE(KPlayerPrefs::GetOldPlayerToNewSceneMap());
    // Checked before any popup is closed: the grant does not wait for the player to reach the
    // reward popup.
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON()) << "the four timed rewards are granted";

    // The transition video at once, the door after it.
    EXPECT_EQ(Recorded(), (std::vector<PopupType>{PopupType::PopupOldPlayerToNewSceneMap}));
    popups->ClosePopupByType(PopupType::PopupOldPlayerToNewSceneMap);
    ASSERT_TRUE(TopBecomes(PopupType::MonthlyPassOpenDoorAfterVideoPopup));
    popups->ClosePopupByType(PopupType::MonthlyPassOpenDoorAfterVideoPopup);
    ASSERT_TRUE(TopBecomes(PopupType::PopupDeepLinkReward));
    // This refers into the log itself, so it is read before the popup is closed and another one
    // can be logged.
    const auto& reward = testsupport::RecordingPopups::Log().back().params;
    // Four parameters here and four rewards inside the first of them; the two counts have nothing
    // to do with each other.
    ASSERT_EQ(reward.size(), 4u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(reward[0]).size(), 4u);
    EXPECT_FALSE(std::any_cast<bool>(reward[1])) << "shown only: already granted";
    EXPECT_EQ(std::any_cast<std::string>(reward[3]), "special_level_congratulations_2");
    popups->ClosePopupByType(PopupType::PopupDeepLinkReward);

    // Once nothing is open: 1.5 s of blocked input, then the heroine.
    ASSERT_TRUE(TopBecomes(PopupType::PopupBlocker));
    // One second is still within the 1.5 s block, so the blocker must be on top and the dialogue
    // must not have come early.
    Seconds(1.0);
    EXPECT_EQ(Top(), PopupType::PopupBlocker);
    ASSERT_TRUE(TopBecomes(PopupType::HomescreenDialoguePopup));
    // Taken as a copy, because the callback in it is needed after the popup has been closed.
    const auto dialogue = std::any_cast<HomescreenDialoguePopup::PopupData>(TopParameters(PopupType::HomescreenDialoguePopup)[0]);
    EXPECT_EQ(dialogue.Dialogues, (std::vector<std::string>{"monthly_pass_tutorial_dialogue_1"}));

    // The dialogue's end points the tutorial at the banner.
    popups->ClosePopupByType(PopupType::HomescreenDialoguePopup);
    ASSERT_TRUE(dialogue.OnComplete);
    // The popup was closed from outside and not tapped through to its end, so the test runs the
    // callback itself.
    dialogue.OnComplete();
    Frames(2);
    ASSERT_EQ(Recorded().back(), PopupType::PopupTutorial);
    const auto& tutorial = testsupport::RecordingPopups::Log().back().params;
    ASSERT_EQ(tutorial.size(), 2u);
    auto* banner = service->UIController()->MainScreenBanner();
    const auto signal = std::any_cast<MonthlyPassBannerTutorialSignal>(tutorial[0]);
    EXPECT_EQ(signal.BannerPosition.x, banner->transform().position().x);
    const auto hand = std::any_cast<HandTutorialData>(tutorial[1]);
    // The hand points at the object that holds the banner, while the position in the signal is
    // that of the banner itself.
    EXPECT_EQ(hand.pointToObject.get(), banner->gameObject().parent());
    EXPECT_EQ(hand.multiplyOffset, 5.f);

    // The first reward marks the season seen; closing the onboarding popup ends the flow.
    ces::Notifier::Instance().Notify(ces::MonthlyOnboardingCompleteMessage{});
    // Marking the season as seen is a save, so it has to end before the record is read.
    Settle();
    EXPECT_EQ(service->Dao()->Data()->LastSeasonSeen, 3);
    EXPECT_TRUE(service->IsCurrentSeasonSeen());
    ces::Notifier::Instance().Notify(ces::MonthlyPassFinishOnboardingFlowMessage{});
    EXPECT_FALSE(service->UIController()->OnboardingFlowInProgress);

    // A later visit runs nothing again, and the gift came once.
    testsupport::RecordingPopups::Log().clear();
    auto again = service->TryStartNewSeasonFlow();
    engine::Routines::Start(std::move(again));
    Frames(5);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(OnboardingTest, AnotherPlayerSeesTheDoorAndTheCreatureDialogueOnlyForTheFirstCreature) {
    // Without the returning-player preference the flow opens the other door popup and grants no
    // timed lives.
    ArriveWithThePass();
    EXPECT_EQ(Recorded(), (std::vector<PopupType>{PopupType::MonthlyPassOpenDoorPopup}));
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON());
    popups->ClosePopupByType(PopupType::MonthlyPassOpenDoorPopup);
    ASSERT_TRUE(TopBecomes(PopupType::HomescreenDialoguePopup));
    popups->HideAllPopups();

    auto& data = *service->Dao()->Data();
    // The number of unlocked creatures decides, not which one it is: {4} brings the dialogue and
    // {4, 1} does not.
    data.UnlockedCreatures = {4};
    ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureTutorialMessage{});
    // No frame is run in between, so the popup has to be open by the time Notify returns.
    ASSERT_EQ(Top(), PopupType::HomescreenDialoguePopup);
    EXPECT_EQ(std::any_cast<HomescreenDialoguePopup::PopupData>(TopParameters(PopupType::HomescreenDialoguePopup)[0]).Dialogues,
              (std::vector<std::string>{"monthly_pass_tutorial_dialogue_2"}));
    popups->HideAllPopups();
    data.UnlockedCreatures = {4, 1};
    ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureTutorialMessage{});
    EXPECT_FALSE(popups->IsAnyPopupOpened());
}

TEST_F(OnboardingTest, TheEntryPointsFollowTheLockedAndOfflineForms) {
    ArriveWithThePass();
    // Takes the onboarding popups away, so that the press below starts from an empty stack.
    popups->HideAllPopups();
    auto* banner = service->UIController()->MainScreenBanner();
    ASSERT_NE(banner, nullptr);
    auto* button = banner->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(button->Press());
    Frames(2);
    EXPECT_EQ(Recorded().back(), PopupType::MonthlyPassMainPopup);
    const auto data = std::any_cast<MonthlyPass::View::MonthlyPassMainPopup::PopupData>(
        testsupport::RecordingPopups::Log().back().params[0]);
    ASSERT_EQ(data.PassTabData.Milestones.size(), 2u);
    // The fresh record has no XP, so even the first milestone is locked. Of the rewards checked
    // here, the premium one of the last milestone is a chest and the regular one of the first is
    // not.
    EXPECT_TRUE(data.PassTabData.Milestones[0].Regular.Locked);
    EXPECT_TRUE(data.PassTabData.Milestones[1].Premium.Chest);
    EXPECT_FALSE(data.PassTabData.Milestones[0].Regular.Chest);
    EXPECT_EQ(data.TabToShow, MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::PassTab);
    popups->HideAllPopups();

    // Locked: neither the banner nor the icon can be pressed, and no snapshots are taken.
    service->Dispose();
    service = std::make_shared<MonthlyPassService>();
    // The first service ran unlocked and may have left this true. Lowering it makes the later
    // check show that a locked start takes no snapshot.
    MonthlyPassUIController::SharedState().InitializedProgressInfo = false;
    auto config = testsupport::PassConfig({100});
    // A level far above the player's keeps the pass locked, so TryInitialize ends without
    // initialising it.
    config->MinLevel = 500;
    service->SetConfig(config);
    service->TryInitialize();
    Settle();
    ASSERT_FALSE(service->IsInitialized());
    EXPECT_FALSE(MonthlyPassUIController::SharedState().InitializedProgressInfo);
    auto* locked = service->UIController()->MainScreenBanner();
    ASSERT_NE(locked, nullptr) << "made again from the roots the HUD announced";
    EXPECT_TRUE(locked->Data().Locked);
    EXPECT_FALSE(locked->gameObject().GetComponent<engine::Button>()->Press());
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->gameObject().GetComponent<engine::Button>()->Press());
    // A refused press must not explain itself with an info popup either.
    EXPECT_NE(Top(), PopupType::PopupInfo);
}

}  // namespace
