// Pictures of the lives popup in its views, written to build/debug/tests/popup-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/lives/PopupMoreLives.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/PlaceholderAvatars.h"
#include "social/tribes/Tribes.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using engine::Color32;

namespace {

// Draws the real lives popup from hand-made player data. The tests in LivesPopupTest check its
// behaviour; here the result is a set of pictures with one colour check for each.
class LivesPopupRenderTest : public testsupport::PresentationTest {
protected:
    LivesPopupRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        PopupMoreLives::RegisterTemplate();
        KSingletoneFacebook::Instance().ResetForTests();
        auto sdk = std::make_unique<platform::FakeSocialNetwork>();
        // Friends' lives are shown only to a signed-in player, so the friends picture depends on
        // both flags. They are set before the network is handed over.
        sdk->initialized = sdk->loggedIn = true;
        platform::InstallSocialNetwork(std::move(sdk));
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        KPlayer::maxLives = 5;
        KPlayer::gold = 140;
        // With twelve levels done, the player is past the first levels, where part of the gold is
        // held back from the display.
        for (int32_t level = 1; level <= 12; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
        // A life takes 1800 s, so a stamp 754 s old leaves 1046 s, about 17:26 on the timer.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(TimeProvider::Current().Now().AddSeconds(-754));
    }
    ~LivesPopupRenderTest() override {
        // The lists, the tribe members and the installed network are shared by the whole test
        // program and must not reach the next test.
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::TribesLives.reset();
        Tribes::Instance().TeamMembers.clear();
        platform::InstallSocialNetwork(nullptr);
        KSingletoneFacebook::Instance().ResetForTests();
        KLocalization::ResetForTests();
    }
    Manager* manager = nullptr;
};

TEST_F(LivesPopupRenderTest, EachViewIsWrittenAsAPicture) {
    // The two colours tell the views apart: a donor row is lighter than the panel behind it.
    const Color32 panel(46, 52, 78), row(70, 78, 112);
    const char* names[] = {"Ana", "Bojan", "Chiara", "Dmitri", "Emma", "Farid"};
    const struct {
        const char* file;
        int32_t lives;
        const char* donors;  // "", "friends" or "tribe"
    } shots[] = {
        {"lives-full", 5, ""},
        {"lives-counting", 3, ""},
        {"lives-empty", 0, ""},
        {"lives-friends", 1, "friends"},
        {"lives-tribe", 0, "tribe"},
    };
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        KPlayer::lives = shot.lives;
        // Donors of the previous picture are dropped first. Waiting friends' or tribe lives would
        // otherwise open the accept view in place of the timer.
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::TribesLives.reset();
        Tribes::Instance().TeamMembers.clear();
        if (std::string(shot.donors) == "friends") {
            for (int i = 0; i < 6; ++i) {
                const std::string id = "30" + std::to_string(i);
                KPlayer::listFBFriendsUsingApp[id] =
                    KFBUser(id, names[i], "", true, PlaceholderAvatars::All()[static_cast<size_t>(i % PlaceholderAvatars::kCount)],
                            std::nullopt, 0);
                // Being a friend is not enough: the id must also be in the list of waiting lives
                // to become a donor row. Six wait here, one more than the popup shows.
                KPlayer::listFBLivesFromFriends.push_back(id);
            }
        } else if (std::string(shot.donors) == "tribe") {
            Member mate;
            mate.name = "Tribe mate";
            Tribes::Instance().TeamMembers["m1"] = mate;
            // One entry is one life, so m1 appears twice. No member is stored for m2, which puts a
            // donor without a known name into the picture.
            KPlayer::TribesLives = std::vector<std::string>{"m1", "m1", "m2"};
        }
        manager->ShowPopupNow(PopupType::PopupMoreLives, {}, true);
        Frames(40);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        // The text is empty for the views without donors, so its first character decides which
        // spot is checked.
        if (*shot.donors)
            EXPECT_TRUE(Near(PixelAt(400, 481), row)) << "the first donor row";
        else
            EXPECT_TRUE(Near(PixelAt(270, 250), panel)) << "the panel below the buttons";
        // Each picture starts from an empty popup stack, with a frame for the closing to take
        // effect.
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
