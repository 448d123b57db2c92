// The map's tribes window against the backend stand-in's tribe server: its tabs and header, the
// player's tribe tab, the tribe details, the kick and leave confirmations and the member card.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TribeEndpoints.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/PopupKickMember.h"
#include "social/tribes/PopupLeaveTribe.h"
#include "social/tribes/PopupTribeAbout.h"
#include "social/tribes/PopupTribeComingSoon.h"
#include "social/tribes/PopupTribeInvitationSent.h"
#include "social/tribes/PopupTribeInvitations.h"
#include "social/tribes/PopupTribeJoinRequests.h"
#include "social/tribes/PopupTribeMoreLives.h"
#include "social/tribes/PopupTribeOverpopulated.h"
#include "social/tribes/PopupTribesIntroduction.h"
#include "social/tribes/TribeInvitation.h"
#include "social/tribes/TribeJoinRequest.h"
#include "social/tribes/PopupTribeDialogue.h"
#include "social/tribes/PopupTribeJoinRequestSent.h"
#include "social/tribes/PopupTribes.h"
#include "social/tribes/PopupTribesMemberDetail.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesMyTribeMember.h"
#include "social/tribes/TribesChatTab.h"
#include "social/tribes/TribesMyTribeTab.h"
#include "social/tribes/TribesReferences.h"
#include "support/BackendFixture.h"

using namespace std::chrono_literals;
using Features::Tribe::Scripts::PopupKickMember;
using Features::Tribe::Scripts::PopupLeaveTribe;
using Features::Tribe::Scripts::TribeMainScreen;
using PopupType = KSingletonePopupController::PopupType;
using standin::Fault;
using Json = nlohmann::json;

namespace {

// One hour in the ticks that DateTime counts, 100 nanoseconds apiece: 3600 seconds times
// 10,000,000. The product is past the 32-bit range, hence the int64_t.
constexpr int64_t kHour = 36'000'000'000;

class TribesWindowTest : public testsupport::BackendTest {
protected:
    TribesWindowTest() {
        DeviceInfo::SetDeviceIDForTests("device-now");
        As("device-win");
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer has to be taken before the move below empties `probe`. After that the
        // installed probe belongs to the platform layer and `network` is just a handle for
        // switching the connection on and off.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        network->SetOnline(true);
        KGameSettings::tribesEnabled = true;
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        TribeMainScreen::RegisterTemplates();
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<KSingletonePopupController>();
        KPlayer::playerName = "Window Watcher";
        Tribes::Reload();
        // Tribes is one shared instance, so the tribe, the records and the tutorial flags are
        // emptied by hand after the reload. A tutorial flag left set would keep the bubbles hidden
        // that several tests expect to see on first opening.
        tribes().ClearTribe();
        tribes().Tutorials = TribeTutorials{};
        tribes().TeamMembers.clear();
        tribes().Teams.clear();
    }
    ~TribesWindowTest() override {
        // The listener goes first because it captures `this` and writes `updates`, and closing
        // popups can still raise the event: a join request list with an answer that went through
        // does so as it closes. If CountUpdates was not called the token is still 0, the value
        // that function takes to mean no listener.
        tribes().OnTribeUpdated.RemoveListener(updatesToken);
        popups->HideAllPopups();
        Frames(2);
        // Tribes holds on to the window's loading indicator and tutorial bubble, so both are let
        // go once the popups are closed and two frames have passed. The busy count is zeroed too,
        // as a later Settled() would otherwise wait for an operation that belongs to this test.
        tribes().Indicator.reset();
        tribes().TutorialBubble.reset();
        tribes().ClearTribe();
        tribes().ResetAsync();
        KGameSettings::tribesEnabled = true;
    }
    static Tribes& tribes() { return Tribes::Instance(); }
    static void As(const std::string& firstDevice) { KPlayerPrefs::SetFirstDeviceId(firstDevice); }
    // The member id the stand-in gives the player of a first device.
    std::string IdOf(const std::string& firstDevice) {
        // The player is created if the backend has not met the device yet. That lets a test put
        // the id into seeded members before the game has sent a single request as that player.
        standin::Identity who;
        who.deviceId = firstDevice;
        return "p" + std::to_string(*backend.players().FindOrCreate(who));
    }
    // SeedTribes answers nullopt on success and something to print otherwise. As in the other void
    // helpers here, a failing ASSERT leaves the helper but not the test that called it; the test
    // runs on with the failure recorded.
    void Seed(const Json& list) { ASSERT_EQ(standin::SeedTribes(backend.players(), list), std::nullopt); }
    // Steps frames without moving the game clock until `done`, for answers from the stand-in.
    template <class F>
    bool Await(F done) {
        // The limit is real time, because a step of 0 does not advance the game clock. Timers such
        // as the ten-second membership look therefore cannot fire while a test waits here. The
        // condition is tested before the first step, so one that already holds costs no frame, and
        // running out of time gives false instead of hanging the test.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step(0);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // The controller idle and no answer on its way, for a few steps in a row: a request that
    // nothing counts as busy (the player's tribe looked up as the window opens) has landed too.
    bool Settled() {
        int quietSteps = 0;
        return Await([&] {
            // Any sign of activity sets the count back and yields false in the same expression.
            // Quiet, quiet, busy thus starts again from 0, and three more quiet steps are needed.
            if (!(tribes().BusyCount() == 0 && RequestsQuiet())) return (quietSteps = 0) > 0;
            // On the first and second quiet step the worker pool gets up to 100 ms to finish, so
            // that work still running there can hand its result to the next step and show up as
            // activity. The third quiet step in a row ends the wait without another pause.
            if (++quietSteps < 3) engine::WorkerPool::WaitUntilIdle(std::chrono::milliseconds(100));
            return quietSteps >= 3;
        });
    }
    // The player, as a member of the stand-in's tribe `name`, with the tribe and own record.
    void JoinSeeded(const std::string& name) {
        // The current player must already be a member of the seeded tribe. Emptying the records
        // first makes the later wait for a non-empty map mean that fresh records came from the
        // server, and comparing the name keeps a tribe left from an earlier loop pass from
        // satisfying the first wait.
        tribes().TeamMembers.clear();
        tribes().Init();
        ASSERT_TRUE(Await([&] { return tribes().Player && tribes().MyTribe && tribes().MyTribe->name == name; }));
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(Await([&] { return !tribes().TeamMembers.empty(); }));
        tribes().Save();
    }
    // Counts from the whole recorded history, including what JoinSeeded sent, so tests compare
    // with an earlier count or allow for the setup's own requests. The name must match the
    // endpoint letter for letter, as in "KickPLayerMultiKey": a misspelt one gives 0 and would
    // quietly satisfy an expectation that nothing was sent.
    size_t Sent(const std::string& endpoint) const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == endpoint;
        return count;
    }
    std::string LastBody(const std::string& endpoint) const {
        // Each match overwrites the one before, which leaves the newest body. If the endpoint was
        // not called the result is an empty string.
        std::string body;
        for (const auto& request : backend.Requests())
            if (request.endpoint == endpoint) body = request.body;
        return body;
    }
    // Null when the stack is empty, when the top entry has no object, or when its object carries
    // no T. A popup of type T lying beneath another one is therefore not found.
    template <class T>
    T* Top() const {
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    PopupType TopType() const {
        auto top = popups->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    template <class T>
    T* Open(PopupType type, KSingletonePopupController::Parameters params = {}) {
        // Puts the popup on top of whatever is open, then steps two frames so that it is up before
        // its widgets are read. The result goes through Top, so it is null if something else ended
        // up on top.
        popups->ShowPopupOver(type, std::move(params), false);
        Frames(2);
        return Top<T>();
    }
    PopupTribes* OpenWindow() {
        // Queued as the next popup, unlike Open, which lays one over the current stack. The single
        // parameter is an empty std::any, so the window is given a parameter without a value.
        popups->ShowPopupNext(PopupType::PopupTribes, {std::any()});
        Frames(2);
        return Top<PopupTribes>();
    }
    static TribesMyTribeTab* MyTab(PopupTribes* window) {
        // Null if the group holds another kind of tab. The tests use the result unchecked, so a
        // changed tab order would show as a crash and not as a failed expectation.
        return dynamic_cast<TribesMyTribeTab*>(window->tabGroups[PopupTribes::kMyTribeTabGroup].tab.get());
    }
    static std::vector<int> Levels(TribesMyTribeTab* tab) {
        std::vector<int> levels;
        // Reads the levels from the rows on screen and not from Tribes, so the result shows the
        // displayed order. Rows without a member component are passed over.
        for (const auto& row : tab->rows())
            if (auto* member = row->GetComponent<TribesMyTribeMember>()) levels.push_back(member->member.levelsPassed);
        return levels;
    }
    // The tribe-updated notices heard from now on.
    int* CountUpdates() {
        // Every call restarts the count, but the listener is added just once. A test can call this
        // in a loop without hearing an update twice, and the returned pointer stays good for the
        // whole test because it points at a member of the fixture.
        updates = 0;
        if (!updatesToken)
            updatesToken = tribes().OnTribeUpdated.AddListener([this](const std::optional<Team>&) { ++updates; });
        return &updates;
    }
    static Json Members(int count, const std::string& captainId = "") {
        Json list = Json::array();
        // With a captain id, entry 0 is replaced by the player and loses its levelsPassed.
        // Members(3, "p7") gives the captain "me" with id p7, then "mate 1" at level 41 and "mate
        // 2" at level 42. Without an id no entry is marked as captain: Members(2) gives "mate 0"
        // at 40 and "mate 1" at 41.
        for (int i = 0; i < count; ++i) {
            Json member = {{"name", "mate " + std::to_string(i)}, {"levelsPassed", 40 + i}};
            if (i == 0 && !captainId.empty()) member = {{"id", captainId}, {"name", "me"}, {"isCaptain", true}};
            list.push_back(member);
        }
        return list;
    }

    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
    int updates = 0;
    // Zero means that no listener has been added yet.
    uint64_t updatesToken = 0;
};

// ---- The window and its tabs -------------------------------------------------------------------

TEST_F(TribesWindowTest, TheWindowOpensOnItsSecondTabListingTheServersTribesAndLetsGoOfEverythingWhenClosed) {
    Seed(Json::parse(R"([{"name": "Marble Mages", "members": [{"name": "Ana", "isCaptain": true}]},
                         {"name": "Closed Circle", "type": 1, "members": [{"name": "Dmitri", "isCaptain": true}]}])"));
    // Listener counts before the window exists. They are compared again after it closes, since a
    // listener left behind would be called for a window that is gone. Comparing with a baseline
    // instead of 0 allows for listeners that others have added.
    const size_t before[] = {tribes().OnTribeJoined.Count(), tribes().OnTribeLeft.Count(), tribes().OnTribeUpdated.Count(),
                             tribes().OnTribeChanged.Count()};
    PopupTribes* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->tabGroups.size(), 4u);
    for (size_t i = 0; i < window->tabGroups.size(); ++i) {
        // The group, its panel and the mark on its switcher are separate states that have to
        // agree, so all three are checked on every group: active on the player's tribe, inactive
        // on the other three.
        EXPECT_EQ(window->tabGroups[i].IsActive(), i == PopupTribes::kMyTribeTabGroup) << i;
        EXPECT_EQ(window->tabGroups[i].tab->tabPanel->activeSelf(), i == PopupTribes::kMyTribeTabGroup) << i;
        EXPECT_EQ(window->tabGroups[i].switcher->activeIndicator->activeSelf(), i == PopupTribes::kMyTribeTabGroup) << i;
    }
    EXPECT_NE(dynamic_cast<TribesChatTab*>(window->tabGroups[PopupTribes::kChatTabGroup].tab.get()), nullptr)
        << "the first group is the tribe chat";
    // Tribes reaches these two widgets through its own pointers, and the window sets them when it
    // opens. This is how code outside the window can show the loading indicator or put text into
    // the bubble.
    EXPECT_EQ(tribes().Indicator.get(), window->loadingIndicator.get());
    EXPECT_EQ(tribes().TutorialBubble.get(), window->tutorialBubble.get());

    TribesMyTribeTab* tab = MyTab(window);
    ASSERT_TRUE(Await([&] { return tab->rows().size() == 2; }));
    EXPECT_TRUE(tab->nonJoinedPanel->activeSelf());
    EXPECT_FALSE(tab->joinedTribePanel->activeSelf());
    EXPECT_TRUE(Await([&] { return Sent("GetMyTeamMultiKey") == 1; })) << "without a tribe the window asks for one";
    // The header without a tribe.
    EXPECT_EQ(window->tribesIcon->sprite(), window->questionMarkSprite);
    EXPECT_EQ(window->tribesBackground->sprite(), Tribes::References().GetSprite("default_card"));
    EXPECT_EQ(window->joinTribeText->text(), KLocalization::Get("join"));
    // The joining bubble, once.
    EXPECT_TRUE(tribes().Tutorials.IsEnteredTribesTab);
    EXPECT_EQ(window->tutorialBubble->text->text(), KLocalization::Get("here_you_can_join_already_existing_tribes"));

    // A search shows only what it found.
    tab->searchInputField->SetText("Closed");
    ASSERT_TRUE(tab->searchButton->Press());
    // Checked straight after the press with no frame in between, because the answer can be
    // delivered as soon as a frame is stepped. The button becoming usable again is then the sign
    // that the search has landed: of the two rows listed before, one is left.
    EXPECT_FALSE(tab->searchButton->interactable()) << "until the answer";
    ASSERT_TRUE(Await([&] { return tab->searchButton->interactable(); }));
    EXPECT_EQ(tab->rows().size(), 1u);

    // Another tab hides the player's tribe.
    ASSERT_TRUE(window->tabGroups[3].switcher->toggleButton->Press());
    EXPECT_TRUE(window->tabGroups[3].IsActive());
    EXPECT_FALSE(window->tabGroups[PopupTribes::kMyTribeTabGroup].IsActive());
    EXPECT_FALSE(tab->tabPanel->activeSelf());

    // Raises the busy count with no operation behind it, so nothing will ever lower it again. A
    // count of 0 after closing can then only come from the window resetting it.
    tribes().AsyncOperation(true);
    popups->HidePopup();
    Frames(2);
    EXPECT_EQ(tribes().BusyCount(), 0) << "closing resets the busy count";
    const size_t after[] = {tribes().OnTribeJoined.Count(), tribes().OnTribeLeft.Count(), tribes().OnTribeUpdated.Count(),
                            tribes().OnTribeChanged.Count()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << "event " << i;
}

TEST_F(TribesWindowTest, WithTribesSwitchedOffTheWindowClosesAtOnceAndLeavesNothingOnScreen) {
    // The setting is static and outlives the test; the destructor turns it back on.
    KGameSettings::tribesEnabled = false;
    popups->ShowPopupOver(PopupType::PopupTribes, {std::any()});
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribes));
    EXPECT_EQ(popups->rootEl->childCount(), 0) << "the window's object is gone too";
    EXPECT_TRUE(backend.Requests().empty() || Sent("GetMyTeamMultiKey") == 0);
}

TEST_F(TribesWindowTest, InATribeTheTabListsTheMembersCaptainFirstThenByLevelAndCountsWhatArrived) {
    // The id has to be known before seeding, so that the seeded captain is the same player who
    // opens the window.
    const std::string me = IdOf("device-win");
    Seed(Json::array({{{"name", "Order"},
                       {"type", 1},
                       {"iconId", 5},
                       {"members",
                        {{{"id", me}, {"name", "me"}, {"isCaptain", true}, {"levelsPassed", 10}},
                         {{"name", "high"}, {"levelsPassed", 300}},
                         {{"name", "low"}, {"levelsPassed", 20}},
                         {{"name", "low too"}, {"levelsPassed", 20}}}}}}));
    JoinSeeded("Order");
    // Two players ask to join.
    for (const char* asker : {"device-x", "device-y"}) {
        As(asker);
        // MyTribe is still the captain's local copy, but the request goes out as the asker. The
        // tribe is of type 1, closed, so joining files a request and adds no member: the list
        // below stays at four rows while the request count reaches 2. Settled() runs inside the
        // loop so that an asker's request is finished before the device id changes again.
        tribes().JoinTribe(*tribes().MyTribe, nullptr);
        ASSERT_TRUE(Settled());
    }
    As("device-win");
    // The stored tribe lists more ids than the server has members.
    tribes().MyTribe->membersIDs.assign(7, "someone");

    PopupTribes* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    TribesMyTribeTab* tab = MyTab(window);
    ASSERT_TRUE(Await([&] { return tab->rows().size() == 4 && tab->hasRequestsIndicator->activeSelf(); }));
    ASSERT_TRUE(Settled());
    // The server lists the levels as 10, 300, 20, 20. On screen the captain's 10 comes first and
    // the 300 moves behind both 20s.
    EXPECT_EQ(Levels(tab), (std::vector<int>{10, 20, 20, 300}));
    auto* second = tab->rows()[1]->GetComponent<TribesMyTribeMember>();
    EXPECT_EQ(second->member.name, "low") << "equals keep the server's order";
    EXPECT_EQ(tab->membersText->text(), KLocalization::Get("members") + " 4/30");
    EXPECT_EQ(tab->requestsCountText->text(), "2");
    EXPECT_TRUE(tab->joinedTribePanel->activeSelf());
    EXPECT_FALSE(tab->nonJoinedPanel->activeSelf());
    EXPECT_TRUE(tab->requestsButton->gameObject().activeSelf());
    EXPECT_TRUE(tab->requestsButton->interactable());
    EXPECT_EQ(window->tribesIcon->sprite(), Tribes::References().GetTribeIcon(5));
    EXPECT_EQ(window->tribesBackground->sprite(), Tribes::References().GetTribeCardBackground(5));
    EXPECT_EQ(window->joinTribeText->text(), KLocalization::Get("my_tribe"));
    EXPECT_FALSE(tab->isCheckingMembership());

    // The about and requests buttons open their popups.
    ASSERT_TRUE(tab->aboutTribeButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupTribeAbout);
    popups->HidePopup();
    ASSERT_TRUE(tab->requestsButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupTribeJoinRequests);
}

TEST_F(TribesWindowTest, TheRequestsButtonIsForTheCaptainOfAClosedTribeAndOffWhileItIsFull) {
    // The button is shown only if the tribe is closed and the player is its captain; being full,
    // at 30 of 30, switches it off without hiding it. In the two rows with `shown` false the value
    // of `enabled` is not looked at.
    const struct {
        const char* name;
        int type;
        bool captain;
        int members;
        bool shown, enabled;
    } cases[] = {
        {"open-captain", 0, true, 3, false, true},
        {"closed-member", 1, false, 3, false, true},
        {"closed-captain", 1, true, 3, true, true},
        {"closed-full", 1, true, 30, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string device = std::string("device-") + c.name;
        // A device of its own for each case means a different player each time, so membership in a
        // tribe seeded by an earlier pass does not carry over.
        As(device);
        const std::string me = IdOf(device);
        Json members = Members(c.members, me);
        // Members() makes the player captain whenever it is given an id. For the plain member the
        // mark moves to entry 1, which keeps the tribe with exactly one captain.
        if (!c.captain) {
            members[0]["isCaptain"] = false;
            members[1]["isCaptain"] = true;
        }
        Seed(Json::array({{{"name", c.name}, {"type", c.type}, {"members", members}}}));
        tribes().ClearTribe();
        JoinSeeded(c.name);
        PopupTribes* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        TribesMyTribeTab* tab = MyTab(window);
        ASSERT_TRUE(Await([&] { return tab->joinedTribePanel->activeSelf(); }));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(tab->requestsButton->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(tab->requestsButton->interactable(), c.enabled);
        }
        EXPECT_FALSE(tab->hasRequestsIndicator->activeSelf()) << "nobody asked";
        popups->HideAllPopups();
        Frames(2);
    }
}

TEST_F(TribesWindowTest, AFailedMemberFetchLeavesTheListEmptyAndBothPanelsHidden) {
    Seed(Json::array({{{"name", "Quiet"}, {"members", Members(3, IdOf("device-win"))}}}));
    JoinSeeded("Quiet");
    // Injected after JoinSeeded because that helper waits for a member fetch that succeeds. It
    // also explains the count awaited below: the first GetTeamMembers was the helper's, the second
    // is the window's and meets the fault.
    backend.InjectFault("GetTeamMembers", Fault::HttpError);
    PopupTribes* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Await([&] { return Sent("GetTeamMembers") >= 2; }));
    ASSERT_TRUE(Settled());
    Frames(2);
    TribesMyTribeTab* tab = MyTab(window);
    EXPECT_TRUE(tab->rows().empty());
    // The player does have a tribe, so the panel for players without one stays away as well; the
    // failed fetch must not look like having no tribe.
    EXPECT_FALSE(tab->joinedTribePanel->activeSelf());
    EXPECT_FALSE(tab->nonJoinedPanel->activeSelf());
}

TEST_F(TribesWindowTest, WithoutATribeTheShownTabAsksEveryTenSecondsUntilATribeArrives) {
    PopupTribes* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    TribesMyTribeTab* tab = MyTab(window);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(tab->isCheckingMembership());
    // Opening the window has already sent at least one lookup, so the counts below are relative to
    // this one.
    const size_t opened = Sent("GetMyTeamMultiKey");
    // Frames run at 60 to the second here, so 300 are five seconds, half of the interval.
    Frames(300);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent("GetMyTeamMultiKey"), opened) << "five seconds: not yet";
    for (size_t round = 1; round <= 2; ++round) {
        // Together with the 300 frames before them these make 605, just over the 600 that ten
        // seconds take. Await and Settled step without game time, so they do not disturb the
        // count. The 300 frames at the end of the pass are the first half of the next interval,
        // and after the second pass they are too few for a third look.
        Frames(305);
        ASSERT_TRUE(Await([&] { return Sent("GetMyTeamMultiKey") == opened + round; })) << round;
        ASSERT_TRUE(Settled());
        Frames(300);
    }
    // Hidden, it stops asking; shown again, it starts over.
    window->SwitchTab(window->tabGroups[0].switcher.get());
    EXPECT_FALSE(tab->isCheckingMembership());
    // About 21 seconds, time enough for two more looks if the hidden tab were still asking.
    Frames(1300);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent("GetMyTeamMultiKey"), opened + 2);
    window->SwitchTab(window->tabGroups[PopupTribes::kMyTribeTabGroup].switcher.get());
    EXPECT_TRUE(tab->isCheckingMembership());

    // The captain accepts meanwhile: the next look finds the tribe and the asking ends.
    Seed(Json::array({{{"name", "Took Me"}, {"members", Members(2, IdOf("device-win"))}}}));
    // The interval started afresh when the tab was shown again, so one full period from there is
    // enough for the look that finds the tribe.
    Frames(605);
    ASSERT_TRUE(Await([&] { return tribes().MyTribe.has_value(); }));
    ASSERT_TRUE(Await([&] { return tab->joinedTribePanel->activeSelf(); }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(tab->isCheckingMembership());
    EXPECT_TRUE(tribes().Tutorials.IsFirstTimeJoinedTribe);
    EXPECT_EQ(window->tutorialBubble->text->text(), KLocalization::Get("here_you_can_see_your_tribe_members"));
    const size_t joined = Sent("GetMyTeamMultiKey");
    Frames(1300);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent("GetMyTeamMultiKey"), joined);
}

TEST_F(TribesWindowTest, TheBubblesShowOnceAndTheCreateButtonAsksForANameFirstWhenThereIsNone) {
    // Set before the window opens, since the tab decides then whether the bubble is due. The first
    // test of this file leaves the flag unset and sees the bubble.
    tribes().Tutorials.IsEnteredTribesTab = true;
    PopupTribes* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(window->tutorialBubble->gameObject().activeSelf()) << "seen before";
    TribesMyTribeTab* tab = MyTab(window);
    ASSERT_TRUE(tab->createTribeButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupTribesCreate);
    popups->HidePopup();
    Frames(2);
    // The constructor gave the player a name, which is why the first press went straight to the
    // form. With an empty name the same press opens the form and lays the name popup over it.
    KPlayer::playerName = "";
    ASSERT_TRUE(tab->createTribeButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupEnterName);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTribesCreate)) << "the form waits under the name";
}

// ---- The tribe details ---------------------------------------------------------------------------

TEST_F(TribesWindowTest, TheOwnTribeOffersLeaveToEveryoneAndEditOnlyToTheCaptain) {
    for (const bool captain : {true, false}) {
        SCOPED_TRACE(captain);
        const std::string device = captain ? "device-cap" : "device-mate";
        As(device);
        Json members = Members(3, IdOf(device));
        members[0]["isCaptain"] = captain;
        if (!captain) members[1]["isCaptain"] = true;
        const std::string name = captain ? "Mine" : "Theirs";
        Seed(Json::array({{{"name", name}, {"members", members}}}));
        tribes().ClearTribe();
        JoinSeeded(name);
        // Drops one of the three member records without touching the tribe itself. The details
        // must then read 2 of 30, which shows that they count TeamMembers and not the ids stored
        // in the tribe.
        tribes().TeamMembers.erase(tribes().TeamMembers.begin());
        auto* about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {*tribes().MyTribe});
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->leaveButton->gameObject().activeSelf());
        EXPECT_EQ(about->editButton->gameObject().activeSelf(), captain);
        EXPECT_EQ(about->teamMembersText->text(), " 2/30") << "the members the controller knows";
        EXPECT_EQ(about->teamNameText->text(), name);
        if (captain) {
            ASSERT_TRUE(about->editButton->Press());
            Frames(2);
            EXPECT_EQ(TopType(), PopupType::PopupTribesCreate);
            popups->HidePopup();
            Frames(2);
        }
        popups->HideAllPopups();
        Frames(2);
    }
}

TEST_F(TribesWindowTest, LeavingFromTheDetailsAsksFirstAndCancellingSendsNothing) {
    Seed(Json::array({{{"name", "Goodbye"}, {"members", Members(3, IdOf("device-win"))}}}));
    JoinSeeded("Goodbye");
    auto* about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {*tribes().MyTribe});
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->leaveButton->Press());
    Frames(2);
    auto* dialogue = Top<PopupTribeDialogue>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->titleText->text(), KLocalization::Get("tribe_leave_you_sure_title"));
    EXPECT_EQ(dialogue->red->text(), KLocalization::Get("leave"));
    EXPECT_EQ(dialogue->green->text(), KLocalization::Get("cancel"));
    ASSERT_TRUE(dialogue->greenButton->Press());
    // Two seconds of game time, enough for the dialogue's closing animation.
    Frames(120);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeDialogue)) << "cancel closes it";
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTribeAbout));
    EXPECT_EQ(Sent("LeaveTeamMultiKey"), 0u);

    // `about` is still valid because cancelling closed just the dialogue and left the details open
    // beneath it. After the red button, in contrast, both are gone at once, before a frame is
    // stepped or an answer has come.
    ASSERT_TRUE(about->leaveButton->Press());
    Frames(2);
    ASSERT_TRUE(Top<PopupTribeDialogue>()->redButton->Press());
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeAbout));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeDialogue));
    ASSERT_TRUE(Await([&] { return !tribes().MyTribe.has_value(); }));
    EXPECT_EQ(Sent("LeaveTeamMultiKey"), 1u);
}

TEST_F(TribesWindowTest, AnotherTribeIsJoinedRequestedOrFoundFull) {
    Seed(Json::array({{{"name", "Almost Full 29"}, {"members", Members(29)}},
                      {{"name", "Asking 1"}, {"type", 1}, {"members", Members(1)}}}));
    std::map<std::string, Team> listed;
    tribes().GetTribes(
        [&](const std::optional<std::vector<Team>>& teams) {
            // Writes into the test's local map from a callback, so the map is not read until the
            // wait below has seen the answer. A failed search arrives as nullopt and leaves the
            // map empty, and the wait then times out.
            for (const Team& team : teams.value_or(std::vector<Team>{})) listed[team.name.value_or("")] = team;
        },
        "");
    ASSERT_TRUE(Await([&] { return listed.count("Asking 1") > 0; }));
    // The server lists no full tribe; one that filled up since it was listed.
    Team full;
    full.id = "team-full";
    full.name = "Full 30";
    // Fullness is judged from the number of ids in the tribe handed to the popup, so thirty
    // placeholders are enough. The server does not know this tribe, which does not matter as no
    // join may be sent.
    full.membersIDs.assign(30, "someone");
    listed["Full 30"] = full;

    // Full: the explanation, nothing sent.
    auto* about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {listed["Full 30"]});
    ASSERT_NE(about, nullptr);
    // The button that edits the player's own tribe serves as the join button for any other, so its
    // label is checked before the press.
    EXPECT_EQ(about->editButton->gameObject().GetComponentInChildren<engine::Text>()->text(), KLocalization::Get("join_capital"));
    ASSERT_TRUE(about->editButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupTribeOverpopulated);
    EXPECT_EQ(Sent("JoinTeamMultiKey"), 0u);
    popups->HideAllPopups();
    Frames(2);

    // A closed tribe: the request, then the notice with the tribe's name.
    about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {listed["Asking 1"]});
    ASSERT_TRUE(about->editButton->Press());
    ASSERT_TRUE(Await([&] { return TopType() == PopupType::PopupTribeJoinRequestSent; }));
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeAbout));
    EXPECT_EQ(Top<PopupTribeJoinRequestSent>()->titleText->text(), "Asking 1");
    EXPECT_TRUE(tribes().Teams[*listed["Asking 1"].id].isRequestSent);
    popups->HideAllPopups();
    Frames(2);
    // `listed` still holds the copy made before the request was sent. The "requested" label
    // therefore comes from the record in Tribes::Teams, found by id, and not from the tribe passed
    // to the popup.
    about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {listed["Asking 1"]});
    EXPECT_EQ(about->editButton->gameObject().GetComponentInChildren<engine::Text>()->text(), KLocalization::Get("requested"));
    EXPECT_FALSE(about->editButton->interactable());
    // A refused request closes the details.
    about->OnJoinAnswered(false);
    Frames(120);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeAbout));

    // 29 members: joined at once.
    about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {listed["Almost Full 29"]});
    ASSERT_TRUE(about->editButton->Press());
    ASSERT_TRUE(Await([&] { return tribes().MyTribe && tribes().MyTribe->name == "Almost Full 29"; }));
    // One, although two tribes were asked: the request to the closed tribe does not go through
    // this endpoint.
    EXPECT_EQ(Sent("JoinTeamMultiKey"), 1u);
}

TEST_F(TribesWindowTest, TheDetailsReadTheLastActivityAndFollowEveryUpdateOfTheTribe) {
    const int64_t now = engine::DateTime::UtcNow().Ticks();
    const struct {
        int hours;
        const char* shown;
    } cases[] = {{23, "today"}, {47, "yesterday"}, {50, "2 days ago"}};
    // Days are whole spans of 24 hours and not calendar dates: 23 hours is 0 days, "today", even
    // when midnight lies in between, 47 hours is 1 day, "yesterday", and 50 hours is 2 days, where
    // the 2 takes the place of [number]. The texts are set here so that the expected strings do
    // not depend on the game's own, and they are put back after the loop because they are global.
    KLocalization::SetTexts("EN", {{"today", "today"}, {"yesterday", "yesterday"}, {"days_ago", "[number] days ago"}});
    for (const auto& c : cases) {
        Team team;
        team.id = "somewhere";
        team.name = "Old";
        team.lastTimeActive = now - c.hours * kHour;
        auto* about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {team});
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->lastActiveText->text(), c.shown) << c.hours;
        popups->HideAllPopups();
        Frames(2);
    }
    KLocalization::ResetForTests();

    Team mine;
    mine.id = "mine";
    mine.name = "Before";
    mine.weeklyHelp = 3;
    // Set by hand with no server involved. The popup is opened with a copy still called "Before",
    // so the new values can reach it only through the update that RefreshTribe raises.
    tribes().MyTribe = mine;
    auto* about = Open<PopupTribeAbout>(PopupType::PopupTribeAbout, {mine});
    tribes().MyTribe->name = "After";
    tribes().MyTribe->weeklyHelp = 9;
    tribes().MyTribe->type = TribeType::Closed;
    tribes().RefreshTribe();
    EXPECT_EQ(about->teamNameText->text(), "After");
    EXPECT_EQ(about->weeklyHelpsText->text(), "9");
    EXPECT_EQ(about->teamTypeText->text(), "closed");
    ASSERT_TRUE(about->teamRolesButton->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupTribeComingSoon);
}

// ---- Confirmations and the member card -------------------------------------------------------

class TribeKickTest : public TribesWindowTest {
protected:
    // The player as captain of a tribe of three, the mates' records as the server has them.
    void Captain() {
        Seed(Json::array({{{"name", "Kickers"}, {"members", Members(3, IdOf("device-win"))}}}));
        JoinSeeded("Kickers");
        ASSERT_EQ(tribes().TeamMembers.size(), 3u);
        // Keeps the last record that is not the captain's, whichever of the two mates that is. The
        // tests use the mate's own id and name and do not depend on which one it was.
        for (const auto& [id, member] : tribes().TeamMembers)
            if (!member.isCaptain) mate = member;
        ASSERT_TRUE(mate.id);
    }
    // A copy, so it stays usable after a kick has removed the record from TeamMembers.
    Member mate;
};

TEST_F(TribeKickTest, TheKickPopupKicksOnlineAndEveryViewOfTheTribeRefreshesOnce) {
    Captain();
    // Offline: the alert, the popup stays, nothing sent; cancel sends nothing either.
    auto* kick = Open<PopupKickMember>(PopupType::PopupKickMember, {mate});
    ASSERT_NE(kick, nullptr);
    // Switched off after the popup is open, since the connection is looked at when the button is
    // pressed. The alert lies on top of the kick popup, so the HidePopup below takes away just the
    // alert.
    network->SetOnline(false);
    ASSERT_TRUE(kick->kickBtn->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupInfo);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupKickMember));
    popups->HidePopup();
    network->SetOnline(true);
    ASSERT_TRUE(kick->cancelBtn->Press());
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupKickMember));
    EXPECT_EQ(Sent("KickPLayerMultiKey"), 0u);

    int* heard = CountUpdates();
    kick = Open<PopupKickMember>(PopupType::PopupKickMember, {mate});
    ASSERT_TRUE(kick->kickBtn->Press());
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupKickMember));
    // The popup closes on the press, while the update comes with the reply. Waiting for the
    // loading popup to go as well makes sure that the call is over before the members are counted,
    // from three down to two.
    ASSERT_TRUE(Await([&] { return *heard == 1 && !popups->IsPopupOpened(PopupType::PopupLoading); }));
    ASSERT_TRUE(Await([&] { return tribes().TeamMembers.size() == 2; })) << "the members are fetched again";
    EXPECT_NE(LastBody("KickPLayerMultiKey").find(*mate.id), std::string::npos);
    // A few more frames give a second notice the chance to arrive; the count has to stay at 1.
    Frames(5);
    EXPECT_EQ(*heard, 1);

    // Shown without a member the kick button does nothing.
    kick = Open<PopupKickMember>(PopupType::PopupKickMember, {std::string("nobody")});
    ASSERT_NE(kick, nullptr);
    kick->kickBtn->Press();
    Frames(2);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupKickMember));
    EXPECT_EQ(Sent("KickPLayerMultiKey"), 1u);
}

TEST_F(TribeKickTest, AFailedKickShowsTheClientsFailurePopupAndRefreshesNothing) {
    Captain();
    // Without this the Timeout case could outlast the 15 seconds that Await allows.
    ShortenTimeLimits();
    for (const Fault fault : {Fault::HttpError, Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault("KickPLayerMultiKey", fault);
        // Starts again from 0 on each pass without adding a second listener.
        int* heard = CountUpdates();
        auto* kick = Open<PopupKickMember>(PopupType::PopupKickMember, {mate});
        ASSERT_TRUE(kick->kickBtn->Press());
        ASSERT_TRUE(Await([&] { return TopType() == PopupType::PopupInfo; }));
        EXPECT_EQ(*heard, 0);
        EXPECT_EQ(tribes().TeamMembers.size(), 3u);
        popups->HideAllPopups();
        Frames(2);
    }
}

TEST_F(TribeKickTest, TheLeavePopupNamesTheTribeAndLeavesOnlyOnAConfirmationOnline) {
    Captain();
    KLocalization::SetTexts("EN", {{"tribe_leave_you_sure_text", "Leave [Tribe name] for good?"}});
    auto* leave = Open<PopupLeaveTribe>(PopupType::PopupLeaveTribe);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->description->text(), "Leave Kickers for good?");
    // The description was filled in when the popup opened, so the texts can be put back as soon as
    // it has been read.
    KLocalization::ResetForTests();
    network->SetOnline(false);
    ASSERT_TRUE(leave->confirmBtn->Press());
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupInfo);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLeaveTribe));
    popups->HidePopup();
    network->SetOnline(true);
    ASSERT_TRUE(leave->cancelBtn->Press());
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLeaveTribe));
    EXPECT_EQ(Sent("LeaveTeamMultiKey"), 0u);
    leave = Open<PopupLeaveTribe>(PopupType::PopupLeaveTribe);
    ASSERT_TRUE(leave->confirmBtn->Press());
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLeaveTribe));
    ASSERT_TRUE(Await([&] { return !tribes().MyTribe.has_value(); }));
}

TEST_F(TribeKickTest, TheMemberCardRaisesAnOldActivityAndOffersKickToTheCaptainOnOthersOnly) {
    Captain();
    Member me = *tribes().Player;
    me.lastActiveDate = 0;
    // The date is zeroed both in the copy handed to the card and in the stored record. The checks
    // below then show that opening the card lifts the two of them to the earliest date, so the
    // stored record changes and not just the text.
    tribes().TeamMembers[*me.id].lastActiveDate = 0;
    auto* card = Open<Popups::PopupTribesMemberDetail>(PopupType::PopupTribesMemberDetail, {me});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->lastActive->text(), "1/1/2022");
    EXPECT_EQ(card->member.lastActiveDate, TribesMyTribeMember::kEarliestActivity) << "the record keeps the date";
    EXPECT_EQ(tribes().TeamMembers[*me.id].lastActiveDate, TribesMyTribeMember::kEarliestActivity);
    EXPECT_FALSE(card->kickButton->gameObject().activeSelf()) << "not on the captain's own card";
    EXPECT_EQ(card->tribeName->text(), KLocalization::Get("tribe") + " Kickers");
    popups->HideAllPopups();
    Frames(2);

    // The kick goes through the dialogue; its notice shows before the reply.
    PopupTribes* window = OpenWindow();
    ASSERT_TRUE(Settled());
    KLocalization::SetTexts("EN", {{"notif_player", "[player_name] left [tribe_name]"}});
    card = Open<Popups::PopupTribesMemberDetail>(PopupType::PopupTribesMemberDetail, {mate});
    ASSERT_TRUE(card->kickButton->gameObject().activeSelf());
    ASSERT_TRUE(card->kickButton->Press());
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribesMemberDetail));
    auto* dialogue = Top<PopupTribeDialogue>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->titleText->text(), KLocalization::Get("are_you_sure"));
    EXPECT_EQ(dialogue->descriptionTxt->text(), KLocalization::Get("are_you_sure_kick_tribe"));
    EXPECT_EQ(dialogue->red->text(), KLocalization::Get("kick"));
    ASSERT_TRUE(dialogue->greenButton->Press());
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeDialogue));
    EXPECT_EQ(Sent("KickPLayerMultiKey"), 0u) << "cancelled";

    card = Open<Popups::PopupTribesMemberDetail>(PopupType::PopupTribesMemberDetail, {mate});
    ASSERT_TRUE(card->kickButton->Press());
    Frames(2);
    int* heard = CountUpdates();
    ASSERT_TRUE(Top<PopupTribeDialogue>()->redButton->Press());
    // Read right after the press without stepping a frame, so no reply can have been handled yet.
    // The text is the template set above with both placeholders replaced.
    EXPECT_EQ(window->tutorialBubble->text->text(), *mate.name + " left Kickers");
    EXPECT_TRUE(window->tutorialBubble->gameObject().activeSelf());
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeDialogue));
    EXPECT_EQ(*heard, 0) << "the notice comes before the reply";
    KLocalization::ResetForTests();
    // The closing dialogue's animation runs on the game clock.
    ASSERT_TRUE(RunUntilReal([&] { return *heard >= 1; }, 15s));
    Frames(5);
    EXPECT_EQ(*heard, 1);
    EXPECT_EQ(Sent("KickPLayerMultiKey"), 1u);
}

TEST_F(TribesWindowTest, TheDialogueRunsTheActionsOfItsRecordAndWithoutOneWiresNothing) {
    std::vector<std::string> ran;
    Models::TribeDialogueInfoData info;
    info.Title = "Title";
    info.Description = "<b>Words</b>";
    info.RedText = "Red";
    info.GreenText = "Green";
    // Receives the dialogue itself and does not close it, whereas the green action calls Hide.
    // This is what tells apart a dialogue that closes by itself from one that leaves closing to
    // the action.
    info.RedAction = [&](PopupTribeDialogue& d) { ran.push_back("red " + d.titleText->text()); };
    info.GreenAction = [&](PopupTribeDialogue& d) {
        ran.push_back("green");
        d.Hide();
    };
    auto* dialogue = Open<PopupTribeDialogue>(PopupType::PopupTribeDialogue, {info});
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->red->text(), "Red");
    EXPECT_EQ(dialogue->green->text(), "Green");
    // With rich text off the tags in the description appear as typed instead of making the words
    // bold.
    EXPECT_FALSE(dialogue->descriptionTxt->supportRichText());
    dialogue->redButton->Press();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTribeDialogue)) << "the action decides";
    dialogue->greenButton->Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"red Title", "green"}));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeDialogue));

    // A parameter that is not a record still gives a dialogue on screen, but neither button has an
    // action: `ran` stays at the two entries from above and the dialogue stays open.
    dialogue = Open<PopupTribeDialogue>(PopupType::PopupTribeDialogue, {std::string("not a record")});
    ASSERT_NE(dialogue, nullptr);
    dialogue->redButton->Press();
    dialogue->greenButton->Press();
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTribeDialogue));
}

// ---- The small popups ------------------------------------------------------------------------------

class TribeJoinRequestsTest : public TribesWindowTest {
protected:
    // The player as captain of a closed tribe that two players asked to join.
    void Asked() {
        Seed(Json::array({{{"name", "Gate"}, {"type", 1}, {"members", Members(2, IdOf("device-win"))}}}));
        JoinSeeded("Gate");
        for (const char* asker : {"device-x", "device-y"}) {
            As(asker);
            tribes().JoinTribe(*tribes().MyTribe, nullptr);
            ASSERT_TRUE(Settled());
        }
        // Back to the captain before the list is opened, as the requests are answered in the
        // captain's name.
        As("device-win");
    }
    PopupTribeJoinRequests* OpenList() {
        auto* list = Open<PopupTribeJoinRequests>(PopupType::PopupTribeJoinRequests);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(Await([&] { return Rows(list).size() == 2; }));
        return list;
    }
    static std::vector<TribeJoinRequest*> Rows(PopupTribeJoinRequests* list) {
        std::vector<TribeJoinRequest*> rows;
        for (const auto& child : list->requestRoot->children())
            if (auto* row = child->GetComponent<TribeJoinRequest>(); row && !child->IsDestroyRequested()) rows.push_back(row);
        return rows;
    }
};

TEST_F(TribeJoinRequestsTest, AnsweringHidesTheRowAtOnceAndAnAnswerThatWentThroughRefreshesTheTribeOnceOnClosing) {
    Asked();
    int* heard = CountUpdates();
    PopupTribeJoinRequests* list = OpenList();
    // Taken once, before the first answer, so that the indices keep pointing at the same two rows.
    std::vector<TribeJoinRequest*> rows = Rows(list);
    EXPECT_FALSE(list->noMembersPanel->activeSelf());
    ASSERT_TRUE(rows[0]->yesButton->Press());
    EXPECT_FALSE(rows[0]->gameObject().activeSelf()) << "before the answer";
    EXPECT_FALSE(list->noMembersPanel->activeSelf());
    ASSERT_TRUE(rows[1]->noButton->Press());
    EXPECT_TRUE(list->noMembersPanel->activeSelf()) << "the last one answered";
    ASSERT_TRUE(Await([&] { return Sent("TeamsAllowJoinMultiKey") == 1 && Sent("TeamsRejectJoinMultiKey") == 1; }));
    ASSERT_TRUE(Settled());
    // The list notes that an answer went through and raises the update on closing. Two accepted
    // answers therefore give one refresh and not two.
    EXPECT_TRUE(list->isDirty);
    EXPECT_EQ(*heard, 0) << "only when the list closes";
    popups->HidePopup();
    Frames(2);
    EXPECT_EQ(*heard, 1);

    // Opened again with nobody asking, and closed without an answer: nothing to refresh.
    list = Open<PopupTribeJoinRequests>(PopupType::PopupTribeJoinRequests);
    ASSERT_TRUE(Await([&] { return list->noMembersPanel->activeSelf(); }));
    popups->HidePopup();
    Frames(2);
    EXPECT_EQ(*heard, 1);
}

TEST_F(TribeJoinRequestsTest, AFailedAnswerLeavesTheRowHiddenAndNothingToRefresh) {
    Asked();
    // The fault hits just the accepting endpoint. The row is hidden on the press regardless of the
    // outcome, but without a successful answer the list does not count as changed, so closing it
    // raises no update.
    backend.InjectFault("TeamsAllowJoinMultiKey", Fault::HttpError);
    int* heard = CountUpdates();
    PopupTribeJoinRequests* list = OpenList();
    TribeJoinRequest* row = Rows(list)[0];
    ASSERT_TRUE(row->yesButton->Press());
    ASSERT_TRUE(Await([&] { return Sent("TeamsAllowJoinMultiKey") == 1; }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(row->gameObject().activeSelf());
    EXPECT_FALSE(list->isDirty);
    popups->HidePopup();
    Frames(2);
    EXPECT_EQ(*heard, 0);
    // The request is still there the next time.
    list = OpenList();
    EXPECT_EQ(Rows(list).size(), 2u);
}

TEST_F(TribesWindowTest, TheNoticesReadTheirParametersByPositionAndTypeAndKeepTheirDefaultsOtherwise) {
    Team asked;
    asked.name = "Asked Tribe";
    asked.iconId = 3;
    const engine::SpritePtr picture = Tribes::References().GetTribeIcon(1);
    using Params = KSingletonePopupController::Parameters;

    // A null title stands for the popup's default text. The last row passes the right name as a
    // string, which is not enough: the popup wants a Team.
    const struct {
        Params params;
        const char* title;
    } sent[] = {{{asked}, "Asked Tribe"}, {{}, nullptr}, {{std::string("Asked Tribe")}, nullptr}};
    for (const auto& c : sent) {
        auto* popup = Open<PopupTribeJoinRequestSent>(PopupType::PopupTribeJoinRequestSent, c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleText->text(), c.title ? c.title : KLocalization::Get("tribe_request_sent_title"));
        popups->HideAllPopups();
        Frames(2);
    }

    // Used only with a string first and a picture second. A picture left out, the two swapped, a
    // number in place of the picture or no parameters at all each fall back to the default title
    // and image, so a text without a picture is not used by halves.
    const struct {
        Params params;
        bool used;
    } soon[] = {{{std::string("tribe_roles"), picture}, true},
                {{std::string("tribe_roles")}, false},
                {{picture, std::string("tribe_roles")}, false},
                {{std::string("tribe_roles"), 7}, false},
                {{}, false}};
    for (const auto& c : soon) {
        auto* popup = Open<PopupTribeComingSoon>(PopupType::PopupTribeComingSoon, c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleText->text(), KLocalization::Get(c.used ? "tribe_roles" : "tribe_coming_soon"));
        EXPECT_EQ(popup->infoImage->sprite() == picture, c.used);
        popups->HideAllPopups();
        Frames(2);
    }

    auto* invited = Open<PopupTribeInvitationSent>(PopupType::PopupTribeInvitationSent, {asked});
    EXPECT_EQ(invited->iconImage->sprite(), Tribes::References().GetTribeIcon(3));
    EXPECT_EQ(invited->cardImage->sprite(), Tribes::References().GetTribeCardBackground(3));
    popups->HideAllPopups();
    Frames(2);
    invited = Open<PopupTribeInvitationSent>(PopupType::PopupTribeInvitationSent, {std::string("no tribe")});
    // Without a tribe there is no icon id to look up, so the image stays empty.
    EXPECT_FALSE(invited->iconImage->sprite());
    popups->HideAllPopups();
    Frames(2);

    auto* invitations = Open<PopupTribeInvitations>(PopupType::PopupTribeInvitations,
                                                    {std::vector<std::string>{"Join the Mages", "Join the Circle"}});
    ASSERT_EQ(invitations->invitationsRoot->childCount(), 2);
    auto* row = invitations->invitationsRoot->GetChild(0)->GetComponent<TribeInvitation>();
    EXPECT_EQ(row->invitationText->text(), "Join the Mages");
    ASSERT_TRUE(row->yesButton->Press());
    EXPECT_FALSE(row->gameObject().activeSelf());
    popups->HideAllPopups();
    Frames(2);
    // The rows come from one parameter that holds a vector of strings. A single string is another
    // type, so it does not count as a list of one and no row is made.
    invitations = Open<PopupTribeInvitations>(PopupType::PopupTribeInvitations, {std::string("one text")});
    EXPECT_EQ(invitations->invitationsRoot->childCount(), 0);
}

TEST_F(TribesWindowTest, TheIntroductionRunsItsSecondCallbackAtOnceAndTheFirstOnExplore) {
    std::vector<std::string> ran;
    // Declared as std::function and not auto, because std::any matches by exact type: a lambda
    // would be stored under its own type and not be found as a std::function<void()>.
    std::function<void()> explored = [&] { ran.push_back("explored"); };
    std::function<void()> shown = [&] { ran.push_back("shown"); };
    auto* intro = Open<PopupTribesIntroduction>(PopupType::PopupTribesIntroduction, {explored, shown});
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"shown"}));
    ASSERT_TRUE(intro->exploreButton->Press());
    EXPECT_EQ(ran, (std::vector<std::string>{"shown", "explored"}));
    Frames(120);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribesIntroduction)) << "the closing animation ends it";

    // Without the first callback nothing is wired, and the second does not run either.
    ran.clear();
    // The second callback is in its proper place here, yet it depends on the first being valid.
    // The button is not wired either, so the popup is still open after two seconds.
    intro = Open<PopupTribesIntroduction>(PopupType::PopupTribesIntroduction, {std::string("no callback"), shown});
    intro->exploreButton->Press();
    Frames(120);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTribesIntroduction));
}

TEST_F(TribesWindowTest, TheTribesForLivesNoticeOpensTheWindowNextAndTheFullTribeNoticeCloses) {
    auto* full = Open<PopupTribeOverpopulated>(PopupType::PopupTribeOverpopulated);
    ASSERT_TRUE(full->okButton->Press());
    Frames(120);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeOverpopulated));

    auto* lives = Open<PopupTribeMoreLives>(PopupType::PopupTribeMoreLives);
    // Something has to be waiting in the queue already, otherwise the tribes window would come up
    // next in any case and its place ahead of the others would not be tested.
    popups->ShowPopupLater(PopupType::PopupTribesInfo, {}, true);
    ASSERT_TRUE(lives->jointBtn->Press());
    Frames(120);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTribeMoreLives));
    EXPECT_EQ(TopType(), PopupType::PopupTribes) << "before the notices already waiting";
}

}  // namespace
