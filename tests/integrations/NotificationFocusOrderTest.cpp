/*
 * Checks that two notification schedulers, the KSingletoneNotifications component and
 * NotificationController, can share one operating-system queue. A single focus loss makes both of
 * them schedule, so neither may clear what the other has just queued. Focus gain then empties the
 * queue, and the next loss fills it again. Star-chest state outlives a test, so the fixture resets
 * it on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "events/chests/SCData.h"
#include "events/chests/StarChest.h"
#include "integrations/KSingletoneNotifications.h"
#include "integrations/NotificationKinds.h"
#include "integrations/NotificationTestSupport.h"

using namespace Fernhollow::Notifications;
using notiftest::Local;

namespace {

class NotificationFocusOrderTest : public notiftest::NotificationTest {
protected:
    NotificationFocusOrderTest() { StarChest::ResetForTests(); }
    ~NotificationFocusOrderTest() override { StarChest::ResetForTests(); }
};

TEST_F(NotificationFocusOrderTest, AFocusLossLeavesBothSchedulersSetsPending) {
    LeaveAt(Local(15, 12));
    // The older scheduler's star-chest start reminder (id 11): a chest starting in two hours.
    SCData chest;
    chest.startTime = Local(15, 14);
    chest.endTime = Local(16, 14);
    chest.numberOfStarsNeeded = 20;
    StarChest::Instance().SetEventData(chest);
    engine::GameObject::Create("KSingletoneNotifications")->AddComponent<KSingletoneNotifications>();

    NotificationController& controller = NotificationController::Instance();
    controller.AddNotification(std::make_unique<OneTimeNotification>(Local(16, 12), "controller_reminder", NotificationTargets{}));
    controller.HookFocus(*app);

    app->SetFocused(false);
    const auto texts = os->ScheduledTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "controller_reminder"), 1);
    // Passing 0 to rfind makes this a prefix test, so it holds whatever follows the prefix.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("notif_star_chest_start_", 0) == 0; }),
              1)
        << testing::PrintToString(texts);

    app->SetFocused(true);
    EXPECT_TRUE(os->scheduled.empty());
    // Leaving again rebuilds both sets the same way.
    app->SetFocused(false);
    // Only the number is compared, because the star-chest text is checked by prefix alone.
    EXPECT_EQ(os->ScheduledTexts().size(), texts.size());
}

}  // namespace
