// The level start popup on its own: which level it shows, its entrance and exit states, the
// level type, the pre-level boosters it sets up, and where each way out leads.
#include "foundation/TimeProvider.h"
#include "levelflow/popups/KPopupLevelPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "player/KPlayer.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "foundation/PlatformInfo.h"
#include "foundation/messages/ColorChaseStreakMessage.h"
#include "foundation/messages/PlayButtonPressedMessage.h"
#include "foundation/messages/PopupLevelPlayOpenedMessage.h"
#include "foundation/messages/ShooterSelectedMessage.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/ChapterLevelData.h"
#include "player/KPlayerPrefs.h"
#include "LevelStartPopupFixture.h"
#include "support/HeaderFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// The game's length in these tests, long enough to hold every level they open except 1000 and
// 5000, which the long game fixture at the end covers.
constexpr int32_t kLevels = 100;
// The one level the constructor marks as hard. It differs from the special level so that each
// title and pair of timeline states can be checked on its own.
constexpr int32_t kHardLevel = 10;
constexpr int32_t kSpecialLevel = 11;
// Stands for being inside a level: the popup only needs an active scene that is not the home
// screen, so an empty scene will do.
constexpr const char* kOtherScene = "LevelPlayPopupTestLevel";

// Adds to the shared popup fixture a small game whose hard level, special level and level types
// are known by number. Starting a level is replaced by writing its number down, so no test leaves
// the popup to load a real level.
class LevelPlayPopupTest : public testsupport::LevelStartPopupTest, protected testsupport::HeaderRig {
protected:
    // The level count is a parameter so that a derived fixture can ask for a longer game. Texts,
    // levels and settings are all in place before a test body opens the first popup.
    explicit LevelPlayPopupTest(int32_t levelCount = kLevels) : LevelStartPopupTest(levelCount) {
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"},
                                       {"level_hard", "Hard level"},
                                       {"master_level", "Master level"},
                                       {"play", "Play"},
                                       {"retry", "Retry"},
                                       {"level_description_none", "none"},
                                       {"level_description_destroy_all", "destroy all"},
                                       {"level_description_timed", "timed"},
                                       {"level_description_dragonfly", "dragonfly"},
                                       {"level_description_boss", "boss"}});
        // Replaces the whole list, which leaves 11 as the only special level. A fixture that needs
        // the default list has to reset the settings after this constructor has run.
        KGameSettings::speciallevels() = {kSpecialLevel};
        for (int32_t level = 1; level <= levelCount; ++level) {
            levels[level].hardLevel = level == kHardLevel;
            // The types repeat every five levels: level 5 has type 0, level 6 type 1 and level 9
            // type 4. The picture and description test relies on this same remainder.
            levels[level].levelType = static_cast<LevelType>(level % 5);
        }
        // Comes after the loop, once every level has its kind and type.
        UseLevels();
        // The shipped assets hold the popup's timelines and pictures; the game's length is ours.
        ChapterLevelData::AssetEdited();
        ChapterLevelData::Instance().levelCount = levelCount;
        // The hook is static and the lambda captures this fixture, so it is good only while the
        // fixture lives. Each fixture sets it anew for its own list.
        KPopupLevelPlay::startLevel = [this](int32_t level) { started.push_back(level); };
        // The registry is static and outlives a single test, so only the first test in the process
        // registers the scene.
        if (!engine::SceneManager::IsRegistered(kOtherScene)) engine::SceneManager::Register(kOtherScene, [](engine::Scene&) {});
    }

    // The levels handed to the start hook, in order. An empty list means that play never got as
    // far as starting a level.
    std::vector<int32_t> started;
};

// The number in the first parameter is brought into the range from 1 to the last level. Without
// parameters the popup keeps the static number left by the opening before.
TEST_F(LevelPlayPopupTest, TheLevelShownIsClampedAndKeptFromTheLastOpening) {
    EnterScene(Homescreen::kSceneName);
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    // The cases use 5 and 7 as ordinary levels, so the game must be longer than that or clamping
    // would change them too.
    ASSERT_GT(last, 7);
    struct Case {
        const char* what;
        // Held as std::any because the parameter may arrive as an integer or as a float. An empty
        // optional opens the popup with no parameters at all, which is not the same as passing
        // zero.
        std::optional<std::any> level;
        // Written to the static number before opening. Where a parameter is passed it is 5, which
        // no such case expects, so a popup that ignored its parameter would be noticed.
        int32_t before;
        int32_t shown;
    };
    // The float case drops the fraction: 4.9 shows level 4, where rounding would give 5.
    const Case cases[] = {
        {"zero", int32_t{0}, 5, 1},
        {"negative", int32_t{-7}, 5, 1},
        {"one above the last", last + 1, 5, last},
        {"a float", 4.9f, 5, 4},
        {"no parameters", std::nullopt, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KPopupLevelPlay::numberOfLevel = c.before;
        KPopupLevelPlay* popup = Open(c.level ? Extensions::Parameters{*c.level} : Extensions::Parameters{});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(KPopupLevelPlay::numberOfLevel, c.shown);
        // The leading space makes the whole number match: \" 1\" is not the end of \"Level 11\".
        const std::string number = " " + std::to_string(c.shown);
        EXPECT_TRUE(popup->levelNum->text().ends_with(number)) << popup->levelNum->text();
        ASSERT_NE(popup->prelevelBoosters.get(), nullptr);
        EXPECT_EQ(popup->prelevelBoosters->level, c.shown) << "the boosters are set up for the level shown";
        popup->ClosePopup();
        // Closing first plays the out state, so the popup leaves the controller only some frames
        // later. The next case must not open before that.
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    }
}

// Levels 5 to 9 cover the five types in order, from 0 to 4, and stay clear of the hard level 10
// and the special level 11.
TEST_F(LevelPlayPopupTest, EachLevelTypeShowsItsPictureAndDescription) {
    EnterScene(Homescreen::kSceneName);
    const char* descriptions[] = {"none", "destroy all", "timed", "dragonfly", "boss"};
    for (int32_t level = 5; level <= 9; ++level) {
        SCOPED_TRACE(level);
        KPopupLevelPlay* popup = Open({level});
        ASSERT_NE(popup, nullptr);
        const size_t type = static_cast<size_t>(level % 5);
        EXPECT_EQ(popup->descriptionText->text(), descriptions[type]);
        // Checked first because a missing picture would otherwise equal an image that has no
        // sprite, and the comparison below would pass.
        ASSERT_NE(popup->levelTypeSprites[type], nullptr);
        EXPECT_EQ(popup->levelTypeImage->sprite(), popup->levelTypeSprites[type]);
        popup->ClosePopup();
        Frames(30);
    }
}

// A hard level has its own title and states, a special level keeps the plain title but has special
// states, and a master level has its own title with the special states.
TEST_F(LevelPlayPopupTest, TheEntranceAndExitStatesFollowTheLevelsKind) {
    EnterScene(Homescreen::kSceneName);
    struct Case {
        // The third parameter opens the popup as a master level. That case passes the hard level's
        // number on purpose: the master title and states must win over the hard ones.
        Extensions::Parameters params;
        const char* title;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {{int32_t{3}}, "Level 3", "Normal_in", "Normal_out"},
        {{int32_t{kHardLevel}}, "Hard level 10", "Hard_in", "Hard_out"},
        {{int32_t{kSpecialLevel}}, "Level 11", "Normal_in_special", "Normal_out_special"},
        {{int32_t{kHardLevel}, false, true}, "Master level", "Normal_in_special", "Normal_out_special"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KPopupLevelPlay* popup = Open(c.params);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->popUpAnimator) << "the template carries its timelines";
        EXPECT_EQ(popup->levelNum->text(), c.title);
        EXPECT_EQ(State(*popup), c.in);
        popup->ClosePopup();
        // One frame is enough for the animator to enter the out state but not to finish it, so the
        // popup can be seen closing and still open.
        Frames(1);
        EXPECT_EQ(State(*popup), c.out);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay)) << "closed only at the out state's end";
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        // Matters most after the master case, whose opening concerns the master flag. The flag is
        // static and would otherwise colour the next opening.
        EXPECT_FALSE(KMetaData::IsMasterLevel);
    }
}

// Pressing play runs the out state first, and only its end calls the start hook. The level is
// announced on the map but not in the arena, while the start itself happens in both.
TEST_F(LevelPlayPopupTest, PlayStartsTheLevelAtTheEndOfItsOutStateAndAnnouncesMapLevelsOnly) {
    EnterScene(Homescreen::kSceneName);
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "map");
        // Both lists gather over the whole test, so each pass empties them to count only its own
        // press.
        started.clear();
        announced.clear();
        KPopupLevelPlay* popup = Open({int32_t{4}});
        ASSERT_NE(popup, nullptr);
        // Set after opening, so the two passes open alike and differ only in what the play button
        // sees.
        KArenaData::arenaPlaying = arena;
        popup->PlayButtonAction();
        // The second press falls while the out state is still to play, which is when a double
        // start could happen.
        popup->PlayButtonAction();
        Frames(1);
        EXPECT_TRUE(started.empty()) << "the out state plays first";
        Frames(30);
        EXPECT_EQ(started, std::vector<int32_t>{4}) << "a second press starts nothing more";
        EXPECT_EQ(announced, arena ? std::vector<int32_t>{} : std::vector<int32_t>{4});
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        // The flag is static, so it is put back before the next pass opens its popup and before
        // other tests run.
        KArenaData::arenaPlaying = false;
    }
}

// Hide is the player's way out without playing. It leads to the home scene from any other scene
// tried here with the arena off, and it never starts a level.
TEST_F(LevelPlayPopupTest, ClosingOverALevelGoesHomeAndFromTheHomeScreenStaysThere) {
    EnterScene(kOtherScene);
    KPopupLevelPlay* popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    // Longer than the 30 frames used for a plain close, since the change of scene has to happen as
    // well.
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());

    EnterScene(Homescreen::kSceneName);
    // The first popup is gone by now, so the pointer is taken afresh from a new opening.
    popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());
}

// With no lives left, play puts the offer of lives on top and leaves this popup open beneath it.
// Nothing is started or announced.
TEST_F(LevelPlayPopupTest, WithoutLivesPlayOffersLivesAndThePopupStays) {
    EnterScene(Homescreen::kSceneName);
    // Set before opening, so the popup has no life to spend from its first frame.
    KPlayer::lives = 0;
    KPopupLevelPlay* popup = Open({int32_t{6}});
    ASSERT_NE(popup, nullptr);
    popup->PlayButtonAction();
    Frames(30);
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupMoreLives);
    ASSERT_FALSE(top->param.empty());
    // The offer carries the level the player wanted, here 6. The cast needs exactly an int32_t;
    // another integer type in the parameter would throw.
    EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 6);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(announced.empty());
}

}  // namespace

namespace {

// The next level is the scored count plus one: no scores give 1 and three give 4. When every level
// is scored there is no next one, and the popup opens as a master level.
TEST_F(LevelPlayPopupTest, TheNextPlayableLevelIsTheOneAfterTheScoredOnesOrAMasterLevel) {
    EnterScene(Homescreen::kSceneName);
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    struct Case {
        int32_t scored;
        // For the master case this is only a filler, because the check on the number is skipped
        // there.
        int32_t shown;
        bool master;
    };
    const Case cases[] = {{0, 1, false}, {3, 4, false}, {last - 1, last, false}, {last, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scored);
        // Scores from the case before are dropped, so the count of scored levels is exactly the
        // one this case sets.
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        CompleteLevels(c.scored);
        KPopupLevelPlay::OpenWithNextPlayableLevel(true);
        Frames(3);
        // This way of opening is not the fixture's helper and hands back no popup, so the test
        // takes it from the top of the stack after a few frames.
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top);
        ASSERT_EQ(top->type, PopupType::PopupLevelPlay);
        KPopupLevelPlay* popup = top->popupObject->GetComponent<KPopupLevelPlay>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_masterLevel, c.master);
        EXPECT_EQ(KMetaData::IsMasterLevel, c.master);
        if (!c.master) {
            EXPECT_EQ(KPopupLevelPlay::numberOfLevel, c.shown);
        }
        popup->ClosePopup();
        Frames(30);
        EXPECT_FALSE(KMetaData::IsMasterLevel) << "closing on the home screen clears the master flag";
    }
}

}  // namespace

namespace {

// The first pre-level booster of a kind is a gift on the level where the kind unlocks.
TEST_F(LevelPlayPopupTest, TheUnlockLevelOfAPreLevelBoosterGivesOneAfterAQuarterSecondOnce) {
    // The gift comes on the first arrival at the unlock level: the levels before it are scored and
    // the last one started is the one just before. It adds one booster and opens the information
    // over the popup.
    EnterScene(Homescreen::kSceneName);
    struct Case {
        int32_t level;
        PreLevelBoosterType type;
        const char* tutorial;
        // A pointer to a member, so each case can name the button on the booster panel that its
        // information must point at.
        engine::Handle<PreLevelBoosterButton> PreLevelBoosterAddon::*button;
    };
    const Case cases[] = {
        {9, PreLevelBoosterType::MineField, "booster5", &PreLevelBoosterAddon::mines},
        {15, PreLevelBoosterType::RainbowRush, "booster6", &PreLevelBoosterAddon::bomb},
        {30, PreLevelBoosterType::ChakraCharge, "booster4", &PreLevelBoosterAddon::chakra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        CompleteLevels(c.level - 1);
        // For level 9 this means 8 levels scored and 8 last started, the picture of a player who
        // has just moved on. The next test changes the last started level to show that the gift
        // then stays away.
        KMetaData::CurrentLevel(c.level - 1);
        // In the player's booster counts the pre-level kinds come three places after their own
        // enum value.
        const int32_t index = static_cast<int32_t>(c.type) + 3;
        const int32_t owned = KPlayer::GetPlayerBoostersNumber(index);
        KPopupLevelPlay* popup = Open({c.level});
        ASSERT_NE(popup, nullptr);
        // The two waits enclose the delay: nothing may have happened after 10 frames, and the gift
        // must be there after 8 more.
        Frames(10);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupInfoBoosters)) << "not before a quarter second";
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(index), owned);
        Frames(8);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(index), owned + 1);
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top);
        ASSERT_EQ(top->type, PopupType::PopupInfoBoosters);
        ASSERT_EQ(top->param.size(), 2u);
        EXPECT_EQ(std::any_cast<std::string>(top->param[0]), c.tutorial);
        // The parameter holds a handle to the button, not a plain pointer, and the cast must name
        // that exact type.
        const auto button = std::any_cast<engine::Handle<PreLevelBoosterButton>>(top->param[1]);
        EXPECT_NE(button.get(), nullptr);
        EXPECT_EQ(button.get(), (popup->prelevelBoosters.get()->*c.button).get());
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay)) << "the information opens over the popup";

        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
        // Scores and last started level are as before, so only the saved mark that the gift was
        // shown can hold back a second one.
        ASSERT_NE(Open({c.level}), nullptr);
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupInfoBoosters)) << "a later opening gives nothing";
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(index), owned + 1);
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
    }
}

// Each case breaks one condition of the gift and keeps the rest, then checks that neither the
// count nor the stack of popups changes.
TEST_F(LevelPlayPopupTest, NoPreLevelGiftOnAReplayOnAnotherLevelOrWithABoosterSwitchedOn) {
    EnterScene(Homescreen::kSceneName);
    struct Case {
        const char* what;
        int32_t level;
        int32_t lastStarted;
        bool switchedOn;
        // Whether the introduction counts as shown afterwards. Only the first case spends it
        // without a gift; in the other two it stays unmarked.
        bool markedShown;
    };
    const Case cases[] = {
        // Reaching the unlock level again after playing on: the introduction is spent.
        {"last started below the scored count", 9, 5, false, true},
        {"not an unlock level", 10, 8, false, false},
        {"a booster already switched on for the level", 9, 8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the saved marks, so a case starts with its introduction unshown whatever the case
        // before it stored.
        KPlayerPrefs::DeleteAll();
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        CompleteLevels(8);
        KMetaData::CurrentLevel(c.lastStarted);
        std::vector<PreLevelBoosterActiveData> active;
        // The active booster is of another kind than the one level 9 unlocks, so any booster
        // switched on for the level is enough to hold the gift back.
        if (c.switchedOn) active.push_back({.Level = c.level, .Type = PreLevelBoosterType::ChakraCharge});
        KPlayerPrefs::SetPreLevelBoostersActivated(active);
        const int32_t owned = KPlayer::GetPlayerBoostersNumber(5);
        ASSERT_NE(Open({c.level}), nullptr);
        // Well past the wait after which the test above already sees the gift, so its absence here
        // is not a matter of timing.
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupInfoBoosters));
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(5), owned);
        EXPECT_EQ(KPlayerPrefs::GetPLBTutorial("booster5"), c.markedShown);
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
    }
}

// The template's chakra offer, found by name.
void FindChakraOffer(KPopupLevelPlay& popup) {
    // The asserts leave only this function when they fail. Callers therefore wrap it in
    // ASSERT_NO_FATAL_FAILURE, which stops the test before it uses a missing object.
    engine::GameObject* root = popup.gameObject().FindChild("Panel/ChakraAdRoot");
    ASSERT_NE(root, nullptr);
    engine::GameObject* button = root->FindChild("ChakraAdButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(popup.chakraAdRoot.get(), root);
    EXPECT_EQ(popup.chakraAdButton.get(), button->GetComponent<engine::Button>());
    EXPECT_EQ(popup.chakraAdReadyIndicator.get(), button->FindChild("ChakraAdReadyIndicator"));
    EXPECT_EQ(popup.chakraChargedIndicator.get(), button->FindChild("ChakraChargedIndicator"));
}

// One popup is opened and then asked again for each case through CheckChakraAd, which reads the
// static level, the arena flag, the scores, the stored fills and the state of the advertisement.
TEST_F(LevelPlayPopupTest, TheChakraOfferNeedsALaterNonTutorialLevelAReadyOrChargedFillAndAPlainShooter) {
    EnterScene(Homescreen::kSceneName);
    KPopupLevelPlay* popup = Open({int32_t{3}});
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindChakraOffer(*popup));
    // The cases rest on 31 being a tutorial level and 32 not being one, so a change to the table
    // fails here and not in a puzzling case below.
    ASSERT_TRUE(KGameSettingsTables::tutorialLevels().contains(31));
    ASSERT_FALSE(KGameSettingsTables::tutorialLevels().contains(32));
    struct Case {
        int32_t level;
        bool arena;
        int32_t scored;
        bool charged;
        bool adReady;
        bool premium;
        bool offer;
    };
    // On the map the level shown must be above 30; in the arena the scored count must be. So level
    // 5 with 31 scored gets the offer in the arena, while level 32 with 30 scored does not.
    const Case cases[] = {
        {30, false, 40, false, true, false, false},  // not past the first thirty levels
        {32, false, 40, false, true, false, true},
        {31, false, 40, false, true, false, false},  // a tutorial level
        {32, false, 40, true, false, false, true},   // charged: offered without an advertisement
        {32, false, 40, false, false, false, false},
        {32, false, 40, false, true, true, false},   // a premium shooter
        {31, true, 40, false, true, false, true},    // the arena allows tutorial levels
        {32, true, 30, false, true, false, false},   // the arena counts scored levels
        {5, true, 31, false, true, false, true},
    };
    KArenaData::arenaLevelIndex = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.arena ? " arena" : "") << " scored " << c.scored
                                        << (c.charged ? " charged" : "") << (c.adReady ? " ad" : "")
                                        << (c.premium ? " premium" : ""));
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        CompleteLevels(c.scored);
        KPopupLevelPlay::numberOfLevel = c.level;
        KArenaData::arenaPlaying = c.arena;
        // A fill is stored under the arena's index in the arena and under the level number on the
        // map, for example 4 in the arena and 32 on the map.
        const int32_t kept = c.arena ? KArenaData::arenaLevelIndex : c.level;
        // An uncharged case still stores a fill for the same number but with the arena flag turned
        // round. For level 32 on the map that is an arena fill for 32, which must not count as
        // charged.
        KPlayerPrefs::SetChakraChargeStartFill(c.charged ? std::vector<LevelDataChakra>{{kept, c.arena, 1}}
                                                         : std::vector<LevelDataChakra>{{kept, !c.arena, 1}});
        videos->ready = c.adReady;
        popup->CheckChakraAd(c.premium);
        EXPECT_EQ(popup->chakraAdRoot->activeSelf(), c.offer);
        // The indicators follow the charge even in cases where the offer is hidden, so their own
        // active flags are read and not whether they can be seen.
        EXPECT_EQ(popup->chakraChargedIndicator->activeSelf(), c.charged);
        EXPECT_EQ(popup->chakraAdReadyIndicator->activeSelf(), !c.charged);
    }
    KArenaData::arenaPlaying = false;
    KArenaData::arenaLevelIndex = 0;
}

// Watching the advertisement to its end stores one fill for the current mode, switches the
// indicators and reports the watching once.
TEST_F(LevelPlayPopupTest, AWatchedChakraAdvertisementChargesTheLevelOnce) {
    EnterScene(Homescreen::kSceneName);
    // Forty scored levels satisfy the arena's condition, and level 33 satisfies the map's, so both
    // passes get the offer.
    CompleteLevels(40);
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "map");
        KPlayerPrefs::SetChakraChargeStartFill({});
        calls.clear();
        videos->shown = 0;
        KPopupLevelPlay* popup = Open({int32_t{33}});
        ASSERT_NE(popup, nullptr);
        ASSERT_NO_FATAL_FAILURE(FindChakraOffer(*popup));
        KArenaData::arenaPlaying = arena;
        KArenaData::arenaLevelIndex = 6;
        // The opening ran with the arena flag off, so the offer has to be worked out again once
        // the arena values are set.
        popup->CheckChakraAd(false);
        ASSERT_TRUE(popup->chakraAdRoot->activeSelf());
        popup->chakraAdButton->onClick.Invoke();
        EXPECT_EQ(videos->shown, 1);
        EXPECT_EQ(videos->lastPlacement, "chakra");
        // On the map the fill is for level 33, in the arena for index 6. The level number must not
        // slip into the arena's fill.
        const LevelDataChakra fill{arena ? 6 : 33, arena, 1};
        EXPECT_EQ(KPlayerPrefs::GetChakraChargeStartFill(), std::vector<LevelDataChakra>{fill});
        EXPECT_TRUE(popup->chakraChargedIndicator->activeSelf());
        EXPECT_FALSE(popup->chakraAdReadyIndicator->activeSelf());
        ASSERT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.operation == "EvAdWatched"; }), 1);

        // The offer stays charged when shown again, and a second tap plays nothing.
        popup->CheckChakraAd(false);
        EXPECT_TRUE(popup->chakraChargedIndicator->activeSelf());
        popup->chakraAdButton->onClick.Invoke();
        EXPECT_EQ(videos->shown, 1);
        EXPECT_EQ(KPlayerPrefs::GetChakraChargeStartFill().size(), 1u);
        KArenaData::arenaPlaying = false;
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
    }
    KArenaData::arenaLevelIndex = 0;
}

// The advertisement does start, so it counts as shown, but stopping it early stores no fill and
// leaves the charged indicator off.
TEST_F(LevelPlayPopupTest, AnUnwatchedChakraAdvertisementChargesNothing) {
    EnterScene(Homescreen::kSceneName);
    CompleteLevels(40);
    KPopupLevelPlay* popup = Open({int32_t{33}});
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindChakraOffer(*popup));
    popup->CheckChakraAd(false);
    videos->watchToEnd = false;
    popup->chakraAdButton->onClick.Invoke();
    EXPECT_EQ(videos->shown, 1);
    EXPECT_TRUE(KPlayerPrefs::GetChakraChargeStartFill().empty());
    EXPECT_FALSE(popup->chakraChargedIndicator->activeSelf());
}

// The popup takes two messages while it is open: the shooter choice works out the offer again, and
// the play button message goes the same way as pressing play. Both end when it closes.
TEST_F(LevelPlayPopupTest, WhileOpenThePopupHearsThePlayButtonAndTheShooterChoice) {
    EnterScene(Homescreen::kSceneName);
    CompleteLevels(40);
    KPopupLevelPlay* popup = Open({int32_t{33}});
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindChakraOffer(*popup));
    popup->CheckChakraAd(false);
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::ShooterSelectedMessage(true));
    EXPECT_FALSE(popup->chakraAdRoot->activeSelf()) << "a premium shooter hides the offer";
    bus.Notify(CustomEventSystem::ShooterSelectedMessage(false));
    EXPECT_TRUE(popup->chakraAdRoot->activeSelf());

    bus.Notify(PlayButtonPressedMessage{});
    Frames(40);
    EXPECT_EQ(started, std::vector<int32_t>{33});
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    // Sent after the popup has closed. A listener left behind would add a second 33 to the list.
    bus.Notify(PlayButtonPressedMessage{});
    Frames(40);
    EXPECT_EQ(started, std::vector<int32_t>{33}) << "a closed popup no longer listens";
}

// The colour chase under its live-op key, active for the whole test.
class ColorChaseStandIn : public LiveOps<> {
public:
    struct Config : LiveOpsConfig {
        std::string LiveOpsKey() const override { return "ColorChase"; }
        engine::Json ToJson() const override { return {}; }
    };
    ColorChaseStandIn() : LiveOps<>("ColorChase") {
        // The window runs from a day before now to a day after, so the event is active however
        // long the test takes.
        config.Start = TimeProvider::Current().Now().AddDays(-1);
        config.End = TimeProvider::Current().Now().AddDays(1);
    }
    // Nothing is loaded, so the dates set in the constructor stay in force.
    bool TryLoadConfig(const std::string&) override { return false; }
    void End() override {}
    void Dispose() override {}
    LiveOpsConfig* BaseConfig() const override { return &config; }
    // Mutable because BaseConfig is const yet hands out a pointer through which the config can be
    // changed.
    mutable Config config;
};

// The opening message is sent only while a colour chase is among the live ops, so the popup is
// opened once without it and once with it.
TEST_F(LevelPlayPopupTest, TheColourChaseHearsOfTheOpeningAndItsStreakShowsTheMultiplier) {
    EnterScene(Homescreen::kSceneName);
    int openings = 0;
    auto heard = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PopupLevelPlayOpenedMessage>(
        [&openings](const auto&) { ++openings; });
    KPopupLevelPlay* popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(openings, 0) << "no colour chase, no message";
    popup->ClosePopup();
    Frames(30);

    LiveOpsService* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    auto chase = std::make_shared<ColorChaseStandIn>();
    service->liveOps.push_back(chase);
    popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(openings, 1);
    // The streak messages below still change the picture after this, so the popup goes by the
    // message alone and not by the list of live ops.
    service->liveOps.clear();

    // A streak of 2 is the multiplier's first picture.
    ASSERT_TRUE(popup->colorChaseMultiplier);
    // With three pictures or more, the first, the second and the last are different ones, and the
    // cases below can tell them apart.
    ASSERT_GE(popup->multiplierIcons.size(), 3u);
    engine::Image& multiplier = *popup->colorChaseMultiplier;
    // Starts hidden, so the streak of 1 has to leave it off and the streak of 2 has to turn it on.
    multiplier.gameObject().SetActive(false);
    const auto& icons = popup->multiplierIcons;
    struct Case {
        int32_t streak;
        bool shown;
        size_t picture;
    };
    // The picture is the streak less two, held at the last one: 2 gives picture 0, 3 gives 1, and
    // 40 gives the last. The index given for a streak of 1 is not used.
    const Case cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 1}, {40, true, icons.size() - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ColorChaseStreakMessage(c.streak));
        EXPECT_EQ(multiplier.gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(multiplier.sprite(), icons[c.picture]);
        }
    }
}

}  // namespace

namespace {

// The flag is written on each press of play, not only for level 92, so a value left on by an
// earlier level is cleared.
TEST_F(LevelPlayPopupTest, PlayingLevel92TurnsTheTutorialFlagOnAndAnyOtherLevelOff) {
    // The game's start makes the manager; a scene never does.
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    // Created before the scene is entered, and checked again at the end to be the same one after
    // several openings and starts.
    TutorialManager* tutorials = TutorialManager::Create();
    EnterScene(Homescreen::kSceneName);
    ASSERT_NE(tutorials, nullptr);
    struct Case {
        int32_t level;
        bool before;
        bool after;
    };
    // The neighbours 91 and 93 begin with the flag on, so leaving it untouched would fail. Level
    // 92 is tried from both values.
    const Case cases[] = {{92, false, true}, {92, true, true}, {91, true, false}, {93, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        tutorials->TutorialIsOn = c.before;
        KPopupLevelPlay* popup = Open({c.level});
        ASSERT_NE(popup, nullptr);
        popup->PlayButtonAction();
        // Read before any frame passes: the flag changes with the press itself, while the level
        // starts only after the out state.
        EXPECT_EQ(tutorials->TutorialIsOn, c.after);
        Frames(40);
        // The list keeps growing over the cases, so only its last entry belongs to this one.
        EXPECT_EQ(started.back(), c.level);
    }
    ASSERT_EQ(TutorialManager::Instance(), tutorials) << "one manager for the game";
}

// The information button adds a second popup to the stack and does not close the first.
TEST_F(LevelPlayPopupTest, TheBoostersInformationOpensOverThePopup) {
    EnterScene(Homescreen::kSceneName);
    KPopupLevelPlay* popup = Open({int32_t{12}});
    ASSERT_NE(popup, nullptr);
    engine::GameObject* info = popup->gameObject().FindChild("Panel/BoosterRoot/PreLevelBoostersInfoButton");
    ASSERT_NE(info, nullptr);
    info->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupPreLevelBoostersInfo);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_EQ(top->popupObject->parent(), popup->gameObject().parent()) << "in its layer, so drawn over it";
}

// Where hiding leads depends on the scene and the arena flag. Over a map level it goes home with
// one interstitial, over an arena level to the arena scene with none, and on the home screen
// nothing moves.
TEST_F(LevelPlayPopupTest, ClosingOverALevelTakesTheLevelsPopupAlongAndMayShowAnInterstitial) {
    // Platform, setting and a ready interstitial all allow one to be shown, so its absence in a
    // case comes from the scene or the arena alone.
    PlatformInfo::SetPlatform(PlatformInfo::Platform::Android);
    KGameSettings::InterstitialAndroidEnabled = true;
    videos->interstitialReady = true;
    struct Case {
        const char* scene;
        bool arena;
        const char* lands;
        int interstitials;
    };
    const Case cases[] = {
        {kOtherScene, false, Homescreen::kSceneName, 1},
        {kOtherScene, true, "SceneArena", 0},
        {Homescreen::kSceneName, false, Homescreen::kSceneName, 0},
    };
    if (!engine::SceneManager::IsRegistered("SceneArena")) engine::SceneManager::Register("SceneArena", [](engine::Scene&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << (c.arena ? " arena" : ""));
        EnterScene(c.scene);
        videos->interstitialsShown = 0;
        // The level failed popup that offers the retry stays under the level start popup.
        popups->ShowPopupNow(PopupType::PopupLevelFailed);
        Frames(2);
        // The second parameter opens the popup as a retry, which changes the text on the play
        // button.
        KPopupLevelPlay* popup = Open({int32_t{4}, true});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->okButtonText->text(), "Retry");
        KArenaData::arenaPlaying = c.arena;
        popup->Hide();
        Frames(40);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.lands);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        const bool overALevel = std::string(c.scene) == kOtherScene;
        // Leaving the level's scene takes the level failed popup with it. On the home screen only
        // the level start popup closes and the other one is still there.
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupLevelFailed), !overALevel);
        EXPECT_EQ(videos->interstitialsShown, c.interstitials);
        EXPECT_TRUE(started.empty());
        KArenaData::arenaPlaying = false;
    }
    // The platform chosen above is static and would otherwise reach the tests that run after this
    // one.
    PlatformInfo::ResetForTests();
}

// Needs no fixture, since the function is static and works on its argument alone.
TEST(LevelPlayTimeFormat, SecondsReadAsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, so 59.9 reads 0:59. Seconds take two digits and minutes as many as
    // they need: 601 is ten minutes and one second, 10:01. A negative time gives a bare 0 without
    // a colon.
    const Case cases[] = {{-0.5f, "0"}, {0, "0:00"}, {59.9f, "0:59"}, {61, "1:01"},
                          {600, "10:00"}, {601, "10:01"}, {3599, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(KPopupLevelPlay::FloatSecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

// A game long enough for the first special level.
class LevelPlayPopupLongGameTest : public LevelPlayPopupTest {
protected:
    // The base constructor has already made 11 the only special level. The reset must come after
    // it to bring back the default list, which begins with level 1000.
    LevelPlayPopupLongGameTest() : LevelPlayPopupTest(1000) { KGameSettings::ResetForTests(); }
};

// Level 1000 is special by the default list and 999 is its plain neighbour, so the states must
// change exactly between the two.
TEST_F(LevelPlayPopupLongGameTest, Level1000PlaysTheSpecialStates) {
    EnterScene(Homescreen::kSceneName);
    ASSERT_EQ(KMetaData::GetNumberOfAllLevels(), 1000);
    ASSERT_EQ(KGameSettings::speciallevels().front(), 1000);
    struct Case {
        int32_t level;
        const char* in;
        const char* out;
    };
    // 5000 lies beyond the game and is brought down to 1000 before the states are chosen, so it
    // plays the special ones and starts level 1000.
    const Case cases[] = {{1000, "Normal_in_special", "Normal_out_special"}, {999, "Normal_in", "Normal_out"},
                          {5000, "Normal_in_special", "Normal_out_special"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        KPopupLevelPlay* popup = Open({c.level});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(State(*popup), c.in);
        popup->PlayButtonAction();
        Frames(1);
        EXPECT_EQ(State(*popup), c.out);
        Frames(40);
        EXPECT_EQ(started.back(), std::min(c.level, 1000));
    }
}

}  // namespace

namespace {

// Opening the popup sets the event's skin: on in the qualification and rankings states, off when
// the event is unavailable.
TEST_F(LevelPlayPopupTest, TheRankingEventsCharmsFollowWhetherItCountsTheLevelShown) {
    EnterScene(Homescreen::kSceneName);
    auto event = std::make_shared<DummyRankingEvent>();
    KPlayer::RankingEvent = event;
    using State = KReCore::KReState;
    for (const auto& [state, charms] : {std::pair{State::Qualification, true}, std::pair{State::Unavailable, false},
                                        std::pair{State::Rankings, true}}) {
        SCOPED_TRACE(static_cast<int>(state));
        event->State = state;
        // Set to the opposite of what is expected, so an opening that leaves the value alone fails
        // in every state.
        event->IsSkinEnabled = !charms;
        ASSERT_NE(Open({int32_t{4}}), nullptr);
        EXPECT_EQ(event->IsSkinEnabled, charms);
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
    }
    // The player's event is static, so it is taken away again before other tests open a popup.
    KPlayer::RankingEvent = nullptr;
}

}  // namespace
