// The jewel carnival's slots, ornaments and scoring, and the empty event.
#include <gtest/gtest.h>

#include "RankingFixture.h"
#include "gameplay/KMetaData.h"

using namespace rankingtest;

namespace {

// Checks how a jewel carnival maps levels to slots, how many ornaments a slot gives and how
// recording a level changes score and progress. Slots are the shared base: ornaments and
// completion look a level up by its slot. The carnival tests call the event's methods directly,
// without UpdateState, so no state change gets in between. The last test makes similar calls on
// the empty event, which stays as it was.
class JewelCarnivalTest : public RankingTest {};

// A level from StartLevel on gets level - 81; one below it gets that plus 120, so 80 gives 119 and
// 1 gives 40. Nothing is clamped: -40 runs past the front to -1.
TEST_F(JewelCarnivalTest, SlotsCountFromTheStartAndReplaysSitBehind) {
    auto event = Configured(State::Rankings);  // StartLevel 81
    struct Case {
        int32_t level;
        int32_t slot;
    } cases[] = {{81, 0}, {100, 19}, {80, 119}, {1, 40}, {-39, 0}, {-40, -1}, {-100, -61}};
    for (const Case& c : cases) EXPECT_EQ(event->GetLevelMaskIndex(c.level), c.slot) << c.level;
}

// The slot modulo the number of letters picks the letter; A, B and C give 10, 20 and 30 plus the
// draw, and D gives none. With a draw of 7, level 85 has slot 4, 4 % 4 = 0, so A and 17.
TEST_F(JewelCarnivalTest, OrnamentsFollowTheSlotsLetter) {
    auto event = Configured(State::Rankings);
    KGameSettings::ReLevels() = "ABCD";
    draw = 7;
    struct Case {
        int32_t level;
        int32_t ornaments;
    } cases[] = {
        {81, 17}, {82, 27}, {83, 37}, {84, 0}, {85, 17},
        {80, 0},   // slot 119, letter 3: D
        {78, 27},  // slot 117, letter 1: B
    };
    for (const Case& c : cases) EXPECT_EQ(event->GetOrnamentCountForLevel(c.level), c.ornaments) << c.level;

    // A negative slot counts as the first letter.
    EXPECT_EQ(event->GetOrnamentCountForLevel(-100), 17);
    // The fixture's draw function reads this field at each call, so a new value takes effect on
    // the same event.
    draw = 0;
    EXPECT_EQ(event->GetOrnamentCountForLevel(81), 10);
    draw = 9;
    EXPECT_EQ(event->GetOrnamentCountForLevel(83), 39);
}

TEST_F(JewelCarnivalTest, NoOrnamentsWhereTheEventCannotCountThem) {
    struct Case {
        const char* name;
        State state;
        const char* levels;
        bool completed;
    } cases[] = {
        {"a completed level", State::Rankings, "ABC", true},
        {"no tiers configured", State::Rankings, "", false},
        {"the event is not on", State::Unavailable, "ABC", false},
        {"results are calculated", State::CalculatingRankings, "ABC", false},
    };
    draw = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Configured(c.state);
        KGameSettings::ReLevels() = c.levels;
        if (c.completed) event->CurrentProgress = {1};
        EXPECT_EQ(event->GetOrnamentCountForLevel(81), 0);
    }
}

TEST_F(JewelCarnivalTest, ScoringMarksTheSlotAndCountsEveryLevel) {
    auto event = Configured(State::Rankings);
    EXPECT_TRUE(event->RecordProgress(83, 20));
    // Slot 2 is 83 - 81; the list grows just far enough to hold it and fills the gap with zeros.
    EXPECT_EQ(event->CurrentProgress, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_TRUE(event->IsLevelCompleted(83));
    // More than 120 below the start: a negative slot, never completed, still scored.
    EXPECT_TRUE(event->RecordProgress(-50, 5));
    EXPECT_FALSE(event->IsLevelCompleted(-50));
    EXPECT_EQ(event->CurrentProgress.size(), 3u);
    // A master level scores without passing its slot.
    KMetaData::IsMasterLevel = true;
    EXPECT_TRUE(event->RecordProgress(84, 12));
    EXPECT_FALSE(event->IsLevelCompleted(84));
    KMetaData::IsMasterLevel = false;
    EXPECT_EQ(event->Score, 37);
    // -1 is refused although its slot would be 38, so the level value itself counts as no level.
    EXPECT_FALSE(event->RecordProgress(-1, 9));
    EXPECT_FALSE(event->RecordProgress(-39 - 1, 9)) << "slot -1";
    EXPECT_EQ(event->Score, 37);
}

TEST_F(JewelCarnivalTest, CompletingTheWindowAnnouncesNothingButTheJourneysLastLevelEndsIt) {
    auto event = Configured(State::Rankings);
    event->MaxLevel = 83;
    event->RecordProgress(81, 1);
    event->RecordProgress(82, 1);
    EXPECT_TRUE(event->popupsToShow.empty());
    EXPECT_EQ(event->DateEnd, clock().UtcNow().AddDays(2));

    // Level 100 has slot 19. It ends the journey by its position: only three levels were recorded,
    // and it even lies past MaxLevel.
    event->IsUserJourney = true;
    event->RecordProgress(100, 1);
    EXPECT_EQ(event->DateEnd, clock().UtcNow());
}

TEST_F(JewelCarnivalTest, TheEmptyEventAnswersHarmlesslyAndNeverShowsAnything) {
    auto empty = std::make_shared<DummyRankingEvent>();
    KPlayer::RankingEvent = empty;
    for (int32_t level : {1, 80, 4000}) EXPECT_EQ(empty->GetLevelMaskIndex(level), 0);
    empty->CurrentProgress = {1};
    EXPECT_TRUE(empty->IsLevelCompleted(999)) << "slot 0 answers for every level";
    EXPECT_EQ(empty->GetOrnamentCountForLevel(81), 0);
    EXPECT_EQ(empty->InfoPopup(), PopupType::None);
    EXPECT_EQ(empty->LeaderBoardPopup(), PopupType::None);

    empty->UpdateState(true, 81, 50);
    empty->UpdateState(false, -1, -1);
    EXPECT_EQ(empty->State, State::Unavailable);
    EXPECT_EQ(empty->Score, 0);
    EXPECT_FALSE(empty->ShowPopups());
    empty->IconClicked();
    empty->SideBarClicked();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(reSaves.empty());
}

}  // namespace
