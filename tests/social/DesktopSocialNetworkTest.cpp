// The desktop's social network: a profile and friends from the data folder's file, a held
// session written back to it, and the whole sign-in of the game on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Paths.h"
#include "social/SocialTestFixture.h"

namespace {

using engine::Json;

class DesktopSocialNetworkTest : public socialtest::SocialTest {
protected:
    // Built from the same folder and name constants as the network itself, so the tests and the
    // network meet on one file.
    std::filesystem::path File() const {
        return std::filesystem::path(engine::Paths::DataFolder()) / platform::DesktopSocialNetwork::kFileName;
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // network object reads it.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    Json Read() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off: text that is not JSON gives a discarded value
        // here instead of a throw.
        return Json::parse(text.str(), nullptr, false);
    }
    // Starts signed out. The second friend lacks an id on purpose, so two entries must come out as
    // one friend.
    static constexpr const char* kFile = R"({"session": false, "profile": {"id": "desk-ada", "first_name": "Ada",
        "picture": "http://127.0.0.1:1/ada.png",
        "friends": [{"id": "desk-bo", "first_name": "Bo"}, {"first_name": "no id"}]}})";
};

TEST_F(DesktopSocialNetworkTest, ALoginHoldsTheSessionInTheFileAndALogoutDropsIt) {
    Write(kFile);
    {
        platform::DesktopSocialNetwork desktop;
        EXPECT_FALSE(desktop.IsLoggedIn());
        // Starts as true, so a callback that is not run counts as a failure. The check follows
        // directly, which also requires the answer before the login call returns.
        bool failed = true;
        desktop.LogInWithReadPermissions({}, [&](const platform::SocialResult& r) { failed = r.HasError(); });
        EXPECT_FALSE(failed);
        EXPECT_TRUE(desktop.IsLoggedIn());
        EXPECT_EQ(Read()["session"], true);
        EXPECT_EQ(Read()["profile"]["first_name"], "Ada") << "the rest of the file stays";

        Json me;
        desktop.GraphRequest(KAFacebook::kProfileQuery, platform::GraphMethod::Get,
                             [&](const platform::SocialResult& r) { me = r.resultDictionary; });
        EXPECT_EQ(me["id"], "desk-ada");
        EXPECT_EQ(me["picture"]["data"]["url"], "http://127.0.0.1:1/ada.png");
        ASSERT_EQ(me["friends"]["data"].size(), 1u) << "a friend without an id is left out";
        EXPECT_EQ(me["friends"]["data"][0]["first_name"], "Bo");
    }
    // The first object is gone by now, so the session can reach this one only through the file.
    platform::DesktopSocialNetwork again;
    EXPECT_TRUE(again.IsLoggedIn()) << "the next start signs in by itself";
    again.LogOut();
    EXPECT_EQ(Read()["session"], false);
}

TEST_F(DesktopSocialNetworkTest, WithoutAUsableFileALoginFails) {
    // The cases are no file at all, text that is not JSON, and valid JSON whose profile has no id.
    for (const char* text : {"", "not json", R"({"profile": {"first_name": "no id"}})"}) {
        SCOPED_TRACE(text);
        // A file left by the previous case would otherwise still be there for a case that writes
        // none.
        std::filesystem::remove(File());
        if (*text) Write(text);
        platform::DesktopSocialNetwork desktop;
        // Starts as false here, the other way round from the successful login, so a callback that
        // is not run fails the test too.
        bool failed = false;
        desktop.LogInWithReadPermissions({}, [&](const platform::SocialResult& r) { failed = r.HasError(); });
        EXPECT_TRUE(failed);
        EXPECT_FALSE(desktop.IsLoggedIn());
    }
}

TEST_F(DesktopSocialNetworkTest, TheGamesLoginSignsInWithTheFilesProfileAndItsFriends) {
    Write(kFile);
    // Installed before the init below, so that the game's sign-in starts on the desktop network.
    platform::InstallSocialNetwork(std::make_unique<platform::DesktopSocialNetwork>());
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    social.StartInit();
    // The file says "session": false, so init alone must not sign the player in.
    EXPECT_FALSE(social.IsFbLoggedIn());
    social.CallFBLogIn();
    // The name comes once the backend has made the player.
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::myFBUser.fbName == "Ada"; }));
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "desk-ada");
    EXPECT_TRUE(social.IsFbLoggedIn());
    ASSERT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u);
    EXPECT_EQ(KPlayer::listFBFriendsUsingApp.begin()->second.fbName, "Bo");
    // The first backend call of the sign-in has to be the one that creates the user from the
    // social id.
    const auto calls = LoadCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "CreateUserWithFbId");
}

}  // namespace
