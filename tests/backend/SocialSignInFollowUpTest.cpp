// What a first social sign-in refetches, and when it tells the game the sign-in is complete.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fault.h"
#include "backend/api/KDBWebService.h"
#include "backend/economy/EconomyWrapper.h"
#include "engine/GameObject.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/FacebookSignInMessage.h"
#include "liveops/LiveOpsService.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/AnalyticsFixture.h"
#include "support/EconomyFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

// The constructor puts this address into the social network's data, so the search through the log
// entries at the end of the tests has a real value to look for.
constexpr const char* kEmail = "ada.lovelace@example.org";

// Signed in as "4242" with a name and an e-mail from the social network, the backend behind a
// recording transport, the economy stand-in on 127.0.0.1, the live ops' registry with its one
// live op, and the treasure map switched on.
class SocialSignInFollowUpTest : public testsupport::AnalyticsTest {
protected:
    // The treasure map switch is a global, and the initializer saves it before the body turns it
    // on, so the destructor can put back the value other tests expect.
    SocialSignInFollowUpTest() : savedTreasureMap_(KGameSettings::treasureMapOfferEnabled) {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Taken before the move, because afterwards the local unique_ptr is empty. The object
        // keeps its address, so a test can still switch the connection through this pointer, which
        // owns nothing.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupPlaceholder::Install();
        KLocalization::SetTexts("EN", {});  // the sign-in's confirmation reads its texts
        engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        KGameSettings::treasureMapOfferEnabled = true;
        auto social = std::make_unique<platform::FakeSocialNetwork>();
        social->loggedIn = true;
        social->userId = "4242";
        socialNetwork = social.get();
        platform::InstallSocialNetwork(std::move(social));
        // The downcast holds only because the fake was installed one line earlier.
        static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
        KPlayer::SetPlayerFBID("4242");
        KPlayer::myFBUser.fbName = "Ada";
        KAFacebook::facebookData["email"] = kEmail;
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        EconomyWrapper::Instance().ResetForTests();
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        liveOps->CreateLiveOps();
        // The handler captures this, so the subscription is kept in a member and must not outlive
        // the fixture.
        signedIn_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::FacebookSignInMessage>(
            [this](const CustomEventSystem::FacebookSignInMessage&) {
                // Notes how many backend requests had been recorded when the message came. A test
                // compares this with its expected list to show that nothing was sent between the
                // last expected request and the message.
                messageAfterRequests = backend.requests.size();
                ++messages;
            });
    }
    ~SocialSignInFollowUpTest() override {
        // Dropped before the resets below, so that nothing they set off can reach the handler.
        signedIn_ = {};
        EconomyWrapper::Instance().ResetForTests();
        KAFacebook::facebookData.clear();
        KPlayer::SetPlayerFBID("0");
        KGameSettings::treasureMapOfferEnabled = savedTreasureMap_;
        KSingletoneFacebook::Instance().ResetForTests();
        platform::InstallSocialNetwork(nullptr);
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
    }

    // Runs the follow-up as a coroutine on the service and hands back its handle. Tests need the
    // handle because the message and the end of the routine are two separate moments.
    engine::RoutineHandle SignIn() {
        KDBWebService& service = *KDBWebService::Instance();
        return service.StartCoroutine(service.OnFacebookSignIn());
    }
    // Names in the order the requests were recorded. Requests still held without an answer are in
    // the list too.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& r : backend.requests) names.push_back(r.wwwMethod);
        return names;
    }
    // Expects exactly one connect event. The last name is empty because the fixture sets only
    // "Ada" as the name. The size is asserted before the indexing, but a failed ASSERT leaves just
    // this helper and the calling test goes on.
    void ExpectTheEventWithoutTheEmailInTheLog() {
        const auto connects = SentRecords("snconnect");
        ASSERT_EQ(connects.size(), 1u);
        EXPECT_EQ(connects[0].data["sn_id"], "4242");
        EXPECT_EQ(connects[0].data["first_name"], "Ada");
        EXPECT_EQ(connects[0].data["last_name"], "");
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(kEmail), std::string::npos) << entry.message;
    }

    testsupport::RecordingBackendTransport backend;
    testsupport::EconomyStandIn economy;
    // This pointer and the next one are borrowed: the platform layer received the objects, and the
    // destructor replaces them with null there.
    platform::FakeConnectivityProbe* network = nullptr;
    platform::FakeSocialNetwork* socialNetwork = nullptr;
    LiveOpsService* liveOps = nullptr;
    size_t messageAfterRequests = 0;
    int messages = 0;

private:
    bool savedTreasureMap_;
    CustomEventSystem::Subscription signedIn_;
};

TEST_F(SocialSignInFollowUpTest, RefetchesInOrderAndPostsTheMessageOnlyAfterTheLiveOpsAnswered) {
    economy.SetGems(70);
    // Held before the sign-in starts, so all requests pile up and their order can be read before a
    // single answer has influenced it.
    backend.Hold();
    // The economy's reads are held past the client's time-out: the routine has to wait for them.
    economy.server.InjectFault("Inventory", standin::Fault::Timeout);
    engine::RoutineHandle routine = SignIn();
    Frames(2);
    // One player-data fetch for every live op that keeps player data.
    size_t fetchers = 0;
    // Counted at run time by the interface, so a live op added to the registry changes the
    // expected list without an edit here.
    for (const auto& op : liveOps->liveOps) fetchers += dynamic_cast<IPlayerDataFetcher*>(op.get()) ? 1 : 0;
    // With no fetcher the test could not show that the message waits for the live ops.
    ASSERT_GT(fetchers, 0u);
    std::vector<std::string> fired = {"GetRazoRaviverBeastData", "GetSeasonalTicketData", "GetCollectedGifts",
                                      "GetMakeoverSkinsData",    "GetMyTeamMultiKey",     "GetTreasureMapData"};
    // The live ops' fetches come last and share one name, so the list shows their number but not
    // which live op sent which.
    fired.insert(fired.end(), fetchers, "GetEventsPlayerDataMultiKey");
    EXPECT_EQ(Sent(), fired);
    // Everything but the live ops' fetches answered, then all but the last: still no message.
    while (backend.HeldCount() > 1) {
        // The held count is read before the oldest request is completed. With one fetcher, seven
        // requests are held: counts 7 to 2 get the plain reply, and the loop stops at 1. With two
        // fetchers, the request answered at count 2 already gets the player-data reply.
        backend.CompleteOldest(false, backend.HeldCount() > fetchers ? "{\"Request\":true}"
                                                                    : "{\"Request\":true,\"PlayerData\":null}");
        Frames(1);
    }
    // Extra frames give a message posted too early the time to show up.
    Frames(5);
    EXPECT_EQ(messages, 0);
    backend.CompleteOldest(false, "{\"Request\":true,\"PlayerData\":null}");
    Frames(3);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(messageAfterRequests, fired.size());
    // The message does not wait for the economy, whose inventory read is still held at this point.
    EXPECT_TRUE(routine.IsRunning()) << "the economy's start has not ended";

    ASSERT_TRUE(RunUntilReal([&] { return !routine.IsRunning(); }));
    EXPECT_TRUE(KDBWebService::Instance()->asyncTasksDone);
    EXPECT_EQ(EconomyWrapper::Instance().GetBalance("Gem"), 70);
    EXPECT_TRUE(EconomyWrapper::Instance().ListOfPlayerItems().has_value());
    ExpectTheEventWithoutTheEmailInTheLog();
}

TEST_F(SocialSignInFollowUpTest, OfflineItStillTellsTheGameAndEndsOnTheStoredBalances) {
    network->SetOnline(false);
    backend.AnswerAtOnce(true, "no connection");
    KPlayerPrefs::SetString(KPlayerPrefs::ECONOMY_BALANCES,
                            R"({"Gem":{"ID":"g","Balance":45,"Modified":"2026-01-01T00:00:00Z","Created":"2026-01-01T00:00:00Z"}})");
    engine::RoutineHandle routine = SignIn();
    ASSERT_TRUE(RunUntilReal([&] { return !routine.IsRunning(); }));
    Frames(3);
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(economy.server.Requests().empty());
    // A failed start still leaves a readable balance, so callers cannot take a balance as proof
    // that the economy was reached.
    EXPECT_FALSE(EconomyWrapper::Instance().InitSuccesfull());
    EXPECT_EQ(EconomyWrapper::Instance().GetBalance("Gem"), 45);
    ExpectTheEventWithoutTheEmailInTheLog();
}

// The social network's login on a device without a social id runs the follow-up after the
// backend made the player of that id; a switch to another account does not.
TEST_F(SocialSignInFollowUpTest, TheFirstSignInOfTheDeviceRunsItAndASwitchDoesNot) {
    // Undoes the id the fixture set, which makes this a device without a social id. The fake
    // network keeps "4242" as its user.
    KPlayer::SetPlayerFBID("0");
    socialNetwork->loggedIn = false;
    KSingletoneFacebook::Instance().CallFBLogIn();
    // No routine handle comes back from this path, so the message itself is what the test waits
    // for.
    ASSERT_TRUE(RunUntilReal([&] { return messages == 1; }));
    const std::vector<std::string> sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    // The player has to exist on the backend before the follow-up asks for its data, hence
    // creation first.
    EXPECT_EQ(sent[0], "CreateUserWithFbId");
    EXPECT_EQ(sent[1], "GetRazoRaviverBeastData");
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "4242");
    Frames(3);
    ExpectTheEventWithoutTheEmailInTheLog();

    // Only the requests are cleared. The message count stays at 1, so a second follow-up would
    // show as 2 below.
    backend.requests.clear();
    socialNetwork->userId = "999";
    KSingletoneFacebook::Instance().CallFBLogIn();
    // A fixed wait, because the test expects something not to happen and there is no event to wait
    // for.
    Frames(10);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GetAllUserDataMultiKey"})) << "the other account's record only";
    EXPECT_EQ(messages, 1);
}

}  // namespace
