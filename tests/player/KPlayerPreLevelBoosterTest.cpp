// Pre-level booster choices per level, kept in the key-value store.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerStateFixture.h"

namespace {

using Type = PreLevelBoosterType;

class KPlayerPreLevelBoosterTest : public testsupport::PlayerStateTest {
protected:
    // The result has three states: true when the booster is now on, false when it is now off, and
    // nullopt when the stock does not cover the choice.
    static std::optional<bool> Toggle(Type type, int32_t level, bool arena = false,
                                      bool blockToggleOff = false) {
        return KPlayer::TogglePreLevelBooster(type, level, arena, true, blockToggleOff);
    }
    static size_t Chosen() { return KPlayerPrefs::GetPreLevelBoostersActivated().size(); }
};

TEST_F(KPlayerPreLevelBoosterTest, ToggleOnThenOffForALevel) {
    KPlayer::preLevelboosters = {0, 1, 0};
    EXPECT_EQ(Toggle(Type::MineField, 12), true);
    auto stored = KPlayerPrefs::GetPreLevelBoostersActivated();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Level, 12);
    EXPECT_EQ(stored[0].Type, Type::MineField);
    EXPECT_FALSE(stored[0].Arena);
    EXPECT_TRUE(stored[0].CanDeactivate);
    EXPECT_FALSE(stored[0].IsBoosterFromAd);

    // A second toggle normally removes the choice. With blockToggleOff the call answers true and
    // the list keeps its one entry.
    EXPECT_EQ(Toggle(Type::MineField, 12, false, true), true) << "blocked: stays on";
    EXPECT_EQ(Chosen(), 1u);
    EXPECT_EQ(Toggle(Type::MineField, 12), false);
    EXPECT_EQ(Chosen(), 0u);
    EXPECT_EQ(KPlayer::preLevelboosters[1], 1) << "choosing spends nothing";
}

TEST_F(KPlayerPreLevelBoosterTest, TheStockMustCoverEveryLevelItIsChosenFor) {
    struct Case {
        int32_t stock;
        int unlimitedSeconds;  // 0: none; negative: ended
        std::optional<bool> second;
    };
    // With stock 1, level 5 takes the only booster and level 6 is refused; stock 2 covers both.
    // Running unlimited use lifts the limit even at stock 0, while an end time one second in the
    // past counts as none.
    const Case cases[] = {
        {1, 0, std::nullopt}, {2, 0, true}, {1, 600, true}, {1, -1, std::nullopt}, {0, 600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << " unlimited " << c.unlimitedSeconds);
        // The choices stay in the store between rounds of the loop, so one left by the previous
        // case would count against this case's stock.
        KPlayerPrefs::SetPreLevelBoostersActivated({});
        KPlayer::preLevelboosters = {c.stock, 0, 0};
        KPlayer::unlimitedPreLevelBoostersEndTimes[0] =
            c.unlimitedSeconds ? clock().Now().AddSeconds(c.unlimitedSeconds) : engine::DateTime::MinValue;
        // Another level already holds one when there is any stock or unlimited use.
        if (c.stock > 0 || c.unlimitedSeconds > 0) {
            ASSERT_EQ(Toggle(Type::ChakraCharge, 5), true);
        }
        EXPECT_EQ(Toggle(Type::ChakraCharge, 6), c.second);
    }
}

TEST_F(KPlayerPreLevelBoosterTest, ArenaLevelsAdvertisementChoicesAndMissingCountsAreApart) {
    KPlayer::preLevelboosters = {0, 0, 1};
    PreLevelBoosterActiveData fromAd;
    fromAd.IsBoosterFromAd = true;
    fromAd.Level = 3;
    fromAd.Type = Type::RainbowRush;
    KPlayerPrefs::SetPreLevelBoostersActivated({fromAd});
    // An advertisement's booster neither counts against the stock nor is switched off here.
    EXPECT_EQ(Toggle(Type::RainbowRush, 3), true);
    EXPECT_EQ(Chosen(), 2u);
    // The single booster in stock is already taken by the ordinary level 3, so the arena's level 3
    // would need a second one.
    EXPECT_EQ(Toggle(Type::RainbowRush, 3, true), std::nullopt) << "the arena's level 3 is another level";
    // Two entries now match this level and type. The one chosen here goes, and the advertisement's
    // stays unchanged.
    EXPECT_EQ(Toggle(Type::RainbowRush, 3), false);
    EXPECT_EQ(KPlayerPrefs::GetPreLevelBoostersActivated(), std::vector<PreLevelBoosterActiveData>{fromAd});

    // RainbowRush is counted at index 2, which an empty vector does not have; that reads as no
    // stock, so the choice is refused.
    KPlayer::preLevelboosters.clear();
    EXPECT_EQ(Toggle(Type::RainbowRush, 4), std::nullopt);
}

TEST_F(KPlayerPreLevelBoosterTest, AnUnreadableStoredListReadsAsNoChoices) {
    // The text is broken JSON. It reads as an empty list, so the toggle starts afresh and its
    // write leaves one readable entry.
    store().SetString(KPlayerPrefs::PRE_LEVEL_BOOSTERS_PER_LEVEL, "[{oops");
    KPlayer::preLevelboosters = {1, 0, 0};
    EXPECT_EQ(Toggle(Type::ChakraCharge, 2), true);
    EXPECT_EQ(Chosen(), 1u);
}

}  // namespace
