#pragma once

#include "engine/Component.h"

// Two test hooks for testers' buttons: fake debug user data and a local notification.
class KUtilityNotificationTest : public engine::Component {
public:
    static constexpr const char* kObjectName = "KUtilityNotificationTest";
    static KUtilityNotificationTest* Create();

    // Stays only in a development build.
    void Start() override;
    void Give27Lvls();
    void TestLocalNotification();
};
