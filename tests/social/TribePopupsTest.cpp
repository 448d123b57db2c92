// The tribe form and its emblem picker, the player's tribe information with members and join
// requests, and the rows they list, on a transport that holds each request until the test answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KGameSettings.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "social/tribes/PopupMyTribeInfo.h"
#include "social/tribes/PopupTribeCreate.h"
#include "social/tribes/PopupTribeIconSelect.h"
#include "social/tribes/TribeJoinRequest.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesMyTribeMember.h"
#include "social/tribes/TribesReferences.h"
#include "support/PopupFixture.h"

using Features::Tribe::Scripts::CreateTribeScreen;
using Features::Tribe::Scripts::TribeMainScreen;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Kind, level and emblem differ from what an empty form starts with (open, 25 and 0), so a test
// can tell whether a form took its values from this tribe. Tests that need a stranger's tribe
// change the id.
Team OwnTribe() {
    Team team;
    team.id = "t-own";
    team.name = "Old Name";
    team.description = "old words";
    team.type = TribeType::Closed;
    team.requiredLevel = 150;
    team.iconId = 5;
    team.membersIDs = {"me", "m2"};
    return team;
}

// Leaves the join and activity dates at their defaults; the test of old activity relies on that to
// get a date below the earliest one a row accepts.
Member Mate(const std::string& id, int level, bool captain = false) {
    Member member;
    member.id = id;
    member.name = "Mate " + id;
    member.levelsPassed = level;
    member.isCaptain = captain;
    member.teamID = "t-own";
    return member;
}

// Writes members in the shape of a server reply. Id and name are optional values read without a
// check, so both must be set, as Mate does. Starting from an array makes an empty list "[]"
// instead of "null".
std::string Json(const std::vector<Member>& members) {
    nlohmann::json list = nlohmann::json::array();
    for (const Member& m : members)
        list.push_back({{"id", *m.id},
                        {"name", *m.name},
                        {"levelsPassed", m.levelsPassed},
                        {"isCaptain", m.isCaptain},
                        {"teamID", "t-own"},
                        {"lastActiveDate", m.lastActiveDate}});
    return list.dump();
}

// Holds the tribe requests until the test answers them by endpoint; others fail at once.
class TribeTransport {
public:
    // A request waiting for its answer. The endpoint is kept beside the callback because tests
    // choose what to answer by that name.
    struct Held {
        std::string endpoint;
        KDBWebService::RequestDone done;
    };
    // The installed function holds the address of this object, so the object must stay in place
    // until its destructor has taken the function out again.
    TribeTransport() {
        KDBWebService::SetTransport(
            [this](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
                // Goes by parts of the name with exact case: "GetTeamMembers" and
                // "AskToJoinMultiKey" are both caught. Anything else gets an error reply on the
                // spot, so no unrelated request is left open.
                const bool tribe = request.wwwMethod.find("Team") != std::string::npos ||
                                   request.wwwMethod.find("Join") != std::string::npos;
                if (!tribe) return done(true, "");
                // The request is recorded apart from the held callback, so it can still be counted
                // and inspected after it was answered.
                requests.push_back(request);
                held.push_back({request.wwwMethod, std::move(done)});
            });
    }
    // Takes the function out before the members it writes to are gone.
    ~TribeTransport() { KDBWebService::SetTransport(nullptr); }
    // Ends the oldest held request of the endpoint; false when none is held.
    bool Complete(const std::string& endpoint, bool wwwError, const std::string& reply) {
        for (auto it = held.begin(); it != held.end(); ++it)
            if (it->endpoint == endpoint) {
                // The callback is moved out and its entry erased before it runs, because it may
                // send a new request: accepting a join request fetches the members again. That
                // adds to the same vector and would make the iterator invalid.
                auto done = std::move(it->done);
                held.erase(it);
                done(wwwError, reply);
                return true;
            }
        return false;
    }
    // Takes the front entry each round instead of iterating, so requests sent by the callbacks
    // themselves are answered as well.
    void CompleteAll(const std::string& reply) {
        while (!held.empty()) {
            auto done = std::move(held.front().done);
            held.erase(held.begin());
            done(false, reply);
        }
    }
    // Sent tribe requests in order, answered or not. Tests clear it when they want to count from a
    // certain point.
    std::vector<KDBWebService::Request> requests;
    std::vector<Held> held;
};

// Opens real popups over a transport the tests control. A test puts the player in or out of a
// tribe, opens a popup, presses its buttons, checks what was sent and then decides how the request
// ends. Effects that come before the reply can thus be told apart from those that need it.
class TribePopupsTest : public testsupport::PopupTest {
protected:
    TribePopupsTest() {
        KPopupPlaceholder::Install();
        // Popups and rows are instantiated from templates, so these are registered before a test
        // asks for one.
        TribeMainScreen::RegisterTemplates();
        KGameSettings::tribesEnabled = true;
        KPlayer::playerName = "Form Filler";
        // The transport is a member and therefore already installed when this body runs, so tribe
        // requests started by the reload end up in it.
        Tribes::Reload();
        tribes().ClearTribe();
        tribes().TeamMembers.clear();
    }
    // Cleans up the shared Tribes instance while the transport is still in place, since members
    // are destroyed after this body.
    ~TribePopupsTest() override {
        tribes().ClearTribe();
        tribes().ResetAsync();
    }
    static Tribes& tribes() { return Tribes::Instance(); }
    // The player in the tribe of OwnTribe, as captain or not.
    void InTribe(bool captain) {
        // Writes the records directly, with no request and no joining event, so the transport
        // stays empty until the test acts. The id "me" is one of the members listed in OwnTribe.
        tribes().MyTribe = OwnTribe();
        Member me = Mate("me", 40, captain);
        tribes().Player = me;
    }
    // Shows the popup over those already open and lets 20 frames pass for it to appear. The result
    // is null when the popup on top is not a T, so callers check it before use.
    template <class T>
    T* Open(PopupType type, KSingletonePopupController::Parameters params = {}) {
        manager->ShowPopupOver(type, std::move(params), true);
        Frames(20);
        return Top<T>();
    }
    // Compares the whole name, unlike the transport's filter, so "GetTeamMembers" does not count
    // other team requests.
    size_t Sent(const std::string& endpoint) const {
        size_t count = 0;
        for (const auto& request : transport.requests) count += request.wwwMethod == endpoint;
        return count;
    }
    // Searches from the newest request back. The pointer leads into the transport's vector, so it
    // must be used before another request is sent or the list is cleared.
    const KDBWebService::Request* Last(const std::string& endpoint) const {
        for (auto it = transport.requests.rbegin(); it != transport.requests.rend(); ++it)
            if (it->wwwMethod == endpoint) return &*it;
        return nullptr;
    }
    // Ends the oldest held request of the endpoint with success and gives the popup two frames to
    // show the result. Fails when nothing is held, which catches a request that was not sent.
    void Answer(const std::string& endpoint, const std::string& reply) {
        ASSERT_TRUE(transport.Complete(endpoint, false, reply)) << endpoint;
        Frames(2);
    }
    // Rows are pooled, so one that is no longer needed stays as an inactive object. Empty handles
    // are skipped before their object is asked.
    static size_t ActiveRows(const std::vector<engine::Handle<TribesMyTribeMember>>& rows) {
        size_t count = 0;
        for (const auto& row : rows) count += row && row->gameObject().activeSelf();
        return count;
    }

    // Being a member, it is installed before the fixture's constructor body and removed after the
    // destructor's.
    TribeTransport transport;
};

// The form edits when the player is in a tribe and the given tribe has the same id. The stranger's
// tribe differs from the player's own in nothing but the id and still gets the title, level and
// kind of a new one.
TEST_F(TribePopupsTest, TheFormEditsExactlyThePlayersOwnTribeAndStartsFromIt) {
    InTribe(true);
    Team stranger = OwnTribe();
    stranger.id = "t-other";
    const struct {
        const char* what;
        Team given;
        bool editing;
        const char* title;
        int level, icon;
        TribeType type;
    } cases[] = {
        {"own tribe", OwnTribe(), true, "edit_tribe_cc", 150, 5, TribeType::Closed},
        {"new tribe", Team{}, false, "create_tribe_cc", 25, 0, TribeType::Open},
        {"another tribe", stranger, false, "create_tribe_cc", 25, 0, TribeType::Open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {c.given});
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->isEditing(), c.editing);
        // No texts are loaded here, so labels show their localization keys and the expected titles
        // are those keys.
        EXPECT_EQ(form->titleText->text(), c.title);
        EXPECT_EQ(form->createButtonText->text(), c.editing ? "save" : "create");
        EXPECT_EQ(form->requiredLevel, c.level);
        EXPECT_EQ(form->tribeType, c.type);
        EXPECT_EQ(form->requiredLevelText->text(), std::to_string(c.level));
        // Name, description and chosen icon are compared for the edited tribe alone. The picture
        // is compared in each case with the emblem of the given tribe.
        if (c.editing) {
            EXPECT_EQ(form->tribeIcon, c.icon);
            EXPECT_EQ(form->nameInput->text(), "Old Name");
            EXPECT_EQ(form->descriptionInput->text(), "old words");
        }
        EXPECT_EQ(form->iconImage->sprite(), Tribes::References().GetTribeIconWithBackground(c.given.iconId));
        // Closes the form so that the next case starts with a new one instead of finding this one
        // in the stack.
        manager->HideAllPopups();
        Frames(2);
    }
    // Not in a tribe: even a tribe with an id is founded anew.
    tribes().ClearTribe();
    auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {OwnTribe()});
    EXPECT_FALSE(form->isEditing());
}

// The name is checked twice. While typing, the untrimmed text decides whether the button is
// enabled, from four characters on: "abc" is too short and "abcd" is enough. On the press, the
// trimmed text is checked again before anything is sent.
TEST_F(TribePopupsTest, TheNameGatesTheButtonAndOnlyTheTrimmedNameIsSent) {
    auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {Team{}});
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        bool enabled;
    } names[] = {{"", false},
                 {"abc", false},
                 {"abcd", true},
                 {"  ab  ", true},
                 {"\xF0\x9F\x8E\xB1\xF0\x9F\x8E\xB1", true}};
    for (const auto& n : names) {
        form->nameInput->SetText(n.name);
        EXPECT_EQ(form->createButton->interactable(), n.enabled) << n.name;
        // The label fades with its button, to half opacity while the name is too short.
        EXPECT_FLOAT_EQ(form->createButtonText->color().a, n.enabled ? 1.0f : 0.5f) << n.name;
    }

    // The alert waits until the field loses focus.
    form->nameInput->ActivateInputField();
    // The text is already too short here, but the field has the focus, so the alert stays hidden
    // until the field is left.
    form->nameInput->SetText("abc");
    Frames(1);
    EXPECT_FALSE(form->minimumCharacterAlert->gameObject().activeSelf());
    form->nameInput->DeactivateInputField();
    Frames(1);
    EXPECT_TRUE(form->minimumCharacterAlert->gameObject().activeSelf());
    EXPECT_EQ(form->minimumCharacterAlert->text(), "tribes_name_minimum_characters");
    // A long enough name takes the alert away without another change of focus.
    form->nameInput->SetText("abcd");
    Frames(1);
    EXPECT_FALSE(form->minimumCharacterAlert->gameObject().activeSelf());

    // Six characters pass the button but two letters are left once trimmed.
    form->nameInput->SetText("  ab  ");
    ASSERT_TRUE(form->createButton->Press());
    Frames(2);
    // The trimmed name is written back into the field, so the player sees the text that was found
    // too short.
    EXPECT_EQ(form->nameInput->text(), "ab");
    EXPECT_TRUE(form->characterLimitPanel->gameObject().activeSelf()) << "the timed bubble tells";
    EXPECT_EQ(Sent("CreateTeamMultiKey"), 0u);
    EXPECT_EQ(Top<PopupTribeCreate>(), form);

    form->nameInput->SetText("  Marble Hunters ");
    form->descriptionInput->SetText("we help");
    // One step up from the starting level of 25 gives 50, and one step from the open kind gives
    // the closed one, sent as 1.
    form->SetLevel(-1);
    form->SetType(1);
    ASSERT_TRUE(form->createButton->Press());
    Frames(2);
    const auto* sent = Last("CreateTeamMultiKey");
    ASSERT_NE(sent, nullptr);
    // The tribe travels as a JSON text inside the request's data, so it has to be parsed a second
    // time.
    const auto team = nlohmann::json::parse(sent->dataToSend["teamData"].get<std::string>());
    EXPECT_EQ(team["name"], "Marble Hunters");
    EXPECT_EQ(team["description"], "we help");
    EXPECT_EQ(team["requiredLevel"], 50);
    EXPECT_EQ(team["type"], 1);
    EXPECT_EQ(team["iconId"], 0);
    // The create request is still held at this point: the form closes after sending and does not
    // wait for the reply.
    Frames(30);
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupTribesCreate));
}

// Covers founding and editing, as each ends in a different request. The name typed in is long
// enough, which leaves the lost connection as the reason that nothing is sent.
TEST_F(TribePopupsTest, OfflineTheFormSendsNothingAndStays) {
    InTribe(true);
    for (const Team& given : {Team{}, OwnTribe()}) {
        auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {given});
        ASSERT_NE(form, nullptr);
        form->nameInput->SetText("Offline Tribe");
        network->SetOnline(false);
        ASSERT_TRUE(form->createButton->Press());
        Frames(20);
        EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupInfo);
        EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupTribesCreate));
        EXPECT_TRUE(transport.requests.empty());
        // An edit changes the local record as well, so the old name shows that the form stopped
        // before writing and not just before sending.
        EXPECT_EQ(tribes().MyTribe->name, "Old Name");
        // Restored inside the loop so that the second form also opens online and loses the
        // connection at the same moment.
        network->SetOnline(true);
        manager->HideAllPopups();
        Frames(2);
    }
}

TEST_F(TribePopupsTest, ThePickerPreselectsNothingAndAChoiceClosesItAndSetsTheEmblem) {
    auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {Team{}});
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->changeIconButton->Press());
    Frames(20);
    auto* picker = Top<PopupTribeIconSelect>();
    ASSERT_NE(picker, nullptr);
    const auto& emblems = Tribes::References().GetSelectableIcons(true);
    // One row for each selectable emblem, in the same order, so a row's index can be used as the
    // emblem's id below.
    ASSERT_EQ(picker->selections.size(), emblems.size());
    for (const auto& row : picker->selections) EXPECT_FALSE(row->IsSelected());
    ASSERT_TRUE(picker->selections[3]->selectionButton->Press());
    // The form has the new emblem right after the press, before any frame has passed; the frames
    // that follow let the picker close.
    EXPECT_EQ(form->tribeIcon, 3);
    EXPECT_EQ(form->iconImage->sprite(), emblems[3]);
    Frames(30);
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupTribesIconSelect));
    EXPECT_EQ(Top<PopupTribeCreate>(), form) << "the form stays";

    // Without a callback the picker lists nothing.
    auto* bare = Open<PopupTribeIconSelect>(PopupType::PopupTribesIconSelect, {});
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->selections.empty());
}

// Saving changes the local record first and sends the request along with it. The tribe information
// below the form is replaced by a new popup built from the changed record, all before the server
// has answered.
TEST_F(TribePopupsTest, SavingWritesTheRecordAndReopensTheTribeInformationWithIt) {
    InTribe(true);
    auto* info = Open<PopupMyTribeInfo>(PopupType::PopupMyTribeInfo);
    ASSERT_NE(info, nullptr);
    // The player's current record is handed in, so the ids match and the form opens for editing.
    auto* form = Open<PopupTribeCreate>(PopupType::PopupTribesCreate, {*tribes().MyTribe});
    ASSERT_NE(form, nullptr);
    form->nameInput->SetText("New Name");
    // One step down from 150 gives 100, and the closed tribe becomes open. In the table of levels
    // this direction lowers the value.
    form->SetLevel(1);
    form->SetType(1);
    ASSERT_TRUE(form->createButton->Press());
    Frames(30);
    const auto* sent = Last("UpdateTeamMultiKey");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(nlohmann::json::parse(sent->dataToSend["teamData"].get<std::string>())["name"], "New Name");
    // The update request is still unanswered here, so the new values came from the form and not
    // from a reply.
    EXPECT_EQ(tribes().MyTribe->name, "New Name");
    EXPECT_EQ(tribes().MyTribe->requiredLevel, 100);
    EXPECT_EQ(tribes().MyTribe->type, TribeType::Open);
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupTribesCreate));
    auto* reopened = Top<PopupMyTribeInfo>();
    ASSERT_NE(reopened, nullptr);
    // A different object shows that the information was opened again and not just refreshed in
    // place.
    EXPECT_NE(reopened, info);
    EXPECT_EQ(reopened->myTribe->nameText->text(), "New Name");

    // A refused edit: the record keeps what the form wrote.
    ASSERT_TRUE(transport.Complete("UpdateTeamMultiKey", true, ""));
    Frames(2);
    EXPECT_EQ(tribes().MyTribe->name, "New Name");
}

// The captain comes first whatever the level, the others follow from low to high. With levels 500,
// 300 (captain) and 10, the rows read 300, 10, 500. The reply is given in another order, so the
// popup has to sort.
TEST_F(TribePopupsTest, MembersComeCaptainFirstThenByLevelAndOnlyTheCaptainSeesRequests) {
    for (const bool captain : {true, false}) {
        SCOPED_TRACE(captain ? "captain" : "member");
        // Emptied each round, so the counts below belong to the popup opened in this round.
        transport.requests.clear();
        InTribe(captain);
        auto* info = Open<PopupMyTribeInfo>(PopupType::PopupMyTribeInfo);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->myTribe->opened()) << "the card opens";
        ASSERT_EQ(Sent("GetTeamMembers"), 1u);
        // An ordinary member's popup does not even ask for the join requests, so there is nothing
        // to answer in that round.
        EXPECT_EQ(Sent("TeamsGetRequestsMultiKey"), captain ? 1u : 0u);
        Answer("GetTeamMembers", Json({Mate("b", 500), Mate("cap", 300, true), Mate("a", 10)}));
        ASSERT_EQ(info->existingTribes.size(), 3u);
        std::vector<std::string> shown;
        for (const auto& row : info->existingTribes) shown.push_back(row->nameText->text());
        EXPECT_EQ(shown, (std::vector<std::string>{"Mate cap", "Mate a", "Mate b"}));
        if (captain) {
            Answer("TeamsGetRequestsMultiKey", Json({Mate("asker", 30)}));
            EXPECT_TRUE(info->tribeJoinRequests->activeSelf());
            EXPECT_EQ(info->requests.size(), 1u);
        } else {
            EXPECT_FALSE(info->tribeJoinRequests->activeSelf());
        }
        manager->HideAllPopups();
        Frames(2);
        // Requests still held are ended with an empty list after the popup has closed, so no
        // callback of this round is left for the next one.
        transport.CompleteAll("[]");
        Frames(2);
    }
}

TEST_F(TribePopupsTest, AnAcceptedRequestGoesAndTheMembersAreRebuiltOnce) {
    InTribe(true);
    auto* info = Open<PopupMyTribeInfo>(PopupType::PopupMyTribeInfo);
    ASSERT_NE(info, nullptr);
    Answer("GetTeamMembers", Json({Mate("cap", 300, true), Mate("a", 10)}));
    Answer("TeamsGetRequestsMultiKey", Json({Mate("x", 20), Mate("y", 30)}));
    ASSERT_EQ(info->requests.size(), 2u);
    // Plain pointers are enough because an answered row is made inactive and not destroyed: x is
    // read again after its request was accepted.
    TribeJoinRequest* x = info->requests[0].get();
    TribeJoinRequest* y = info->requests[1].get();

    // Refused by the server: the row stays and nothing is refetched.
    ASSERT_TRUE(y->noButton->Press());
    EXPECT_EQ(Last("TeamsRejectJoinMultiKey")->dataToSend["memberId"], "y");
    // The error flag stands for a refused call. The row is tied to the reply and not to the press,
    // so the player can try again.
    ASSERT_TRUE(transport.Complete("TeamsRejectJoinMultiKey", true, ""));
    Frames(2);
    EXPECT_TRUE(y->gameObject().activeSelf());

    ASSERT_TRUE(x->yesButton->Press());
    EXPECT_EQ(Last("TeamsAllowJoinMultiKey")->dataToSend["memberId"], "x");
    Answer("TeamsAllowJoinMultiKey", "true");
    // The accepted row goes once the server has confirmed, while the other request stays on the
    // list.
    EXPECT_FALSE(x->gameObject().activeSelf());
    EXPECT_TRUE(y->gameObject().activeSelf());
    // One fetch from opening the popup and one after the accepted request. The failed rejection
    // added none, or the count would be 3.
    EXPECT_EQ(Sent("GetTeamMembers"), 2u) << "one rebuild";
    Answer("GetTeamMembers", Json({Mate("cap", 300, true), Mate("a", 10), Mate("x", 20)}));
    // The reply replaces the rows instead of adding to them: two members were shown before, and
    // appending three would give five.
    EXPECT_EQ(info->existingTribes.size(), 3u);
    EXPECT_EQ(ActiveRows(info->existingTribes), 3u);

    // Two member replies in flight add their rows once.
    info->RefreshTribesMember();
    info->RefreshTribesMember();
    // Each reply first clears what the earlier one listed, so two replies with three members leave
    // three rows, not six.
    Answer("GetTeamMembers", Json({Mate("cap", 300, true), Mate("a", 10), Mate("x", 20)}));
    Answer("GetTeamMembers", Json({Mate("cap", 300, true), Mate("a", 10), Mate("x", 20)}));
    EXPECT_EQ(info->existingTribes.size(), 3u);
    EXPECT_EQ(ActiveRows(info->existingTribes), 3u);
    // Counts the child objects, including inactive ones. Four replies have been shown by now, and
    // no more objects exist than the longest list needed.
    EXPECT_EQ(info->membersRoot->childCount(), 3) << "pooled rows are reused";
}

// The information listens to the tribe-left event, so it closes whichever popup caused the
// leaving, even when it lies below another one in the stack.
TEST_F(TribePopupsTest, LeavingTheTribeFromAnywhereClosesTheInformation) {
    InTribe(false);
    ASSERT_NE(Open<PopupMyTribeInfo>(PopupType::PopupMyTribeInfo), nullptr);
    manager->ShowPopupOver(PopupType::PopupLeaveTribe, {}, true);
    Frames(5);
    // Raised by hand, without a request, to test the popup's reaction on its own.
    tribes().OnTribeLeft.Invoke(OwnTribe());
    Frames(2);
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupMyTribeInfo));
    EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupLeaveTribe)) << "only the information closes";
}

// Tests single rows and cards on a bare canvas, outside the popups that normally list them, so
// each can be given any record and its buttons pressed directly.
class TribeRowsTest : public TribePopupsTest {
protected:
    engine::GameObject* Canvas() { return engine::DefaultControls::CreateCanvas("Canvas", {540, 960}); }
    // The templates must be registered by then, which the base fixture does in its constructor.
    // Each call puts the row on a canvas of its own.
    template <class T>
    T* Row(const char* templateName) {
        return engine::Templates::Instantiate(templateName, Canvas())->GetComponent<T>();
    }
};

TEST_F(TribeRowsTest, KickIsOfferedOnlyToACaptainOnOthersAndOldActivityIsRaised) {
    // Kicking needs a captain as the player and someone else than a captain in the row, so one of
    // the four combinations offers it.
    const struct {
        bool playerCaptain, rowCaptain, kick;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        InTribe(c.playerCaptain);
        Member shown = Mate("m", 12, c.rowCaptain);
        shown.joinDate = engine::DateTime(2023, 3, 9).Ticks();
        auto* row = Row<TribesMyTribeMember>(TribesMyTribeMember::TemplateName);
        row->Init(shown);
        EXPECT_EQ(row->btnKickParent->activeSelf(), c.kick) << c.playerCaptain << c.rowCaptain;
        EXPECT_EQ(row->isLeader->activeSelf(), c.rowCaptain);
        // The join date is written as month, day and year without leading zeros.
        EXPECT_EQ(row->membersinceText->text(), "tribe_member_since 3/9/2023");
        // Init raises the date in the caller's own record and not in a copy, which is why the
        // variable passed in can be checked afterwards. Mate left the date at its default, below
        // the earliest one accepted.
        EXPECT_EQ(shown.lastActiveDate, TribesMyTribeMember::kEarliestActivity)
            << "the record keeps the raised date";
        EXPECT_EQ(engine::DateTime(shown.lastActiveDate).Year(), 2022);
    }
    InTribe(true);
    Member other = Mate("m", 12);
    auto* row = Row<TribesMyTribeMember>(TribesMyTribeMember::TemplateName);
    row->Init(other);
    network->SetOnline(false);
    // The connection is checked on the press, so the same button gives the alert now and the kick
    // popup once the player is back online.
    ASSERT_TRUE(row->btnKick->Press());
    Frames(20);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupInfo);
    manager->HideAllPopups();
    network->SetOnline(true);
    ASSERT_TRUE(row->btnKick->Press());
    Frames(20);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupKickMember);
    // The details open and fold.
    row->ShowMemberDetail();
    // One method does both: each call flips the state, so the second one folds the details again.
    EXPECT_TRUE(row->activated);
    row->ShowMemberDetail();
    EXPECT_FALSE(row->activated);
}

TEST_F(TribeRowsTest, AJoinRequestReportsItsAnswerOnlineAndOnlyAlertsOffline) {
    auto* row = Row<TribeJoinRequest>(TribeJoinRequest::TemplateName);
    std::vector<std::pair<bool, std::string>> answers;
    // The callback is given the answer and the member's id, and adds them to a list in order. It
    // refers to a local variable, so the row must not report after the test has ended.
    row->Init(Mate("asker", 30), nullptr,
              [&](bool yes, const std::string& id) { answers.emplace_back(yes, id); });
    EXPECT_EQ(row->playerName->text(), "Mate asker");
    network->SetOnline(false);
    row->yesButton->Press();
    row->noButton->Press();
    Frames(20);
    // Neither button reaches the callback without a connection; the alert is all that happens.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupInfo);
    network->SetOnline(true);
    row->noButton->Press();
    row->yesButton->Press();
    // The row does not lock itself after the first answer: both presses arrive, each with its own
    // value.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "asker"}, {true, "asker"}}));
    EXPECT_TRUE(row->gameObject().activeSelf()) << "the owner hides it";
}

// While the player is in a tribe, the card shows leaving instead of joining, and editing for the
// captain. Without an action of its own, the more-info button opens and folds the card.
TEST_F(TribeRowsTest, TheCardOffersEditToTheCaptainAndItsMoreInfoButtonTogglesOrRunsTheGivenAction) {
    for (const bool captain : {true, false}) {
        InTribe(captain);
        auto* card = Row<TribeSelection>(TribeSelection::TemplateName);
        card->Init(OwnTribe());
        EXPECT_EQ(card->editButton->gameObject().activeSelf(), captain);
        EXPECT_TRUE(card->leaveButton->gameObject().activeSelf());
        EXPECT_FALSE(card->joinButton->gameObject().activeSelf());
        ASSERT_TRUE(card->btnMoreInfo->Press());
        EXPECT_TRUE(card->opened());
        ASSERT_TRUE(card->btnMoreInfo->Press());
        EXPECT_FALSE(card->opened());
        int ran = 0;
        // The same card is initialised a second time, so the new action has to take the place of
        // the toggle from the first Init. The card was folded just before, which lets the check
        // below notice a toggle that still runs.
        card->Init(OwnTribe(), [&] { ++ran; });
        card->btnMoreInfo->Press();
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(card->opened()) << "the given action replaces the toggle";
    }
    InTribe(true);
    auto* card = Row<TribeSelection>(TribeSelection::TemplateName);
    card->Init(OwnTribe());
    // The card hands its tribe on to the form. Its id is that of the player's tribe, so the form
    // opens for editing.
    ASSERT_TRUE(card->editButton->Press());
    Frames(20);
    auto* form = Top<PopupTribeCreate>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
}

TEST_F(TribeRowsTest, ACardJoinsAsksOrRefusesByKindAndSize) {
    Team requested = OwnTribe();
    requested.id = "t-asked";
    requested.isRequestSent = true;
    // The shared list holds the tribe as already asked, while the card is then given a copy that
    // says otherwise, so the two sources can be told apart.
    tribes().Teams["t-asked"] = requested;
    auto* asked = Row<TribeSelection>(TribeSelection::TemplateName);
    requested.isRequestSent = false;  // the list's record decides, not the card's
    asked->Init(requested);
    EXPECT_FALSE(asked->joinButton->interactable());
    EXPECT_EQ(asked->joinButton->gameObject().GetComponentInChildren<engine::Text>()->text(), "requested");

    // The limit is 30 members: at 29 the join is sent and the search closes, at 30 nothing is
    // sent, the search stays and the popup about the full tribe appears.
    const struct {
        size_t members;
        bool sent;
    } sizes[] = {{29, true}, {30, false}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.members);
        transport.requests.clear();
        Team open = OwnTribe();
        open.type = TribeType::Open;
        // The ids are all the same, because the size of the list is what decides.
        open.membersIDs.assign(c.members, "m");
        // The search is opened first so that the test can see whether the press on the card closes
        // it.
        manager->ShowPopupOver(PopupType::PopupTribeSearch, {}, true);
        Frames(5);
        auto* card = Row<TribeSelection>(TribeSelection::TemplateName);
        card->Init(open);
        ASSERT_TRUE(card->joinButton->Press());
        Frames(5);
        EXPECT_EQ(Sent("JoinTeamMultiKey"), c.sent ? 1u : 0u);
        EXPECT_EQ(manager->popupStack.Contains(PopupType::PopupTribeSearch), !c.sent)
            << "an open join closes the search";
        EXPECT_EQ(manager->popupStack.Contains(PopupType::PopupTribeOverpopulated), !c.sent);
        // Ends a join that was sent, so its callback has run before the next size is tried.
        transport.CompleteAll("null");
        manager->HideAllPopups();
        Frames(2);
    }

    // A closed tribe is asked; the listed tribe is marked once the request went through.
    Team closed = OwnTribe();
    closed.id = "t-closed";
    // A full list on purpose: the size that stops an open join does not stop the question to a
    // closed tribe.
    closed.membersIDs.assign(30, "m");
    tribes().Teams["t-closed"] = closed;
    auto* card = Row<TribeSelection>(TribeSelection::TemplateName);
    card->Init(closed);
    ASSERT_TRUE(card->joinButton->Press());
    ASSERT_NE(Last("AskToJoinMultiKey"), nullptr);
    EXPECT_EQ(Last("AskToJoinMultiKey")->dataToSend["teamId"], "t-closed");
    // The request is answered with success before the mark is looked at, as the mark is set by the
    // reply and not by the press.
    Answer("AskToJoinMultiKey", "true");
    Frames(10);
    EXPECT_TRUE(tribes().Teams["t-closed"].isRequestSent);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupTribeJoinRequestSent);
}

TEST_F(TribeRowsTest, ACardInATribeWithoutAMemberRecordLogsAndLeavesItsButtons) {
    // The tribe alone makes the card take its in-tribe path. Without the member record it cannot
    // tell whether the player is the captain, so it logs and leaves the edit button alone.
    tribes().MyTribe = OwnTribe();
    tribes().Player.reset();
    auto* card = Row<TribeSelection>(TribeSelection::TemplateName);
    card->Init(OwnTribe());
    EXPECT_EQ(log.CountContaining("TribeSelection.InitWhileInTribe Player == null"), 2u)
        << "console and crash reporter";
    EXPECT_TRUE(card->editButton->gameObject().activeSelf()) << "as the template has it";
    EXPECT_TRUE(card->leaveButton->gameObject().activeSelf());
    EXPECT_FALSE(card->joinButton->gameObject().activeSelf());
}

// Checks the form built into the page, which is a separate class from the popup form but keeps the
// same rule: trim first, then ask for at least four characters.
TEST_F(TribeRowsTest, ThePagesEditFormRefusesAShortTrimmedNameAndSavesALongerOne) {
    InTribe(true);
    TribeMainScreen* page = TribeMainScreen::Build(Canvas());
    CreateTribeScreen* form = page->createTribeScreen.get();
    ASSERT_NE(form, nullptr);
    // Activated by hand, as the test builds the page without going through its sub-screens. With
    // the player in a tribe, the form is then in editing mode.
    form->gameObject().SetActive(true);
    EXPECT_TRUE(form->isEditing);
    EXPECT_EQ(form->requiredLevel, 25);
    // Drops whatever building the page has sent, so the counts below belong to the button.
    transport.requests.clear();
    form->nameInput->SetText("  abc  ");
    ASSERT_TRUE(form->createButton->Press());
    // Seven characters with the spaces, three without: the trimmed text is put back, the bubble
    // shows and no update is sent.
    EXPECT_EQ(form->nameInput->text(), "abc");
    EXPECT_TRUE(form->characterLimitPanel->gameObject().activeSelf());
    EXPECT_EQ(Sent("UpdateTeamMultiKey"), 0u);
    form->nameInput->SetText(" abcd ");
    form->incrementLevelButton->Press();
    ASSERT_TRUE(form->createButton->Press());
    EXPECT_EQ(Sent("UpdateTeamMultiKey"), 1u);
    EXPECT_EQ(tribes().MyTribe->name, "abcd");
    // The level saved is the one in the form: 25 stepped up once is 50, which takes the place of
    // the 150 in the record. The update is still unanswered, so here too the record changes before
    // the reply.
    EXPECT_EQ(tribes().MyTribe->requiredLevel, 50);
}

}  // namespace
