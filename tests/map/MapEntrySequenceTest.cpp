// The map's start sequence on the real map scene and popup manager: the popups the player meets
// on entry, in order, for each case the sequence must handle, and the messages it posts.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/chests/StarChest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/TimeProvider.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "foundation/Notifier.h"
#include "garden/KPopupGetPotion.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KPopupInfo.h"
#include "support/MapEntryFixture.h"

namespace {

namespace ces = CustomEventSystem;
using testsupport::MapEntryTestBase;

// Drives the real map scene through its entry sequence: a test prepares static player, settings
// and event state, calls Arrive(), and checks which popups came up and in what order. KSceneMap's
// static flags, such as lastLevelCompleted and chestMapOpening, carry a request into the next
// entry, which must use it up. That is why several tests arrive again and expect an empty list.
// SeenInOrder() is read step by step, and a later read must not repeat popups from an earlier one.
// State must therefore be set before Arrive(), and frames run before checking anything that needs
// time.
class MapEntrySequenceTest : public MapEntryTestBase {};

TEST_F(MapEntrySequenceTest, TheLastLevelWithTheTicketProgressingBringsTheMasterLevelThenTheTicketOnce) {
    CompleteLevels(80);
    auto ticket = std::make_shared<SeasonalTicket>();
    ticket->isStarted = ticket->isActive = true;
    // A day on either side of now keeps the ticket inside its activation window for every entry in
    // the test.
    ticket->activationStartTime = TimeProvider::Current().UtcNow().AddDays(-1);
    ticket->activationEndTime = TimeProvider::Current().UtcNow().AddDays(1);
    ticket->freeRewards = {Reward::AsStored(RewardType::gold, 1), Reward::AsStored(RewardType::gold, 2)};
    // The test keeps its own pointer to the ticket, so clearing isActive further down changes the
    // ticket the service holds.
    liveOps->seasonalTicket = ticket;
    Arrive();
    // The game's last level is completed while the map stands (its popup posts this).
    ces::Notifier::Instance().Notify(ces::LastLevelCompletedMessage{});
    EXPECT_TRUE(KSceneMap::lastLevelCompleted);
    // The static flag outlives the map that set it; this next entry turns it into popups.
    Arrive();
    EXPECT_EQ(SeenInOrder(), (std::vector<std::string>{"PopupMasterLevelInfo", "PopupSeasonalTicketPlayableLevels"}));
    Arrive();
    EXPECT_EQ(SeenInOrder(), std::vector<std::string>{}) << "announced once";

    // Without the ticket taking progress, the master level comes alone.
    ticket->isActive = false;
    // The earlier entries have spent the flag, so it is raised again, this time directly instead
    // of through the message.
    KSceneMap::lastLevelCompleted = true;
    Arrive();
    EXPECT_EQ(SeenInOrder(), std::vector<std::string>{"PopupMasterLevelInfo"});
}

TEST_F(MapEntrySequenceTest, StarsPastThirtyGiveAPotionAndTheBarStartsAgain) {
    CompleteLevels(20);
    // The bar counts in fifteens: 31 = 2 * 15 + 1, hence a full bar first and 1/15 at the end.
    // Going from 14 to 31 passes both 15 and 30, yet a single potion is expected.
    KPlayer::starsCollected = 31;
    KPlayer::prevStarsCollected = 14;
    KSceneMap::givePotion = true;
    // Read before the entry, because the 1000 is credited during it, before the player presses OK.
    const int32_t potions = KPlayer::GetPlayerPotions();
    Arrive();
    EXPECT_EQ(map->gardenStarsText->text(), "15/15");
    EXPECT_FLOAT_EQ(map->gardenBarFill->fillAmount(), 1.0f);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 1000);
    // The request is cleared while the popup is still open, so a later entry would not give the
    // potion again.
    EXPECT_FALSE(KSceneMap::givePotion);
    ASSERT_EQ(Top(), PopupType::PopupGetPotion);
    EXPECT_TRUE(map->isInCheckRewards) << "the rewards step waits for the potion";
    // Its OK, as the player presses it.
    engine::GameObject* potion = popups->popupStack.Top()->popupObject.get();
    // These checks are fatal because the lines after them dereference the pointers.
    ASSERT_NE(potion, nullptr);
    KPopupGetPotion* popup = potion->GetComponent<KPopupGetPotion>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->closeButton.get());
    popup->closeButton->onClick.Invoke();
    // The rewards step resumes over the next frames, not inside the click, so the bar is checked
    // only after they have run.
    Frames(3);
    EXPECT_EQ(map->gardenStarsText->text(), "1/15");
    EXPECT_FALSE(map->isInCheckRewards);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 1000) << "one potion only";
}

TEST_F(MapEntrySequenceTest, AMapChestLeadsToTheLevelStartExceptOnLevelFour) {
    // The number after the colon is the level to play, scored + 1: three scored levels give level
    // 4, where the chest comes alone, and six give level 7, where the level start follows it.
    struct Case {
        int32_t scored;
        std::vector<std::string> seen;
    } cases[] = {
        {3, {"PopupChestMap:4"}},
        {6, {"PopupChestMap:7", "PopupLevelPlay:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scored);
        // Scores are static, so without this the second case would begin with the three levels
        // left by the first.
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        KSceneMap::chestMapOpening = true;
        Arrive();
        EXPECT_EQ(SeenInOrder(), c.seen);
        EXPECT_FALSE(KSceneMap::chestMapOpening);
        EXPECT_EQ(KMetaData::CurrentLevel(), c.scored + 1);
    }
}

TEST_F(MapEntrySequenceTest, AReadyVaultWaitsForTheFirstDialogueAndAFullOneIsToldOncePerProcess) {
    CompleteLevels(4);
    KGameSettings::goldVaultEnabled = true;
    KPlayer::goldVaultState = GoldVaultState::Ready;
    KPlayer::GoldVaultTimer = clock().Now();
    Arrive();
    EXPECT_EQ(SeenInOrder(), std::vector<std::string>{}) << "no map dialogue shown yet";

    KPlayer::showDialogueStart = true;
    CopyShipped("Resources/Dialogues");
    engine::GameObject* dialogues = engine::GameObject::Create("Dialogues");
    // The next Arrive() loads the map scene again; an ordinary object would go with the old scene
    // and take the dialogue manager along.
    engine::GameObject::DontDestroyOnLoad(dialogues);
    dialogues->AddComponent<KDialogueManager>();
    Arrive();
    ASSERT_TRUE(KDialogueManager::InDialogue()) << "the part's start dialogue runs";
    EXPECT_TRUE(KSceneMap::alreadyShowedFirstDialogueEver);
    // Popups may already wait in the stack during the dialogue; what must not happen is that one
    // of them is ACTIVE.
    for (const auto& element : popups->popupStack.elements())
        EXPECT_NE(element->state, Popups::PopupState::ACTIVE) << Describe(*element) << " shows over the dialogue";
    // The predicate also plays the dialogue: each call closes the name popup if it is there,
    // presses OK, and reports whether the dialogue has ended. The limit makes a stuck dialogue
    // fail the test instead of hanging it.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The dialogue asks for the name on the way; the player keeps the one she has.
            if (popups->popupStack.Contains(PopupType::PopupEnterName)) popups->ClosePopupByType(PopupType::PopupEnterName);
            if (KDialogueManager::InDialogue()) KDialogueManager::Instance()->OkButtonClicked();
            return !KDialogueManager::InDialogue();
        },
        2400));
    // The box's way out, then the dialogue's follow-up.
    ASSERT_TRUE(RunUntil([&] { return popups->IsPopupOpened(PopupType::PopupLevelPlay); }, 300));
    // The vault held back on the first entry now comes before the start of level 5, the one after
    // the four scored.
    EXPECT_EQ(SeenInOrder(), (std::vector<std::string>{"PopupGoldVault", "PopupLevelPlay:5"}));

    // Nothing changes between the two entries below, so the empty second list can only come from
    // the map remembering that it has told the player.
    KPlayer::goldVaultState = GoldVaultState::Complete;
    KPlayer::goldVaultProgress = 1000000;
    Arrive();
    EXPECT_EQ(SeenInOrder(), std::vector<std::string>{"PopupGoldVault"});
    Arrive();
    EXPECT_EQ(SeenInOrder(), std::vector<std::string>{});
}

TEST_F(MapEntrySequenceTest, TheDeepLinkInfoCodeTwoSaysAlreadyClaimed) {
    CompleteLevels(4);
    KLocalization::SetTexts("EN", {{"oops", "Oops!"}, {"already_claimed", "Already claimed"}});
    KDeepLinksController::LinkPartInfoPopupShow = 2;
    Arrive();
    ASSERT_EQ(Top(), PopupType::PopupInfo);
    const auto params = TopParameters();
    // Fatal, since the indexing below needs all three. any_cast throws on a different stored type,
    // so the casts also fix the types the popup receives.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(params[0]), "Oops!");
    EXPECT_EQ(std::any_cast<std::string>(params[1]), "Already claimed");
    EXPECT_EQ(std::any_cast<KPopupInfo::InfoType>(params[2]), KPopupInfo::InfoType::BAD);
    // Back to zero, so the code is not shown again on the next entry.
    EXPECT_EQ(KDeepLinksController::LinkPartInfoPopupShow, 0);
}

TEST_F(MapEntrySequenceTest, TheStarChestRunningOutWhileTheMapIsOpenFailsOnlyAfterItsSplash) {
    CompleteLevels(12);
    for (bool splashShown : {true, false}) {
        SCOPED_TRACE(splashShown);
        // The chest is a process-wide instance; without the reset the second case would inherit
        // the splash state of the first.
        StarChest::ResetForTests();
        SCData chest;
        chest.version = 1;
        chest.startTime = clock().Now().AddMinutes(-10);
        chest.endTime = clock().Now().AddMinutes(1);
        // The window runs from ten minutes ago to one minute ahead. In the second case a duration
        // of 11 minutes cannot fit into the one minute left.
        chest.duration = splashShown ? engine::TimeSpan::Zero : engine::TimeSpan::FromMinutes(11);
        chest.numberOfStarsNeeded = 20;
        chest.afterLevelPassed = 11;
        chest.reward = SCReward{};
        if (splashShown) {
            StarChest::Instance().SetEventData(chest);
        } else {
            // No splash yet, and none can start: its window has no time left for one.
            chest.reward.reset();
            StarChest::Instance().SetEventData(chest);
        }
        Arrive();
        EXPECT_EQ(SeenInOrder(), std::vector<std::string>{});
        // Checked in both cases, so the missing popup in the second is not due to a countdown that
        // never started.
        EXPECT_TRUE(map->activeStarChestCoroutine.IsRunning());
        // The end lies 60 seconds ahead, so 61 passes it. The clock moves by hand, and the frames
        // after it let the coroutine notice.
        clock().Advance(61);
        Frames(40);
        if (splashShown) {
            EXPECT_EQ(SeenInOrder(), std::vector<std::string>{"PopupStarChestFailed"});
            EXPECT_FALSE(StarChest::IsSplashPopupShown(StarChest::Instance().GetEventData())) << "reset";
            EXPECT_FALSE(map->activeStarChestCoroutine.IsRunning());
        } else {
            EXPECT_EQ(SeenInOrder(), std::vector<std::string>{});
        }
    }
}

TEST_F(MapEntrySequenceTest, TheFirstEntryOfTheProcessIsToldOnceAndEveryEntryIsCounted) {
    CompleteLevels(4);
    int firstEntries = 0;
    std::vector<int32_t> opened;
    auto& bus = ces::Notifier::Instance();
    // Subscribed before the first entry, as the messages are posted during Arrive(). The handlers
    // write to this test's locals by reference, so they must not be called after it returns.
    auto s1 = bus.Subscribe<ces::FirstEnteredInMapMessage>([&](const auto&) { ++firstEntries; });
    auto s2 = bus.Subscribe<ces::SceneMapLoadedMessage>([&](const auto& m) { opened.push_back(m.timesOpened); });
    Arrive();
    Arrive();
    Arrive();
    EXPECT_EQ(firstEntries, 1);
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(KSceneMap::firstEnterInMap);
}

TEST_F(MapEntrySequenceTest, TheLastLevelMessageCountsOnlyWhileTheMapExists) {
    CompleteLevels(4);
    Arrive();
    // An empty scene is enough: loading it replaces the map, and the frames that follow let the
    // old scene go before the message is posted.
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    ces::Notifier::Instance().Notify(ces::LastLevelCompletedMessage{});
    // The counterpart of the first test, where the same message raises this flag because a map is
    // standing.
    EXPECT_FALSE(KSceneMap::lastLevelCompleted) << "the destroyed map no longer listens";
}

}  // namespace
