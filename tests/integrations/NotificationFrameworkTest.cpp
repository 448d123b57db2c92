/*
 * Drives the notification framework with a scripted kind whose times, conditions and failures the
 * tests control. Many tests set the clock with LeaveAt, schedule a kind directly or through the
 * controller, then read what reached the recording service in os. That exposes the steps of a
 * pass: target statuses and conditions come first, then trigger times, the delivery window, the
 * check against now, and a text drawn for each time. Focus tests start the same pass through the
 * app's focus event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "engine/Random.h"
#include "gameplay/KMetaData.h"
#include "integrations/NotificationKinds.h"
#include "integrations/NotificationTestSupport.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

using namespace Fernhollow::Notifications;
using notiftest::DateTime;
using notiftest::Local;

namespace {

// A kind whose conditions and trigger times the test sets.
class ScriptedKind : public Notification {
public:
    ScriptedKind(std::vector<DateTime> times, std::vector<LocalizationText> keys = {"key"}, NotificationTargets targets = {})
        : Notification(std::move(keys), std::move(targets)), times(std::move(times)) {}
    std::string_view Name() const override { return "ScriptedKind"; }
    bool CheckConditions() override {
        if (fail) throw std::out_of_range("scripted failure");
        return applies;
    }
    std::vector<DateTime> GetTriggerTimes() override {
        ++timesAsked;
        return times;
    }
    std::vector<DateTime> times;
    bool applies = true;
    bool fail = false;
    int timesAsked = 0;
};

class NotificationFrameworkTest : public notiftest::NotificationTest {
protected:
    NotificationController& controller() { return NotificationController::Instance(); }
    ScriptedKind& Add(std::vector<DateTime> times, std::vector<LocalizationText> keys = {"key"},
                      NotificationTargets targets = {}) {
        auto kind = std::make_unique<ScriptedKind>(std::move(times), std::move(keys), std::move(targets));
        // The reference is taken before the move because kind is null afterwards. It stays valid
        // while the controller holds the entry, since moving a unique_ptr does not move the object
        // it owns.
        ScriptedKind& added = *kind;
        controller().AddNotification(std::move(kind));
        return added;
    }
};

TEST_F(NotificationFrameworkTest, WindowsMoveEarlyTriggersToTheirStartAndDropPastOnes) {
    // The 15th is a Monday, so the 16th is a weekday and the 20th and 21st are the weekend. The
    // window opens at 08:00 on weekdays and 10:00 at weekends.
    const struct {
        const char* what;
        DateTime leave, trigger;
        std::optional<DateTime> delivered;
    } cases[] = {
        {"Tuesday 06:30", Local(15, 12), Local(16, 6, 30), Local(16, 8)},
        {"Saturday 06:30", Local(15, 12), Local(20, 6, 30), Local(20, 10)},
        {"Sunday 09:00", Local(15, 12), Local(21, 9), Local(21, 10)},
        {"23:59 on a weekday", Local(15, 12), Local(16, 23, 59), Local(16, 23, 59)},
        {"23:59 on a Sunday", Local(15, 12), Local(21, 23, 59), Local(21, 23, 59)},
        {"left 02:00, trigger 01:00 today", Local(15, 2), Local(15, 1), Local(15, 8)},
        {"trigger earlier today in the window", Local(15, 15), Local(15, 9), std::nullopt},
        {"exactly now", Local(15, 15), Local(15, 15), std::nullopt},
    };
    // The move into the window comes before the comparison with now. Left at 02:00 with a trigger
    // at 01:00, the time becomes 08:00 and is kept, although the raw trigger is already past. A
    // trigger equal to now is dropped, so the delay must be above zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        os->scheduled.clear();
        LeaveAt(c.leave);
        ScriptedKind kind({c.trigger});
        kind.Schedule(0);
        if (c.delivered) {
            ASSERT_EQ(FireTimes().size(), 1u);
            EXPECT_EQ(FireTimes()[0].Ticks(), c.delivered->Ticks());
        } else {
            EXPECT_TRUE(os->scheduled.empty());
        }
    }
}

TEST_F(NotificationFrameworkTest, EachTriggerTimeDrawsItsOwnTextUniformly) {
    // A fixed seed makes the counts below the same on each run, so the bounds cannot fail by
    // chance.
    engine::Random::SetGlobalSeed(80);
    KLocalization::SetTexts("EN", {{"a", "Text A"}, {"b", "Text B"}, {"c", "Text C"}});
    LeaveAt(Local(15, 12));
    ScriptedKind kind({Local(16, 12), Local(17, 12), Local(18, 12)}, {"a", "b", "c"});
    std::map<std::string, int> drawn;
    int passesWithMixedTexts = 0;
    for (int pass = 0; pass < 300; ++pass) {
        os->scheduled.clear();
        kind.Schedule(4);
        ASSERT_EQ(os->scheduled.size(), 3u);
        const auto texts = os->ScheduledTexts();
        for (const auto& text : texts) ++drawn[text];
        // Three independent draws from three texts all match with chance 1/9, so about 267 of the
        // 300 passes should be mixed. One draw shared by the whole pass would leave this at 0.
        if (texts[0] != texts[1] || texts[1] != texts[2]) ++passesWithMixedTexts;
        for (const auto& n : os->scheduled) EXPECT_EQ(n.request.title, "Liora's Quest");
    }
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [text, count] : drawn) EXPECT_GT(count, 200) << text;  // 300 expected of 900
    EXPECT_GT(passesWithMixedTexts, 150);
}

TEST_F(NotificationFrameworkTest, TheTitleIsFixedEvenWhereTheTableTranslatesIt) {
    // The table holds an entry for the title as well, so the title staying put shows that it skips
    // the lookup the body goes through.
    KLocalization::SetTexts("EN", {{"Liora's Quest", "Translated"}, {"key", "Body"}});
    LeaveAt(Local(15, 12));
    ScriptedKind({Local(16, 12)}).Schedule(0);
    ASSERT_EQ(os->scheduled.size(), 1u);
    EXPECT_EQ(os->scheduled[0].request.title, "Liora's Quest");
    EXPECT_EQ(os->scheduled[0].request.text, "Body");
}

TEST_F(NotificationFrameworkTest, TargetStatusesMustAllHold) {
    using S = NotificationTargetStatus;
    // Segmentation 0 counts as a non-payer, while 1 and 2 count as payers. The garden-builder
    // status starts at 3 upgrades, and a status value outside the enum fails instead of being
    // ignored.
    const struct {
        const char* what;
        NotificationTargets targets;
        int segmentation, adsWatched, gardenUpgrades;
        bool scheduled;
    } cases[] = {
        {"empty targets", {}, 1, 3, 0, true},
        {"non-payer who never watched, as a payer", {S::NonPayer, S::NeverWatchedAnAd}, 1, 0, 0, false},
        {"non-payer who never watched, as one", {S::NonPayer, S::NeverWatchedAnAd}, 0, 0, 0, true},
        {"never watched, having watched", {S::NonPayer, S::NeverWatchedAnAd}, 0, 2, 0, false},
        {"ad watched", {S::Active, S::AdWatched}, 0, 1, 0, true},
        {"payer", {S::Payer}, 2, 0, 0, true},
        {"garden builder with 2 upgrades", {S::GardenBuilder}, 0, 0, 2, false},
        {"garden builder with 3 upgrades", {S::GardenBuilder}, 0, 0, 3, true},
        {"no chain offer", {S::ChainOfferNotClaimed}, 0, 0, 0, false},
        {"an unknown status", {static_cast<S>(42)}, 0, 0, 0, false},
    };
    LeaveAt(Local(15, 12));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        os->scheduled.clear();
        KPlayer::SetSegmentation(c.segmentation);
        KPlayerPrefs::SetLifeTimeWatchedRewardedAd(c.adsWatched);
        KPlayer::garden.totalUpgrades = c.gardenUpgrades;
        ScriptedKind kind({Local(16, 12)}, {"key"}, c.targets);
        kind.Schedule(0);
        EXPECT_EQ(os->scheduled.size(), c.scheduled ? 1u : 0u);
        // Trigger times are only computed once both checks passed.
        EXPECT_EQ(kind.timesAsked, c.scheduled ? 1 : 0);
    }
}

TEST_F(NotificationFrameworkTest, LoadDataReadsTheFailedLevelsAndTheAdCounts) {
    KPlayerPrefs::SetLevelsFailed("");
    KPlayerPrefs::SetAdRefillWatchedCount(0);
    KPlayerPrefs::SetAdGoldWatchedCount(0);
    controller().LoadData();
    ASSERT_TRUE(controller().levelsFailed);
    EXPECT_TRUE(controller().levelsFailed->failedLevels.empty());
    EXPECT_FALSE(controller().moreLivesAdWatched);
    EXPECT_FALSE(controller().moreGoldAdWatched);

    KPlayerPrefs::SetLevelsFailed(R"({"failedLevels":[{"levelNumber":12,"failCount":5,"lastFailTicks":0}]})");
    KPlayerPrefs::SetAdRefillWatchedCount(1);
    KPlayerPrefs::SetAdGoldWatchedCount(3);
    controller().LoadData();
    EXPECT_EQ(controller().levelsFailed->GetLastLevelFailCount(), 5);
    EXPECT_TRUE(controller().moreLivesAdWatched);
    EXPECT_TRUE(controller().moreGoldAdWatched);
}

TEST_F(NotificationFrameworkTest, FocusLossSchedulesTheListAndFocusGainCancelsIt) {
    LeaveAt(Local(15, 12));
    Add({Local(16, 12)}, {"first"});
    Add({Local(17, 12), Local(18, 12)}, {"second"});
    controller().HookFocus(*app);

    app->SetFocused(false);
    const auto firstSet = os->ScheduledTexts();
    // Entries come out in list order, and the kind with two trigger times fills two of them.
    EXPECT_EQ(firstSet, (std::vector<std::string>{"first", "second", "second"}));
    app->SetFocused(true);
    EXPECT_TRUE(os->scheduled.empty());
    app->SetFocused(false);
    // Focus gain cancels the queued entries but keeps the kinds, so the next loss can rebuild the
    // same set.
    EXPECT_EQ(os->ScheduledTexts(), firstSet);
}

TEST_F(NotificationFrameworkTest, AFocusChangeBeforeTheListIsBuiltSchedulesNothing) {
    controller().HookFocus(*app);
    app->SetFocused(false);
    EXPECT_TRUE(os->scheduled.empty());
    EXPECT_FALSE(controller().levelsFailed);
}

TEST_F(NotificationFrameworkTest, AFailingKindIsLoggedAndTheEntriesAfterItAreStillScheduled) {
    LeaveAt(Local(15, 12));
    Add({Local(16, 12)}, {"before"});
    Add({Local(16, 12)}, {"broken"}).fail = true;
    Add({Local(16, 12)}, {"after"});
    controller().SetAllNotifications();
    EXPECT_EQ(os->ScheduledTexts(), (std::vector<std::string>{"before", "after"}));
    // The number in the message is the zero-based position in the list: before is 0, broken is 1.
    EXPECT_EQ(log.CountContaining("Notification 1 (ScriptedKind) was not scheduled", engine::LogLevel::Error), 1);
}

TEST_F(NotificationFrameworkTest, AQuestListShorterThanThreeIsContainedToItsKind) {
    LeaveAt(Local(15, 12));
    // With two quests the kind fails inside its own pass, which ends as one logged error while the
    // next entry still goes out. Empty targets keep the target check from stopping it earlier.
    KPlayer::quests = std::vector<Quest>(2);
    controller().AddNotification(std::make_unique<NewQuestNotification>(NotificationTargets{}));
    Add({Local(16, 12)}, {"after"});
    controller().SetAllNotifications();
    EXPECT_EQ(os->ScheduledTexts(), std::vector<std::string>{"after"});
    EXPECT_EQ(log.CountContaining("(NewQuestNotification) was not scheduled", engine::LogLevel::Error), 1);
    KPlayer::quests.reset();
}

TEST_F(NotificationFrameworkTest, TriggersOutsideAnIntAreDroppedNotWrapped) {
    LeaveAt(Local(15, 12));
    // All levels scored: the out-of-content kind applies, with the earliest representable time.
    CompleteLevels(KMetaData::GetNumberOfAllLevels());
    OutOfContentNotification outOfContent({});
    // Without this check an empty queue could just mean that the kind did not apply.
    ASSERT_TRUE(outOfContent.CheckConditions());
    outOfContent.Schedule(0);
    // Far ahead: more seconds than an int holds.
    OneTimeNotification(DateTime::MaxValue, "far", {}).Schedule(1);
    // A hundred years is about 3.16 billion seconds, above the int limit of 2,147,483,647, while
    // sixty years is about 1.89 billion and fits. A wrapped value could give a wrong delay instead
    // of no delivery.
    OneTimeNotification(Local(15, 12).AddYears(100), "century", {}).Schedule(2);
    EXPECT_TRUE(os->scheduled.empty());
    // The last one that fits still goes.
    OneTimeNotification(Local(15, 12).AddYears(60), "sixty years", {}).Schedule(3);
    EXPECT_EQ(os->ScheduledTexts(), std::vector<std::string>{"sixty years"});
}


TEST_F(NotificationFrameworkTest, OnTheDesktopADueNotificationBecomesALineInTheLog) {
    // Swaps the recording service for the desktop one, which reports through the log. The swap and
    // the manager reset come before scheduling, so the pass below goes to the new service.
    platform::InstallLocalNotifications(std::make_unique<platform::DesktopLocalNotificationService>());
    LocalNotification::KLocalNotificationManager::ResetForTests();
    KLocalization::SetTexts("EN", {{"soon", "Your lives are full"}});
    LeaveAt(Local(15, 12));
    controller().AddNotification(std::make_unique<OneTimeNotification>(Local(15, 12).AddSeconds(2), "soon", NotificationTargets{}));
    controller().AddNotification(std::make_unique<OneTimeNotification>(Local(16, 12), "tomorrow", NotificationTargets{}));
    controller().HookFocus(*app);

    app->SetFocused(false);
    Frames(90);
    EXPECT_EQ(log.CountContaining("Local notification:"), 0) << "not due yet";
    // Three seconds take the clock past the two-second mark. The second Frames call is still
    // needed, because delivery happens while frames run.
    clock().Advance(3);
    Frames(90);
    EXPECT_EQ(log.CountContaining("Local notification: Liora's Quest: Your lives are full", engine::LogLevel::Info), 1);
    EXPECT_EQ(log.CountContaining("tomorrow"), 0);
}

}  // namespace
