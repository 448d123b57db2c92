#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "integrations/Notification.h"

class SeasonalTicket;

// The notification kinds and the list the start-up builds. Each kind guards its own data
// sources in CheckConditions: a missing one makes it not apply.
namespace Fernhollow::Notifications {

#define FH_NOTIFICATION_KIND(kind)                                \
    std::string_view Name() const override { return #kind; }     \
    bool CheckConditions() override;                              \
    std::vector<engine::DateTime> GetTriggerTimes() override

// Fires at a time of day on a run of consecutive days, from the next such time on.
class FixedTimeNotification : public Notification {
public:
    FixedTimeNotification(int year, int month, int day, int hours, int minutes, int seconds, int acurranceDayCount,
                          std::vector<LocalizationText> keys, NotificationTargets targets);
    FixedTimeNotification(int hours, int minutes, int seconds, int acurranceDayCount,
                          std::vector<LocalizationText> keys, NotificationTargets targets);
    FH_NOTIFICATION_KIND(FixedTimeNotification);

    int day = 0, month = 0, year = 0, hours = 0, minutes = 0, seconds = 0;
    int acurranceDayCount = 0;
};

// A kind whose constructor only takes its targets and adds its own texts.
#define FH_SIMPLE_KIND(kind)                       \
    class kind : public Notification {             \
    public:                                        \
        explicit kind(NotificationTargets targets); \
        FH_NOTIFICATION_KIND(kind);                \
    }

FH_SIMPLE_KIND(LivesAdFirstNotification);
FH_SIMPLE_KIND(LivesAdRechargeNotification);
FH_SIMPLE_KIND(GoldAdFirstNotification);
FH_SIMPLE_KIND(GoldAdRechargeNotification);
FH_SIMPLE_KIND(RewindAdRechargeNotification);
FH_SIMPLE_KIND(LivesRechargedNotification);
FH_SIMPLE_KIND(GardenUpgradedNotification);
FH_SIMPLE_KIND(DailyPrizeAvailableNotification);
FH_SIMPLE_KIND(GoldVaultReminderNotification);
FH_SIMPLE_KIND(StuckForgotNotification);
FH_SIMPLE_KIND(GardenBuildersReminderNotification);
FH_SIMPLE_KIND(GardenGameRechargedNotification);
FH_SIMPLE_KIND(ChainOfferNotClaimedNotification);
FH_SIMPLE_KIND(CelebrationLastChanceEvening);
FH_SIMPLE_KIND(CelebrationLastChanceMorning);
FH_SIMPLE_KIND(CelebrationLevelNotCompleted);
FH_SIMPLE_KIND(CelebrationLevelNotCompletedEvening);
FH_SIMPLE_KIND(ReJcDoubleBoosterNotification);
FH_SIMPLE_KIND(WelcomeBackNotifications);
FH_SIMPLE_KIND(RankingNotificationStart);
FH_SIMPLE_KIND(RankingNotificationEnd);
FH_SIMPLE_KIND(OutOfContentNotification);
FH_SIMPLE_KIND(StarChestNotificationStart);
FH_SIMPLE_KIND(StarChestNotificationEnd);
FH_SIMPLE_KIND(CharmedChestNotificationStart);
FH_SIMPLE_KIND(CharmedChestNotificationEnd);

class DailyPrizeBeforeExpiryNotification : public Notification {
public:
    explicit DailyPrizeBeforeExpiryNotification(NotificationTargets targets);
    FH_NOTIFICATION_KIND(DailyPrizeBeforeExpiryNotification);
    int hourCountBeforeExpiry = 2;
};

class NewQuestNotification : public Notification {
public:
    explicit NewQuestNotification(NotificationTargets targets);
    FH_NOTIFICATION_KIND(NewQuestNotification);
    // The earliest start found by the last CheckConditions.
    engine::DateTime newQuestDateTime = engine::DateTime::MaxValue;
};

class FirstHardLevelNotification : public Notification {
public:
    explicit FirstHardLevelNotification(NotificationTargets targets);
    FH_NOTIFICATION_KIND(FirstHardLevelNotification);
    int numberOfFails = 5;
};

class SecondHardLevelNotification : public Notification {
public:
    explicit SecondHardLevelNotification(NotificationTargets targets);
    FH_NOTIFICATION_KIND(SecondHardLevelNotification);
    int numberOfFails = 7;
};

class SuperSale2BeforeExpiryNotification : public Notification {
public:
    explicit SuperSale2BeforeExpiryNotification(NotificationTargets targets);
    FH_NOTIFICATION_KIND(SuperSale2BeforeExpiryNotification);
    int hoursBefore = 12;
};

// The season-ticket kinds hold the event the registry had when they were made.
class SeasonalTicketNotification : public Notification {
public:
    explicit SeasonalTicketNotification(NotificationTargets targets);
    std::shared_ptr<SeasonalTicket> stData;

protected:
    bool EventRuns() const;
};

class SeasonalTicketNotificationEndBought : public SeasonalTicketNotification {
public:
    explicit SeasonalTicketNotificationEndBought(NotificationTargets targets);
    FH_NOTIFICATION_KIND(SeasonalTicketNotificationEndBought);
};

class SeasonalTicketNotificationEndNotBought : public SeasonalTicketNotification {
public:
    explicit SeasonalTicketNotificationEndNotBought(NotificationTargets targets);
    FH_NOTIFICATION_KIND(SeasonalTicketNotificationEndNotBought);
};

// A reminder `days` after the season began, for a player without a ticket.
class SeasonalTicketNotificationStart : public SeasonalTicketNotification {
public:
    SeasonalTicketNotificationStart(int days, NotificationTargets targets);
    bool CheckConditions() override;
    std::vector<engine::DateTime> GetTriggerTimes() override;
    int days;
};

class SeasonalTicketNotificationStart2 : public SeasonalTicketNotificationStart {
public:
    explicit SeasonalTicketNotificationStart2(NotificationTargets targets);
    std::string_view Name() const override { return "SeasonalTicketNotificationStart2"; }
};
class SeasonalTicketNotificationStart7 : public SeasonalTicketNotificationStart {
public:
    explicit SeasonalTicketNotificationStart7(NotificationTargets targets);
    std::string_view Name() const override { return "SeasonalTicketNotificationStart7"; }
};
class SeasonalTicketNotificationStart10 : public SeasonalTicketNotificationStart {
public:
    explicit SeasonalTicketNotificationStart10(NotificationTargets targets);
    std::string_view Name() const override { return "SeasonalTicketNotificationStart10"; }
};

// The scavenger-hunt kinds; their keys carry the skin's tag, taken when they are made.
class ShNotification : public Notification {
public:
    explicit ShNotification(NotificationTargets targets);
    // "halloween" under the Halloween skin, "mardigras" otherwise.
    static std::string Tag();
    static std::string Key(std::string_view suffix);

protected:
    // The player's ranking event is a scavenger hunt and is not Unavailable.
    static bool HuntRuns();
    static bool HuntRanks();
    static bool HasActiveQuest();
    // The hunt's start date plus `days`, at midnight.
    static engine::DateTime StartDatePlus(int days);
};

#define FH_SH_KIND(kind)                              \
    class kind : public ShNotification {              \
    public:                                           \
        explicit kind(NotificationTargets targets);   \
        FH_NOTIFICATION_KIND(kind);                   \
    }

FH_SH_KIND(ShNotificationFillerWithoutTask);
FH_SH_KIND(ShNotificationFillerWithTask);
FH_SH_KIND(ShNotificationNearEndWithoutTask);
FH_SH_KIND(ShNotificationNearEndWithTask);
FH_SH_KIND(ShNotificationNearEndGrindMode);
FH_SH_KIND(ShNotificationEnd);

// Added at run time by other features (AddNotification).
class OneTimeNotification : public Notification {
public:
    OneTimeNotification(engine::DateTime triggerTime, std::string localizationKey, NotificationTargets targets);
    FH_NOTIFICATION_KIND(OneTimeNotification);
    engine::DateTime triggerTime;
};

#undef FH_SH_KIND
#undef FH_SIMPLE_KIND
#undef FH_NOTIFICATION_KIND

// The start-up list, in its order: the position is the id it is scheduled with.
std::vector<std::unique_ptr<Notification>> CreateStartupList();

// A UTC moment on the local clock, by the clock's own offset.
engine::DateTime LocalFromUtc(engine::DateTime utc);

}  // namespace Fernhollow::Notifications
