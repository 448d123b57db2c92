// Pictures of the map's tribes window and each of its popups, written to
// build/debug/tests/tribes-window-render/.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "engine/render/SortingLayers.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/PopupTribeJoinRequests.h"
#include "social/tribes/PopupTribes.h"
#include "social/tribes/TribeDialogueInfoData.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesChatTab.h"
#include "social/tribes/TribesMyTribeTab.h"
#include "TribeChatFixture.h"
#include "support/PresentationFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using FernhollowChat::ChatMessageSubjectType;

// One open and one closed tribe, so the join list shows both kinds of row. The first test expects
// exactly these two rows.
constexpr const char* kList = R"([
  {"id": "t1", "name": "Marble Mages", "description": "Daily helpers, all welcome", "type": 0, "iconId": 2,
   "requiredLevel": 25, "membersIDs": ["p1", "p2", "p3"], "weeklyHelp": 12, "teamsScore": 340},
  {"id": "t2", "name": "Closed Circle", "description": "Ask first", "type": 1, "iconId": 5,
   "requiredLevel": 100, "membersIDs": ["d"], "weeklyHelp": 40, "teamsScore": 910}])";
// The members are deliberately not in order of level, and the captain is not first. Ana's id p1 is
// the one the first test gives to the player.
constexpr const char* kMembers = R"([
  {"id": "p2", "name": "Bojan", "levelsPassed": 10, "livesSent": 3, "joinDate": 638400000000000000},
  {"id": "p1", "name": "Ana", "isCaptain": true, "levelsPassed": 300, "livesSent": 40, "joinDate": 638300000000000000},
  {"id": "p3", "name": "Chiara", "levelsPassed": 500, "livesSent": 12, "joinDate": 638500000000000000}])";
constexpr const char* kAsking = R"([{"id": "p9", "name": "Dmitri", "levelsPassed": 820}, {"id": "p8", "name": "Emma", "levelsPassed": 60}])";

// Draws the real popups at a fixed 540 by 960 while a canned transport takes the place of a
// server. The pictures therefore depend on the constants above and on the tribe state each test
// sets up.
class TribesWindowRenderTest : public testsupport::PresentationTest {
protected:
    TribesWindowRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        Features::Tribe::Scripts::TribeMainScreen::RegisterTemplates();
        popups = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The probe is set online before the move, since the fixture keeps no pointer to it
        // afterwards.
        probe->SetOnline(true);
        platform::InstallConnectivityProbe(std::move(probe));
        // Replies are given inside the call itself, with false for a transfer that went through.
        // The lambda captures nothing and reads the tribe at the time of each request, so a test
        // can change the outcome by setting MyTribe.
        KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            if (request.wwwMethod == "GetTeamsToJoinMultiKey") {
                std::string list = kList;
                return done(false, list);
            }
            if (request.wwwMethod == "GetTeamMembers") return done(false, kMembers);
            if (request.wwwMethod == "TeamsGetRequestsMultiKey") return done(false, kAsking);
            // In a tribe the stored one is kept, as after a failed look.
            if (request.wwwMethod == "GetMyTeamMultiKey" && Tribes::Instance().MyTribe) return done(true, "");
            done(false, "null");
        });
        KGameSettings::tribesEnabled = true;
        KPlayer::playerName = "Ana";
        Tribes::Reload();
        // The reload may bring back a tribe and tutorial marks stored by an earlier test. Both are
        // replaced, so each picture starts without a tribe and with fresh tutorials.
        Tribes::Instance().ClearTribe();
        Tribes::Instance().Tutorials = TribeTutorials{};
        std::filesystem::create_directories("tribes-window-render");
    }
    ~TribesWindowRenderTest() override {
        // The popups are closed first, while the transport and the tribe they may use are still in
        // place.
        popups->HideAllPopups();
        KDBWebService::SetTransport(nullptr);
        Tribes::Instance().Indicator.reset();
        Tribes::Instance().TutorialBubble.reset();
        Tribes::Instance().ClearTribe();
        KLocalization::ResetForTests();
    }
    // Forty frames pass before the drawing, so the picture does not catch a popup in its first
    // moments. A picture that cannot be saved fails the test but does not stop the remaining ones.
    void Shoot(const std::string& file) {
        Frames(40);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("tribes-window-render/" + file + ".png")) << file;
    }
    // The type on top of the stack is checked before the shot, so a picture cannot be saved under
    // the name of another popup. Hiding it afterwards clears the way for the next call.
    void Show(PopupType type, KSingletonePopupController::Parameters params, const std::string& file) {
        popups->ShowPopupOver(type, std::move(params), false);
        Frames(5);
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top) << file;
        EXPECT_EQ(top->type, type) << file;
        Shoot(file);
        popups->HidePopup();
        Frames(5);
    }
    static Team Mages() {
        Team team;
        team.id = "t1";
        team.name = "Marble Mages";
        team.description = "Daily helpers, all welcome";
        team.iconId = 2;
        team.type = TribeType::Closed;
        team.requiredLevel = 25;
        team.membersIDs = {"p1", "p2", "p3"};
        team.weeklyHelp = 12;
        team.teamsScore = 340;
        // Counted back from the present by 30 times 36'000'000'000 ticks, so the time since the
        // last activity is the same whenever the test runs.
        team.lastTimeActive = engine::DateTime::UtcNow().Ticks() - 30 * 36'000'000'000;
        return team;
    }
    KSingletonePopupController* popups = nullptr;
};

TEST_F(TribesWindowRenderTest, TheWindowAndEachTribePopupAreWrittenAsPictures) {
    // Without a tribe: the list to join.
    popups->ShowPopupNext(PopupType::PopupTribes, {std::any()});
    Frames(5);
    auto* window = popups->popupStack.Top()->popupObject->GetComponent<PopupTribes>();
    ASSERT_NE(window, nullptr);
    // The tab is held through a base type. The cast gives access to the rows of this particular
    // tab.
    auto* tab = dynamic_cast<TribesMyTribeTab*>(window->tabGroups[PopupTribes::kMyTribeTabGroup].tab.get());
    ASSERT_EQ(tab->rows().size(), 2u);
    Shoot("tribes-window-join");
    popups->HideAllPopups();
    Frames(5);

    // The captain's own closed tribe with its members and two players asking.
    Tribes& tribes = Tribes::Instance();
    // From here on the transport fails the look-up of the player's tribe, which keeps this one in
    // place. The player below gets the captain's id from the member list.
    tribes.MyTribe = Mages();
    Member me;
    me.id = "p1";
    me.name = "Ana";
    me.isCaptain = true;
    tribes.Player = me;
    popups->ShowPopupNext(PopupType::PopupTribes, {std::any()});
    Frames(5);
    // Hiding all popups ended the first window, so the window and its tab are looked up again and
    // the old pointers are not used.
    window = popups->popupStack.Top()->popupObject->GetComponent<PopupTribes>();
    tab = dynamic_cast<TribesMyTribeTab*>(window->tabGroups[PopupTribes::kMyTribeTabGroup].tab.get());
    // Three rows for the three members of kMembers. The requests indicator is lit by the two
    // players in kAsking.
    ASSERT_EQ(tab->rows().size(), 3u);
    ASSERT_TRUE(tab->hasRequestsIndicator->activeSelf());
    Shoot("tribes-window-my-tribe");
    popups->HideAllPopups();
    Frames(5);

    // A copy of the own tribe under another id, so the about popup is shown once for the player's
    // tribe and once for a foreign one.
    Team other = Mages();
    other.id = "t2";
    other.name = "Closed Circle";
    other.iconId = 5;
    Show(PopupType::PopupTribeAbout, {*tribes.MyTribe}, "tribe-about-own");
    Show(PopupType::PopupTribeAbout, {other}, "tribe-about-other");
    Models::TribeDialogueInfoData info;
    info.Title = KLocalization::Get("tribe_leave_you_sure_title");
    info.Description = "Do you really want to leave Marble Mages?";
    info.RedText = KLocalization::Get("leave");
    info.GreenText = KLocalization::Get("cancel");
    Show(PopupType::PopupTribeDialogue, {info}, "tribe-dialogue");
    Member bojan;
    bojan.id = "p2";
    bojan.name = "Bojan";
    bojan.levelsPassed = 10;
    bojan.livesSent = 3;
    bojan.joinDate = 638400000000000000;
    Show(PopupType::PopupKickMember, {bojan}, "tribe-kick-member");
    Show(PopupType::PopupLeaveTribe, {}, "tribe-leave");
    Show(PopupType::PopupTribesMemberDetail, {bojan}, "tribe-member-detail");
    Show(PopupType::PopupTribeJoinRequests, {}, "tribe-join-requests");
    Show(PopupType::PopupTribeJoinRequestSent, {other}, "tribe-join-request-sent");
    Show(PopupType::PopupTribeOverpopulated, {}, "tribe-overpopulated");
    Show(PopupType::PopupTribeMoreLives, {}, "tribe-more-lives");
    Show(PopupType::PopupTribeComingSoon, {}, "tribe-coming-soon");
    Show(PopupType::PopupTribeInvitationSent, {other}, "tribe-invitation-sent");
    Show(PopupType::PopupTribeInvitations, {std::vector<std::string>{"Marble Mages invite you", "Closed Circle invite you"}},
         "tribe-invitations");
    // Parameters travel as std::any, which keeps the exact type. A bare lambda would be stored as
    // its own closure type and could not be read back as a std::function.
    std::function<void()> explore = [] {};
    Show(PopupType::PopupTribesIntroduction, {explore}, "tribes-introduction");
}

TEST_F(TribesWindowRenderTest, TheChatTabWithARoomsMessagesIsWrittenAsAPicture) {
    Tribes& tribes = Tribes::Instance();
    tribes.MyTribe = Mages();
    Member me;
    // The same id is passed to SampleRoom below, which ties the sample messages to this player.
    me.id = "p7";
    me.name = "Ana";
    me.teamID = "t1";
    tribes.Player = me;
    tribes.Tutorials.IsEnteredChatTab = true;
    KPlayerPrefs::SetHelpCount(7);
    // A static value that outlives a single window, so it is set back to the earliest time before
    // the tab opens.
    TribesChatTab::timeWhenReqActive = engine::DateTime::MinValue;
    popups->ShowPopupNext(PopupType::PopupTribes, {std::any()});
    Frames(5);
    auto* window = popups->popupStack.Top()->popupObject->GetComponent<PopupTribes>();
    ASSERT_NE(window, nullptr);
    // The window does not open on the chat, so its toggle is pressed as a player would do. Press
    // also reports whether it took effect.
    ASSERT_TRUE(window->tabGroups[PopupTribes::kChatTabGroup].switcher->toggleButton->Press());
    auto* chat = dynamic_cast<TribesChatTab*>(window->tabGroups[PopupTribes::kChatTabGroup].tab.get());
    ASSERT_NE(chat, nullptr);
    Frames(2);
    // The messages are handed to the tab directly, so the picture needs no chat connection.
    chat->ReceiveMessages(socialtest::SampleRoom("p7"), ChatMessageSubjectType::Team);
    ASSERT_EQ(chat->sendLifeMessages.size(), 1u);
    // The sample room holds one request for lives, and its counter reads 2 of 5.
    EXPECT_EQ(chat->sendLifeMessages.begin()->second->helpCountTxt->text(), "2/5");
    Shoot("tribes-chat-tab");
    // The help count is kept in the player's preferences, so it is put back to 0 for the tests
    // that follow.
    KPlayerPrefs::SetHelpCount(0);
}

}  // namespace
