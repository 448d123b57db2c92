// The tribes page of the home screen and its cards: the shared steps and texts, the choice of
// sub-screen as the connection comes and goes, and the list of tribes from the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "TribeEndpoints.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/PopupTribeSearch.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"
#include "support/BackendFixture.h"

using namespace std::chrono_literals;
using Features::Tribe::Scripts::TribeMainScreen;
using SubScreen = TribeMainScreen::SubScreen;

namespace {

// One hour in the unit of the activity dates: 36,000,000,000 divided by 3,600 seconds is
// 10,000,000 a second, so one unit is 100 nanoseconds.
constexpr int64_t kHour = 36'000'000'000;

// Direction -1 raises the level and 1 lowers it. The step is sized by the level being left, so the
// two ways are not mirror images: 400 going up adds 50 and gives 450, while 500 going down takes
// off 100 and lands on 400. Past the ends the value wraps, 1000 up to 25 and 25 down to 1000.
TEST(TribeViewsTest, TheRequiredLevelStepsByTheValueBeforeTheChangeAndWraps) {
    const struct {
        int from, direction, to;
    } cases[] = {{25, -1, 50},   {75, -1, 100},  {100, -1, 150}, {450, -1, 500}, {500, -1, 600},
                 {1000, -1, 25}, {1000, 1, 900}, {500, 1, 400},  {400, -1, 450}, {100, 1, 50},
                 {50, 1, 25},    {25, 1, 1000}};
    for (const auto& c : cases) EXPECT_EQ(TribeViews::SteppedLevel(c.from, c.direction), c.to) << c.from << " " << c.direction;
    // The whole way up and back visits no 75 or 450 going down.
    int level = 1000, steps = 0;
    std::vector<int> down;
    // The walk starts on the value it also ends on, so the condition has to come after the first
    // step. The cap of 100 steps ends the loop should the levels ever stop leading back to 1000.
    do {
        level = TribeViews::SteppedLevel(level, 1);
        down.push_back(level);
    } while (level != 1000 && ++steps < 100);
    EXPECT_EQ(std::count(down.begin(), down.end(), 75), 0);
    EXPECT_EQ(std::count(down.begin(), down.end(), 450), 0);
    // The last entry is the wrap back to 1000, so the one before it is the lowest level reached.
    EXPECT_EQ(down[down.size() - 2], 25);
}

// With two kinds, either direction leads to the other one, so both signs are expected to give the
// same result.
TEST(TribeViewsTest, TheKindAlternatesAndTheCardTextsReadAsShown) {
    for (const int direction : {1, -1}) {
        EXPECT_EQ(TribeViews::SteppedType(TribeType::Open, direction), TribeType::Closed);
        EXPECT_EQ(TribeViews::SteppedType(TribeType::Closed, direction), TribeType::Open);
    }
    // Fixed texts keep the expectations independent of the real language tables; the [number] mark
    // is replaced by the count of days.
    KLocalization::SetTexts("EN", {{"today", "today"}, {"yesterday", "yesterday"}, {"days_ago", "[number] days ago"}});
    const int64_t now = 640'000'000'000'000'000;
    // Days are counted as whole spans of 24 hours, not by the calendar. The chosen moment lies
    // about 17.8 hours into its day, so 23 hours earlier is already the previous date and still
    // reads "today"; 47 hours hold one whole day and 50 hold two.
    EXPECT_EQ(TribeViews::LastActiveText(now - 23 * kHour, now), "today");
    EXPECT_EQ(TribeViews::LastActiveText(now - 47 * kHour, now), "yesterday");
    EXPECT_EQ(TribeViews::LastActiveText(now - 50 * kHour, now), "2 days ago");
    Team team;
    // Seven equal ids count as seven members: the text takes the length of the list, not the
    // number of distinct players. Its leading space is part of the expected result.
    team.membersIDs.assign(7, "m");
    EXPECT_EQ(TribeViews::MembersText(team), " 7/30");
    // The texts are static state, so they are dropped here before another test reads them.
    KLocalization::ResetForTests();
}

TEST(TribeViewsTest, TheArtTablesGiveNothingOutsideTheirLength) {
    const TribesReferences& art = Tribes::References();
    // Compares addresses, not contents: both calls have to hand out the same object.
    EXPECT_EQ(&art, &Tribes::References()) << "drawn once";
    const int length = static_cast<int>(art.GetSelectableIcons(true).size());
    // Stops the test on an empty table, where the last valid index used below would be -1.
    ASSERT_GT(length, 0);
    EXPECT_TRUE(art.GetTribeIconWithBackground(0));
    EXPECT_TRUE(art.GetTribeIcon(length - 1));
    // The two nearest ids outside the valid range, which runs from 0 to length - 1. Each lookup
    // has to answer with an empty sprite rather than read past the table.
    for (const int id : {-1, length}) {
        EXPECT_FALSE(art.GetTribeIcon(id)) << id;
        EXPECT_FALSE(art.GetTribeIconWithBackground(id)) << id;
        EXPECT_FALSE(art.GetTribeCardBackground(id)) << id;
    }
    EXPECT_TRUE(art.GetRoleIcon(1));
    EXPECT_FALSE(art.GetRoleIcon(2));
    EXPECT_TRUE(art.GetSprite("default_card"));
    EXPECT_FALSE(art.GetSprite("no_such_card"));
}

// The order of the checks matters when several reasons apply at once. A page that is both
// unavailable and offline shows Locked, not Offline, and a player who has a tribe but no
// connection sees Offline, not the tribe.
TEST(TribeViewsTest, TheSubScreenGoesByAvailabilityThenConnectionThenTribe) {
    const struct {
        bool exists, available, online, inTribe;
        SubScreen shown;
    } cases[] = {
        {false, true, true, true, SubScreen::None},    {true, false, true, true, SubScreen::Locked},
        {true, false, false, false, SubScreen::Locked}, {true, true, false, true, SubScreen::Offline},
        {true, true, true, true, SubScreen::MyTribe},  {true, true, true, false, SubScreen::NoTribe},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TribeMainScreen::Choose(c.exists, c.available, c.online, c.inTribe), c.shown);
}

class TribePageTest : public testsupport::BackendTest {
protected:
    TribePageTest() {
        DeviceInfo::SetDeviceIDForTests("device-now");
        KPlayerPrefs::SetFirstDeviceId("device-page");
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the probe is moved away; afterwards the installed probe
        // belongs to the platform code and this pointer just steers it.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KGameSettings::tribesEnabled = true;
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<KSingletonePopupController>();
        KPlayer::playerName = "Page Turner";
        // Tribes is a single instance shared by all tests in the process, so what an earlier test
        // left in it is reloaded and the player's tribe cleared before the page is built.
        Tribes::Reload();
        tribes().ClearTribe();
        Passed(25);
    }
    // The page hands its indicator to the shared Tribes instance, which outlives the page, so the
    // reference is given up here.
    ~TribePageTest() override { tribes().Indicator.reset(); }
    static Tribes& tribes() { return Tribes::Instance(); }
    // Builds a fresh map for levels 1 to count instead of adding to the old one, which is how a
    // later call with 24 can lower the 25 set by the constructor.
    void Passed(int count) {
        std::map<int32_t, LevelStats> scores;
        for (int i = 1; i <= count; ++i) scores[i] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
    }
    // Gives the page two frames to start. The list of tribes may still be on its way when this
    // returns, so callers wait on Rows before they touch a card.
    TribeMainScreen* Open() {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        TribeMainScreen* page = TribeMainScreen::Build(canvas);
        Frames(2);
        return page;
    }
    // Counts the cards of the search screen; it stays at 0 until the list's reply has been
    // handled.
    size_t Rows(TribeMainScreen* page) { return page->tribeSearchScreen->existingTribes.size(); }
    // The page's first requests chain on (the player's tribe, then the member record) after the
    // list has shown, each answer passing through a worker and the main thread's queue: waits
    // until every request is answered and nothing has been running or queued for a few frames.
    void Settle() {
        // The quiet frames must follow one another, since a reply may start the next request:
        // quiet, quiet, busy, quiet leaves the count at 1, not 3.
        int quietFrames = 0;
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (quietFrames < 3) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the page's requests never settled";
            engine::WorkerPool::WaitUntilIdle(100ms);
            Frames(1);
            // Both conditions are needed: the first looks at the backend's requests, the second at
            // operations the Tribes instance still counts as running.
            const bool quiet = RequestsQuiet() && tribes().BusyCount() == 0;
            quietFrames = quiet ? quietFrames + 1 : 0;
        }
    }
    // Sets the probe before sending the message, so a listener that asks the probe while handling
    // the message gets the same answer. Calling SetOnline alone gives the state in which the
    // connection has changed but the page has not been told.
    void Connectivity(bool online) {
        network->SetOnline(online);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::InternetConnectivityChangedMessage(online));
    }

    // Not owned here; the probe is kept by the connectivity code it was installed in.
    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
};

TEST_F(TribePageTest, ThePageFollowsTheConnectionAndListsTheServersTribes) {
    // SeedTribes returns no value on success and an error otherwise. The first tribe names no type
    // and comes out open, the second is closed with type 1, so the join further down has exactly
    // one candidate.
    ASSERT_EQ(standin::SeedTribes(backend.players(), nlohmann::json::parse(R"([
        {"name": "<b>Bold</b> Ones", "members": [{"name": "Ann", "isCaptain": true}]},
        {"name": "Quiet", "type": 1, "members": [{"name": "Bo", "isCaptain": true}]}])")),
              std::nullopt);
    TribeMainScreen* page = Open();
    EXPECT_EQ(page->shown(), SubScreen::NoTribe);
    ASSERT_TRUE(RunUntilReal([&] { return Rows(page) == 2; }, 15s));
    // Starts as false and looks the row up by its name, so the check fails as well when the row is
    // missing and does not depend on the order of the list.
    bool plain = false;
    for (auto& row : page->tribeSearchScreen->existingTribes) {
        if (row->nameText->text() == "<b>Bold</b> Ones") plain = !row->nameText->supportRichText();
    }
    EXPECT_TRUE(plain) << "another player's name is shown as written";
    EXPECT_TRUE(tribes().Indicator) << "the page hands in its indicator";

    // Lost before the page has heard of it: the button tells, and opens nothing.
    network->SetOnline(false);
    EXPECT_TRUE(page->tribeSearchScreen->searchButton->Press());
    Frames(2);
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, KSingletonePopupController::PopupType::PopupInfo) << "offline: the alert, no search";
    EXPECT_FALSE(popups->popupStack.Contains(KSingletonePopupController::PopupType::PopupTribeSearch));
    popups->HideAllPopups();
    // Now the message goes out too, and it is this that turns the page; the probe alone left the
    // sub-screen as it was.
    Connectivity(false);
    EXPECT_EQ(page->shown(), SubScreen::Offline);
    EXPECT_TRUE(page->noInternetScreen->gameObject().activeSelf());
    EXPECT_FALSE(page->tribeSearchScreen->gameObject().activeSelf());
    Connectivity(true);
    EXPECT_EQ(page->shown(), SubScreen::NoTribe);

    // Joining from a card turns the page to the player's tribe.
    for (auto& row : page->tribeSearchScreen->existingTribes)
        if (row->tribe.type == TribeType::Open) row->joinButton->Press();
    // The page turns once the join has been answered, not on the press, hence the wait.
    ASSERT_TRUE(RunUntilReal([&] { return page->shown() == SubScreen::MyTribe; }, 15s));
    EXPECT_TRUE(page->myTribeScreen->activeSelf());
}

TEST_F(TribePageTest, ACardAsksForANameAndJoinsOnceThePopupClosesWithOne) {
    ASSERT_EQ(standin::SeedTribes(backend.players(), nlohmann::json::parse(R"([{"name": "Namers"}])")), std::nullopt);
    KPlayer::playerName = "";
    TribeMainScreen* page = Open();
    ASSERT_TRUE(RunUntilReal([&] { return Rows(page) == 1; }, 15s));
    TribeSelection* card = page->tribeSearchScreen->existingTribes[0].get();
    // The page's own first requests must be over before the count is taken; one arriving late
    // would look as if the card had sent it.
    Settle();
    // The analytics look up the player's id in the background; only the tribe's requests count.
    const auto asked = [&] {
        // Each comparison adds 0 or 1, which makes the sum the number of matching requests.
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint != "GetUserGuidMultiKey";
        return count;
    };
    const size_t before = asked();
    ASSERT_TRUE(card->joinButton->Press());
    Frames(2);
    ASSERT_TRUE(popups->popupStack.Top());
    EXPECT_EQ(popups->popupStack.Top()->type, KSingletonePopupController::PopupType::PopupEnterName);
    EXPECT_EQ(asked(), before) << "nothing is asked before the name";
    // The name has to be set before the popup closes, because closing is the moment at which the
    // held-back join goes on or is dropped.
    KPlayer::playerName = "Page Turner";
    popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupEnterName);
    ASSERT_TRUE(RunUntilReal([&] { return page->shown() == SubScreen::MyTribe; }, 15s));
    EXPECT_EQ(tribes().MyTribe->name, "Namers");
}

TEST_F(TribePageTest, TheSearchSendsOneRequestForATextAndALateReplyChangesNothing) {
    ASSERT_EQ(standin::SeedTribes(backend.players(), nlohmann::json::parse(R"([{"name": "Finders"}, {"name": "Keepers"}])")),
              std::nullopt);
    TribeMainScreen* page = Open();
    ASSERT_TRUE(RunUntilReal([&] { return Rows(page) == 2; }, 15s));
    ASSERT_TRUE(page->tribeSearchScreen->searchButton->Press());
    Frames(30);
    ASSERT_TRUE(popups->popupStack.Top());
    auto* search = popups->popupStack.Top()->popupObject->GetComponent<PopupTribeSearch>();
    ASSERT_NE(search, nullptr);
    // Counts the list requests in the backend's log. The log covers the whole test, so the checks
    // compare with the count taken before the first search.
    const auto asked = [&] {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == "GetTeamsToJoinMultiKey";
        return count;
    };
    const size_t before = asked();
    search->searchButton->Press();
    Frames(3);
    EXPECT_EQ(asked(), before) << "an empty text searches nothing";
    search->searchInput->SetText("keep");
    // No frame passes between the two presses, so the second one falls while the first search is
    // still running.
    search->searchButton->Press();
    search->searchButton->Press();
    // The lower-case text "keep" matches "Keepers" and not "Finders", so one row means the reply
    // has been shown.
    ASSERT_TRUE(RunUntilReal([&] { return search->existingTribes.size() == 1; }, 15s));
    EXPECT_EQ(asked(), before + 1) << "a second press while searching is ignored";
    EXPECT_EQ(search->existingTribes[0]->tribe.name, "Keepers");
    const auto requests = backend.Requests();
    // Searches from the back to get the newest request, as the log may hold earlier ones for the
    // same endpoint.
    const auto lastSearch = std::find_if(requests.rbegin(), requests.rend(),
                                         [](const auto& request) { return request.endpoint == "GetTeamsToJoinMultiKey"; });
    ASSERT_NE(lastSearch, requests.rend());
    EXPECT_EQ(lastSearch->Json()["search"], "keep");

    // Closed before its reply arrives.
    backend.SetHoldTime(300ms);
    backend.InjectFault("GetTeamsToJoinMultiKey", standin::Fault::Timeout);
    search->searchInput->SetText("find");
    search->searchButton->Press();
    search->Close();
    // The closed popup can no longer report on its search, so the shared busy count tells when the
    // request has ended. The frames after it leave room for a late callback to run.
    ASSERT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0; }, 15s));
    Frames(3);
    EXPECT_FALSE(popups->popupStack.Contains(KSingletonePopupController::PopupType::PopupTribeSearch));
}

TEST_F(TribePageTest, BelowTwentyFiveLevelsThePageIsLockedAndALateListChangesNothing) {
    // One level short of the 25 that unlock the page.
    Passed(24);
    TribeMainScreen* page = Open();
    EXPECT_EQ(page->shown(), SubScreen::Locked);
    EXPECT_TRUE(page->noLevelsScreen->gameObject().activeSelf());

    Passed(25);
    // The page is asked to choose its sub-screen again after the level count changed, which leads
    // from Locked to NoTribe and starts the list.
    page->RefreshTribeScreen();
    ASSERT_EQ(page->shown(), SubScreen::NoTribe);
    // The list's reply comes after the page has gone.
    engine::GameObject::Destroy(&page->gameObject());
    Frames(1);
    // The page pointer must not be used from here on. The test passes when the remaining requests
    // finish and their callbacks run without touching the destroyed page.
    ASSERT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0; }, 15s));
    Frames(2);
}

}  // namespace
