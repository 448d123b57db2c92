// Pictures of the rune race's splash, how-to-play and leaderboard (ranking, with a row's reward
// bubble, and with the results in), written to build/debug/tests/rune-race-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SortingLayers.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "ranking/PopupRuneRaceInitial.h"
#include "ranking/PopupRuneRaceLeaderboard.h"
#include "ranking/PopupRuneRaceTutorial.h"
#include "ranking/RankingPopupTemplates.h"
#include "ranking/RuneRace.h"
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

// Draws the real popups into a 540 by 960 portrait view and saves them as pictures. Race installs
// the event, a popup is shown and given frames to settle, and Shoot writes the file. The checks
// only make sure that the right popup stands before each shot; how it looks is left to the eye.
class RuneRacePopupsRenderTest : public testsupport::PresentationTest {
protected:
    RuneRacePopupsRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        KPlayer::ClearCachedSkin();
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        RankingPopupTemplates::Register();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        KPlayer::playerName = "Ada";
        // SaveScreenshot gets a path relative to the working directory, so the folder is made up
        // front.
        std::filesystem::create_directories("rune-race-render");
    }
    ~RuneRacePopupsRenderTest() override {
        KPlayer::RankingEvent.reset();
        KPlayer::playerName.reset();
        KPopupPlaceholder::Uninstall();
        KLocalization::ResetForTests();
        KPlayer::ClearCachedSkin();
    }

    // Fifty rows fall by 7 points each, from 400 in row 0 to 57 in row 49. `row` is 0-based, and
    // the player's row carries neither name nor id. Score and LastPlayerPosition are set to agree
    // with the board: row 12 gives 400 - 84 = 316. The race is also installed as the current
    // ranking event, replacing the one before.
    std::shared_ptr<RuneRace> Race(State state, int32_t row) {
        auto race = std::make_shared<RuneRace>();
        race->ServerId = race->EventID = 7;
        race->State = state;
        // Both dates hang on the installed clock, so the time left on the pictures starts from 2
        // days and 5 hours on every run.
        race->DateStart = clock.clock->UtcNow().AddDays(-1);
        race->DateEnd = clock.clock->UtcNow().AddDays(2).AddHours(5);
        race->StartLevel = 81;
        race->MaxLevel = 451;
        race->League = 2;
        race->NextRank = 10;
        race->LowerRank = 10;
        for (int32_t i = 0; i < 50; ++i) {
            const bool me = i == row;
            race->_serverLeaderboard.push_back(
                {me ? "" : "Racer " + std::to_string(i + 1), me ? "" : std::to_string(1000 + i), 400 - 7 * i, me, 0});
        }
        race->Score = 400 - 7 * row;
        race->LastPlayerPosition = row;
        KPlayer::RankingEvent = race;
        return race;
    }

    // Draws once more before saving, so that the picture holds the state after the last frame or
    // click.
    void Shoot(const std::string& file) {
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("rune-race-render/" + file + ".png"));
    }

    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    testsupport::TempStore store;
    testsupport::InstalledClock clock;
    KSingletonePopupController* manager = nullptr;
};

TEST_F(RuneRacePopupsRenderTest, TheSplashTheHowToPlayAndTheLeaderboardAreWrittenAsPictures) {
    Race(State::Rankings, 2);
    manager->ShowPopupNow(PopupType::PopupRuneRaceInitial, {}, true);
    Frames(90);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupRuneRaceInitial));
    Shoot("rune-race-splash");
    manager->HideAllPopups();
    // Lets the closing popup go before the next one opens, so that it does not appear in the
    // following picture.
    Frames(30);

    manager->ShowPopupNow(PopupType::PopupRuneRaceTutorial, {std::any(false)}, true);
    Frames(60);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupRuneRaceTutorial));
    Shoot("rune-race-how-to-play");
    manager->HideAllPopups();
    Frames(30);

    // A fresh race with the player in row 12, so that rows[15], clicked below, belongs to another
    // racer and opens the other players' bubble.
    Race(State::Rankings, 12);
    manager->ShowPopupNow(PopupType::PopupRuneRaceLeaderboard, {}, true);
    Frames(60);
    auto* board = manager->popupStack.Top()->popupObject->GetComponent<PopupRuneRaceLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->currentReward);
    board->rows[15]->previewButton->onClick.Invoke();
    // The bubble's rewards come in after its delay.
    Frames(40);
    ASSERT_TRUE(board->otherPlayerRewardPreviewer->IsPreviewing());
    Shoot("rune-race-leaderboard");
    // The chest is clicked while the row's bubble is open; the chest's own preview takes its
    // place.
    board->currentReward->previewButton->onClick.Invoke();
    Frames(40);
    Shoot("rune-race-leaderboard-chest-preview");
}

TEST_F(RuneRacePopupsRenderTest, TheLeaderboardWithTheResultsInIsWrittenAsAPicture) {
    auto race = Race(State::RewardReady, 2);
    // Uncollected rewards in RewardReady are what bring up the chest's ready bubble, which the
    // picture is meant to show.
    race->Rewards = race->GetRewards(2);
    race->RewardCollected = false;
    manager->ShowPopupNow(PopupType::PopupRuneRaceLeaderboard, {}, true);
    Frames(120);
    auto* board = manager->popupStack.Top()->popupObject->GetComponent<PopupRuneRaceLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->currentReward->ReadyBubble(), nullptr);
    Shoot("rune-race-leaderboard-results");
}

}  // namespace
