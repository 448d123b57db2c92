#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "integrations/LocalizationText.h"
#include "integrations/NotificationTarget.h"

namespace Fernhollow::Notifications {

using NotificationTargets = std::vector<NotificationTargetStatus>;

// One kind of local notification: whether it applies now (its conditions and target groups),
// when it fires, which texts it may show and in which hours of the day.
class Notification {
public:
    static constexpr const char* kTitle = "Liora's Quest";

    Notification() { SetDefaultTimeframes(); }
    explicit Notification(NotificationTargets targets) : targets(std::move(targets)) { SetDefaultTimeframes(); }
    Notification(std::vector<LocalizationText> keys, NotificationTargets targets)
        : targets(std::move(targets)), localizationKeys(std::move(keys)) {
        SetDefaultTimeframes();
    }
    virtual ~Notification() = default;

    // Hours of the day in which it may fire: Monday to Friday, and Saturday and Sunday.
    int weekdayTimeframeStart = 8;
    int weekdayTimeframeEnd = 24;
    int weekendTimeframeStart = 10;
    int weekendTimeframeEnd = 24;
    NotificationTargets targets;
    std::vector<LocalizationText> localizationKeys;

    // The kind's class name, for the log.
    virtual std::string_view Name() const = 0;
    virtual bool CheckConditions() = 0;
    // On the local clock; only asked once the conditions and targets hold.
    virtual std::vector<engine::DateTime> GetTriggerTimes() = 0;

    void AddLocalization(const std::vector<LocalizationText>& texts);
    void SetDefaultTimeframes();

    // One notification per trigger time, each with a text of its own, under `id`.
    void Schedule(int id);
    bool CheckTargetStatuses() const;
    // Seconds from now to each trigger time after the window moved it. 64 bits: an earliest or
    // far-off trigger lies well outside an int.
    std::vector<int64_t> GetSecondsToNotif();
    // Moves a time before the window's start to the start on the same day, one after its end to
    // the next day's start; returns the seconds from now, truncated toward zero.
    static int64_t ModifyTimeIfNeeded(engine::DateTime time, int timeframeStart, int timeframeEnd);
    // A uniformly chosen text.
    std::string GetText() const;
    // Delays that are not ahead or do not fit the wrapper are dropped here.
    static void TriggerNotification(const std::string& text, int64_t secondsToWait, int id);
};

}  // namespace Fernhollow::Notifications
