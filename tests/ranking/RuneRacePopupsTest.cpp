// The rune race's splash, how-to-play and leaderboard with its chest, on the real popup manager,
// headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "gameplay/KMetaData.h"
#include "ranking/PopupRuneRaceInitial.h"
#include "ranking/PopupRuneRaceLeaderboard.h"
#include "ranking/PopupRuneRaceTutorial.h"
#include "ranking/RankingPopupTemplates.h"
#include "ranking/RuneRaceReward.h"
#include "ranking/RuneRaceSplashTutorial.h"
#include "RankingFixture.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;
using rankingtest::PopupType;
using rankingtest::State;
using Item = KDailyPrizeData::DPRewardItem;

// Adds to the ranking fixture what these popups need: the shipped ranking resources, the popup
// templates, and a record of the saves that were started. Tests make an event with Race, open the
// board with Board, press its buttons, and read the outcome from the popup stack, the analytics
// calls, the played clips and the race itself.
class RuneRacePopupsTest : public rankingtest::RankingTest {
protected:
    RuneRacePopupsTest() {
        const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Resources/Ranking";
        // When the assets folder already is the shipped one there is nothing to copy, and copying
        // the folder onto itself would go wrong.
        if (to != fs::path(MARBLE_ASSETS_DIR) / "Resources/Ranking") {
            fs::create_directories(to);
            fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources/Ranking", to,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        RankingPopupTemplates::Register();
        // Keeps the description of each save in order, so a test can count how often one was
        // started. The listener captures this fixture, so it must be gone before the fixture is.
        saveSub_ = KSaveLoad::SaveStarted.AddListener(
            [this](const std::string& description, const KSaveLoad::Parts&) { saves.push_back(description); });
    }
    ~RuneRacePopupsTest() override { KSaveLoad::SaveStarted.RemoveListener(saveSub_); }

    // A rune race in `state` whose 50 rows put the player at the 0-based `playerRow`; -1 leaves
    // the player off the board.
    std::shared_ptr<RuneRace> Race(State state, int32_t playerRow) {
        auto race = Configured<RuneRace>(state);
        race->League = 2;
        for (int32_t i = 0; i < 50; ++i) {
            const bool me = i == playerRow;
            // Scores fall by 10 a row, so row 7 has 930 and row 49 has 510. With playerRow at -1
            // no row is marked as the player's, and all fifty are other racers.
            race->_serverLeaderboard.push_back(
                {me ? "" : "P" + std::to_string(i), me ? "" : std::to_string(1000 + i), 1000 - 10 * i, me, 0});
        }
        race->Score = playerRow >= 0 ? 1000 - 10 * playerRow : 0;
        // Off the board the stored position becomes 0 and not -1, so it looks like first place;
        // only the missing row and the score of 0 tell the two apart.
        race->LastPlayerPosition = std::max(playerRow, 0);
        return race;
    }

    // The leaderboard shown with `params`, once its chest is made.
    PopupRuneRaceLeaderboard* Board(KSingletonePopupController::Parameters params = {}) {
        // The chest appears some frames after the popup, so this steps until currentReward is set.
        // It gives up after 120 frames with null, which callers check before using the board.
        manager->ShowPopupNow(PopupType::PopupRuneRaceLeaderboard, std::move(params));
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            auto* board = Top<PopupRuneRaceLeaderboard>();
            if (board && board->currentReward) return board;
        }
        return nullptr;
    }

    size_t Reports(const std::string& operation) const { return CallsOf(operation).size(); }
    // The gifts in the order they were reported: the 0-based row for a row's preview, and -1 for
    // the player's own chest.
    std::vector<int32_t> GiftsPreviewed() const {
        std::vector<int32_t> gifts;
        for (const auto& call : CallsOf("RuneRaceGiftPreviewed")) gifts.push_back(std::get<int32_t>(*call.dictionary.Find("gift")));
        return gifts;
    }
    // Counts exact matches of the full clip path, so `clip` is the name below FX/Sounds.
    size_t Played(const std::string& clip) const {
        const auto played = recorder.Played();
        return static_cast<size_t>(std::count(played.begin(), played.end(), "FX/Sounds/" + clip));
    }

    std::vector<std::string> saves;
    uint64_t saveSub_ = 0;
};

TEST_F(RuneRacePopupsTest, TheFirstQualificationRunsSplashThenHowToPlayThenTheLeaderboardWithoutPlay) {
    auto race = Race(State::Rankings, 7);
    // ShowPopups works through this queue, so the splash opens the way the event itself would open
    // it, without a direct call to the manager.
    race->popupsToShow = {{PopupType::PopupRuneRaceInitial, {}}};
    race->ShowPopups();
    Frames(1);
    auto* splash = Top<PopupRuneRaceInitial>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->timerUI->end(), race->DateEnd);
    EXPECT_TRUE(splash->timerUI->IsTicking());
    ASSERT_EQ(Reports("RuneRaceStarted"), 1u);
    // The league is reported by name: league 2 goes out as "Emerald".
    EXPECT_EQ(std::get<std::string>(*CallsOf("RuneRaceStarted")[0].dictionary.Find("league")), "Emerald");
    EXPECT_FALSE(std::get<bool>(*CallsOf("RuneRaceStarted")[0].dictionary.Find("isUserJourney")));
    // The jingle waits a second.
    Frames(50);
    EXPECT_EQ(Played(PopupRuneRaceInitial::JingleClip), 0u);
    Frames(15);
    EXPECT_EQ(Played(PopupRuneRaceInitial::JingleClip), 1u);

    splash->playButton->onClick.Invoke();
    Frames(30);
    auto* howTo = Top<PopupRuneRaceTutorial>();
    ASSERT_NE(howTo, nullptr);
    // The splash opens the page with false, which is what makes its button lead on to the
    // leaderboard instead of only closing the page.
    EXPECT_FALSE(howTo->_openedFromLeaderboard);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupRuneRaceInitial));
    EXPECT_GE(Played("PopupClose"), 1u);

    howTo->okButton->onClick.Invoke();
    Frames(30);
    auto* board = Top<PopupRuneRaceLeaderboard>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupRuneRaceTutorial));
    EXPECT_FALSE(board->playButton->gameObject().activeSelf());
    // The count is checked again at the end of the chain: neither the how-to-play nor the
    // leaderboard reports a second start.
    EXPECT_EQ(Reports("RuneRaceStarted"), 1u);
}

TEST_F(RuneRacePopupsTest, TheHowToPlayFromTheLeaderboardClosesAlone) {
    Race(State::Rankings, 7);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    board->infoButton->onClick.Invoke();
    Frames(1);
    auto* howTo = Top<PopupRuneRaceTutorial>();
    ASSERT_NE(howTo, nullptr);
    // Without a parameter it counts as opened from the leaderboard.
    EXPECT_TRUE(howTo->_openedFromLeaderboard);
    howTo->okButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRuneRaceLeaderboard});
    // The board must be visible again as well as on the stack, since it was there before the page
    // covered it.
    EXPECT_TRUE(Top<PopupRuneRaceLeaderboard>()->gameObject().activeInHierarchy());
}

TEST_F(RuneRacePopupsTest, ThePlayButtonFollowsTheParameterAndHidesWithNoLevelLeft) {
    // With no parameter the button depends on whether a level is left. With one, only a true bool
    // shows it; a value of another type counts as false and does not throw.
    const struct {
        const char* name;
        bool withParameter;
        std::any parameter;
        bool levelsLeft;
        bool shown;
    } cases[] = {{"no parameter", false, {}, true, true},
                 {"no parameter, window done", false, {}, false, false},
                 {"true", true, std::any(true), true, true},
                 {"false", true, std::any(false), true, false},
                 {"not a bool", true, std::any(1), true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto race = Race(State::Rankings, 7);
        // A window from the first level, so that no earlier level is left either.
        race->StartLevel = 1;
        race->MaxLevel = 4;
        // The cases differ in the middle entry alone: 0 leaves levels to play there, and 4 leaves
        // none in the whole window.
        race->CurrentProgress = {4, c.levelsLeft ? 0 : 4, 4};
        KSingletonePopupController::Parameters params;
        // Pushed only when the case has one, because an empty list and a list holding an empty
        // std::any are different inputs.
        if (c.withParameter) params.push_back(c.parameter);
        auto* board = Board(params);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->playButton->gameObject().activeSelf(), c.shown);
        // Closes this case's board, so that the next call to Board cannot find the old one on top
        // and return it.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RuneRacePopupsTest, PlayMakesTheNextLevelOfTheWindowCurrentAndOffersItAtOnce) {
    auto race = Race(State::Rankings, 7);
    race->CurrentProgress = {4, 4, 0};
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    board->playButton->onClick.Invoke();
    Frames(1);
    // The level is made current and is also handed to the level popup as its single int32_t
    // parameter, so both have to be 83.
    EXPECT_EQ(KMetaData::CurrentLevel(), 83);
    auto top = manager->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupLevelPlay);
    ASSERT_EQ(top->param.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 83);
}

TEST_F(RuneRacePopupsTest, TheChestIsThePlayersPlaceGroup) {
    // The rows are 0-based. The first three places have a chest each, rows 3 to 10 share chest 4,
    // and row 11 is the first with chest 5. A player who is not on the board gets chest 4 as well.
    const struct {
        int32_t row;
        const char* chest;
    } cases[] = {{0, "RuneRaceReward1"}, {1, "RuneRaceReward2"}, {2, "RuneRaceReward3"}, {3, "RuneRaceReward4"},
                 {10, "RuneRaceReward4"}, {11, "RuneRaceReward5"}, {40, "RuneRaceReward5"}, {-1, "RuneRaceReward4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto race = Race(State::Rankings, c.row);
        auto* board = Board();
        ASSERT_NE(board, nullptr);
        RuneRaceReward* chest = board->currentReward.get();
        EXPECT_EQ(chest->gameObject().name(), c.chest);
        // The chest must be the first child of its container, in front of whatever else stands
        // there.
        EXPECT_EQ(board->rewardContent->children().front().get(), &chest->gameObject());
        // The chest shows what the place pays; off the board, what the last group pays.
        EXPECT_EQ(chest->rewards, RuneRaceReward::ToRewards(race->GetRewards(c.row)));
        EXPECT_EQ(chest->ReadyBubble(), nullptr);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RuneRacePopupsTest, RowsAndTheChestPreviewTheirRewardsAndReportEachNewLook) {
    auto race = Race(State::Rankings, 7);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    ItemPreviewer* mine = board->itemPreviewer.get();
    ItemPreviewer* other = board->otherPlayerRewardPreviewer.get();
    RuneRaceReward* chest = board->currentReward.get();

    // Rows count from 0, so the fifth row is number 4, and that number is what its preview
    // reports.
    KLeaderboardPLayerItemJC* fifth = board->rows[4].get();
    EXPECT_EQ(fifth->Rewards, RuneRaceReward::ToRewards(race->GetRewards(4)));
    // The player in row 7 is shown by a floating copy, which carries that place's rewards in place
    // of the slot below it.
    EXPECT_EQ(board->floatingRow->Rewards, RuneRaceReward::ToRewards(race->GetRewards(7)));
    // The player's slot under the floating copy shows nothing.
    EXPECT_FALSE(board->rows[7]->previewButton->gameObject().activeSelf());

    fifth->previewButton->onClick.Invoke();
    EXPECT_TRUE(other->IsPreviewing());
    fifth->previewButton->onClick.Invoke();  // the same row again closes it, unreported
    EXPECT_EQ(GiftsPreviewed(), std::vector<int32_t>{4});

    // Rows and the chest use two previewers that close each other: opening the chest closes the
    // row's bubble. The chest also changes to its opened sprite while its preview is up.
    chest->previewButton->onClick.Invoke();
    EXPECT_FALSE(other->IsPreviewing());
    EXPECT_TRUE(mine->IsPreviewingSameObject(chest));
    EXPECT_EQ(chest->rewardImage->sprite(), chest->openedSprite);
    EXPECT_EQ(GiftsPreviewed(), (std::vector<int32_t>{4, -1}));

    // A row's preview closes the chest's.
    board->rows[20]->previewButton->onClick.Invoke();
    EXPECT_FALSE(mine->IsPreviewing());
    EXPECT_EQ(chest->rewardImage->sprite(), chest->closedSprite);
    EXPECT_TRUE(other->IsPreviewing());
    EXPECT_EQ(GiftsPreviewed(), (std::vector<int32_t>{4, -1, 20}));

    // Scrolling closes the other players' bubble.
    board->scroll->SetVerticalNormalizedPosition(0.3f);
    Frames(1);
    EXPECT_FALSE(other->IsPreviewing());
}

TEST_F(RuneRacePopupsTest, WithTheResultsInTheChestClaimsThePlacesRewardsOnce) {
    auto race = Race(State::RewardReady, 2);
    // What was stored differs from what the place pays: the place wins.
    race->Rewards = {{KDailyPrizeData::DPItemType::gold, 1}};
    race->RewardCollected = false;
    // Taken before the claim, which empties race->Rewards, and checked for content, since two
    // empty lists would compare equal and prove nothing.
    const std::vector<Item> expected = race->GetRewards(2);
    ASSERT_FALSE(expected.empty());
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    RuneRaceReward* chest = board->currentReward.get();
    ASSERT_NE(chest->ReadyBubble(), nullptr);
    for (const auto& row : board->rows) EXPECT_FALSE(row->previewButton->gameObject().activeSelf());
    // After the entrance has had time to play, the chest rests in Idle while its ready bubble
    // stays in PopIn.
    Frames(60);
    EXPECT_TRUE(chest->animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(chest->ReadyBubble()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("PopIn"));

    chest->previewButton->onClick.Invoke();
    // The second press comes before any frame has run, while the board is still there. It must
    // change nothing, which the single save and the single report below confirm.
    chest->previewButton->onClick.Invoke();
    auto top = manager->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupRePrizeReward);
    ASSERT_EQ(top->param.size(), 1u);
    EXPECT_EQ(std::any_cast<std::vector<Item>>(top->param[0]), expected);
    EXPECT_TRUE(race->Rewards.empty());
    EXPECT_TRUE(race->RewardCollected);
    EXPECT_EQ(std::count(saves.begin(), saves.end(), "ReRewardGet"), 1);
    // The end of a rune race goes out under this operation name too, so a search for a rune race
    // name would not find it.
    EXPECT_EQ(Reports("EvJewelCarnivalFinished"), 1u);
    // The board is not expected to be gone straight after the click; its closing is checked a
    // frame later.
    Frames(1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupRuneRaceLeaderboard));
}

TEST_F(RuneRacePopupsTest, WithTheResultsInAndNothingToClaimTheChestStandsOpen) {
    auto race = Race(State::RewardReady, 5);
    // With no rewards left in RewardReady there is nothing to claim: the chest starts on its
    // opened sprite and has no ready bubble.
    race->Rewards.clear();
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    RuneRaceReward* chest = board->currentReward.get();
    EXPECT_EQ(chest->rewardImage->sprite(), chest->openedSprite);
    EXPECT_EQ(chest->ReadyBubble(), nullptr);
    for (const auto& row : board->rows) EXPECT_FALSE(row->previewButton->gameObject().activeSelf());
    // Pressing the open chest neither previews nor reports, unlike in the Rankings state, where
    // the same button does both.
    chest->previewButton->onClick.Invoke();
    EXPECT_FALSE(board->itemPreviewer->IsPreviewing());
    EXPECT_TRUE(GiftsPreviewed().empty());
}

TEST_F(RuneRacePopupsTest, TheJewelCarnivalSharesTheLeaderboardOnItsOwnBackground) {
    Race(State::Rankings, 7);
    auto* runes = Board();
    ASSERT_NE(runes, nullptr);
    EXPECT_EQ(runes->background->sprite(), runes->runeBack);
    EXPECT_TRUE(runes->leagueButton->gameObject().activeSelf());
    EXPECT_FALSE(runes->jewelLeagueButton->gameObject().activeSelf());
    manager->HideAllPopups();
    Frames(1);
    // The same popup type now reads a jewel carnival. Board opens a new popup after the first was
    // hidden, so the background and league button are chosen afresh for this event.
    auto carnival = Configured<JewelCarnival>(State::Rankings);
    carnival->_serverLeaderboard = {{"", "", 50, true, 0}};
    auto* jewels = Board();
    ASSERT_NE(jewels, nullptr);
    EXPECT_EQ(jewels->background->sprite(), jewels->jewelBack);
    EXPECT_TRUE(jewels->jewelLeagueButton->gameObject().activeSelf());
    // Only one of the two league buttons is active for each event, and for the carnival it opens
    // the league popup.
    jewels->jewelLeagueButton->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupReLeague));
}

TEST_F(RuneRacePopupsTest, TheTutorialPagesPlaceTheirButtonAndScaleByAspect) {
    // The samples lie on both sides of each change: a narrow screen of 0.40 shrinks the page to
    // 0.9, from 0.45 to 0.65 it has full size, and at 0.70 it shrinks to 0.8 and its button moves
    // up from -600 to -500.
    const struct {
        float aspect;
        float y;
        float scale;
    } splash[] = {{0.40f, -600, 0.9f}, {0.45f, -600, 1}, {0.5625f, -600, 1}, {0.65f, -600, 1}, {0.70f, -500, 0.8f}};
    for (const auto& c : splash) {
        SCOPED_TRACE(c.aspect);
        const RuneRaceTutorialPlacement p = RuneRaceSplashTutorial::PlacementFor(c.aspect);
        ASSERT_TRUE(p.closeButton);
        EXPECT_EQ(*p.closeButton, (engine::Vector3{0, c.y, 0}));
        EXPECT_FLOAT_EQ(p.scale, c.scale);
    }
    // Here a narrow portrait screen keeps full size. In landscape the placement has no button
    // position at all, and only the scale changes: 0.8 at 1.33 and 1 from 1.5 on.
    const struct {
        float aspect;
        bool landscape;
        std::optional<float> y;
        float scale;
    } howTo[] = {{0.5f, false, -600.f, 1},   {0.65f, false, -600.f, 1}, {0.7f, false, -500.f, 0.8f},
                 {1.33f, true, std::nullopt, 0.8f}, {1.5f, true, std::nullopt, 1}, {1.78f, true, std::nullopt, 1}};
    for (const auto& c : howTo) {
        SCOPED_TRACE(c.aspect);
        const RuneRaceTutorialPlacement p = RuneRaceLeaderboardTutorial::PlacementFor(c.aspect, c.landscape);
        EXPECT_EQ(p.closeButton.has_value(), c.y.has_value());
        // Both are tested before they are read, because reading an empty optional would be
        // undefined and the check above does not stop the test.
        if (p.closeButton && c.y) {
            EXPECT_EQ(*p.closeButton, (engine::Vector3{0, *c.y, 0}));
        }
        EXPECT_FLOAT_EQ(p.scale, c.scale);
    }
}

TEST_F(RuneRacePopupsTest, AShownPageFollowsTheScreensAspect) {
    Race(State::Rankings, 7);
    manager->ShowPopupNow(PopupType::PopupRuneRaceInitial);
    Frames(1);
    RuneRaceSplashTutorial* page = Top<PopupRuneRaceInitial>()->tutorial.get();
    ASSERT_NE(page, nullptr);
    // The expected placement is worked out from the current screen's aspect, so the test holds no
    // numbers tied to one window size.
    const RuneRaceTutorialPlacement now = RuneRaceSplashTutorial::PlacementFor(PopupBase::CalculateAspect());
    EXPECT_EQ(page->closeButton->gameObject().transform().localPosition(), *now.closeButton);
    EXPECT_FLOAT_EQ(page->scaler->transform().localScale().x, now.scale);
    // Moved by hand, the page lays itself out again only once the aspect changes.
    page->RotationChanged(0.3f);
    Frames(1);
    // After the frame the scale has to be the one for the screen's own aspect, not one for the 0.3
    // passed in by hand.
    EXPECT_FLOAT_EQ(page->scaler->transform().localScale().x, now.scale);
}


TEST_F(RuneRacePopupsTest, TheJewelCarnivalsTapToClaimClosesTheBoardItIsIn) {
    auto carnival = Configured<JewelCarnival>(State::RewardReady);
    // The player is the second of two rows, so LastPlayerPosition is 1. The row's name and id are
    // blank, and its fourth field marks it as the player's.
    carnival->_serverLeaderboard = {{"Bo", "1001", 90, false, 0}, {"", "", 50, true, 0}};
    carnival->LastPlayerPosition = 1;
    carnival->Rewards = {{KDailyPrizeData::DPItemType::potion, 30}};
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    // The carnival is claimed from the player's floating row, not from a chest, and the button is
    // there only because a reward is waiting.
    ASSERT_TRUE(board->floatingRow->tapToClaim->gameObject().activeSelf());
    board->floatingRow->tapToClaim->onClick.Invoke();
    Frames(1);
    // The whole stack is compared, so the test fails if the board stays underneath the prize popup
    // or if a second prize popup opens.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRePrizeReward});
}

}  // namespace
