/*
 * Schedules the reminders of a limited offer's approaching end as the offer is constructed.
 */
#include "shop/offers/LimitedOffer.h"

#include <memory>
#include <string>

#include "foundation/TimeProvider.h"
#include "integrations/NotificationController.h"
#include "integrations/NotificationKinds.h"

LimitedOffer::LimitedOffer(engine::DateTime endTime) : EndTime(endTime) {
    const engine::DateTime now = TimeProvider::Current().Now();
    for (int hours : {4, 12}) {
        const engine::DateTime at = EndTime.AddHours(-hours);
        // Made 6 hours before the end, the 12-hour moment has passed and only the 4-hour reminder
        // is added.
        if (at < now) continue;
        NotificationController::Instance().AddNotification(std::make_unique<Fernhollow::Notifications::OneTimeNotification>(
            at, "notif_limited_offer_" + std::to_string(hours) + "_hrs", Fernhollow::Notifications::NotificationTargets{}));
    }
}
