// The pooled leaderboard list: rows taken again from the pool, a second answer that refills the
// list without adding to it, the player's row centred between its pinned copies and the masks
// that follow the scroll, and the loading popup over the list while it settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "ranking/RankingLeaderboard.h"
#include "ranking/RuneRace.h"
#include "RankingFixture.h"
#include "SourceDirs.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using rankingtest::PopupType;
using rankingtest::State;
using Kind = KDailyPrizeData::DPItemType;

// Fixture with an empty leaderboard on its own 540x960 canvas, the pool filled and no event set up
// yet. A test first calls Board, which makes the backend answer, and then CenterOnPlayer, which
// lays that answer out in pooled rows. The list is never handed the event: several tests drop what
// Board returns, so the list has to find it through what Configured sets up.
class RankingLeaderboardTest : public rankingtest::RankingTest {
protected:
    RankingLeaderboardTest() {
        KPlayer::playerName = "Ada";
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        RankingLeaderboard::RegisterTemplate();
        list = RankingLeaderboard::Build(*canvas, {470, 640}, {0, 0});
    }
    // The name is a static of KPlayer and would reach the next test if it stayed set.
    ~RankingLeaderboardTest() override { KPlayer::playerName.reset(); }

    // 50 backend rows of falling scores with the player's at the 0-based `playerRow`.
    template <class T = RuneRace>
    std::shared_ptr<T> Board(int32_t playerRow) {
        auto event = Configured<T>(State::Rankings);
        for (int32_t i = 0; i < 50; ++i) {
            const bool me = i == playerRow;
            // The player's entry has an empty name and id and is marked by the flag alone; the
            // name shown for it comes from KPlayer::playerName. With playerRow 4, the entry at i =
            // 4 scores 960.
            event->_serverLeaderboard.push_back(
                {me ? "" : "P" + std::to_string(i), me ? "" : std::to_string(1000 + i), 1000 - 10 * i, me, 0});
        }
        // Has to equal the score in the player's own entry, 1000 - 40 = 960 for row 4, because the
        // rows are later compared with event->Score.
        event->Score = 1000 - 10 * playerRow;
        return event;
    }

    // PooledRows also holds the hidden rows waiting for reuse, so the active flag decides what
    // counts as shown.
    std::vector<RankingLeaderboardPlayer*> Shown() const {
        std::vector<RankingLeaderboardPlayer*> shown;
        for (auto* row : list->PooledRows())
            if (row->gameObject().activeSelf()) shown.push_back(row);
        return shown;
    }

    // Centre of a row measured from the viewport's top edge, negative downwards. The row's y is
    // negative inside the content and the content's y grows as the list scrolls down, so the sum
    // is what is seen: with a 640 view, row 20 lies at -(20.5 h), the content at 20.5 h - 320, and
    // the centre comes out at -320.
    float RowCentre(RankingLeaderboardPlayer& row) const {
        return row.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y +
               list->scroll->content()->anchoredPosition().y;
    }
    float Viewport() const { return list->scroll->viewport()->rect().height; }

    // The rows' pictures, read only.
    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    engine::GameObject* canvas = nullptr;
    RankingLeaderboard* list = nullptr;
};

TEST_F(RankingLeaderboardTest, RowsComeFromThePoolAndASecondAnswerAddsNone) {
    Board(20);
    ASSERT_EQ(list->PooledRows().size(), 20u) << "the template fills the pool";
    // A copy of the first 20 pointers, taken before the pool grows to 50, so the later check looks
    // at exactly these rows.
    std::vector<RankingLeaderboardPlayer*> pooled = list->PooledRows();
    list->CenterOnPlayer();
    ASSERT_EQ(Shown().size(), 50u);
    EXPECT_EQ(list->PooledRows().size(), 50u);
    for (auto* row : pooled) EXPECT_TRUE(row->gameObject().activeSelf()) << "the pooled rows are used first";

    list->CenterOnPlayer();
    EXPECT_EQ(list->PooledRows().size(), 50u) << "the same answer twice";
    EXPECT_EQ(Shown().size(), 50u);

    // Hidden again for the next opening, and kept.
    list->InitLeaderboard();
    // Hiding leaves the rows in the pool, which is why the next CenterOnPlayer can show 50 again
    // without making new ones.
    EXPECT_TRUE(Shown().empty());
    list->CenterOnPlayer();
    EXPECT_EQ(Shown().size(), 50u);
    EXPECT_EQ(list->PooledRows().size(), 50u);
}

TEST_F(RankingLeaderboardTest, EachRowShowsItsPlacementNameScoreAndRewards) {
    auto event = Board(4);
    list->CenterOnPlayer();
    const auto rows = Shown();
    ASSERT_EQ(rows.size(), 50u);
    // Finds a row by its position, since the order of the pool says nothing about the order on
    // screen. Index 4 is looked for at -(4.5 * RowHeight). The floats are compared exactly, so the
    // expression must round as the list's own placement does; without a match the result is null
    // and the caller asserts on it.
    const auto placed = [&](size_t index) {
        for (auto* row : rows)
            if (row->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y ==
                -(static_cast<float>(index) * RankingLeaderboard::RowHeight + RankingLeaderboard::RowHeight / 2))
                return row;
        return static_cast<RankingLeaderboardPlayer*>(nullptr);
    };
    // The first three places show a star and a bare number, the places after them a "#" and no
    // star. Row 4 must stay out of these cases, because it is the player's and shows "Ada" instead
    // of "P4".
    const struct {
        size_t index;
        const char* rank;
        bool star, reward;
    } cases[] = {{0, "1", true, true}, {2, "3", true, true}, {3, "#4", false, true}, {30, "#31", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        RankingLeaderboardPlayer* row = placed(c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->rankPlacementText->text(), c.rank);
        EXPECT_EQ(row->star->gameObject().activeSelf(), c.star);
        EXPECT_EQ(row->reward->gameObject().activeSelf(), c.reward) << "the rune race rewards every row";
        EXPECT_EQ(row->nameText->text(), "P" + std::to_string(c.index));
        EXPECT_EQ(row->streakScore(), 1000 - 10 * static_cast<int32_t>(c.index));
        EXPECT_EQ(row->collectionImage->sprite(), row->runeSprite);
    }
    // The player's row and both pinned copies are the player.
    RankingLeaderboardPlayer* me = list->currentPlayer.get();
    ASSERT_NE(me, nullptr);
    // The current player is one of the 50 list rows, while the pinned top and bottom copies are
    // separate objects filled with the same data.
    EXPECT_EQ(me, placed(4));
    for (auto* row : {me, list->topPlayer.get(), list->bottomPlayer.get()}) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nameText->text(), "Ada");
        EXPECT_EQ(row->streakScore(), event->Score);
        // Row 4 is 0-based, so the place shown is 5.
        EXPECT_EQ(row->rankPlacementText->text(), "#5");
        EXPECT_EQ(row->playerBackground->sprite(), row->playerBackgroundSprite);
        ASSERT_TRUE(row->rewardView);
        EXPECT_TRUE(row->rewardView->gameObject().activeSelf());
    }
    // A reused row that was the player's takes the others' look again.
    Board(10);
    list->CenterOnPlayer();
    // `me` still points at the object that showed row 4. With the player now in row 10 it serves
    // another entry, and a background that was not set back would mark two rows as the player's.
    EXPECT_EQ(me->playerBackground->sprite(), me->nonPlayerBackgroundSprite);

    // The gold of the reward table shows as gold; kinds without a preview as nothing.
    EXPECT_EQ(RuneRace::GetRewardTypeFrom(Kind::gold), RewardType::gold);
    EXPECT_EQ(RuneRace::GetRewardTypeFrom(Kind::infinity_lives), RewardType::infinity_lives);
    EXPECT_EQ(RuneRace::GetRewardTypeFrom(Kind::potion), RewardType::potion);
    EXPECT_EQ(RuneRace::GetRewardTypeFrom(Kind::gem), RewardType::none);
    EXPECT_EQ(RuneRace::GetRewardTypeFrom(Kind::ChakraCharge), RewardType::none);

    // A jewel carnival's rows show jewels.
    Board<JewelCarnival>(4);
    list->CenterOnPlayer();
    EXPECT_EQ(list->currentPlayer->collectionImage->sprite(), list->currentPlayer->jewelSprite);
}

TEST_F(RankingLeaderboardTest, ThePlayersRowIsCentredWithinTheListsEnds) {
    const float h = RankingLeaderboard::RowHeight;
    // Row 20 is centred by taking half the 640 view from its middle, 20 h + h / 2 - 320. For rows
    // 0 and 2 that would be negative, so the offset stops at 0; row 49 stops at 50 h - 640, where
    // the last row touches the lower edge.
    const struct {
        int32_t row;
        float offset;
    } cases[] = {{0, 0}, {2, 0}, {20, 20 * h + h / 2 - 320}, {49, 50 * h - 640}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RankingLeaderboard::CenteredOffset(c.row, 50, 640), c.offset) << c.row;
    EXPECT_FLOAT_EQ(RankingLeaderboard::CenteredOffset(3, 5, 640), 0) << "a list shorter than the view";

    Board(20);
    list->CenterOnPlayer();
    RankingLeaderboardPlayer* me = list->currentPlayer.get();
    ASSERT_NE(me, nullptr);
    EXPECT_FLOAT_EQ(RowCentre(*me), -Viewport() / 2) << "midway between the pinned copies";
    EXPECT_FALSE(list->scroll->enabled()) << "no scrolling while the list settles";
    // The second frame after CenterOnPlayer gives scrolling back, the same frame in which the
    // loading popup goes.
    Frames(2);
    EXPECT_TRUE(list->scroll->enabled());
    EXPECT_TRUE(list->scroll->inertia);
    EXPECT_FALSE(list->topMask->activeSelf());
    EXPECT_FALSE(list->bottomMask->activeSelf());
}

TEST_F(RankingLeaderboardTest, TheMaskOfTheEdgeThePlayersRowPassedShows) {
    // Row 25 is far enough from both ends to leave the view whichever way the list is scrolled.
    Board(25);
    list->CenterOnPlayer();
    Frames(2);
    list->scroll->SetVerticalNormalizedPosition(1);  // up to the first row: the player is below
    EXPECT_TRUE(list->bottomMask->activeSelf());
    EXPECT_FALSE(list->topMask->activeSelf());
    list->scroll->SetVerticalNormalizedPosition(0);  // down to the last row: the player is above
    EXPECT_TRUE(list->topMask->activeSelf());
    EXPECT_FALSE(list->bottomMask->activeSelf());
    // Set by hand to hold the masks. The same scroll to the top showed the bottom mask above; now
    // the top mask from the previous step has to stay.
    list->moving = true;
    list->scroll->SetVerticalNormalizedPosition(1);
    EXPECT_TRUE(list->topMask->activeSelf()) << "nothing changes while the row moves";
}

TEST_F(RankingLeaderboardTest, TheLoadingPopupCoversTheListForTheFramesItTakes) {
    Board(20);
    list->InitLeaderboard();
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading)) << "from the next frame";
    Frames(1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
    // A second call while the popup is already up must not stack another one.
    list->InitLeaderboard();
    Frames(1);
    const std::vector<PopupType> stack = Stack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), PopupType::PopupLoading), 1) << "never twice";
    list->CenterOnPlayer();
    // One frame after centring the popup still covers the list, and the next frame removes it. A
    // change to the settling time has to change both checks.
    Frames(1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
    Frames(1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
}

}  // namespace
