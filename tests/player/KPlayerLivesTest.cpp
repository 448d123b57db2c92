// Lives, the refill clock and infinite lives of the player state.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/TimeConverter.h"
#include "liveops/LiveOpsService.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelFailData.h"
#include "support/PlayerStateFixture.h"

namespace {

using engine::DateTime;

class KPlayerLivesTest : public testsupport::PlayerStateTest {
protected:
    // Dereferences the parsed end without a check, so the stored text must be a readable date when
    // this is called.
    DateTime InfiniteEnd() const { return *TimeConverter::TryParseDateTime(KPlayer::infinityLivesEndTime); }
    void StartInfiniteLives(int seconds) {
        // Writes the end directly and so skips what SetInfinityLivesPlay adds: the refill to five
        // lives and the save.
        KPlayer::infinityLivesEndTime = TimeConverter::ToStoredText(clock().Now().AddSeconds(seconds));
    }
};

const std::vector<DBSaveParameter> kLives = {DBSaveParameter::Lives};

TEST_F(KPlayerLivesTest, RemovingALifeStampsTheRefillClockOnlyWhenLeavingTheMaximum) {
    struct Case {
        int32_t before;
        bool infinite;
        int32_t after;
        bool stamped;
    };
    // Going from 5 to 4 starts the refill clock. Going from 4 to 3 must leave it running, or each
    // further loss would throw away the waiting already done. Zero does not go negative, and
    // infinite lives cost nothing.
    const Case cases[] = {
        {5, false, 4, true}, {4, false, 3, false}, {0, false, 0, false}, {5, true, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.before << (c.infinite ? " infinite" : ""));
        KPlayer::ResetForTests();
        saves.clear();
        KPlayer::lives = c.before;
        if (c.infinite) StartInfiniteLives(600);
        std::vector<std::pair<int32_t, int32_t>> changes;
        KPlayer::LifeAmountChanged.AddListener([&](int32_t o, int32_t n) { changes.emplace_back(o, n); });
        const std::string before = KPlayer::last5LivesTime;
        // Time moves on after the old stamp is noted, so a new stamp is sure to differ from it as
        // text.
        clock().Advance(90);

        KPlayer::RemovePlayerLife("LevelStart_12");

        EXPECT_EQ(KPlayer::lives, c.after);
        EXPECT_EQ(KPlayer::last5LivesTime != before, c.stamped);
        if (c.stamped) {
            EXPECT_EQ(*TimeConverter::TryParseDateTime(KPlayer::last5LivesTime), clock().Now());
        }
        const bool taken = c.after != c.before;
        // Listeners hear only of real changes, although the save further down happens in every
        // case.
        EXPECT_EQ(changes.size(), taken ? 1u : 0u);
        if (taken) {
            EXPECT_EQ(changes.front(), std::make_pair(c.before, c.after));
        }
        ASSERT_EQ(saves.saves().size(), 1u) << "the lives are saved even when none was taken";
        EXPECT_EQ(saves.last().description, "LevelStart_12");
        EXPECT_EQ(saves.last().parts, kLives);
    }
}

TEST_F(KPlayerLivesTest, AddingLivesStopsAtTheMaximumAndSavesTheRefill) {
    // Adding 3 to 4 would give 7 and is cut to 5; 0 simply becomes 3. A count already above the
    // maximum, 8, is brought down to 5 by the same cut.
    const std::pair<int32_t, int32_t> cases[] = {{4, 5}, {0, 3}, {8, 5}};  // before, after adding 3
    for (auto [before, after] : cases) {
        KPlayer::lives = before;
        std::vector<std::pair<int32_t, int32_t>> changes;
        auto token =
            KPlayer::LifeAmountChanged.AddListener([&](int32_t o, int32_t n) { changes.emplace_back(o, n); });
        KPlayer::AddPlayerLives(3, "shop", "buy");
        // The listener refers to this round's vector, so it is removed before the next round makes
        // a new one.
        KPlayer::LifeAmountChanged.RemoveListener(token);
        EXPECT_EQ(KPlayer::lives, after) << before;
        EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{before, after}}));
        // The second argument names the place in the description; the third, "buy", does not
        // appear in it.
        EXPECT_EQ(saves.last().description, "Refill_shop");
        EXPECT_EQ(saves.last().parts, kLives);
    }
}

TEST_F(KPlayerLivesTest, SettingLivesSavesOnlyWithADescription) {
    // Without a description the new count stays in memory until some other save takes it along.
    KPlayer::SetPlayerLives(2);
    EXPECT_TRUE(saves.saves().empty());
    KPlayer::SetPlayerLives(3, "LifeBack");
    EXPECT_EQ(KPlayer::lives, 3);
    EXPECT_EQ(saves.last().description, "LifeBack");
    EXPECT_EQ(saves.last().parts, kLives);
}

TEST_F(KPlayerLivesTest, TheMapShowingInfiniteLivesReportsTheMaximum) {
    KPlayer::lives = 2;
    auto* map = engine::GameObject::Create("SceneMap")->AddComponent<KSceneMap>();
    EXPECT_EQ(KPlayer::GetPlayerLives(), 2);
    // The flag on the map only changes what is reported: the stored count is still 2, as the last
    // check shows once the map is gone.
    map->infinityLivesActive = true;
    EXPECT_EQ(KPlayer::GetPlayerLives(), 5);
    engine::GameObject::Destroy(&map->gameObject());
    // Destruction takes effect with the frame, so one has to run before the map can no longer be
    // found.
    Frames(1);
    EXPECT_EQ(KPlayer::GetPlayerLives(), 2) << "no map scene, no infinite display";
}

TEST_F(KPlayerLivesTest, InfiniteLivesAddedTwiceRunOnFromTheFirstEnd) {
    KPlayer::lives = 1;
    const DateTime start = clock().Now();
    KPlayer::SetInfinityLivesPlay(3600, "shop");
    clock().Advance(10);
    // Ten seconds have passed, yet the second hour is added to the first end and not to now. The
    // result is exactly two hours from the start, rather than one hour and ten seconds.
    KPlayer::SetInfinityLivesPlay(3600, "shop");
    EXPECT_EQ(InfiniteEnd(), start.AddHours(2));
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON());
    // The single life held before is filled up to the maximum as part of the purchase.
    EXPECT_EQ(KPlayer::lives, 5);
    EXPECT_EQ(saves.last().description, "InfinityLivesSet");
    EXPECT_EQ(saves.last().parts, kLives);
}

TEST_F(KPlayerLivesTest, InfiniteLivesEndWhenPastOrUnreadableAndTheEndIsReset) {
    StartInfiniteLives(60);
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON());
    // The clock stands exactly on the end here, which tests the boundary: the end must lie
    // strictly in the future to count.
    clock().Advance(60);
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON()) << "the end itself is no longer infinite";
    // Asking whether infinite lives are on also writes: an ended period is cleared to MinValue, so
    // the call is not a pure read.
    EXPECT_EQ(InfiniteEnd(), DateTime::MinValue);

    // Unreadable text is treated like an ended period and replaced, so later readers find a valid
    // date again.
    KPlayer::infinityLivesEndTime = "not a date";
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON());
    EXPECT_EQ(InfiniteEnd(), DateTime::MinValue);
    // A fresh start from an ended period counts from now.
    KPlayer::SetInfinityLivesPlay(120, "event");
    EXPECT_EQ(InfiniteEnd(), clock().Now().AddSeconds(120));
}

TEST_F(KPlayerLivesTest, TimeLeftTexts) {
    // Hours appear only from 3600 seconds on and are not padded, while minutes and seconds always
    // have two digits: 5405 is 1 hour, 30 minutes and 5 seconds, "1:30:05". A negative rest gives
    // a fixed message instead of a time.
    const std::pair<int, const char*> cases[] = {{5405, "1:30:05"},
                                                 {3599, "59:59"},
                                                 {3600, "1:00:00"},
                                                 {36000 + 61, "10:01:01"},
                                                 {0, "00:00"},
                                                 {59, "00:59"},
                                                 {-1, "Timeleft je negativan, nesto nije ok"}};
    for (auto [seconds, text] : cases) {
        StartInfiniteLives(seconds);
        // A past end is reported as a negative number and not raised to zero; the text relies on
        // that to tell -1 from 0.
        EXPECT_EQ(KPlayer::InfinityLivesTimeLeftSeconds(), seconds);
        EXPECT_EQ(KPlayer::InfinityLivesTimeLeftString(), text) << seconds;
    }
    // Half a second beyond two is dropped rather than rounded up to 3.
    KPlayer::infinityLivesEndTime = TimeConverter::ToStoredText(clock().Now().AddMilliseconds(2500));
    EXPECT_EQ(KPlayer::InfinityLivesTimeLeftSeconds(), 2) << "truncated";
}

}  // namespace

namespace {

class KPlayerLevelCrusherTest : public testsupport::PlayerStateTest {};

TEST_F(KPlayerLevelCrusherTest, UnlimitedLivesSnapshotTheFailedLevelsWhenTheEventIsConfigured) {
    // This local object is never handed to the player, yet the snapshot below holds its two
    // failures, so adding a failure records it where others can read it.
    LevelFailData failed;
    failed.AddLevelFailed(40);
    failed.AddLevelFailed(40);
    KPlayer::SetInfinityLivesPlay(600, "shop");  // no live-ops registry: nothing to snapshot
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT), "");

    auto* liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    auto crusher = std::make_shared<LevelCrusherEventController>();
    // The event has to be listed with the service; creating the controller alone would not let the
    // player find it.
    liveOps->gameEvents.push_back(crusher);
    KPlayer::SetInfinityLivesPlay(600, "shop");
    ASSERT_TRUE(crusher->failedLevelsSnapshot());
    EXPECT_EQ(crusher->failedLevelsSnapshot()->GetFailCount(40), 2);
    // The snapshot is kept twice, in the controller and as JSON in the preferences, and both must
    // agree on two failures.
    const auto stored =
        LevelFailData::FromJson(KPlayerPrefs::GetString(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT));
    EXPECT_EQ(stored.GetFailCount(40), 2);

    // A third failure raises the live record only; the snapshot keeps the 2 that stood when the
    // unlimited lives began.
    failed.AddLevelFailed(40);
    EXPECT_EQ(crusher->failedLevelsSnapshot()->GetFailCount(40), 2) << "a copy, not the live record";
}

}  // namespace
