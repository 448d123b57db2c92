// A picture of the tribes page's my-tribe screen with a room's messages, written to
// build/debug/tests/tribes-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/MyTribeScreen.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "TribeChatFixture.h"
#include "support/PresentationFixture.h"

using Features::Tribe::Scripts::MyTribeScreen;
using Features::Tribe::Scripts::TribeMainScreen;
using FernhollowChat::ChatMessageSubjectType;

namespace {

// Draws the tribes page with a joined tribe and a sample chat room, and saves the result as a PNG
// after checking the counts the picture should show. The constructor sets up the shared state the
// page reads: sorting layers, language, popups, connectivity, player scores and a transport that
// fails each request. The test then puts a tribe and a member straight into Tribes, refreshes the
// page and hands the messages to the screen itself. The destructor takes back the transport, tribe
// and language so that later tests do not inherit them.
class MyTribeScreenRenderTest : public testsupport::PresentationTest {
protected:
    MyTribeScreenRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        probe->SetOnline(true);
        platform::InstallConnectivityProbe(std::move(probe));
        // The lambda calls done before it returns, so nothing reaches a network and no request
        // stays pending while the picture is drawn.
        KDBWebService::SetTransport([](const KDBWebService::Request&, KDBWebService::RequestDone done) { done(false, "null"); });
        KGameSettings::tribesEnabled = true;
        std::map<int32_t, LevelStats> scores;
        for (int i = 1; i <= 25; ++i) scores[i] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
        Tribes::Reload();
        Tribes::Instance().ClearTribe();
        // The field is static, so a cooldown from an earlier test in the same process would
        // otherwise show here. MinValue stands for no cooldown.
        MyTribeScreen::timeWhenReqActive = engine::DateTime::MinValue;
    }
    ~MyTribeScreenRenderTest() override {
        KDBWebService::SetTransport(nullptr);
        Tribes::Instance().Indicator.reset();
        Tribes::Instance().ClearTribe();
        KLocalization::ResetForTests();
    }
};

TEST_F(MyTribeScreenRenderTest, TheScreenWithARoomsMessagesIsWrittenAsAPicture) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
    TribeMainScreen* page = TribeMainScreen::Build(canvas);
    Frames(5);
    Team mine;
    mine.id = "t1";
    mine.name = "Marble Mages";
    mine.description = "Daily helpers, all welcome";
    mine.iconId = 2;
    mine.membersIDs = {"p1", "p2", "p3"};
    mine.weeklyHelp = 12;
    mine.lastTimeActive = engine::DateTime::UtcNow().Ticks();
    Member me;
    me.id = "p1";
    me.teamID = "t1";
    // The id "p1" has to agree in three places: the tribe's member list, the player set here and
    // the argument to SampleRoom below.
    Tribes::Instance().MyTribe = mine;
    Tribes::Instance().Player = me;
    KPlayerPrefs::SetHelpCount(7);
    // The page was built while no tribe was set, so it has to choose its sub-screen again from
    // what Tribes now holds.
    page->RefreshTribeScreen();
    Frames(3);
    ASSERT_EQ(page->shown(), TribeMainScreen::SubScreen::MyTribe);
    MyTribeScreen* screen = page->myTribeScreen->GetComponent<MyTribeScreen>();
    ASSERT_NE(screen, nullptr);

    screen->ReceiveMessages(socialtest::SampleRoom("p1"), ChatMessageSubjectType::Team);
    Frames(5);
    EXPECT_EQ(screen->lifeCount->text(), "7/15");
    // An assertion that stops the test, because the next line dereferences begin(), which is
    // undefined on an empty map.
    ASSERT_EQ(screen->sendLifeMessages.size(), 1u);
    EXPECT_EQ(screen->sendLifeMessages.begin()->second->helpCountTxt->text(), "2/5");
    // The path is relative to the working directory. An existing folder is no error, so repeated
    // runs work.
    std::filesystem::create_directories("tribes-render");
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("tribes-render/tribes-my-tribe-chat.png"));
}

}  // namespace
