// The welcome-back record on the backend: the home screen's stamp of the time played, and the
// answer of whether the player has been away long enough.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/Engine.h"
#include "foundation/DeviceInfo.h"
#include "player/KPlayer.h"
#include "shell/startup/Homescreen.h"
#include "support/BackendFixture.h"

namespace {

class WelcomeBackDataTest : public testsupport::BackendTest {
protected:
    WelcomeBackDataTest() { DeviceInfo::SetDeviceIDForTests("device-W"); }

    // The stand-in's "message" for an absence of `days`, or "" when there was no answer.
    std::string Away(int days) {
        std::string message;
        bool done = false;
        Send("GetWelcomeBackData", {{"deviceId", "device-W"}, {"fbid", "0"}, {"daysPassed", days}},
             [&](bool error, const std::string& data) {
                 done = true;
                 if (error) return;
                 // The backend's replies are the JSON text of the object, as a JSON string.
                 auto reply = nlohmann::json::parse(data, nullptr, false);
                 if (reply.is_string()) reply = nlohmann::json::parse(reply.get<std::string>(), nullptr, false);
                 if (reply.is_object()) message = reply.value("message", "");
             });
        EXPECT_TRUE(RunUntilReal([&] { return done; }));
        return message;
    }
};

TEST_F(WelcomeBackDataTest, TheHomeScreensCheckStampsThePlayOnTheBackend) {
    EXPECT_EQ(Away(0), "False") << "a player never stamped has not been away";

    // The check runs on the home screen's arrival; its object need not have started.
    engine::GameObject* object = engine::GameObject::Create("Home");
    object->SetActive(false);
    object->AddComponent<Homescreen>()->CheckSpecialEvents();
    ASSERT_TRUE(backend.WaitForRequests(2, std::chrono::seconds(5)));
    const auto stamp = backend.Requests().back();
    EXPECT_EQ(stamp.endpoint, "SetWelcomeBackData");
    EXPECT_EQ(stamp.Json()["deviceId"], "device-W");
    EXPECT_EQ(stamp.Json()["fbid"], KPlayer::GetPlayerFBID());
    ASSERT_TRUE(RunUntilReal([&] { return Away(0) == "True"; }, std::chrono::seconds(5)));
    EXPECT_EQ(Away(3), "False") << "just played: not three days away";
}

}  // namespace
