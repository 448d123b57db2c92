// The sticker event's phase as the map and its sidebar read it from the store, its start, its
// offer's gifts and the hard levels it needs ahead. On the shipped map: 80 levels, hard ones at
// 10, 20, 25, 35, 40, 45, 50, 55, 60, 68, 75 and 80.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "events/stickers/KStickers.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/KShopBundle.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using State = KStickers::State;

class StickersStateTest : public testsupport::PlayerStateTest {
protected:
    StickersStateTest() : shipped(MARBLE_ASSETS_DIR) {
        // The folder member is set up before this body runs, so whatever is loaded after these
        // resets comes from the shipped assets and not from an earlier test's table.
        KMetaData::ResetForTests();
        KShopBundle::Instance().ResetForTests();
    }
    ~StickersStateTest() override { KMetaData::ResetForTests(); }

    // One row of stored event data; the defaults describe a started event with no stickers and no
    // chest, so a case names only the leading fields it needs.
    struct Stored {
        int32_t completed = 30;
        int32_t started = 1;  // the segmentation stored at the start, -1 before
        int32_t collected = 0;
        // Hours since the chest was opened; empty means no chest time, which Store writes as
        // DateTime::MinValue.
        std::optional<double> chestHoursAgo;
        bool phaseFinished = false;
    };
    // Writes all five values, since StickersState may itself change the sticker count and the
    // finished flag; a partial write would let one case leak into the next.
    void Store(const Stored& s) {
        CompleteLevels(s.completed);
        KPlayerPrefs::SpellChaseEventStartedWithSegmentation(s.started);
        KPlayerPrefs::SetStickersCollected(s.collected);
        KPlayerPrefs::SetStickersChestActive(s.chestHoursAgo ? clock().UtcNow().AddHours(-*s.chestHoursAgo)
                                                             : engine::DateTime::MinValue);
        KPlayerPrefs::SetStickerPhaseFinished(s.phaseFinished);
    }

    testsupport::ScopedAssetsFolder shipped;
};

TEST_F(StickersStateTest, ThePhaseFollowsTheStoredStickersAndTheirChestTime) {
    struct Case {
        const char* name;
        Stored stored;
        State state;
        int32_t collectedAfter;
        bool phaseFinishedAfter;
    };
    // Four stickers make a group and a chest lasts 12 hours: at 11.5 hours the second group's
    // still waits, at 13 it is over. Reading the state then takes four stickers off, 8 to 4 or 4
    // to 0, and sets the finished flag. A running chest outranks the hard-level check: with 76
    // completed the state is Disabled without one and FinishedFirstGroup with it.
    const Case cases[] = {
        {"too few levels completed", {22, 1, 1}, State::NotActive, 1, false},
        {"collecting", {30, 1, 2}, State::Collecting, 2, false},
        {"a group done, its chest not yet opened", {30, 1, 4}, State::Collecting, 4, false},
        {"first group's chest waits", {30, 1, 4, 1.0}, State::FinishedFirstGroup, 4, false},
        {"second group's chest waits", {30, 1, 8, 11.5}, State::FinishedSecondGroup, 8, false},
        {"eight stickers and no chest", {30, 1, 8}, State::NotActive, 8, false},
        {"first chest's 12 hours are over", {30, 1, 4, 13.0}, State::PhaseFinished, 0, true},
        {"second chest's 12 hours are over", {30, 1, 8, 13.0}, State::PhaseFinished, 4, true},
        {"phase over", {30, 1, 2, std::nullopt, true}, State::PhaseFinished, 2, true},
        // From 77 on only level 80, the last, is hard: it does not count.
        {"too few hard levels ahead", {76, 1, 0}, State::Disabled, 0, false},
        {"too few hard levels, but a chest runs", {76, 1, 4, 1.0}, State::FinishedFirstGroup, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.stored);
        EXPECT_EQ(KStickers::StickersState(), c.state);
        EXPECT_EQ(KPlayerPrefs::GetStickersCollected(), c.collectedAfter);
        EXPECT_EQ(KPlayerPrefs::GetStickersPhaseFinished(), c.phaseFinishedAfter);
    }
}

TEST_F(StickersStateTest, TheEventStartsOnFirstSightAndSegmentationTwoBeginsWithAGroup) {
    struct Case {
        int32_t segmentation;
        State first;
        int32_t collected;
        State second;
    };
    // Segmentation 2 is credited four stickers at the start, segmentation 0 starts from none, and
    // 3 takes no part. The second read must agree with the first, which may have stored a start.
    for (const Case c : {Case{2, State::Collecting, 4, State::Collecting}, Case{0, State::Collecting, 0, State::Collecting},
                         Case{3, State::Disabled, 0, State::Disabled}}) {
        SCOPED_TRACE(c.segmentation);
        KPlayer::SetSegmentation(c.segmentation);
        Store({30, KPlayerPrefs::SPELLCHASE_NOT_STARTED, 0});
        // The first answer is made from what was read on entry.
        EXPECT_EQ(KStickers::StickersState(), c.first);
        EXPECT_EQ(KPlayerPrefs::GetStickersCollected(), c.collected);
        EXPECT_EQ(KStickers::StickersState(), c.second);
    }
}

TEST_F(StickersStateTest, HardLevelsAheadCountUpToFourAndNeverTheLastLevel) {
    // Read off the shipped table, so that levels added later move the cases with them.
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    std::vector<int32_t> hard;
    // The bound leaves out the last level, as the count under test does; on the shipped map that
    // drops 80 and leaves 68 and 75 as the last two.
    for (int32_t level = 1; level < last; ++level)
        if (KMetaData::IslevelHard(level)) hard.push_back(level);
    // At least five are needed so that the first case shows the cap of four and not just a short
    // table.
    ASSERT_GE(hard.size(), 5u);
    const int32_t lastHard = hard.back(), secondLastHard = hard[hard.size() - 2];
    // With the shipped table these are 0, 67, 74, 75 and 79 completed. After 67, levels 68 and 75
    // are ahead, giving 2; after 75 only level 80 is, giving 0.
    for (const auto& [completed, left] :
         {std::pair{0, 4}, std::pair{secondLastHard - 1, 2}, std::pair{lastHard - 1, 1}, std::pair{lastHard, 0},
          std::pair{last - 1, 0}}) {
        CompleteLevels(completed);
        EXPECT_EQ(KStickers::Hardlevelsleft(), left) << completed << " completed";
    }
}

TEST_F(StickersStateTest, TheOffersGiftsFollowTheStickersHeld) {
    KPlayerPrefs::SetStickersCollected(4);
    EXPECT_EQ(KStickers::GetReward(false), (std::vector<Reward>{Reward::AsStored(RewardType::thunderbolt, 1),
                                                               Reward::AsStored(RewardType::shockwave, 1)}));
    EXPECT_EQ(KStickers::GetReward(true).size(), 3u);
    KPlayerPrefs::SetStickersCollected(8);
    EXPECT_EQ(KStickers::GetReward(false),
              (std::vector<Reward>{Reward::AsStored(RewardType::thunderbolt, 3), Reward::AsStored(RewardType::shockwave, 3),
                                   Reward::AsStored(RewardType::infinity_lives, 180)}));
    const std::vector<Reward> withGold = KStickers::GetReward(true);
    // Searched for, not compared by position, so the gold may stand anywhere among the gifts.
    EXPECT_NE(std::find(withGold.begin(), withGold.end(), Reward::AsStored(RewardType::gold, 100)), withGold.end());
}

}  // namespace
