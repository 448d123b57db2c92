// The daily prize's day of the cycle, its table for new players, the dated gifts' delivery, and
// the live-op service's requested level start.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "liveops/BirthdayGift.h"
#include "foundation/TimeProvider.h"
#include "liveops/CollectablesController.h"
#include "liveops/DailyPrizePopup.h"
#include "liveops/KDailyPrize.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/DebugSwitch.h"
#include "support/PlayerStateFixture.h"

namespace {

using Popups = KSingletonePopupController;

class DailyPrizeTest : public testsupport::PlayerStateTest {
protected:
    DailyPrizeTest() {
        // The placeholder is installed before the controller is created and taken out again in the
        // destructor, so it does not carry over into later tests.
        KPopupPlaceholder::Install();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        popups = object->AddComponent<Popups>();
    }
    ~DailyPrizeTest() override { KPopupPlaceholder::Uninstall(); }
    Popups* popups = nullptr;
};

TEST_F(DailyPrizeTest, TheDayFollowsTheLastClaim) {
    struct Case {
        const char* name;
        // Exactly -1 stands for never claimed and is stored as MinValue. The -2 of the moved clock
        // goes through AddDays and becomes a claim two days in the future.
        double claimedDaysAgo;  // negative: never claimed
        int32_t storedDay;
        int32_t offered;
    };
    // An offer of 0 means there is nothing to claim now, which holds for a claim made today or in
    // the future. After a claim yesterday the next day follows, 3 giving 4, and day 5 wraps to 1.
    // A stored index of 7 lies outside the cycle and also gives 1, as does a gap of two days.
    const Case cases[] = {
        {"never claimed", -1, 0, 1},  {"yesterday after day 5", 1, 5, 1}, {"yesterday after day 3", 1, 3, 4},
        {"yesterday, index 0", 1, 0, 1}, {"yesterday, index 7", 1, 7, 1}, {"earlier today", 0, 2, 0},
        {"clock moved back", -2, 2, 0},  {"two days ago", 2, 4, 1},
    };
    const engine::DateTime now = clock().Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KDailyPrizeData::SetLastSavedDateTime(c.claimedDaysAgo == -1 ? engine::DateTime::MinValue
                                                                     : now.AddDays(-c.claimedDaysAgo));
        KDailyPrizeData::SetCurrentDayIndex(c.storedDay);
        EXPECT_EQ(KDailyPrize::LoadDailyPrize(), c.offered);
    }
}

// A clock on the machine's own time zone, which the test sets, so that local dates follow its
// daylight-saving rules.
class ZoneClock : public ITimeProvider {
public:
    // A fixed moment that does not advance. It is marked as UTC so that ToLocalTime converts it by
    // the zone's rules for that date.
    explicit ZoneClock(engine::DateTime utc) : utc_(engine::DateTime::SpecifyKind(utc, engine::DateTimeKind::Utc)) {}
    engine::DateTime Now() const override { return utc_.ToLocalTime(); }
    engine::DateTime UtcNow() const override { return utc_; }
    float SecondsSinceStartup() const override { return 0; }

private:
    engine::DateTime utc_;
};

// Sets the process's time zone for the lifetime of the object. The setting is shared by the whole
// process, so it affects local times in other code as well until the destructor restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after setenv. tzset then makes the C library read the new zone.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all; the destructor then removes the variable instead of
    // setting it to some text.
    std::optional<std::string> old_;
};

TEST_F(DailyPrizeTest, YesterdayIsTheCalendarDayBeforeAcrossADaylightSavingChange) {
    ScopedTimeZone berlin("Europe/Berlin");
    using engine::DateTime;
    // Counting elapsed 24-hour blocks would fail in both cases: 23 h 15 min gives 0 days and 48 h
    // 40 min gives 2. By local date each pair is exactly one day apart.
    const struct {
        const char* name;
        DateTime claimedUtc, nowUtc;
    } cases[] = {
        // Spring: 23:30 on the 30th to 23:45 on the 31st, local, is only 23 h 15 min.
        {"clocks forward", DateTime(2024, 3, 30, 22, 30, 0), DateTime(2024, 3, 31, 21, 45, 0)},
        // Autumn: 00:10 on the 26th to 23:50 on the 27th, local, is more than 48 h.
        {"clocks back", DateTime(2024, 10, 25, 22, 10, 0), DateTime(2024, 10, 27, 22, 50, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first clock stands at the moment of the claim, so the saved date is local time under
        // the offset valid then. The second clock reads it back under the other offset.
        TimeProvider::Install(std::make_shared<ZoneClock>(c.claimedUtc));
        KDailyPrizeData::SetLastSavedDateTime(TimeProvider::Current().Now());
        KDailyPrizeData::SetCurrentDayIndex(2);
        TimeProvider::Install(std::make_shared<ZoneClock>(c.nowUtc));
        // Day 2 was claimed, so 3 is next. A result of 0 would mean the claim counted as today's,
        // and 1 that the cycle had started over.
        EXPECT_EQ(KDailyPrize::LoadDailyPrize(), 3) << "claimed yesterday";
    }
    // Puts the fixture's clock back. The checks in the loop are EXPECTs, which do not leave the
    // test early, so this line is reached even when a case fails.
    TimeProvider::Install(installed.clock);
}

TEST_F(DailyPrizeTest, ThePopupWaitsForSixScoredLevelsAndCarriesTheDayAndTable) {
    CompleteLevels(5);
    KDailyPrize::CheckShowPopup();
    EXPECT_EQ(popups->popupStack.Count(), 0);
    CompleteLevels(10);
    KDailyPrize::CheckShowPopup();
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top && top->type == Popups::PopupType::DailyPrizePopup);
    // any_cast to a reference reads the data in place and throws if the popup was given another
    // type. The reference depends on top staying alive.
    const auto& data = std::any_cast<const DailyPrizePopup::PopupData&>(top->param.at(0));
    // Nothing has been claimed yet, so the cycle starts at day 1.
    EXPECT_EQ(data.today, 1);
    ASSERT_EQ(data.table.size(), 5u);
    // A player of 10 levels meets the infinite mine field, but not yet the others.
    EXPECT_EQ(data.table[1].rewardItems.at(0), Reward::AsStored(RewardType::InfiniteMineField, 15));
    EXPECT_EQ(data.table[2].rewardItems.at(0), Reward::AsStored(RewardType::RainbowRush, 1));
    EXPECT_EQ(data.table[3].rewardItems.at(0), Reward::AsStored(RewardType::ChakraCharge, 1));
    EXPECT_EQ(data.table[4].rewardItems.size(), 2u);
}

TEST_F(DailyPrizeTest, AStoredTableIsUsedAndABrokenOneFallsBackToTheDefault) {
    CompleteLevels(40);
    KPlayerPrefs::SetString(KPlayerPrefs::DP_REWARD_DATA, R"([{"rewardItems":[{"type":64,"amount":100}]}])");
    // The stored entry has type 64 and amount 100 and must read back as 100 gold. Stored player
    // data contains these numbers, so the numbering of the reward types has to stay as it is.
    EXPECT_EQ(KDailyPrize::GetRewardDataFromDeviceOrDefault().at(0).rewardItems.at(0),
              Reward::AsStored(RewardType::gold, 100));
    // Text that cannot be parsed and a valid but empty list are treated alike: the default table
    // of five days is used.
    for (const char* stored : {"[{", "[]", ""}) {
        SCOPED_TRACE(stored);
        // Cleared in each round, so that the counts below belong to this stored text alone.
        log.Clear();
        KPlayerPrefs::SetString(KPlayerPrefs::DP_REWARD_DATA, stored);
        EXPECT_EQ(KDailyPrize::GetRewardDataFromDeviceOrDefault().size(), 5u);
        EXPECT_EQ(log.CountContaining("", engine::LogLevel::Error), 0) << "silently";
        EXPECT_EQ(log.CountContaining("", engine::LogLevel::Warning), 0) << "silently";
    }
}

TEST_F(DailyPrizeTest, ADeliveredGiftReplacesTheStoredOneOnlyWithAHigherVersion) {
    testsupport::DebugSwitch debug(true);
    // Reads the gift from the preferences on each call, so the checks see what was really saved.
    auto stored = [] { return KPlayerPrefs::GetCollectableData<BirthdayGift>(BirthdayGift::collectedKey); };
    CollectablesController::InitializeCollectable<BirthdayGift>(R"({"Version":2,"IsCollected":true})");
    CollectablesController::InitializeCollectable<BirthdayGift>(R"({"Version":2,"IsCollected":false})");
    ASSERT_TRUE(stored());
    EXPECT_TRUE(stored()->IsCollected) << "the same version keeps what was collected";
    // The new gift does not mention IsCollected, which then reads as false, so a higher version
    // can be collected again.
    CollectablesController::InitializeCollectable<BirthdayGift>(R"({"Version":3})");
    EXPECT_EQ(stored()->Version, 3);
    EXPECT_FALSE(stored()->IsCollected);
    // The delivered text has no popupType. The gift adds it when it is saved, as a plain number.
    EXPECT_NE(store().GetString(BirthdayGift::collectedKey).find("\"popupType\":101"), std::string::npos);
    CollectablesController::InitializeCollectable<BirthdayGift>("{broken");
    // A delivery that cannot be parsed leaves the stored gift as it was and logs one error.
    EXPECT_EQ(stored()->Version, 3);
    EXPECT_EQ(log.CountContaining("Serialization failed: ", engine::LogLevel::Error), 1);
}

TEST_F(DailyPrizeTest, ARequestedLevelStartNeedsALevel) {
    engine::GameObject* object = engine::GameObject::Create("LiveOpsService");
    LiveOpsService* liveOps = object->AddComponent<LiveOpsService>();
    liveOps->shouldOpenPlayPopup = true;
    // Level 0 counts as no level named: no popup opens and the request stays pending.
    liveOps->playPopupLevelNumber = 0;
    liveOps->CheckPlayPopup();
    EXPECT_EQ(popups->popupStack.Count(), 0);
    EXPECT_TRUE(liveOps->shouldOpenPlayPopup) << "kept for when a level is named";
    liveOps->playPopupLevelNumber = 12;
    liveOps->CheckPlayPopup();
    // The request is used up once the popup opens, so a later check does not open it again.
    EXPECT_FALSE(liveOps->shouldOpenPlayPopup);
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top && top->type == Popups::PopupType::PopupLevelPlay);
    // The level must be passed as exactly int32_t, since any_cast does not convert between number
    // types and would throw.
    EXPECT_EQ(std::any_cast<int32_t>(top->param.at(0)), 12);
}

}  // namespace
