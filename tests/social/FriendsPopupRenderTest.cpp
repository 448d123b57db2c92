// Pictures of the friends popup in its three states, written to build/debug/tests/popup-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/SortingLayers.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/lives/KFBFriend.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/PlaceholderAvatars.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using State = KPopupFacebookFriends::State;
using engine::Color32;

namespace {

// Fills the friends data by hand and opens the real popup on it, so no social network or backend
// has to answer.
class FriendsPopupRenderTest : public testsupport::PresentationTest {
protected:
    FriendsPopupRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        KPopupFacebookFriends::RegisterTemplate();
        KSingletoneFacebook::Instance().ResetForTests();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        const char* names[] = {"Ana", "Bojan", "Chiara", "Dmitri", "Emma", "Farid", "Greta", "Hiro", "Ines"};
        for (int i = 0; i < 9; ++i) {
            // Gives the ids "200" to "208", one for each name in the array.
            const std::string id = "20" + std::to_string(i);
            // The remainder keeps the index inside the avatar list; with more names than avatars
            // the pictures start over.
            KPlayer::listFBFriendsUsingApp[id] =
                KFBUser(id, names[i], "", false, PlaceholderAvatars::All()[static_cast<size_t>(i % PlaceholderAvatars::kCount)],
                        std::nullopt, 0);
        }
        // These are Bojan (index 1) and Emma (index 4), which is why the answer-asks picture
        // expects 2 rows and the other two expect 9.
        KPlayer::listFBAsksFromFriends = {"201", "204"};
        // The popup holds its list back until this flag is set.
        KAFacebook::kumbaFriendsLoaded = true;
    }
    ~FriendsPopupRenderTest() override {
        // The flag and the lists are static and would leak into the next test.
        KAFacebook::kumbaFriendsLoaded = false;
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listFBAsksFromFriends.clear();
        KLocalization::ResetForTests();
    }
    Manager* manager = nullptr;
};

TEST_F(FriendsPopupRenderTest, EachStateIsWrittenAsAPicture) {
    const struct {
        const char* file;
        State state;
        size_t rows;
    } shots[] = {
        {"friends-send-lives", State::SendLivesToLiorasFriends, 9},
        {"friends-ask-for-lives", State::AskForLives, 9},
        {"friends-answer-asks", State::AnswerAsks, 2},
    };
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        manager->ShowPopupNow(PopupType::PopupFacebookFriends, {shot.state}, true);
        // Long enough for the popup to open and build its rows, which come with a short delay.
        Frames(40);
        auto* popup = manager->popupStack.Top()->popupObject->GetComponent<KPopupFacebookFriends>();
        ASSERT_NE(popup, nullptr);
        // Checked before the first row is fetched below, so a popup without rows ends the test
        // here.
        ASSERT_EQ(popup->initialfriendsList.size(), shot.rows);
        // The first row checked, as a player starts picking.
        popup->allFriensRootList->GetChild(0)->GetComponent<KFBFriend>()->FriendBoxClicked();
        Frames(2);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        // The centre of the 540 by 960 view. A value near black there would mean that the popup
        // was not drawn.
        EXPECT_FALSE(Near(PixelAt(270, 480), Color32(0, 0, 0), 10));
        // Closes this popup before the next state is opened, so the pictures do not show one popup
        // over another.
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
