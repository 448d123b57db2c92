// The ranking event's popups on the real popup manager, headless: the start and qualification
// popups, the result and its claim, the prize chest, the leaderboard with its rows and the
// player's travelling row, the double booster's announcement and card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "engine/HttpClient.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "map/quests/KQuests.h"
#include "platform/SocialNetwork.h"
#include "ranking/KLeaderboardPLayerItemJC.h"
#include "ranking/KPopupReDone.h"
#include "ranking/KPopupReLeaderboard.h"
#include "ranking/KReLeagueViews.h"
#include "ranking/KPopupReNotice.h"
#include "ranking/KPopupReQualify.h"
#include "ranking/KPopupReReward.h"
#include "ranking/KPopupReStart.h"
#include "ranking/PopupReJcDoubleBooster.h"
#include "ranking/RankingPopupTemplates.h"
#include "ranking/RePopupKit.h"
#include "ranking/ReJcDoubleBoosterCardBubble.h"
#include "ranking/RectChange.h"
#include "RankingFixture.h"
#include "social/network/ProfileImageGetter.h"
#include "support/PictureServer.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;
using rankingtest::PopupType;
using rankingtest::State;
using Item = KDailyPrizeData::DPRewardItem;
using Kind = KDailyPrizeData::DPItemType;

// Puts the shipped skins and ranking pictures into the assets folder in use at the moment, so that
// the popups can load them from there.
void CopyAssets() {
    for (const char* folder : {"Resources/Skins", "Resources/Ranking"}) {
        const fs::path to = fs::path(engine::Paths::AssetsFolder()) / folder;
        // When the folder in use is the shipped one, source and target are the same and there is
        // nothing to copy.
        if (to == fs::path(MARBLE_ASSETS_DIR) / folder) continue;
        fs::create_directories(to);
        // Overwriting lets the copy run again for each test without failing on files that are
        // already there.
        fs::copy(fs::path(MARBLE_ASSETS_DIR) / folder, to,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // A skin cached before the copy would hide the files that have just arrived.
    KPlayer::ClearCachedSkin();
}

// Fixture for popups on the real manager with no pictures drawn. Tests open a popup through Open,
// press its buttons by invoking onClick, run frames and then check the stack, the event and the
// player's balance. Saves are recorded by description, so a test can tell that an action stored
// something.
class RankingPopupsTest : public rankingtest::RankingTest {
protected:
    RankingPopupsTest() {
        CopyAssets();
        RankingPopupTemplates::Register();
        KPopupDeepLinkReward::RegisterTemplate();
        // The listener holds a bare `this`, and SaveStarted outlives the fixture. The destructor
        // therefore has to remove it, or the next save would write into a destroyed vector.
        saveSub_ = KSaveLoad::SaveStarted.AddListener(
            [this](const std::string& description, const KSaveLoad::Parts&) { saves_.push_back(description); });
    }
    ~RankingPopupsTest() override { KSaveLoad::SaveStarted.RemoveListener(saveSub_); }

    // Counts since the start of the test. A test that loops over cases takes the number beforehand
    // and compares the difference.
    size_t SavesWith(const std::string& description) const {
        return static_cast<size_t>(std::count(saves_.begin(), saves_.end(), description));
    }

    // 50 backend rows, scores falling by 10, with the player's at the 0-based `playerRow`.
    void Board(KReCore& event, int32_t playerRow) {
        // Cleared first, so that the same event can be given another board. For playerRow 12 the
        // player's entry and event.Score are both 880.
        event._serverLeaderboard.clear();
        for (int32_t i = 0; i < 50; ++i) {
            const bool me = i == playerRow;
            event._serverLeaderboard.push_back(
                {me ? "" : "P" + std::to_string(i), me ? "" : std::to_string(1000 + i), 1000 - 10 * i, me, 0});
        }
        event.Score = 1000 - 10 * playerRow;
    }

    std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->text() : "<none>"; }

    std::vector<std::string> saves_;
    uint64_t saveSub_ = 0;

    // Shows a popup at once and runs one frame before taking the top of the stack. The result is
    // null when the top popup is of another type, so callers assert on it before use. Animations
    // have advanced by just this one frame when it returns.
    template <class T>
    T* Open(PopupType type, KSingletonePopupController::Parameters params = {}) {
        manager->ShowPopupNow(type, std::move(params));
        Frames(1);
        return Top<T>();
    }
};

TEST_F(RankingPopupsTest, RewardTextsReadAsHoursMinutesOrCounts) {
    // Minutes turn into hours from 120 up when they divide evenly: 120 is "2h" and 180 is "3h". 90
    // does not divide, and 60 stays "60m". Other kinds of reward show a count.
    const struct {
        RewardType type;
        int32_t amount;
        const char* text;
    } cases[] = {{RewardType::infinity_lives, 120, "2h"}, {RewardType::infinity_lives, 90, "90m"},
                 {RewardType::infinity_lives, 60, "60m"}, {RewardType::infinity_lives, 180, "3h"},
                 {RewardType::thunderbolt, 5, "X5"},      {RewardType::gold, 120, "X120"}};
    for (const auto& c : cases)
        EXPECT_EQ(RePopupKit::RewardText(static_cast<int32_t>(c.type), c.amount), c.text) << c.amount;
}

TEST_F(RankingPopupsTest, TheStartPopupShowsProgressAndLosesItsCloseButtonOnceRanking) {
    // The score is shown against a goal of 100. 40 fills 0.4 of the bar; 130 is capped to
    // "100/100" and a full bar. The button says "play" only at score 0, and in the rankings the
    // popup can no longer be closed.
    const struct {
        State state;
        int32_t score;
        const char* scoreText;
        float fill;
        const char* play;
        bool closable;
    } cases[] = {{State::Qualification, 0, "0/100", 0.f, "play", true},
                 {State::Qualification, 40, "40/100", 0.4f, "resume", true},
                 {State::Rankings, 130, "100/100", 1.f, "resume", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreText);
        auto event = Configured(c.state);
        event->Score = c.score;
        event->QualificationReward = static_cast<int32_t>(RewardType::infinity_lives);
        event->QualificationRewardCount = 120;
        auto* popup = Open<KPopupReStart>(PopupType::PopupReStart);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->scoreText), c.scoreText);
        EXPECT_FLOAT_EQ(popup->fillBar->fillAmount(), c.fill);
        EXPECT_EQ(TextOf(popup->playText), KLocalization::Get(c.play));
        EXPECT_EQ(TextOf(popup->rewardText), "2h");
        EXPECT_EQ(popup->closeButton->gameObject().activeSelf(), c.closable);
        EXPECT_EQ(popup->canBeClosed, c.closable);
        // The countdown runs to the end of the event, not to the end of the qualification.
        EXPECT_EQ(popup->countdown->end(), event->DateEnd);
        // Hidden before the next case, whose popup would otherwise be shown while this one is
        // still open.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RankingPopupsTest, PlayMakesTheNextEventLevelCurrentAndQueuesItsPlayPopup) {
    auto event = Configured(State::Qualification);
    // A known level first, so that the change made by the button is visible.
    KMetaData::CurrentLevel(3);
    auto* popup = Open<KPopupReStart>(PopupType::PopupReStart);
    ASSERT_NE(popup, nullptr);
    popup->playButton->onClick.Invoke();
    // Asked after the click. The answer has to be the level the button has just made current, so
    // moving to it must not advance the event's own idea of the next level.
    const int32_t next = event->GetNextPlayablelevel();
    EXPECT_EQ(KMetaData::CurrentLevel(), next);
    // The start popup has to close before the queued one opens. The check below compares the whole
    // stack, so a start popup left underneath would fail it.
    Frames(30);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelPlay});
}

TEST_F(RankingPopupsTest, TheQualificationBarFillsWithTheSquareOfTheElapsedShareOnlyWhileRanking) {
    // The four points fit a bar that waits 0.25 and then fills for 1: at 0.75 the elapsed share is
    // 0.5 and its square 0.25. From 1.25 on the share is full and the result stays at the second
    // argument, the target.
    EXPECT_FLOAT_EQ(KPopupReQualify::FillAt(0.25f, 1), 0);
    EXPECT_FLOAT_EQ(KPopupReQualify::FillAt(0.75f, 1), 0.25f);
    EXPECT_FLOAT_EQ(KPopupReQualify::FillAt(1.25f, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(KPopupReQualify::FillAt(3, 0.8f), 0.8f);

    auto event = Configured(State::Qualification);
    // 50 of 100 points, hence the fill of 0.5 right after opening.
    event->Score = 50;
    auto* early = Open<KPopupReQualify>(PopupType::PopupReQualify);
    ASSERT_NE(early, nullptr);
    EXPECT_FLOAT_EQ(early->fillBar->fillAmount(), 0.5f) << "outside the rankings the bar is full at once";
    manager->HideAllPopups();
    Frames(1);

    // The same event is changed in place and the popup opened afresh, which now starts the
    // animated filling.
    event->State = State::Rankings;
    event->Score = 100;
    auto* popup = Open<KPopupReQualify>(PopupType::PopupReQualify);
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->fillBar->fillAmount(), 0.01f);
    // 90 frames are 1.5 s, past the 1.25 at which the filling ends.
    Frames(90);
    EXPECT_FLOAT_EQ(popup->fillBar->fillAmount(), 1.f);
}

TEST_F(RankingPopupsTest, CollectAndCloseBothHandTheQualificationRewardToTheRewardPopup) {
    // Closing must not lose the reward, so both buttons are put through the same checks, each with
    // a fresh event and popup.
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "close" : "collect");
        auto event = Configured(State::Rankings);
        event->QualificationReward = static_cast<int32_t>(RewardType::infinity_lives);
        event->QualificationRewardCount = 90;
        auto* popup = Open<KPopupReQualify>(PopupType::PopupReQualify);
        ASSERT_NE(popup, nullptr);
        (viaClose ? popup->closeButton : popup->collectButton)->onClick.Invoke();
        Frames(1);
        // The whole stack is compared: the qualification popup is gone and the reward popup is the
        // only one left.
        EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupDeepLinkReward});
        auto* reward = Top<KPopupDeepLinkReward>();
        ASSERT_NE(reward, nullptr);
        ASSERT_EQ(reward->rewardItems.size(), 1u);
        // Type and amount pass through unchanged. The 90 is still a number of minutes here;
        // turning it into text is left to the popup that shows it.
        EXPECT_EQ(reward->rewardItems[0].type, RewardType::infinity_lives);
        EXPECT_EQ(reward->rewardItems[0].amount, 90);
        EXPECT_EQ(reward->causeOfOpening, "jewelCarnivalQualification");
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RankingPopupsTest, TheResultShowsTheReachedLeagueAndItsMovement) {
    // The league shown is the old one plus the movement, held between 0 and 4: 1 + 1 gives 2,
    // while 4 + 1 stays 4 and 0 - 1 stays 0. The title and the indicator follow the movement
    // itself, so a promotion in the top league still reads as one.
    const struct {
        int32_t league, rankUp, shown;
        const char* titleKey;
        bool indicator;
    } cases[] = {{1, 1, 2, "jewel_carnival_done_title1", true},
                 {4, 1, 4, "jewel_carnival_done_title1", true},
                 {0, -1, 0, "jewel_carnival_done_title2", true},
                 {2, 0, 2, "jewel_carnival_done_title3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleKey);
        auto event = Configured(State::RewardReady);
        event->League = c.league;
        event->RankUp = c.rankUp;
        auto* popup = Open<KPopupReDone>(PopupType::PopupReDone);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->league, c.shown);
        // Leagues count from 0 and the text keys from 1, so league 2 reads "jewel_carnival_rank3".
        EXPECT_EQ(TextOf(popup->leagueTitle), KLocalization::Get("jewel_carnival_rank" + std::to_string(c.shown + 1)));
        EXPECT_EQ(TextOf(popup->title), KLocalization::Get(c.titleKey));
        EXPECT_EQ(popup->promotionIndicator->gameObject().activeSelf(), c.indicator);
        ASSERT_TRUE(popup->createdEmblem);
        auto* flag = popup->createdEmblem->GetComponent<KReDoneFlagTemplate>();
        ASSERT_NE(flag, nullptr);
        // -1 means that no league has been shown yet. Setting it at once would play the flag's
        // change behind the opening animation.
        EXPECT_EQ(flag->shownLeague, -1) << "the flag waits for the opening animation";
        Frames(30);
        EXPECT_EQ(flag->shownLeague, c.shown);
        const auto ended = SentRecords("event_ended");
        ASSERT_FALSE(ended.empty());
        // The last record is the one of this case, since the earlier cases have sent theirs too.
        EXPECT_EQ(ended.back().data.value("event_name", ""), "JewelCarnival");
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RankingPopupsTest, ClosingTheResultGrantsTheRowsRewardOnlyForAnEventThatRanked) {
    // Both states go through the same closing; the one that never left the qualification must end
    // without a grant and without a chest.
    for (State state : {State::RewardReady, State::Qualification}) {
        SCOPED_TRACE(static_cast<int>(state));
        auto event = Configured(state);
        event->League = 1;
        // An hour in the past, so the event is over by the clock as well.
        event->DateEnd = clock().UtcNow().AddHours(-1);
        Board(*event, 0);
        // A stored reward that differs from the table's on purpose. The 300 potions checked below
        // come from the league and row, and the stored gold must be gone afterwards in both
        // states.
        event->Rewards = {{Kind::gold, 5}};
        // The balance carries over from one case to the next, so the grant is measured as a
        // difference.
        const int32_t potionsBefore = KPlayer::GetPlayerPotions();
        auto* popup = Open<KPopupReDone>(PopupType::PopupReDone);
        ASSERT_NE(popup, nullptr);
        popup->Hide();
        Frames(1);
        EXPECT_TRUE(event->Rewards.empty());
        const bool ranked = state == State::RewardReady;
        EXPECT_EQ(KPlayer::GetPlayerPotions() - potionsBefore, ranked ? 300 : 0) << "the first Sapphire row's potions";
        EXPECT_EQ(Stack(), ranked ? std::vector<PopupType>{PopupType::PopupRePrizeReward} : std::vector<PopupType>{});
        // Set even where nothing was granted, so the finished event does not offer its reward
        // again.
        EXPECT_TRUE(event->RewardCollected);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RankingPopupsTest, ThePrizeChestIsThePlacesAmongTheFirstTenAndTheFifthBelow) {
    // Rows 0 to 3 have a chest of their own and the rows from 4 down share the fifth. -1, which is
    // no row at all, gets the fifth as well, so the result can always index the five chest
    // pictures.
    const struct {
        int32_t row, place;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {9, 4}, {10, 4}, {49, 4}, {-1, 4}};
    for (const auto& c : cases) EXPECT_EQ(KPopupReReward::PlaceOf(c.row), c.place) << c.row;

    auto event = Configured(State::RewardReady);
    Board(*event, 12);
    const std::vector<Item> five{{Kind::infinity_lives, 180}, {Kind::superstorm, 1}, {Kind::shockwave, 2},
                                 {Kind::thunderbolt, 2}, {Kind::potion, 1000}};
    // The list is passed as a std::any holding exactly std::vector<Item>. The place is not passed:
    // the popup works it out from the player's row on the board, 12 here.
    auto* chest = Open<KPopupReReward>(PopupType::PopupRePrizeReward, {std::any(five)});
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->place, 4) << "a player below the 10th row opens the fifth chest";
    EXPECT_EQ(chest->chestImage->sprite(), chest->closedChests[4]);
    // Five rewards split into three above and two below, and the first row moves up to y 80 to
    // make room for the second.
    EXPECT_EQ(chest->firstRow->children().size(), 3u);
    EXPECT_EQ(chest->secondRow->children().size(), 2u);
    EXPECT_FLOAT_EQ(chest->firstRow->GetComponent<engine::RectTransform>()->anchoredPosition().y, 80);
    EXPECT_FALSE(chest->claimButton->interactable());
    // The button stays off through the opening. It is still off after 2 s and on a quarter of a
    // second later, so a tap during the animation cannot claim.
    Frames(120);  // 2 s
    EXPECT_FALSE(chest->claimButton->interactable());
    Frames(15);
    EXPECT_TRUE(chest->claimButton->interactable());
    chest->claimButton->onClick.Invoke();
    // The picture changes in the click itself, before the closing clip has run a frame.
    EXPECT_EQ(chest->chestImage->sprite(), chest->openedChests[4]);
    Frames(40);
    EXPECT_TRUE(Stack().empty()) << "the closing clip hides the chest";
}

// ---- The leaderboard ----

TEST_F(RankingPopupsTest, ThePlayersRowTravelsByMovingRowsForSmallStepsAndByScrollingForLongOnes) {
    // Places count from 1 here. 10 to 9 and 12 to 14 are short, so the rows just swap in 0.85 s.
    // 30 to 20 is long and the list scrolls for 2 s instead. 47 to 40 and 3 to 12 touch an end of
    // the list, where scrolling alone cannot keep the row centred, so both happen in the short
    // time.
    const struct {
        int32_t from, to;
        bool rowsMove, scrolls;
        float duration;
    } cases[] = {{10, 9, true, false, 0.85f}, {30, 20, false, true, 2.f}, {20, 30, false, true, 2.f},
                 {47, 40, true, true, 0.85f}, {3, 12, true, true, 0.85f}, {12, 14, true, false, 0.85f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        const auto m = KPopupReLeaderboard::PlanMotion(c.from, c.to, 50);
        EXPECT_EQ(m.rowsMove, c.rowsMove);
        EXPECT_EQ(m.scrolls, c.scrolls);
        EXPECT_FLOAT_EQ(m.duration, c.duration);
    }
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::PlanMotion(47, 40, 50).scrollFrom, 0) << "from the bottom";
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::PlanMotion(3, 12, 50).scrollFrom, 1) << "from the top";
    // For place 20 the formula gives 1 - (0.4444 - 0.0667), about 0.622, where 1 is the top of the
    // list. The step 0.02222 belongs to a list of 50.
    EXPECT_NEAR(KPopupReLeaderboard::FocusPosition(20, 50), 1 - (20 * 0.02222f - 0.06666f), 1e-6);
    // Close to the ends the formula is not used: place 5 would give about 0.956 and is set to 1,
    // and place 46 would give about 0.045 and is set to -1.
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FocusPosition(5, 50), 1);
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FocusPosition(46, 50), -1);
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::Ease(0.5f), 0.5f);
    // Time past the end is held at 1, so a late frame cannot push the row beyond its target.
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::Ease(2), 1);
}

TEST_F(RankingPopupsTest, RowsShowTheirPlacesRewardAndLeagueMovement) {
    for (int32_t p = 1; p <= 50; ++p) {
        // With ten places moving up and ten moving down, 1 to 10 give 1 and 41 to 50 give -1. The
        // lower limit is counted from the end of 50 rows: 50 - 10 = 40 is the last place that
        // stays.
        const int32_t movement = KLeaderboardPLayerItemJC::MovementOf(p, 10, 10);
        EXPECT_EQ(movement, p <= 10 ? 1 : p >= 41 ? -1 : 0) << p;
    }
    // The first three places have pictures 0 to 2 and places 4 to 10 share picture 3. From 11 on
    // there is none, given as -1, unless the wide flag is set, which adds picture 4.
    const struct {
        int32_t position;
        bool wide;
        int32_t picture;
    } rewards[] = {{1, false, 0}, {3, false, 2}, {4, false, 3}, {10, false, 3}, {11, false, -1}, {11, true, 4}};
    for (const auto& c : rewards)
        EXPECT_EQ(KLeaderboardPLayerItemJC::RewardPictureOf(c.position, c.wide), c.picture) << c.position;
    // With the flag set a score of 1 is shown as "0"; without it the number stays as it is.
    EXPECT_EQ(KLeaderboardPLayerItemJC::ScoreText(1, true), "0");
    EXPECT_EQ(KLeaderboardPLayerItemJC::ScoreText(1, false), "1");
    // Halfway through, 1 of 2, the number counted from 30 to 20 is 25. Past the duration it stays
    // at 20 and does not count on.
    EXPECT_EQ(KLeaderboardPLayerItemJC::CountedPosition(30, 20, 1, 2), 25);
    EXPECT_EQ(KLeaderboardPLayerItemJC::CountedPosition(30, 20, 5, 2), 20);

    auto event = Configured(State::Rankings);
    event->League = 2;
    event->NextRank = 10;
    event->LowerRank = 10;
    Board(*event, 20);
    // The old place equals the new one, so the popup opens with no travelling row to disturb the
    // checks.
    event->LastPlayerPosition = 20;
    auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rows.size(), 50u);
    // The places on both sides of each limit: 10 and 11 for moving up and for the reward, 40 and
    // 41 for moving down, and the two ends of the list.
    for (int32_t p : {1, 10, 11, 40, 41, 50}) {
        SCOPED_TRACE(p);
        auto* row = popup->rows[static_cast<size_t>(p - 1)].get();
        EXPECT_EQ(row->arrow->gameObject().activeSelf(), p <= 10 || p >= 41);
        EXPECT_EQ(row->rankStar->gameObject().activeSelf(), p <= 3);
        EXPECT_EQ(row->rewardImage->gameObject().activeSelf(), p <= 10) << "no consolation prize below the 10th";
        EXPECT_EQ(row->rankNumber->text(), std::to_string(p));
    }
    EXPECT_EQ(popup->rows[0]->arrow->color(), popup->rows[0]->arrowGreen);
    EXPECT_EQ(popup->rows[49]->arrow->color(), popup->rows[49]->arrowRed);
}

TEST_F(RankingPopupsTest, AChangedPlaceIsSavedAndTheFloatingRowCountsFromTheOldPlaceToTheNew) {
    // The same two kinds of travel as in the plan, now with 0-based rows: 9 to 8 is place 10 to 9
    // and moves rows only, 29 to 19 is place 30 to 20 and scrolls.
    const struct {
        int32_t lastRow, newRow;
        int scrollFrames;  // frames in which the list moves: 2 s at 60 frames a second
    } cases[] = {{9, 8, 0}, {29, 19, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRow);
        auto event = Configured(State::Rankings);
        Board(*event, c.newRow);
        event->LastPlayerPosition = c.lastRow;
        // Taken before opening, because opening is what stores the new place.
        const size_t savesBefore = SavesWith("ReLeaderboardAnimation");
        auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
        ASSERT_NE(popup, nullptr);
        // The new place is stored when the popup opens, not when the travel ends. A popup closed
        // halfway therefore does not play the same travel again next time.
        EXPECT_EQ(event->LastPlayerPosition, c.newRow);
        EXPECT_EQ(SavesWith("ReLeaderboardAnimation"), savesBefore + 1);
        // The event is kept as JSON in the player preferences, so the saved text itself is
        // searched for the new place, for instance "LastPlayerPosition":19.
        EXPECT_NE(KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT).find("\"LastPlayerPosition\":" + std::to_string(c.newRow)),
                  std::string::npos);
        auto* floating = popup->floatingRow.get();
        ASSERT_NE(floating, nullptr);
        Frames(2);
        EXPECT_EQ(floating->rankNumber->text(), std::to_string(c.lastRow + 1)) << "shows the old place first";
        // Read after the first frames, so that setting up the list does not count as movement.
        const float start = popup->scroll->verticalNormalizedPosition();
        float last = start;
        int moved = 0;
        // At most 4 s, twice the longest travel, so that a travel that never finishes ends in the
        // assertion below and not in an endless loop.
        for (int i = 0; i < 240 && !popup->finished; ++i) {
            Frames(1);
            const float now = popup->scroll->verticalNormalizedPosition();
            // Adds one for a frame in which the list moved by more than 0.001; smaller steps count
            // as standing still.
            moved += std::abs(now - last) > 1e-3f;
            last = now;
        }
        ASSERT_TRUE(popup->finished);
        // Eased, so the first and last frames barely move: far more than 0.85 s, at most 2 s.
        if (c.scrollFrames == 0)
            EXPECT_EQ(moved, 0);
        else
            EXPECT_TRUE(moved > 80 && moved <= c.scrollFrames) << moved;
        // newRow + 1 turns the row into a place, giving about 0.622 for row 19, the same as
        // FocusPosition(20, 50). In the short case the list has to stay where it started.
        EXPECT_NEAR(last, c.scrollFrames > 0 ? 1 - ((c.newRow + 1) * 0.02222f - 0.06666f) : start, 2e-3);
        EXPECT_EQ(floating->rankNumber->text(), std::to_string(c.newRow + 1));
        // Set again by the time the travel is over; the popup drives the list itself until then.
        EXPECT_TRUE(popup->scrollEngage);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(RankingPopupsTest, TheFloatingRowIsPinnedAtTheEdgeItsSlotLeftBy) {
    const float h = KPopupReLeaderboard::RowHeight;
    // The arguments are the slot's y, the view's height and whether to pin. -300 lies inside a
    // view of 600 and is kept. 200 is above it and becomes half a row below the top edge; -900 is
    // beneath it and becomes half a row above the bottom edge. Without pinning the slot's y comes
    // back as it is.
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FloatingY(-300, 600, true), -300);
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FloatingY(200, 600, true), -h / 2);
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FloatingY(-900, 600, true), -(600 - h / 2));
    EXPECT_FLOAT_EQ(KPopupReLeaderboard::FloatingY(-900, 600, false), -900);

    auto event = Configured(State::Rankings);
    Board(*event, 25);
    event->LastPlayerPosition = 25;
    auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
    ASSERT_NE(popup, nullptr);
    // The travel has to be over before the list is scrolled by hand, or both would move it.
    ASSERT_TRUE(RunUntil([&] { return popup->finished; }));
    popup->scroll->SetVerticalNormalizedPosition(1);  // the player scrolls to the top
    Frames(1);
    auto* rt = popup->floatingRow->gameObject().GetComponent<engine::RectTransform>();
    // Measured from the scroll object itself, so the expected edge follows the popup's layout.
    const float viewport = popup->scroll->gameObject().GetComponent<engine::RectTransform>()->rect().height;
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -(viewport - h / 2)) << "pinned at the bottom";
    // With the list at its end, row 25 has left by the top, and the floating row changes edges
    // with it.
    popup->scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -h / 2) << "pinned at the top";
}

TEST_F(RankingPopupsTest, ThePlayersTapToClaimGrantsTheStoredRewardsAndOpensTheChest) {
    auto event = Configured(State::RewardReady);
    Board(*event, 2);
    event->LastPlayerPosition = 2;
    event->Rewards = {{Kind::potion, 30}, {Kind::thunderbolt, 2}};
    event->RewardCollected = false;
    // Only the change is checked. The 30 potions come from event->Rewards, whereas closing the
    // result popup pays by league and row.
    const int32_t potions = KPlayer::GetPlayerPotions();
    auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
    ASSERT_NE(popup, nullptr);
    auto* me = popup->floatingRow.get();
    // The button belongs to the floating row, which stands for the player, while the row of the
    // first place must not offer it.
    ASSERT_TRUE(me->tapToClaim->gameObject().activeSelf());
    EXPECT_FALSE(popup->rows[0]->tapToClaim->gameObject().activeSelf());
    me->tapToClaim->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(KPlayer::GetPlayerPotions() - potions, 30);
    EXPECT_TRUE(event->Rewards.empty());
    EXPECT_TRUE(event->RewardCollected);
    // The claim replaces the leaderboard with the chest, so the chest is the single popup left.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRePrizeReward});
    auto* chest = Top<KPopupReReward>();
    ASSERT_NE(chest, nullptr);
    // The chest receives both rewards although the event's own list is already empty, so they have
    // to be handed over before that list is cleared.
    EXPECT_EQ(chest->rewards.size(), 2u);
    EXPECT_EQ(chest->place, 2);
}

TEST_F(RankingPopupsTest, RowPicturesComeFromTheCacheARandomAvatarOrADownloadWhileSignedIn) {
    testsupport::PictureServer pictures;
    // The address is a static reached by reference. It is kept here and put back at the end, since
    // later tests would otherwise ask a server that has gone.
    const std::string graph = KGameSettings::socialGraphBaseUrl();
    KGameSettings::socialGraphBaseUrl() = pictures.BaseUrl();
    auto social = std::make_unique<platform::FakeSocialNetwork>();
    // The network takes ownership on installation. This pointer stays behind to switch the login
    // and is not used after another network is installed at the end.
    platform::FakeSocialNetwork* sdk = social.get();
    sdk->initialized = true;
    platform::InstallSocialNetwork(std::move(social));
    const engine::SpritePtr avatar = engine::Sprite::Ring();
    // One avatar in the list makes the random choice certain, so a row without a photo can be
    // compared with it directly.
    engine::GameObject::Create("Quests")->AddComponent<KQuests>()->avatarImages = {avatar};
    ProfileImageGetter::ResetForTests();
    const engine::SpritePtr cached = engine::Sprite::Disc();
    // Board gives row i the id 1000 + i, so this is the picture of row 1, and rows 2 to 4 are the
    // other cases.
    ProfileImageGetter::_cachedImages()["1001"] = cached;

    auto event = Configured(State::Rankings);
    Board(*event, 20);
    event->LastPlayerPosition = 20;
    event->_serverLeaderboard[2].FBID = "1002/../../me";  // not of the network's form
    event->_serverLeaderboard[3].FBID = "-1";             // a bot
    const auto rowPicture = [](KPopupReLeaderboard& popup, size_t row) { return popup.rows[row]->picture->sprite(); };
    // Signed out has to come first: the signed-in pass puts the picture of 1004 in the shared
    // cache, where a later signed-out pass would find it.
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        sdk->loggedIn = signedIn;
        auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(rowPicture(*popup, 1), cached) << "from the shared cache";
        // Some frames first, so that the requests are on their way. Otherwise the wait below could
        // see none in flight and end too early.
        Frames(3);
        // The answers come over a real connection, so real time has to pass, not just simulated
        // frames. The frames after it let the rows take their pictures.
        RunUntilReal([&] { return engine::HttpClient::InFlight() == 0; });
        Frames(3);
        EXPECT_EQ(rowPicture(*popup, 2), avatar);
        EXPECT_EQ(rowPicture(*popup, 3), avatar);
        // Counted after both kinds of pass: neither the malformed id nor the bot's may reach the
        // server, not even as a shortened "1002".
        EXPECT_EQ(pictures.Requests("/1002/picture"), 0);
        EXPECT_EQ(pictures.Requests("/-1/picture"), 0);
        const engine::SpritePtr fourth = rowPicture(*popup, 4);
        ASSERT_TRUE(fourth);
        if (signedIn) {
            EXPECT_EQ(pictures.Requests("/1004/picture"), 1);
            // The server paints a shade that depends on the id, so one pixel proves that the row
            // got its own picture and not another's.
            EXPECT_EQ(fourth->texture()->GetPixel(1, 1).r, testsupport::PictureServer::Shade("1004"));
            // The download also goes into the shared cache, so other views find it there.
            EXPECT_EQ(ProfileImageGetter::_cachedImages().at("1004"), fourth);
        } else {
            EXPECT_EQ(fourth, avatar);
            EXPECT_EQ(pictures.TotalRequests(), 0) << "nothing is downloaded while signed out";
        }
        manager->HideAllPopups();
        Frames(1);
    }
    network->SetOnline(false);
    // Without this the offline pass would take the picture from the cache and never reach the case
    // under test.
    ProfileImageGetter::_cachedImages().erase("1004");
    auto* popup = Open<KPopupReLeaderboard>(PopupType::PopupReLeaderboard);
    ASSERT_NE(popup, nullptr);
    Frames(3);
    EXPECT_EQ(rowPicture(*popup, 4), avatar) << "offline";
    // Still the single request from the signed-in pass.
    EXPECT_EQ(pictures.Requests("/1004/picture"), 1);
    manager->HideAllPopups();
    Frames(1);
    // Network, cache and address are shared by the whole program and are put back for the tests
    // that follow.
    platform::InstallSocialNetwork(nullptr);
    ProfileImageGetter::ResetForTests();
    KGameSettings::socialGraphBaseUrl() = graph;
}

// ---- The double booster ----

TEST_F(RankingPopupsTest, TheAnnouncementActivatesTheBoosterAndNamesTheHoursLeft) {
    // The number in the text is replaced by the hours left, rounded up and never below 2: 90
    // minutes and 30 minutes both give 2, and 23 hours and one minute give 24.
    EXPECT_EQ(PopupReJcDoubleBooster::InfoText("next 12 hours", engine::TimeSpan::FromHours(10)), "next 10 hours");
    EXPECT_EQ(PopupReJcDoubleBooster::InfoText("next 12 hours", engine::TimeSpan::FromMinutes(90)), "next 2 hours");
    EXPECT_EQ(PopupReJcDoubleBooster::InfoText("next 12 hours", engine::TimeSpan::FromMinutes(30)), "next 2 hours");
    EXPECT_EQ(PopupReJcDoubleBooster::InfoText("next 12 hours", engine::TimeSpan::FromMinutes(23 * 60 + 1)),
              "next 24 hours");

    auto event = Configured(State::Rankings);
    // The event ends in 10 hours, sooner than the 12 in the sample text, so the announcement has
    // to name 10.
    event->DateEnd = clock().UtcNow().AddHours(10);
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::InActivationTimeframe;
    // An hour ago on purpose. Opening the popup starts the booster and has to write the present
    // time over this one.
    event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().AddHours(-1).Ticks();
    auto* popup = Open<PopupReJcDoubleBooster>(PopupType::PopupReJcDoubleBooster);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, ReJcDoubleBoosterCore::State::Activated);
    // Compared tick for tick, which works because the test's clock does not advance with the
    // frames.
    EXPECT_EQ(event->reJcDoubleBoosterCore.ActivationTime, clock().UtcNow().Ticks());
    EXPECT_EQ(TextOf(popup->mainText),
              PopupReJcDoubleBooster::InfoText(RePopupKit::SkinText("DboosterInfoTime"), engine::TimeSpan::FromHours(10)));
    EXPECT_FALSE(TextOf(popup->timeText).empty());
}

TEST_F(RankingPopupsTest, TheAnnouncementClosesItselfWhileAStateSyncRuns) {
    auto event = Configured(State::Rankings);
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::InActivationTimeframe;
    event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().Ticks();
    // While the event's state is being synchronised the announcement must not start the booster,
    // so it has to leave again without touching the state.
    event->IsReSyncInProgress = true;
    // Called on the manager directly, since Open would look for a popup that is expected to be
    // gone.
    manager->ShowPopupNow(PopupType::PopupReJcDoubleBooster);
    Frames(2);
    // Taken back before the checks, so nothing after them runs with a sync pending.
    event->IsReSyncInProgress = false;
    EXPECT_TRUE(Stack().empty());
    // Still waiting for activation, so the announcement can be made another time.
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, ReJcDoubleBoosterCore::State::InActivationTimeframe);
}

TEST_F(RankingPopupsTest, TheBoosterEndsOnceEveryLevelOfTheWindowIsPlayed) {
    // The window is 20 levels on the user journey and 60 otherwise, which is why 20 entries end
    // the booster in the first case and not in the last. One entry too few keeps it running, and
    // so does a full list with a zero in it.
    const struct {
        bool journey;
        size_t entries;
        bool withZero;
        bool ends;
    } cases[] = {{true, 20, false, true}, {true, 19, false, false}, {true, 20, true, false},
                 {false, 60, false, true}, {false, 59, false, false}, {false, 20, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.journey << " " << c.entries << " " << c.withZero);
        auto event = Configured(State::Rankings);
        event->IsUserJourney = c.journey;
        event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Activated;
        event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().Ticks();
        event->CurrentProgress.assign(c.entries, 1);
        // One zero among the 20 entries stands for a level not yet played, so counting the entries
        // is not enough.
        if (c.withZero) event->CurrentProgress[3] = 0;
        event->reJcDoubleBoosterCore.UpdateStateOnSceneMap();
        EXPECT_EQ(event->reJcDoubleBoosterCore.state == ReJcDoubleBoosterCore::State::Ended, c.ends);
    }
}

TEST_F(RankingPopupsTest, TheCardsBubbleIgnoresTapsWhileItMovesAndClosesWhenOpen) {
    engine::GameObject* object = engine::GameObject::Create("Bubble");
    auto* bubble = object->AddComponent<ReJcDoubleBoosterCardBubble>();
    // How long the bubble stays open before it closes by itself. It is kept short so that the last
    // step fits into 80 frames.
    bubble->time = 1;
    using B = ReJcDoubleBoosterCardBubble::BubbleState;
    bubble->Toggle();
    EXPECT_EQ(bubble->state, B::Opening);
    // A tap counts only in the resting states, Open and Closed. Turning round in mid-movement
    // would leave two animations working on the same bubble.
    bubble->Toggle();
    EXPECT_EQ(bubble->state, B::Opening) << "a tap while opening is ignored";
    Frames(2);
    EXPECT_EQ(bubble->state, B::Open);
    // With the bubble at rest and open the same call closes it, well before its time is up.
    bubble->Toggle();
    EXPECT_EQ(bubble->state, B::Closing);
    Frames(2);
    EXPECT_EQ(bubble->state, B::Closed);
    bubble->Toggle();
    // 80 frames are about 1.3 s: the opening, the second it stays open and the closing all fit in.
    Frames(80);
    EXPECT_EQ(bubble->state, B::Closed) << "it closes by itself after its time";
}

TEST_F(RankingPopupsTest, ARectChangeAppliesOnlyWhatItIsToldToChange) {
    engine::GameObject* object = engine::GameObject::Create("Rect");
    // A pose different from the target in position and rotation, so a value left alone can be told
    // from one that was applied.
    object->transform().SetLocalPosition({5, 6, 0});
    object->transform().SetLocalRotation(10);
    auto* change = object->AddComponent<RectChange>();
    change->changePos = true;
    change->localPos = {92, -350, 0};
    // Filled in while changeRot is still off. The rotation has to stay at 10 after the first
    // Apply, because the flags decide and not the values.
    change->localRot = {0, 0, 45};
    change->changeScale = true;
    change->localScale = {2, 2, 1};
    change->Apply();
    EXPECT_EQ(object->transform().localPosition(), (engine::Vector3{92, -350, 0}));
    EXPECT_FLOAT_EQ(object->transform().localRotation(), 10) << "rotation was not asked for";
    EXPECT_EQ(object->transform().localScale(), (engine::Vector3{2, 2, 1}));
    // Apply can be called again after a flag changes. The rotation then takes the z component of
    // localRot, 45.
    change->changeRot = true;
    change->Apply();
    EXPECT_FLOAT_EQ(object->transform().localRotation(), 45);
}

}  // namespace
