// The level start popup's roads out, walked through its elements by name: play into the level
// scene or the lives offer, closing over the level choosers, the queued opening of the next level,
// and a level whose table entry cannot be read.
#include "levelflow/popups/KPopupLevelPlay.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "LevelStartPopupFixture.h"
#include "support/HeaderFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// Large enough to hold level 115 and its neighbour 114 within the range, so that the gap lies
// inside the table and not past its end.
constexpr int32_t kLevels = 120;
constexpr int32_t kHardLevel = 10;
// Beyond the shipped tables and left out of ours: its entry cannot be read anywhere.
constexpr int32_t kUnreadableLevel = 115;

// Follows the popup's buttons through to the scenes and popups they lead to. The scenes are
// registered as empty ones, so a start really changes the active scene without building a level.
// Popup opening and frame stepping come from the shared fixture.
class LevelPlayPopupRoadsTest : public testsupport::LevelStartPopupTest, protected testsupport::HeaderRig {
protected:
    LevelPlayPopupRoadsTest() : LevelStartPopupTest(kLevels) {
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"},
                                       {"level_hard", "Hard level"},
                                       {"master_level", "Master level"},
                                       {"level_description_none", "none"},
                                       {"level_description_timed", "timed"}});
        for (int32_t level = 1; level <= kLevels; ++level) {
            // Skipped before the table is indexed, since indexing a map creates the entry and the
            // level would then be readable.
            if (level == kUnreadableLevel) continue;
            // Level 114 is made hard on purpose: it is opened just before the unreadable 115, so
            // any hard look left over from it would show there.
            levels[level].hardLevel = level == kHardLevel || level == kUnreadableLevel - 1;
            levels[level].levelType = LevelType::TIMED;
        }
        UseLevels();
        ChapterLevelData::AssetEdited();
        // Keeps the chapter data's count in step with the table, so the next playable level is
        // sought in the same range.
        ChapterLevelData::Instance().levelCount = kLevels;
        // The real start: the level scene is loaded, not a hook.
        for (const char* scene : {"SceneMap", "SceneArena", "SceneGame"})
            if (!engine::SceneManager::IsRegistered(scene)) engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    ~LevelPlayPopupRoadsTest() override {
        // Pressing play records the level for the map.
        KSceneMap::lastPlayedLevel = -1;
        // The closing test switches the platform to Android, which must not carry over to later
        // tests.
        PlatformInfo::ResetForTests();
    }

    // Presses a button of the popup's template as the player does.
    static void Press(KPopupLevelPlay& popup, const char* path) {
        // The path starts at the popup's root and so includes Panel. The assertions leave only
        // this helper, so a missing button is reported and the test goes on without a press.
        engine::GameObject* object = popup.gameObject().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Runs the handlers attached to the button's click directly, without going through a
        // pointer event.
        button->onClick.Invoke();
    }
    // Lists the types from the bottom of the stack to the top, the order in which the queueing
    // cases are written.
    std::vector<PopupType> StackTypes() const {
        std::vector<PopupType> types;
        for (const auto& element : popups->popupStack.elements()) types.push_back(element->type);
        return types;
    }
};

TEST_F(LevelPlayPopupRoadsTest, ALevelWhoseEntryCannotBeReadIsShownAsANormalLevel) {
    EnterScene(Homescreen::kSceneName);
    struct Case {
        int32_t level;
        const char* title;
        const char* description;
        const char* in;
        const char* out;
    };
    // The order matters: the hard level comes first, so the second case must replace its title,
    // description and animation with the normal ones. The unreadable level falls back to the
    // description for no type.
    const Case cases[] = {
        {kUnreadableLevel - 1, "Hard level 114", "timed", "Hard_in", "Hard_out"},
        {kUnreadableLevel, "Level 115", "none", "Normal_in", "Normal_out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KPopupLevelPlay* popup = Open({c.level});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(levels.count(kUnreadableLevel), 0u) << "no table may supply the left-out entry";
        EXPECT_EQ(popup->levelNum->text(), c.title);
        EXPECT_EQ(popup->descriptionText->text(), c.description);
        EXPECT_EQ(State(*popup), c.in);
        Press(*popup, "Panel/ButtonClose");
        // One frame is enough for the closing state to begin but not to end, so the out state can
        // be read before the popup is gone.
        Frames(1);
        EXPECT_EQ(State(*popup), c.out);
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    }
}

TEST_F(LevelPlayPopupRoadsTest, ClosingOverTheMapOrTheArenaMapOnlyClosesAndClearsTheMasterFlag) {
    // An interstitial would show if the close took the way back from a level.
    PlatformInfo::SetPlatform(PlatformInfo::Platform::Android);
    KGameSettings::InterstitialAndroidEnabled = true;
    // With the setting on and a video ready, a count of zero after closing means that none was
    // asked for, not that none was available.
    videos->interstitialReady = true;
    struct Case {
        const char* scene;
        bool master;
        bool arena;
    };
    const Case cases[] = {
        {"SceneMap", false, false},
        {"SceneMap", true, false},
        {"SceneArena", false, true},
        {"SceneArena", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << (c.master ? " master" : ""));
        EnterScene(c.scene);
        // Set to the opposite of what the scene calls for, so the check after opening passes only
        // if opening writes the flag.
        KArenaData::arenaPlaying = !c.arena;
        videos->interstitialsShown = 0;
        KPopupLevelPlay* popup = Open({int32_t{4}, false, c.master});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(KArenaData::arenaPlaying, c.arena) << "the scene sets the arena flag";
        EXPECT_EQ(KMetaData::IsMasterLevel, c.master);
        // Cleared after the scene was entered and the popup opened, so anything found here later
        // was put there by the close.
        KSceneLoading::sceneToLoad.clear();
        Press(*popup, "Panel/ButtonClose");
        Frames(40);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        EXPECT_FALSE(KMetaData::IsMasterLevel);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(KSceneLoading::sceneToLoad, "") << "no scene is loaded";
        EXPECT_EQ(videos->interstitialsShown, 0);
        // Closing must not announce a level as a start does.
        EXPECT_TRUE(announced.empty());
    }
}

TEST_F(LevelPlayPopupRoadsTest, ThePlayButtonStartsTheLevelSceneOrWithoutLivesOffersLives) {
    struct Case {
        int32_t lives;
        bool starts;
    };
    // Full lives, the last life and none: the boundary lies between 1, which still starts the
    // level, and 0, which leads to the offer.
    for (const Case c : {Case{KPlayer::maxLives, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.lives);
        EnterScene("SceneMap");
        announced.clear();
        KSceneLoading::sceneToLoad.clear();
        // A started case leaves level 7 here and in the announcements. Without these resets the
        // case without lives would find the values of the case before it.
        KSceneMap::lastPlayedLevel = -1;
        KPlayer::lives = c.lives;
        KPopupLevelPlay* popup = Open({int32_t{7}});
        ASSERT_NE(popup, nullptr);
        Press(*popup, "Panel/ButtonPlay");
        Frames(40);
        if (c.starts) {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
            EXPECT_EQ(KSceneLoading::sceneToLoad, "SceneGame");
            EXPECT_EQ(KMetaData::CurrentLevel(), 7);
            EXPECT_EQ(KSceneMap::lastPlayedLevel, 7);
            // Compares the whole list, so a second announcement for one press would fail as well.
            EXPECT_EQ(announced, std::vector<int32_t>{7});
            EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
            EXPECT_EQ(KPlayer::lives, c.lives) << "the level takes its life, not the popup";
        } else {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneMap");
            EXPECT_EQ(KSceneLoading::sceneToLoad, "");
            EXPECT_TRUE(announced.empty());
            EXPECT_EQ(KSceneMap::lastPlayedLevel, -1);
            auto top = popups->popupStack.Top();
            ASSERT_TRUE(top);
            EXPECT_EQ(top->type, PopupType::PopupMoreLives);
            // The parameter list must hold something before its first element is read. The cast
            // below throws if the level was passed as another type than int32_t.
            ASSERT_FALSE(top->param.empty());
            EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 7);
            EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay)) << "the popup stays under the offer";
        }
    }
}

TEST_F(LevelPlayPopupRoadsTest, LaterQueuesTheNextLevelUnderEveryWaitingPopupAndNextAboveThem) {
    EnterScene(Homescreen::kSceneName);
    // With levels 1 to 5 completed, the next playable level is 6.
    CompleteLevels(5);
    using Types = std::vector<PopupType>;
    struct Case {
        bool showNext;
        Types stack;  // bottom to top
    };
    // The failed popup is on show and the lives popup waits under it. Later puts the level popup
    // at the very bottom, below the lives popup. Next puts it directly under the one on show,
    // above the lives popup.
    const Case cases[] = {
        {false, Types{PopupType::PopupLevelPlay, PopupType::PopupMoreLives, PopupType::PopupLevelFailed}},
        {true, Types{PopupType::PopupMoreLives, PopupType::PopupLevelPlay, PopupType::PopupLevelFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showNext ? "next" : "later");
        popups->ShowPopupNow(PopupType::PopupLevelFailed);
        Frames(2);
        popups->ShowPopupLater(PopupType::PopupMoreLives);
        KPopupLevelPlay::OpenWithNextPlayableLevel(c.showNext);
        Frames(2);
        EXPECT_EQ(StackTypes(), c.stack);
        // Close what is shown until the level popup comes up.
        KPopupLevelPlay* popup = nullptr;
        // Next needs one hide, of the failed popup, and later needs two, as the lives popup comes
        // up in between. The limit of three matches the stack's size and ends the loop if the
        // level popup never appears.
        for (int i = 0; i < 3 && !popup; ++i) {
            popups->HidePopup();
            Frames(30);
            popup = TopLevelPopup();
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(KPopupLevelPlay::numberOfLevel, 6);
        EXPECT_EQ(popup->levelNum->text(), "Level 6");
        // For next, the lives popup is still waiting and counts as opened. For later, it had to be
        // closed to reach the level popup.
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupMoreLives), c.showNext)
            << "later comes after the waiting popup, next before it";
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(30);
        // Stops the test if anything is left over, because the next case compares the whole stack.
        ASSERT_EQ(popups->popupStack.Count(), 0);
    }
}

// With nothing on show there is nothing to wait for, so the queued popup must come up within two
// frames. Levels 1 and 2 are completed, which makes 3 the next level.
TEST_F(LevelPlayPopupRoadsTest, LaterOnAnEmptyStackOpensTheNextLevelAtOnce) {
    EnterScene(Homescreen::kSceneName);
    CompleteLevels(2);
    KPopupLevelPlay::OpenWithNextPlayableLevel(false);
    Frames(2);
    KPopupLevelPlay* popup = TopLevelPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(KPopupLevelPlay::numberOfLevel, 3);
    EXPECT_FALSE(KMetaData::IsMasterLevel);
}

}  // namespace
