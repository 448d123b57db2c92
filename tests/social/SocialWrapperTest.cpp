// The social-network wrapper on the SDK's fake: start, sign-in on request, logging, the
// language table and the host bridge.
#include <gtest/gtest.h>

#include "analytics/GoogleAdsEventController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "social/SocialTestFixture.h"
#include "social/network/XAMLCall.h"

namespace {

using platform::FakeAnswer;
using socialtest::SocialTest;

const std::string kProfile = std::string("Graph ") + KAFacebook::kProfileQuery;

class SocialWrapperTest : public SocialTest {
protected:
    // The friend "old" is a marker: a list that still holds it shows that no sign-in replaced or
    // emptied the friends.
    SocialWrapperTest() { KPlayer::listFBFriendsUsingApp = {{"old", KFBUser("old")}}; }
};

TEST_F(SocialWrapperTest, StartOnAnInitialisedSdkOnlyActivatesIt) {
    // Neither Init nor a profile request is expected here, although the SDK already holds a
    // session.
    sdk->initialized = true;
    sdk->loggedIn = true;
    KSingletoneFacebook::Instance().StartInit();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"ActivateApp"}));
    EXPECT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u) << "no sign-in ran";
}

TEST_F(SocialWrapperTest, TheSdksAnswerToTheStartDecidesWhatFollows) {
    // The first three flags are what the case sets up, and `trace` and `profileSent` are what must
    // come of it. The failed start has a session and a connection too, so only the failure can
    // explain why nothing follows Init.
    struct Case {
        const char* name;
        bool initialises, session, online;
        std::vector<std::string> trace;
        bool profileSent;
    } cases[] = {
        {"failed", false, true, true, {"Init"}, false},
        {"no session", true, false, true, {"Init", "ActivateApp", "DeferredAppLink"}, false},
        {"held session online", true, true, true, {"Init", "ActivateApp", kProfile, "Graph /me/apprequests?limit=1000",
                                                   "DeferredAppLink"}, true},
        {"held session offline", true, true, false, {"Init", "ActivateApp", "DeferredAppLink"}, false},
    };
    // The cases share one singleton and one fake, so each round sets all its inputs again and
    // clears the call list, or the trace would include the calls of the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->calls.clear();
        sdk->initialized = false;
        sdk->reply.answer = c.initialises ? FakeAnswer::AtOnce : FakeAnswer::Fails;
        sdk->loggedIn = c.session;
        sdk->userId = KPlayer::GetPlayerFBID();  // the same id: no record changes hands
        network->SetOnline(c.online);
        KPlayer::listFBFriendsUsingApp = {{"old", KFBUser("old")}};
        KPlayer::listInvitableFBUFriends = {KFBUser("inv")};
        // The counter is not reset between the cases, so the check below compares with its value
        // at the start of the round.
        const int connects = GoogleAdsEventController::Count(GoogleAdsEvent::UAFBConnect);
        KSingletoneFacebook::Instance().StartInit();
        Frames(3);
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.empty()) << "replaced or emptied in every case";
        // The friend "inv" is dropped only where the profile was requested. In the other three
        // cases the invitable list is left as it was.
        EXPECT_EQ(KPlayer::listInvitableFBUFriends.empty(), c.profileSent);
        EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UAFBConnect), connects + (c.profileSent ? 1 : 0));
        EXPECT_EQ(PopupCount(), 0) << "the automatic sign-in shows nothing";
    }
}

TEST_F(SocialWrapperTest, AnExplicitLoginThatFailsReplacesTheLoadingPopupWithTheConnectionProblem) {
    // The first two cases stop before the SDK is asked, so no LogIn is recorded. The last two do
    // reach it: a refusal is a failing answer, whereas a cancelled login is an answer that arrives
    // with its cancelled flag set.
    struct Case {
        const char* name;
        bool online, initialised;
        FakeAnswer login;
        bool cancelled;
        bool loginAsked;
    } cases[] = {
        {"offline", false, true, FakeAnswer::AtOnce, false, false},
        {"sdk not ready", true, false, FakeAnswer::AtOnce, false, false},
        {"refused", true, true, FakeAnswer::Fails, false, true},
        {"cancelled", true, true, FakeAnswer::AtOnce, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->calls.clear();
        network->SetOnline(c.online);
        sdk->initialized = c.initialised;
        sdk->loginReply.answer = c.login;
        sdk->loginReply.cancelled = c.cancelled;
        KSingletoneFacebook::Instance().CallFBLogIn();
        EXPECT_EQ(!sdk->CallsOf("LogIn").empty(), c.loginAsked);
        Frames(2);
        // A count of one shows that the loading popup has gone and does not lie beneath the
        // connection problem.
        EXPECT_EQ(PopupCount(), 1);
        EXPECT_EQ(TopPopup(), "PopupInfo");
        EXPECT_FALSE(manager->IsPopupOpened(KSingletonePopupController::PopupType::PopupLoading));
        EXPECT_FALSE(KSingletoneFacebook::Instance().IsFbLoggedIn());
        EXPECT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u) << "a failed login leaves the friends";
        // The popup is closed and given 30 frames to go, since the next case again expects exactly
        // one.
        manager->HidePopup();
        Frames(30);
    }
}

TEST_F(SocialWrapperTest, ALoginAsksForTheReadPermissionsAndAfterItsAnswerProfileErrorsAreShown) {
    sdk->initialized = true;
    sdk->userId = KPlayer::GetPlayerFBID();
    // A late answer keeps the loading popup up long enough to be checked. With an immediate one it
    // could already be gone.
    sdk->loginReply.answer = FakeAnswer::Late;
    KSingletoneFacebook::Instance().CallFBLogIn();
    EXPECT_EQ(TopPopup(), "PopupLoading");
    ASSERT_EQ(sdk->CallsOf("LogIn").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("LogIn")[0]->permissions,
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_TRUE(wrapper().automaticLogin);
    // The profile request is still on its way when the connection goes.
    sdk->graphReplies[KAFacebook::kProfileQuery].answer = FakeAnswer::Never;
    // These frames let the late login answer arrive, which sends the profile request.
    Frames(70);
    EXPECT_FALSE(wrapper().automaticLogin) << "cleared by the first answer, for the rest of the run";
    EXPECT_TRUE(KSingletoneFacebook::Instance().IsFbLoggedIn());
    ASSERT_EQ(sdk->CallsOf("Graph", KAFacebook::kProfileQuery).size(), 1u);

    // A profile error offline: shown now that the player has asked to sign in once.
    network->SetOnline(false);
    // The marker is put back just before the error, so an empty list afterwards is the error's
    // doing and not that of the login.
    KPlayer::listFBFriendsUsingApp = {{"old", KFBUser("old")}};
    // The open profile request must be the last recorded call, because it is addressed by its
    // index.
    sdk->Answer(sdk->calls.size() - 1, platform::SocialResult::Failed("no route"));
    EXPECT_FALSE(sdk->Answer(sdk->calls.size() - 1, platform::SocialResult::Failed("again"))) << "answered once";
    Frames(2);
    EXPECT_EQ(TopPopup(), "PopupInfo");
    EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.empty());
}

TEST_F(SocialWrapperTest, AFailingProfileRequestIsRepeatedAFewTimesThenGivenUp) {
    sdk->initialized = true;
    sdk->loggedIn = true;
    sdk->graphReplies[KAFacebook::kProfileQuery].answer = FakeAnswer::Fails;
    wrapper().OnLoggedIn();
    // These 1200 frames have to outlast all the repeats and the pauses between them. Once the
    // limit is reached, further frames must add no request.
    Frames(60 * 20);
    // The first attempt is not a repeat, hence one more than the limit.
    EXPECT_EQ(sdk->CallsOf("Graph", KAFacebook::kProfileQuery).size(), 1u + KAFacebook::kMaxRequestRetries);
    EXPECT_EQ(PopupCount(), 0) << "the automatic sign-in gives up quietly";
    // A later sign-in starts the count again and a success loads the profile.
    sdk->graphReplies.clear();
    sdk->userId = KPlayer::GetPlayerFBID();
    wrapper().OnLoggedIn();
    Frames(3);
    // The total still includes the first round: its 1 + kMaxRequestRetries requests and a single
    // successful one now. A counter left at its limit would not show here, but a second failing
    // round would add more than one.
    EXPECT_EQ(sdk->CallsOf("Graph", KAFacebook::kProfileQuery).size(), 2u + KAFacebook::kMaxRequestRetries);
    EXPECT_EQ(sdk->CallsOf("Graph", KAFacebook::kRequestsQuery).size(), 1u) << "the data load ran";
}

TEST_F(SocialWrapperTest, WithoutAnInitialisedSdkNobodyIsSignedInAndNothingIsLogged) {
    // Only the session is set. The SDK counts as not initialised until the flag is raised further
    // down.
    sdk->loggedIn = true;
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    EXPECT_FALSE(social.IsFbLoggedIn()) << "a session the SDK holds before it is ready does not count";
    social.EventLog("level_won", 0, {});
    social.EventPurchaseLog(1.99f, "USD", {});
    EXPECT_TRUE(sdk->appEvents.empty());
    EXPECT_TRUE(sdk->purchases.empty());
    sdk->initialized = true;
    EXPECT_TRUE(social.IsFbLoggedIn());
    social.EventLog("level_won", 2, {});
    social.EventPurchaseLog(1.99f, "USD", {});
    // Exactly one event, carrying the value 2, also proves that the earlier one was dropped and
    // not held back until the SDK was ready.
    ASSERT_EQ(sdk->appEvents.size(), 1u);
    EXPECT_EQ(sdk->appEvents[0].value, 2.0f);
    ASSERT_EQ(sdk->purchases.size(), 1u);
    EXPECT_EQ(sdk->purchases[0].currency, "USD");
    social.CallFBLogOut();
    EXPECT_FALSE(social.IsFbLoggedIn());
    EXPECT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u) << "a sign-out clears no friends";
}

TEST_F(SocialWrapperTest, NetworkLocalesBecomeLanguagesWithEnglishForTheRest) {
    // The region need not be the usual one for its language, as ja_KS and es_VE show. Unknown
    // text, an empty string and pt_br with its small-letter region fall back to English.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_GB", SystemLanguage::English},   {"en_AU", SystemLanguage::English},
        {"klingon", SystemLanguage::English}, {"", SystemLanguage::English},
        {"ja_KS", SystemLanguage::Japanese},  {"es_VE", SystemLanguage::Spanish},
        {"sr_RS", SystemLanguage::SerboCroatian}, {"nl_BE", SystemLanguage::Dutch},
        {"be_BY", SystemLanguage::Belarusian}, {"pt_br", SystemLanguage::English},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(KAFacebook::GetLanguageFromFB(locale), language) << locale;
}

TEST_F(SocialWrapperTest, TheSdksViewsStopTheGameBehindThem) {
    KSingletoneFacebook::Instance().StartInit();
    // The callback is handed over by StartInit, so it is empty before that call.
    ASSERT_TRUE(sdk->hideGame);
    // The argument tells whether the game is visible, despite the callback's name: false stops the
    // clock and true starts it again.
    sdk->hideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    sdk->hideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SocialWrapperTest, ASecondBridgeRemovesItselfAndTheFirstStays) {
    engine::GameObject* first = engine::GameObject::Create("Bridge");
    XAMLCall* kept = first->AddComponent<XAMLCall>();
    engine::GameObject* second = engine::GameObject::Create("Bridge2");
    second->AddComponent<XAMLCall>();
    // The second bridge needs a frame to take itself out, so the instance and the number of
    // bridges are checked after it.
    Frames(1);
    EXPECT_EQ(XAMLCall::instance.get(), kept);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<XAMLCall>().size(), 1u);

    // Without listeners nothing is kept; with one, the text is stored before it runs.
    kept->XAMLCallFBRequest("ms-app://first");
    EXPECT_EQ(XAMLCall::tempUri, "");
    std::string seen;
    const uint64_t token = XAMLCall::onEventRequest.Add([&](XAMLCall* bridge) {
        EXPECT_EQ(bridge, kept);
        seen = XAMLCall::tempUri;
    });
    kept->XAMLCallFBRequest("ms-app://second");
    EXPECT_EQ(seen, "ms-app://second");
    // The listener refers to local variables while the event is static, so it has to go before the
    // test returns.
    XAMLCall::onEventRequest.Remove(token);
    engine::GameObject::Destroy(first);
    Frames(1);
    EXPECT_EQ(XAMLCall::instance.get(), nullptr);
    // The text is static as well and would otherwise reach later tests.
    XAMLCall::tempUri.clear();
}

}  // namespace
