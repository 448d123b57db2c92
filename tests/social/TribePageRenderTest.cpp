// Pictures of the tribes page in its four states, written to build/debug/tests/tribes-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/PopupMyTribeInfo.h"
#include "social/tribes/PopupTribeCreate.h"
#include "social/tribes/PopupTribeIconSelect.h"
#include "social/tribes/PopupTribeSearch.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "support/PresentationFixture.h"

using Features::Tribe::Scripts::TribeMainScreen;
using SubScreen = TribeMainScreen::SubScreen;

namespace {

// Two tribes as the server lists them, the second one closed and full.
constexpr const char* kList = R"([
  {"id": "t1", "name": "Marble Mages", "description": "Daily helpers, all welcome", "type": 0,
   "requiredLevel": 25, "membersIDs": ["a", "b", "c"], "weeklyHelp": 12, "lastTimeActive": NOW},
  {"id": "t2", "name": "<i>Closed</i> Circle", "description": "Ask first", "type": 1,
   "requiredLevel": 100, "membersIDs": [], "weeklyHelp": 40, "lastTimeActive": DAYS3}])";

// The captain is deliberately not first, nor the one with the most levels, so list order, rank and
// levels can be told apart in the picture. The name with tags shows how markup from a player is
// drawn.
constexpr const char* kMembers = R"([
  {"id": "p2", "name": "Bojan", "levelsPassed": 10, "livesSent": 3, "joinDate": 638400000000000000},
  {"id": "p1", "name": "Ana", "isCaptain": true, "levelsPassed": 300, "livesSent": 40, "joinDate": 638300000000000000},
  {"id": "p3", "name": "<b>Chiara</b>", "levelsPassed": 500, "livesSent": 12, "joinDate": 638500000000000000}])";
constexpr const char* kAsking = R"([{"id": "p9", "name": "Dmitri", "levelsPassed": 820}])";

// Draws the page without a server: a transport function answers the web requests from the texts
// above, and a fake probe decides whether the game is online. Both are installed for the whole
// process, as is the Tribes singleton.
class TribePageRenderTest : public testsupport::PresentationTest {
protected:
    TribePageRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The pointer is taken before ownership moves to the platform, so that tests can switch
        // the connection later.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        // Answers are given inside the call itself, with no worker thread, so a few frames are
        // enough for a page to fill.
        KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            if (request.wwwMethod == "GetTeamsToJoinMultiKey") {
                const int64_t now = engine::DateTime::UtcNow().Ticks();
                std::string list = kList;
                // NOW and DAYS3 are bare words that make the list invalid JSON until they are
                // replaced. The times are worked out at each request: 36,000,000,000 ticks is one
                // hour ago and 3 x 864,000,000,000 is three days ago, so the pictures show the
                // same ages on any day.
                list.replace(list.find("NOW"), 3, std::to_string(now - 36'000'000'000));
                list.replace(list.find("DAYS3"), 5, std::to_string(now - 3 * 864'000'000'000));
                return done(false, list);
            }
            if (request.wwwMethod == "GetTeamMembers") return done(false, kMembers);
            if (request.wwwMethod == "TeamsGetRequestsMultiKey") return done(false, kAsking);
            // Any other endpoint gets a JSON null, so no request is left waiting.
            done(false, "null");
        });
        KGameSettings::tribesEnabled = true;
        Tribes::Reload();
        Tribes::Instance().ClearTribe();
    }
    ~TribePageRenderTest() override {
        // The transport is static and would otherwise go on answering for tests that follow.
        KDBWebService::SetTransport(nullptr);
        Tribes::Instance().Indicator.reset();
        Tribes::Instance().ClearTribe();
        KLocalization::ResetForTests();
    }
    void Passed(int count) {
        // The whole table is replaced, so a smaller count also takes levels away, as going from 25
        // to 24 needs.
        std::map<int32_t, LevelStats> scores;
        for (int i = 1; i <= count; ++i) scores[i] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
    }
    platform::FakeConnectivityProbe* network = nullptr;
};

TEST_F(TribePageRenderTest, EachStateIsWrittenAsAPicture) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
    Passed(25);
    TribeMainScreen* page = TribeMainScreen::Build(canvas);
    Frames(5);
    // The folder is relative to the working directory, and one that already exists is no error.
    std::filesystem::create_directories("tribes-render");
    // `passed`, `online` and `inTribe` are the inputs and `shown` is the state they must lead to.
    // The locked case differs from the list only by one level, 24 against 25, and the offline case
    // only by the connection.
    const struct {
        const char* file;
        int passed;
        bool online, inTribe;
        SubScreen shown;
    } shots[] = {
        {"tribes-list", 25, true, false, SubScreen::NoTribe},
        {"tribes-locked", 24, true, false, SubScreen::Locked},
        {"tribes-offline", 25, false, false, SubScreen::Offline},
        {"tribes-my-tribe", 25, true, true, SubScreen::MyTribe},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        Passed(shot.passed);
        network->SetOnline(shot.online);
        if (shot.inTribe)
            Tribes::Instance().MyTribe = Team{};
        else
            Tribes::Instance().MyTribe.reset();
        // The inputs are changed behind the page's back, so it is told to choose its state again.
        page->RefreshTribeScreen();
        Frames(5);
        // A wrong state ends the test here, before a picture is saved under a name that does not
        // fit it.
        ASSERT_EQ(page->shown(), shot.shown);
        if (shot.shown == SubScreen::NoTribe) {
            ASSERT_EQ(page->tribeSearchScreen->existingTribes.size(), 2u);
        }
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("tribes-render/") + shot.file + ".png"));
    }

    // The info button's popup, over the list.
    Tribes::Instance().MyTribe.reset();
    page->RefreshTribeScreen();
    ASSERT_TRUE(page->infoBtn->Press());
    // The popup gets 40 frames to open, so that the picture shows it in place.
    Frames(40);
    auto top = KSingletonePopupController::Instance()->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, KSingletonePopupController::PopupType::PopupTribesInfo);
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("tribes-render/tribes-info-popup.png"));
    // The information popup must be gone before the next press, because the search popup is then
    // looked up at the top of the stack.
    KSingletonePopupController::Instance()->HideAllPopups();
    Frames(30);

    // The search popup with the tribes of a text.
    ASSERT_TRUE(page->tribeSearchScreen->searchButton->Press());
    Frames(40);
    auto search = KSingletonePopupController::Instance()->popupStack.Top();
    ASSERT_TRUE(search);
    auto* popup = search->popupObject->GetComponent<PopupTribeSearch>();
    ASSERT_NE(popup, nullptr);
    popup->searchInput->SetText("Mar");
    popup->searchButton->Press();
    Frames(10);
    // The transport ignores the text, so both tribes come back although only "Marble Mages"
    // matches "Mar". This checks that the popup lists what the server answers, not that anything
    // is filtered.
    ASSERT_EQ(popup->existingTribes.size(), 2u);
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("tribes-render/tribes-search-popup.png"));
}

TEST_F(TribePageRenderTest, TheFormThePickerAndTheTribeInformationAreWrittenAsPictures) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
    Passed(25);
    TribeMainScreen* page = TribeMainScreen::Build(canvas);
    Frames(5);
    std::filesystem::create_directories("tribes-render");
    auto* popups = KSingletonePopupController::Instance();
    using PopupType = KSingletonePopupController::PopupType;
    // Waits for the popup to settle, draws and saves. The drawing has to come first, as the
    // screenshot is taken from what was drawn.
    auto shoot = [&](const char* file) {
        Frames(40);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("tribes-render/") + file + ".png"));
    };

    // Founding, from the list's create button, with a name too short.
    ASSERT_TRUE(page->tribeSearchScreen->createButton->Press());
    Frames(40);
    auto* form = popups->popupStack.Top()->popupObject->GetComponent<PopupTribeCreate>();
    ASSERT_NE(form, nullptr);
    form->nameInput->SetText("Abc");
    // Leaving the field ends the typing, so the form is pictured as it looks after the entry and
    // not with an active cursor.
    form->nameInput->DeactivateInputField();
    shoot("tribes-create-popup");
    ASSERT_TRUE(form->changeIconButton->Press());
    Frames(40);
    // The picker opens above the form, so the top of the stack is now another popup and `form`
    // refers to the one beneath.
    ASSERT_NE(popups->popupStack.Top()->popupObject->GetComponent<PopupTribeIconSelect>(), nullptr);
    shoot("tribes-icon-select-popup");
    // Both popups are closed together, which leaves the stack empty for the captain's part.
    popups->HideAllPopups();
    Frames(10);

    // The captain's own tribe.
    Team mine;
    mine.id = "t1";
    mine.name = "Marble Mages";
    mine.description = "Daily helpers, all welcome";
    mine.requiredLevel = 50;
    mine.iconId = 2;
    // The ids are those of the member list above, and p1 is its captain, so the tribe, the player
    // and the server's answer agree.
    mine.membersIDs = {"p1", "p2", "p3"};
    mine.weeklyHelp = 12;
    mine.lastTimeActive = engine::DateTime::UtcNow().Ticks();
    Tribes::Instance().MyTribe = mine;
    Member me;
    me.id = "p1";
    me.isCaptain = true;
    // The tribe and the player are both set before the popup opens, so it is built for a captain
    // from the start.
    Tribes::Instance().Player = me;
    popups->ShowPopupOver(PopupType::PopupMyTribeInfo, {}, true);
    Frames(10);
    auto* info = popups->popupStack.Top()->popupObject->GetComponent<PopupMyTribeInfo>();
    ASSERT_NE(info, nullptr);
    // Three rows come from the member list and one request from the player asking to join.
    ASSERT_EQ(info->existingTribes.size(), 3u);
    ASSERT_EQ(info->requests.size(), 1u);
    shoot("tribes-my-tribe-info-popup");
    // The same form as for founding opens for editing here, because it is given a tribe as its
    // argument.
    popups->ShowPopupOver(PopupType::PopupTribesCreate, {mine}, true);
    Frames(10);
    ASSERT_TRUE(popups->popupStack.Top()->popupObject->GetComponent<PopupTribeCreate>()->isEditing());
    shoot("tribes-edit-popup");
}

}  // namespace
