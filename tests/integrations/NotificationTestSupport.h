#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/KLocalization.h"
#include "integrations/KLocalNotificationManager.h"
#include "integrations/NotificationController.h"
#include "platform/LocalNotifications.h"
#include "support/PlayerStateFixture.h"

namespace notiftest {

using engine::DateTime;

// 2024-01-15 is a Monday.
inline DateTime Local(int day, int hour, int minute = 0) {
    return DateTime(2024, 1, day, hour, minute, 0, 0, engine::DateTimeKind::Local);
}

// A player state on the manual clock (local time = UTC unless a test sets an offset), with the
// operating system's notifications recorded and a fresh controller.
class NotificationTest : public testsupport::PlayerStateTest {
protected:
    NotificationTest() {
        auto fake = std::make_unique<platform::FakeLocalNotificationService>();
        os = fake.get();
        platform::InstallLocalNotifications(std::move(fake));
        LocalNotification::KLocalNotificationManager::ResetForTests();
        NotificationController::Instance().ResetForTests();
        KLocalization::SetTexts("EN", {});
    }
    ~NotificationTest() override {
        NotificationController::Instance().ResetForTests();
        LocalNotification::KLocalNotificationManager::ResetForTests();
        platform::InstallLocalNotifications(nullptr);
        KLocalization::ResetForTests();
    }

    // Moves the clock (and so "now") to a local moment.
    void LeaveAt(DateTime local) { clock().SetUtcNow(DateTime::SpecifyKind(local, engine::DateTimeKind::Utc)); }

    std::vector<DateTime> FireTimes() const {
        std::vector<DateTime> times;
        for (const auto& n : os->scheduled) times.push_back(n.request.fireTime);
        return times;
    }

    platform::FakeLocalNotificationService* os = nullptr;
};

}  // namespace notiftest
