// Pictures of the ranking popups, the rune race's own, the pooled leaderboard and the hunt's strip
// in the level-play popup, written to build/debug/tests/ranking-render/.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KPopupReLeaderboard.h"
#include "ranking/PopupRuneRaceLeaderboard.h"
#include "ranking/RankingLeaderboard.h"
#include "ranking/RankingPopupTemplates.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRaceLevelComplete.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "SourceDirs.h"
#include "support/ManualTimeProvider.h"
#include "support/PresentationFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "support/TempStore.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using State = KReCore::KReState;
using Item = KDailyPrizeData::DPRewardItem;
using Kind = KDailyPrizeData::DPItemType;

// Fixture that draws the popups with a real backend and saves what it sees. The pictures are not
// compared with anything: a test fails when a popup is not open, a state is not reached or a file
// cannot be saved. Tests follow one pattern: Event publishes an event, the manager shows a popup,
// enough frames run for its animation, and Shoot writes the picture.
class RankingPopupsRenderTest : public testsupport::PresentationTest {
protected:
    // The members are built before this body runs, so the shipped assets folder, the store and the
    // clock are in place when the templates are registered.
    RankingPopupsRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        KPlayer::ClearCachedSkin();
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        RankingPopupTemplates::Register();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        KPlayer::playerName = "Ada";
        // Relative to the working directory. Shoot writes into this folder, so it has to exist
        // before the first picture.
        std::filesystem::create_directories("ranking-render");
    }
    // What is reset here is static and would otherwise leak into the next test. The clock, the
    // store and the assets folder are members and are destroyed after this body, so they still
    // serve the cleanup.
    ~RankingPopupsRenderTest() override {
        KPlayer::RankingEvent.reset();
        KPlayer::playerName.reset();
        QuestManager::Instance().activeQuests.clear();
        KPopupPlaceholder::Uninstall();
        KLocalization::ResetForTests();
        KPlayer::ClearCachedSkin();
    }

    // A jewel carnival whose results are in: 50 rows with the player's at the 0-based `row`.
    template <class T = JewelCarnival>
    std::shared_ptr<T> Event(State state, int32_t row) {
        auto event = std::make_shared<T>();
        event->ServerId = event->EventID = 7;
        event->State = state;
        // Both dates hang on the installed clock, which puts now one day into a three-day event
        // whatever the state passed in.
        event->DateStart = clock.clock->UtcNow().AddDays(-1);
        event->DateEnd = clock.clock->UtcNow().AddDays(2);
        event->League = 2;
        event->RankUp = 1;
        event->NextRank = 10;
        event->LowerRank = 10;
        // Scores fall by 15 a row, so row 12 has 820, and the names count from 1: the entry at i =
        // 0 is "Player 1". The player's entry stays without a name and id.
        for (int32_t i = 0; i < 50; ++i) {
            const bool me = i == row;
            event->_serverLeaderboard.push_back(
                {me ? "" : "Player " + std::to_string(i + 1), me ? "" : std::to_string(1000 + i), 1000 - 15 * i, me, 0});
        }
        event->Score = 1000 - 15 * row;
        // The same place as in the answer, so the leaderboard has no move from an old place to
        // play before the picture.
        event->LastPlayerPosition = row;
        // The popups take no event as a parameter; they find it here. It replaces the event of an
        // earlier call in the same test.
        KPlayer::RankingEvent = event;
        return event;
    }

    // Takes the name without folder or extension. Draw comes first so that the file shows the
    // state after the last frame that ran.
    void Shoot(const std::string& file) {
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("ranking-render/" + file + ".png"));
    }

    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    testsupport::TempStore store;
    testsupport::InstalledClock clock;
    KSingletonePopupController* manager = nullptr;
};

TEST_F(RankingPopupsRenderTest, TheLeaderboardTheResultAndThePrizeChestAreWrittenAsPictures) {
    auto event = Event(State::RewardReady, 12);
    event->Rewards = {{Kind::potion, 300}, {Kind::thunderbolt, 1}};
    event->RewardCollected = false;

    manager->ShowPopupNow(PopupType::PopupReLeaderboard, {}, true);
    Frames(60);
    // The manager hands out the popup object, and the component on it gives access to the state
    // that tells whether the picture is worth taking.
    auto* board = manager->popupStack.Top()->popupObject->GetComponent<KPopupReLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->finished);
    ASSERT_EQ(board->rows.size(), 50u);
    Shoot("ranking-leaderboard");
    manager->HideAllPopups();
    // Gives the closing animation time to end, so that the popup does not show in the next
    // picture.
    Frames(30);

    manager->ShowPopupNow(PopupType::PopupReDone, {}, true);
    Frames(60);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupReDone));
    Shoot("ranking-result");
    manager->HideAllPopups();
    Frames(30);

    // The type is spelled out because std::any keeps the exact type it is given, and a reader has
    // to ask for that same type. Five rewards fill both rows of the chest.
    const std::vector<Item> five{{Kind::infinity_lives, 180}, {Kind::superstorm, 1}, {Kind::shockwave, 2},
                                 {Kind::thunderbolt, 2}, {Kind::potion, 1000}};
    manager->ShowPopupNow(PopupType::PopupRePrizeReward, {std::any(five)}, true);
    Frames(60);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupRePrizeReward));
    Shoot("ranking-prize-chest");
}

TEST_F(RankingPopupsRenderTest, ThePooledListIsWrittenAsAPicture) {
    Event<RuneRace>(State::Rankings, 20);
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    // Created before the list, so it lies behind the rows.
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 30, 70));
    RankingLeaderboard* list = RankingLeaderboard::Build(*canvas, {470, 640}, {0, 0});
    list->InitLeaderboard();
    list->CenterOnPlayer();
    // The loading popup opened by InitLeaderboard needs two frames after CenterOnPlayer to leave,
    // and until then it would cover the picture.
    Frames(5);
    ASSERT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
    Shoot("ranking-pooled-list");
    // 1 is the top of the list. The player in row 20 is then below the view, which brings up the
    // bottom mask.
    list->scroll->SetVerticalNormalizedPosition(1);
    Frames(1);
    ASSERT_TRUE(list->bottomMask->activeSelf());
    Shoot("ranking-pooled-list-scrolled");
}

TEST_F(RankingPopupsRenderTest, TheHuntsStripInTheLevelPlayPopupIsWrittenAsAPicture) {
    auto hunt = Event<ScavangerHunt>(State::Rankings, 20);
    // A task at one of three passed levels, so the strip has progress to draw. It is active only
    // while it stands in QuestManager's list, which the test empties and fills again for the
    // different pictures.
    BaseQuestData quest;
    quest.name = "PassLevels";
    quest.isForScavengerHunt = true;
    quest.requiredCount = 3;
    quest.completedCount = 1;
    QuestManager::Instance().activeQuests = {quest};
    KPopupLevelPlay::RegisterTemplate();
    // The level to play goes in as an int parameter.
    manager->ShowPopupNow(PopupType::PopupLevelPlay, {std::any(90)}, true);
    Frames(60);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    Shoot("hunt-level-play-task");
    manager->HideAllPopups();
    Frames(40);
    QuestManager::Instance().activeQuests.clear();
    // The same popup and level, now with no active task, for the strip's other look.
    manager->ShowPopupNow(PopupType::PopupLevelPlay, {std::any(90)}, true);
    Frames(60);
    Shoot("hunt-level-play-no-task");
    manager->HideAllPopups();
    Frames(40);

    QuestManager::Instance().activeQuests = {quest};
    // The popups below are opened without parameters, so the level has to be set beforehand.
    KMetaData::CurrentLevel(90);
    KPopupLevelComplete::RegisterTemplate();
    KPopupLevelRewind::RegisterTemplate();
    // The continue popup first: the won level counts for the task, and the strip then leaves it.
    for (const auto& [type, file] : {std::pair{PopupType::PopupLevelRewind, "hunt-level-rewind"},
                                     std::pair{PopupType::PopupLevelComplete, "hunt-level-complete"}}) {
        // Opened, drawn and hidden one after the other, with 40 frames between, so that no picture
        // contains the previous popup.
        manager->ShowPopupNow(type, {}, true);
        Frames(90);
        ASSERT_TRUE(manager->IsPopupOpened(type)) << file;
        Shoot(file);
        manager->HideAllPopups();
        Frames(40);
    }
}

TEST_F(RankingPopupsRenderTest, TheRuneRacesSplashHowToPlayAndLeaderboardAreWrittenAsPictures) {
    Event<RuneRace>(State::Rankings, 2);
    manager->ShowPopupNow(PopupType::PopupRuneRaceInitial, {}, true);
    Frames(90);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupRuneRaceInitial));
    Shoot("rune-race-splash");
    manager->HideAllPopups();
    Frames(30);

    manager->ShowPopupNow(PopupType::PopupRuneRaceTutorial, {std::any(false)}, true);
    Frames(60);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupRuneRaceTutorial));
    Shoot("rune-race-how-to-play");
    manager->HideAllPopups();
    Frames(30);

    // A new event takes the place of the first one. The player moves from row 2 to row 12, which
    // leaves row 15 to somebody else.
    auto race = Event<RuneRace>(State::Rankings, 12);
    race->StartLevel = 81;
    race->MaxLevel = 451;
    manager->ShowPopupNow(PopupType::PopupRuneRaceLeaderboard, {}, true);
    Frames(60);
    auto* board = manager->popupStack.Top()->popupObject->GetComponent<PopupRuneRaceLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->currentReward);
    // Row 15 is another player's, so its button opens the preview shared by the other rows, not
    // the one of the player's own reward.
    board->rows[15]->previewButton->onClick.Invoke();
    // The bubble's rewards come in after its delay.
    Frames(40);
    ASSERT_TRUE(board->otherPlayerRewardPreviewer->IsPreviewing());
    Shoot("rune-race-leaderboard");
    // The player's own chest has its own preview, drawn in a second picture after the same wait.
    board->currentReward->previewButton->onClick.Invoke();
    Frames(40);
    Shoot("rune-race-leaderboard-chest-preview");
}

TEST_F(RankingPopupsRenderTest, TheRuneRacesLeaderboardWithTheResultsInIsWrittenAsAPicture) {
    auto race = Event<RuneRace>(State::RewardReady, 2);
    // Row 2 is the row given to Event, so the stored rewards match the place shown on the board.
    race->Rewards = race->GetRewards(2);
    race->RewardCollected = false;
    manager->ShowPopupNow(PopupType::PopupRuneRaceLeaderboard, {}, true);
    Frames(120);
    auto* board = manager->popupStack.Top()->popupObject->GetComponent<PopupRuneRaceLeaderboard>();
    ASSERT_NE(board, nullptr);
    // The bubble exists once the results are ready to claim; 120 frames leave time for it to
    // appear.
    ASSERT_NE(board->currentReward->ReadyBubble(), nullptr);
    Shoot("rune-race-leaderboard-results");
}

TEST_F(RankingPopupsRenderTest, TheRuneRacesLevelViewsAreWrittenAsPictures) {
    auto race = Event<RuneRace>(State::Rankings, 12);
    race->StartLevel = 81;
    race->MaxLevel = 451;
    race->IsSkinEnabled = true;
    race->FailCounter[90] = 1;
    KMetaData::CurrentLevel(90);
    // A static list that the level popups read, filled here as if the runes had been picked up
    // during the level. It is emptied at the end of the test.
    RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
    for (auto kind : {RuneRace::CrownType::GoldMinor, RuneRace::CrownType::SilverMinor, RuneRace::CrownType::WoodMinor,
                      RuneRace::CrownType::WoodMinor}) {
        auto rune = RuneRace::GetVizuvArOzudozCollectableData(kind);
        // Each entry is a copy of the data for its kind, marked as collected before it joins the
        // list. With the main rune the list holds five: one gold, one silver and two wood minor
        // runes besides it.
        rune.collected = true;
        RuneRaceCollector::collectedInAtmLevel.push_back(rune);
    }
    KPopupLevelComplete::RegisterTemplate();
    KPopupLevelRewind::RegisterTemplate();
    manager->ShowPopupNow(PopupType::PopupLevelComplete, {}, true);
    auto* popup = manager->popupStack.Top()->popupObject->GetComponent<KPopupLevelComplete>();
    ASSERT_NE(popup, nullptr);
    // Stays null until the popup has created the view, so the loop looks for it again after each
    // frame and tests the pointer before the score.
    RuneRaceLevelComplete* staged = nullptr;
    // Drawn once the gold minor runes are added, the breakdown open.
    for (int i = 0; i < 1200 && !(staged && staged->score > staged->scores[4] + 10); ++i) {
        // One frame at a time, because the picture is wanted in the middle of the count and a
        // fixed wait could miss it. The limit of 1200 frames ends the loop when the score never
        // gets that far.
        Frames(1);
        staged = popup->gameObject().GetComponentInChildren<RuneRaceLevelComplete>();
    }
    ASSERT_NE(staged, nullptr) << "the level's minor runes choose the staged view";
    Shoot("rune-race-level-complete-staged");
    manager->HideAllPopups();
    Frames(40);

    manager->ShowPopupNow(PopupType::PopupLevelRewind, {}, true);
    Frames(120);
    auto* offer = manager->popupStack.Top()->popupObject->GetComponent<KPopupLevelRewind>();
    ASSERT_NE(offer, nullptr);
    // The first close does not end this popup: it leads on to clashObj, which is the view wanted
    // in the picture.
    offer->closeButton->onClick.Invoke();
    Frames(60);
    ASSERT_TRUE(offer->clashObj->activeInHierarchy());
    Shoot("rune-race-level-rewind");
    manager->HideAllPopups();
    Frames(40);
    RuneRaceCollector::collectedInAtmLevel.clear();
}

}  // namespace
