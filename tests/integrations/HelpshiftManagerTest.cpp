/*
 * Checks how HelpshiftManager and the HelpshiftNotif badges drive the support SDK, using a fake
 * service that records installs, sign-ins, unread requests, FAQ documents and pushes for the
 * assertions to read. The fixture puts the fake in place first, because waking the manager
 * installs the SDK and asks for the unread count straight away. Events come in by two routes:
 * sdk->Raise acts like the SDK and takes effect on a later frame, while ApplyEvent takes effect at
 * once. Several of the values involved are static, so the fixture's destructor puts them back for
 * the next test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"
#include "integrations/HelpshiftManager.h"
#include "integrations/HelpshiftNotif.h"
#include "platform/SupportService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"
#include "player/UserUniqueId.h"
#include "support/BackendFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using namespace std::chrono_literals;
using platform::SupportData;

class HelpshiftManagerTest : public testsupport::BackendTest {
protected:
    // Ownership of the fake moves to InstallSupportService, so sdk is a plain observing pointer,
    // usable until the destructor installs nullptr. This has to run before the manager is first
    // woken.
    HelpshiftManagerTest() {
        DeviceInfo::SetDeviceIDForTests("device-7");
        auto fake = std::make_unique<platform::FakeSupportService>();
        sdk = fake.get();
        platform::InstallSupportService(std::move(fake));
    }
    ~HelpshiftManagerTest() override {
        // The app goes first, while the fake is still installed, so objects that use the service
        // during their teardown still find it.
        app.reset();
        // msgsReceived is static and tests add listeners that capture their locals by reference,
        // so none may be left for the next test to raise.
        HelpshiftManager::msgsReceived.Clear();
        platform::InstallSupportService(nullptr);
        KPlayer::myFBUser = KFBUser();
        KMetaData::SetAllLevelsData(nullptr);
        KMetaData::ResetForTests();
    }

    // The first call wakes the manager, with its install and count request; later calls return it
    // without installing again. Tests that count requests must therefore know whether it has been
    // woken yet.
    HelpshiftManager& Manager() {
        HelpshiftManager* manager = HelpshiftManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Signs in as the start-up does and waits for the SDK to be asked.
    void SignIn() {
        HelpshiftManager& manager = Manager();
        manager.StartCoroutine(manager.ILogin());
        // The wait ends as soon as one login is on record, so a test that signs in repeatedly has
        // to clear sdk->logins first or this returns at once. A refused sign-in ends the wait too,
        // because the request itself is recorded.
        ASSERT_TRUE(RunUntilReal([this] { return !sdk->logins.empty(); }));
        Frames(2);
    }
    // A badge on its own button; enabled at once.
    HelpshiftNotif* Badge(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Create(name);
        // Kept inactive until notifIcon is assigned, so the badge is first enabled with its icon
        // already in place.
        button->SetActive(false);
        engine::GameObject* icon = engine::GameObject::Create("Icon", button);
        icon->SetActive(false);
        auto* notif = button->AddComponent<HelpshiftNotif>();
        notif->notifIcon = icon->handle();
        button->SetActive(true);
        return notif;
    }
    // Reads the icon's own flag and not its parents', so a badge on a disabled button still
    // reports the last state it was given.
    static bool Shown(const HelpshiftNotif* notif) { return notif->notifIcon->activeSelf(); }

    platform::FakeSupportService* sdk = nullptr;
    // SetAllLevelsData is given this map's address, so it is a member and not a local, and the
    // destructor detaches it before the member itself is destroyed.
    std::map<int32_t, LevelData> levels;
};

TEST_F(HelpshiftManagerTest, WakingInstallsTheSdkWithTheGamesIdentifiersAndAsksForTheCount) {
    Manager();
    ASSERT_EQ(sdk->installs.size(), 1u);
    EXPECT_EQ(sdk->installs[0].appId, KGameSettings::helpshiftAppId);
    EXPECT_EQ(sdk->installs[0].domain, KGameSettings::helpshiftDomain);
    EXPECT_EQ(sdk->installs[0].config, SupportData({{"enableLogging", true}}));
    EXPECT_NE(sdk->listener, nullptr);
    EXPECT_EQ(sdk->unreadRequests, std::vector<bool>{true}) << "fetched from the service's server";
    Manager();
    EXPECT_EQ(sdk->installs.size(), 1u) << "once per process";
}

TEST_F(HelpshiftManagerTest, SignsInWithTheBackendsUniqueIdElseWithTheDeviceId) {
    SignIn();
    const std::string unique = UserUniqueId::Value();
    ASSERT_FALSE(unique.empty()) << "the stand-in gave the player an id";
    EXPECT_NE(unique, "device-7");
    EXPECT_EQ(sdk->logins.back(), SupportData({{"userId", unique}}));
    EXPECT_EQ(Manager().loggedInAs, unique);

    const struct {
        const char* name;
        standin::Fault fault;
    } failures[] = {{"server error", standin::Fault::HttpError},
                    {"garbled reply", standin::Fault::Garbled},
                    {"empty reply", standin::Fault::EmptyBody},
                    {"time-out", standin::Fault::Timeout}};
    // These two settings serve the time-out row, which would otherwise have to wait out the normal
    // limits.
    ShortenTimeLimits();
    backend.SetHoldTime(3s);
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Without this, SignIn would return on the previous round's entry and the size check below
        // would count it as well.
        sdk->logins.clear();
        backend.InjectFault("GetUserGuidMultiKey", failure.fault);
        SignIn();
        ASSERT_EQ(sdk->logins.size(), 1u);
        // The first sign-in did obtain a unique id, yet the device id is expected here, so an id
        // from an earlier sign-in is not used as the fallback.
        EXPECT_EQ(sdk->lastUserId(), "device-7");
    }
}

TEST_F(HelpshiftManagerTest, ARefusedSignInIsLoggedAndNotTakenAsSignedIn) {
    sdk->reply.answer = platform::FakeAnswer::Fails;
    SignIn();
    EXPECT_EQ(Manager().loggedInAs, "");
    EXPECT_EQ(log.CountContaining("sign-in did not go through"), 1);
}

TEST_F(HelpshiftManagerTest, TheFaqCarriesTheSevenIssueFieldsInOrder) {
    levels[12].levelType = LevelType::TIMED;
    KMetaData::SetAllLevelsData(&levels);
    KPlayer::myFBUser.fbID = "4242";  // first: the player's keys are kept per social id
    KPlayerPrefs::SetTotalMoneySpentInUSD(12.5f);
    KPlayerPrefs::SetString(UserOriginalId::kKey, "analytics-9", !UserOriginalId::kPerUser);

    // The map has an entry for level 12 alone, so 0 and 199 show that a level without data is
    // reported as NONE.
    const struct {
        int32_t level;
        const char* type;
    } cases[] = {{12, "TIMED"}, {0, "NONE"}, {199, "NONE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        KMetaData::CurrentLevel(c.level);
        HelpshiftManager::ShowFAQs();
        ASSERT_FALSE(sdk->faqs.empty());
        // Numbers travel as text, so 12.5 becomes "12.5". The last two fields are bare strings,
        // without the type and value pair the other five have.
        const SupportData expected = {
            {"customIssueFields",
             {{"total_spendings", {{"type", "number"}, {"value", "12.5"}}},
              {"current_level", {{"type", "number"}, {"value", std::to_string(c.level)}}},
              {"level_type", {{"type", "dropdown"}, {"value", c.type}}},
              {"fb_id", {{"type", "number"}, {"value", "4242"}}},
              {"device_id", {{"type", "singleline"}, {"value", "device-7"}}},
              {"analytics_id", "analytics-9"},
              {"playereditor_id", KPlayer::GetPlayerID()}}}};
        // Ordered documents compare member order too.
        EXPECT_EQ(sdk->faqs.back().dump(), expected.dump());
    }
}

TEST_F(HelpshiftManagerTest, AnEventFromTheSdksThreadIsAppliedOnTheMainThread) {
    HelpshiftManager& manager = Manager();
    std::vector<std::thread::id> raisedOn;
    HelpshiftManager::msgsReceived.AddListener([&] { raisedOn.push_back(std::this_thread::get_id()); });
    std::thread sdkThread([this] { sdk->Raise("receivedUnreadMessageCount", {{"count", 3}}); });
    // Joining proves that Raise has finished, so a count still at 0 means the event is waiting for
    // the next frame and not that the thread is slow.
    sdkThread.join();
    EXPECT_EQ(manager.NoOfMessages, 0) << "nothing changes on the SDK's thread";
    EXPECT_TRUE(raisedOn.empty());
    Frames(1);
    EXPECT_EQ(manager.NoOfMessages, 3);
    EXPECT_EQ(raisedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(HelpshiftManagerTest, TheCountIsReadAsAWholeNumberAndAnythingElseKeepsThePrevious) {
    HelpshiftManager& manager = Manager();
    int raised = 0;
    HelpshiftManager::msgsReceived.AddListener([&] { ++raised; });
    // Text may carry spaces or a plus sign, and 2.0 passes because it has no fraction. 5000000000
    // is whole but above 2147483647, the largest 32-bit int, so it is refused like 2.5 or true.
    const struct {
        SupportData count;
        int expected;  // -1: the previous count stays
    } cases[] = {{4, 4},
                 {"6", 6},
                 {2.0, 2},
                 {0, 0},
                 {"abc", -1},
                 {2.5, -1},
                 {true, -1},
                 {"", -1},
                 {" 3 ", 3},
                 {nullptr, -1},
                 {5000000000LL, -1},
                 {"+7", 7},
                 {SupportData::array({1}), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.dump());
        // No row expects 9, so finding 9 afterwards means the event was refused. An accepted 0
        // must still replace it and raise the event once.
        manager.NoOfMessages = 9;
        raised = 0;
        log.Clear();
        manager.ApplyEvent("receivedUnreadMessageCount", {{"count", c.count}});
        EXPECT_EQ(manager.NoOfMessages, c.expected < 0 ? 9 : c.expected);
        EXPECT_EQ(raised, c.expected < 0 ? 0 : 1);
        EXPECT_EQ(log.CountContaining("not a whole number", engine::LogLevel::Warning),
                  c.expected < 0 ? 1 : 0);
    }
    manager.ApplyEvent("receivedUnreadMessageCount", {{"unread", 3}});
    EXPECT_EQ(manager.NoOfMessages, 9) << "no count, nothing to do";
}

TEST_F(HelpshiftManagerTest, ShowingTheConversationAsksForTheCountAgain) {
    HelpshiftManager& manager = Manager();
    // Waking has already asked once, so that entry is dropped; the three events below must
    // together add exactly one request.
    sdk->unreadRequests.clear();
    manager.ApplyEvent("widgetToggle", {{"visible", false}});
    manager.ApplyEvent("widgetToggle", SupportData::object());
    manager.ApplyEvent("conversationStart", {{"visible", true}});
    EXPECT_EQ(sdk->unreadRequests, std::vector<bool>{true});
}

TEST_F(HelpshiftManagerTest, BadgesFollowTheCountUntilDisabled) {
    // Set before the first badge exists, because enabling a badge asks for the count and the
    // fake's answer is applied on the next frame.
    sdk->unreadCount = 2;
    HelpshiftNotif* first = Badge("First");
    HelpshiftNotif* second = Badge("Second");
    Frames(1);
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(second));

    second->gameObject().SetActive(false);
    sdk->Raise("receivedUnreadMessageCount", {{"count", 0}});
    Frames(1);
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second)) << "a disabled badge no longer follows";

    // Enabled again, it shows the count at once and asks for a fresh one.
    sdk->unreadCount.reset();
    const size_t asked = sdk->unreadRequests.size();
    second->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(sdk->unreadRequests.size(), asked + 1);
}

TEST_F(HelpshiftManagerTest, TheEditorShowsTheBadgeWithoutAskingForTheCount) {
    // Woken beforehand so that its own first request is already in the tally and cannot be
    // mistaken for one made by the badge.
    Manager();
    const size_t asked = sdk->unreadRequests.size();
    PlatformInfo::SetEditorForTests(true);
    Badge("Editor");
    PlatformInfo::SetEditorForTests(false);
    EXPECT_EQ(sdk->unreadRequests.size(), asked);
}

TEST_F(HelpshiftManagerTest, TheWebBuildHidesTheBadgeAndAsksForNothing) {
    testsupport::ScopedPlatform web(PlatformInfo::Platform::Web);
    sdk->unreadCount = 2;
    HelpshiftNotif* badge = Badge("Web");
    // Badge() leaves the icon off, which would satisfy the check below without the badge doing
    // anything. It is switched on by hand and the button enabled again, so the badge itself has to
    // hide it.
    badge->notifIcon->SetActive(true);
    badge->gameObject().SetActive(false);
    badge->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(badge));
    EXPECT_TRUE(sdk->unreadRequests.empty());
    EXPECT_TRUE(sdk->installs.empty()) << "not even the SDK is woken";
}

TEST_F(HelpshiftManagerTest, PushTokensAndMessagesReachTheSdk) {
    // Nothing wakes the manager or signs in beforehand, so both static calls have to reach the
    // service without that help.
    HelpshiftManager::RegisterPushToken("token-1");
    HelpshiftManager::HandlePush({{"origin", "helpshift"}, {"issue_id", "7"}});
    EXPECT_EQ(sdk->pushTokens, std::vector<std::string>{"token-1"});
    ASSERT_EQ(sdk->pushes.size(), 1u);
    EXPECT_EQ(sdk->pushes[0]["issue_id"], "7");
}

}  // namespace
