/*
 * Checks how KLocalNotificationManager turns a text and a delay in seconds into requests to the
 * platform's notification service, and how the desktop service delivers them. The fixture supplies
 * a fake service that records calls, pending requests and displayed notifications, along with a
 * clock the tests move. The manager sets itself up on first use, so the first SetNotification in a
 * test also triggers the clearing and the channel registration. The last two tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "integrations/KLocalNotificationManager.h"
#include "integrations/NotificationTestSupport.h"

using LocalNotification::KLocalNotificationManager;
using notiftest::Local;

namespace {

class LocalNotificationManagerTest : public notiftest::NotificationTest {
protected:
    LocalNotificationManagerTest() { LeaveAt(Local(15, 12)); }
};

TEST_F(LocalNotificationManagerTest, FirstUseClearsTheTrayThenRegistersTheChannel) {
    // A notification still on display from an earlier run.
    os->displayed.push_back({99, {}});
    KLocalNotificationManager::SetNotification("body", 60, "title", 1);

    // The order matters: the channel has to exist before a notification is sent to it, and
    // clearing first removes leftovers without touching the new request.
    EXPECT_EQ(os->calls, (std::vector<std::string>{"CancelAllDisplayed", "RegisterChannel", "SendNotification"}));
    EXPECT_TRUE(os->displayed.empty());
    ASSERT_EQ(os->channels.size(), 1u);
    const platform::NotificationChannel& channel = os->channels[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Liora Channel");
    EXPECT_EQ(channel.description, "Liora Local notifications");
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(channel.lockScreenVisibility, 0);

    // Later uses reuse the manager: no second clearing or registration.
    KLocalNotificationManager::SetNotification("body", 60, "title", 1);
    EXPECT_EQ(os->channels.size(), 1u);
}

TEST_F(LocalNotificationManagerTest, DelaysOfZeroOrBelowScheduleNothing) {
    // INT_MIN is included because negating it or subtracting from it would overflow. Such delays
    // are an ordinary case, so neither an error nor a warning is logged.
    for (int delay : {0, -1, INT_MIN}) KLocalNotificationManager::SetNotification("body", delay, "title", 1);
    EXPECT_TRUE(os->scheduled.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(LocalNotificationManagerTest, ADelayOfOneFiresASecondLaterWithBothIcons) {
    KLocalNotificationManager::SetNotification("Your lives are full", 1, "Liora's Quest", 7);
    ASSERT_EQ(os->scheduled.size(), 1u);
    const platform::LocalNotificationRequest& request = os->scheduled[0].request;
    EXPECT_EQ(request.channelId, "channel_id");
    EXPECT_EQ(request.title, "Liora's Quest");
    EXPECT_EQ(request.text, "Your lives are full");
    EXPECT_EQ(request.smallIcon, "app_icon_small");
    EXPECT_EQ(request.largeIcon, "app_icon_large");

    // Delivering at the current time must show nothing yet; the request falls due only once the
    // clock has moved by the full second.
    os->DeliverDue(clock().Now());
    EXPECT_TRUE(os->displayed.empty());
    clock().Advance(1);
    os->DeliverDue(clock().Now());
    EXPECT_EQ(os->displayed.size(), 1u);
}

TEST_F(LocalNotificationManagerTest, TheSameIdTwiceGivesTwoNotifications) {
    KLocalNotificationManager::SetNotification("body", 10, "title", 3);
    KLocalNotificationManager::SetNotification("body", 10, "title", 3);
    ASSERT_EQ(os->scheduled.size(), 2u);
    // The caller's id does not replace an earlier request: the service gives the two their own ids
    // and both stay pending.
    EXPECT_NE(os->scheduled[0].id, os->scheduled[1].id);
}

TEST_F(LocalNotificationManagerTest, ACancelLeavesOnlyWhatIsScheduledAfterIt) {
    KLocalNotificationManager::SetNotification("before", 10, "title", 1);
    // Puts one notification on display next to the pending one, so the cancel is checked against
    // both kinds.
    os->displayed.push_back({50, {}});
    KLocalNotificationManager::CancelAllNotification();
    KLocalNotificationManager::SetNotification("after", 10, "title", 1);
    EXPECT_EQ(os->ScheduledTexts(), std::vector<std::string>{"after"});
    EXPECT_TRUE(os->displayed.empty());
}

// A plain cast to int would turn some of these into valid delays: -63,839,000,000 cut to 32 bits
// is 585,509,440, a reminder more than 18 years ahead. INT_MAX is the last value kept.
TEST(LocalNotificationDelay, SixtyFourBitDelaysOutsideTheWrapperAreDropped) {
    const struct {
        int64_t seconds;
        std::optional<int> delay;
    } cases[] = {
        {0, std::nullopt},
        {-1, std::nullopt},
        {1, 1},
        {INT_MAX, INT_MAX},
        {int64_t{INT_MAX} + 1, std::nullopt},
        // The earliest representable time seen from today.
        {-63'839'000'000, std::nullopt},
        {int64_t{1} << 40, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KLocalNotificationManager::ToWrapperDelay(c.seconds), c.delay) << c.seconds;
}

TEST(DesktopLocalNotifications, LogsALineWhenOneFallsDueAndKeepsTheRest) {
    engine::LogCapture log;
    platform::DesktopLocalNotificationService desktop;
    const engine::DateTime now = Local(15, 12);
    desktop.SendNotification({"channel_id", "Liora's Quest", "soon", "app_icon_small", "app_icon_large", now.AddSeconds(5)});
    desktop.SendNotification({"channel_id", "Liora's Quest", "later", "app_icon_small", "app_icon_large", now.AddHours(5)});

    // Delivery at exactly the due time counts as due. The other request, five hours ahead, stays
    // in the list.
    desktop.DeliverDue(now.AddSeconds(5));
    EXPECT_EQ(log.CountContaining("Local notification: Liora's Quest: soon", engine::LogLevel::Info), 1);
    EXPECT_EQ(log.CountContaining("later"), 0);
    EXPECT_EQ(desktop.scheduled().size(), 1u);

    desktop.CancelAllScheduled();
    // A day later is well past the five hours, so the missing line is the work of the cancel.
    desktop.DeliverDue(now.AddDays(1));
    EXPECT_EQ(log.CountContaining("later"), 0);
}

}  // namespace
