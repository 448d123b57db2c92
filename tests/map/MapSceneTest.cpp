// The map scene on the shipped 80 levels: the part it opens on, its pins and their looks, the
// heroine, the switch buttons, the intro decision, the input block and the way into a level.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeConverter.h"
#include "gameplay/KMetaData.h"
#include "map/hud/MapPinArt.h"
#include "map/scene/KLoadingMapIndicator.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/DebugSwitch.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

namespace {

using testsupport::MapSceneTestBase;

// Gives -1 for a list shorter than i + 1, so a popup that didn't open fails the comparison instead
// of reading past the end. A parameter holding another type than int32_t makes any_cast throw, so
// the index has to match the popup's own parameter order.
int32_t IntAt(const KSingletonePopupController::Parameters& params, size_t i) {
    return i < params.size() ? std::any_cast<int32_t>(params[i]) : -1;
}

// Reads back what the scene built through the pins and the `map` pointer. The helpers dereference
// handles and pins without a check, except Shown, so a test calls them only after the scene has
// arrived and the level lies on the part that is open.
class MapSceneTest : public MapSceneTestBase {
protected:
    // An object that was not created and one that is switched off both count as not shown, so a
    // false result does not tell which of the two it was.
    bool Shown(const engine::Handle<engine::GameObject>& object) const {
        return object.get() && object->activeSelf();
    }
    engine::SpritePtr Icon(size_t index) const { return MapPinArt::Icons()[index]; }
    engine::SpritePtr AdditionalSprite(KMapButton* pin) const {
        return pin->additionalImage->GetComponent<engine::Image>()->sprite();
    }
    engine::Vector3 BoxPosition() const { return map->playerBox->transform().localPosition(); }
    // A pin sits inside an anchor object, and the anchor carries its place on the map. The
    // heroine's box is compared with this position, not with the pin's own.
    engine::Vector3 AnchorPosition(int32_t level) const { return Pin(level)->gameObject().parent()->transform().localPosition(); }
};

// ---- The part chosen on entry ---------------------------------------------------------------

TEST_F(MapSceneTest, EntryChoosesThePartFromTheLastPlayedLevelTheBossFlagAndTheMasterLevel) {
    // The levels split into parts at 10, 25 and 40, so a boss is the last level of its part.
    // Winning level 25 opens part 3 with the heroine on 26, while the same last played level with
    // the decrease flag stays on part 2. With 80 scored there is no next pin on the part, so she
    // stands on 80. In the last case 30 are scored, her pin would be 31 on part 3, and part 2 has
    // no place for her.
    struct Case {
        const char* name;
        int32_t scored;
        int32_t lastPlayed;  // -1: not known yet
        bool decrease;
        bool master;
        int32_t part;
        int32_t heroineOn;  // 0: hidden
        bool decreaseAfter;
    } cases[] = {
        {"a fresh player", 0, -1, false, false, 1, 1, false},
        {"first win of the part-2 boss (level 25)", 25, 25, false, false, 3, 26, false},
        {"the part-2 boss lost before it was passed", 24, 25, true, false, 2, 25, false},
        {"every level scored", 80, -1, false, false, 5, 80, false},
        {"a master level keeps the boss flag for later", 80, 40, true, true, 5, 80, true},
        {"looking at an earlier part hides the heroine", 30, 12, false, false, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first so that a case with fewer levels, such as 24 after 25, does not inherit
        // scores from the one before.
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        KSceneMap::lastPlayedLevel = c.lastPlayed;
        KSceneMap::decreaseCurrentMapPart = c.decrease;
        KMetaData::IsMasterLevel = c.master;
        // Entry reads the statics set above, so they have to be in place before the scene is
        // loaded.
        Arrive();
        EXPECT_EQ(KSceneMap::currentMapPart, c.part);
        EXPECT_EQ(KSceneMap::lastMapPart, KSceneMap::GetMapPart(c.scored));
        // An ordinary entry uses the boss flag up, as the third case shows by going from true to
        // false. An entry after a master level leaves it set, while the master mark itself is
        // cleared by the same entry.
        EXPECT_EQ(KSceneMap::decreaseCurrentMapPart, c.decreaseAfter);
        EXPECT_FALSE(KMetaData::IsMasterLevel);
        EXPECT_TRUE(map->loadErrors.empty());
        if (c.heroineOn) {
            ASSERT_NE(Pin(c.heroineOn), nullptr);
            EXPECT_TRUE(map->playerBox->activeSelf());
            // Only x and y are compared, as the depth of her box is not part of the rule.
            EXPECT_EQ(BoxPosition().x, AnchorPosition(c.heroineOn).x);
            EXPECT_EQ(BoxPosition().y, AnchorPosition(c.heroineOn).y);
            EXPECT_EQ(map->currentLevel.get(), Pin(c.heroineOn)->gameObject().parent());
            EXPECT_EQ(Pin(c.heroineOn)->activeLevelAnim->childCount(), 1) << "the current-level marker";
        } else {
            EXPECT_FALSE(map->playerBox->activeSelf());
            EXPECT_EQ(map->vizozud_mapPin.get(), nullptr) << "the boss figure goes with her";
        }
        // Drops the handle to this case's map, so the next case cannot pass on a map left over
        // from here.
        KSceneMap::instance = {};
    }
}

TEST_F(MapSceneTest, LoadMapPartOpensThePartWithALevelInsideIt) {
    // Going forward stores the first level of the new part, 41 for part 4. Going back stores one
    // less than the last level, 24 for part 2, because a last played level of 25 without the boss
    // flag would open part 3, as the entry cases show.
    struct Case {
        int32_t from, to, lastPlayed;
    } cases[] = {{2, 4, 41}, {4, 2, 24}};
    CompleteLevels(80);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        KSceneMap::currentMapPart = c.from;
        KSceneMap::LoadMapPart(c.to);
        // The level is stored by the call itself, before a frame has run; the scene that reads it
        // comes up during the frames that follow.
        EXPECT_EQ(KSceneMap::lastPlayedLevel, c.lastPlayed);
        Frames(4);
        ASSERT_NE(KSceneMap::instance.get(), nullptr);
        EXPECT_EQ(KSceneMap::currentMapPart, c.to);
        // The load replaced the scene, so `map` has to be fetched again before it is used.
        map = KSceneMap::instance.get();
        // The table holds the last level of each part, so the size of a part is the difference of
        // two neighbours: 25 - 10 = 15 slots for part 2.
        EXPECT_EQ(map->buttonsMap.size(), static_cast<size_t>(KGameSettings::mapLevelParts()[static_cast<size_t>(c.to)] -
                                                              KGameSettings::mapLevelParts()[static_cast<size_t>(c.to - 1)]));
    }
}

// ---- Pins ------------------------------------------------------------------------------------

TEST_F(MapSceneTest, EachSlotGetsItsTemplateAndTheChestSlotsOfPartThreeMoveTheirChest) {
    // The rows are grouped by part because the scene is loaded again only when the part changes.
    // Part 3 has to stay last, since the chest positions after the loop are read from the map that
    // is still open then.
    struct Case {
        int32_t part, level;
        const char* pinTemplate;
    } cases[] = {
        {1, 1, MapPinArt::kPin},        {1, 4, MapPinArt::kPinChest},  {1, 10, MapPinArt::kPinBoss},
        {2, 20, MapPinArt::kPinChest},  {2, 19, MapPinArt::kPin},      {2, 25, MapPinArt::kPinBoss},
        {3, 29, MapPinArt::kPinChest},  {3, 38, MapPinArt::kPinChest}, {3, 30, MapPinArt::kPin},
        {3, 40, MapPinArt::kPinBoss},
    };
    // With all levels scored the pins are open, so their number labels can be read, and the last
    // played level alone decides the part.
    CompleteLevels(80);
    int32_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (shown != c.part) {
            KSceneMap::instance = {};
            // The first level of the part, one above the last level of the part before: 25 + 1 =
            // 26 opens part 3.
            KSceneMap::lastPlayedLevel = KGameSettings::mapLevelParts()[static_cast<size_t>(c.part - 1)] + 1;
            Arrive();
            shown = c.part;
        }
        ASSERT_NE(Pin(c.level), nullptr);
        EXPECT_EQ(Pin(c.level)->gameObject().name(), c.pinTemplate);
        EXPECT_EQ(Pin(c.level)->LevelNumber->GetComponent<engine::Text>()->text(), std::to_string(c.level));
    }
    // Needs a pin made from the chest template, because the child named Chest is dereferenced
    // without a check.
    auto chestAt = [this](int32_t level) {
        return Pin(level)->gameObject().FindChild("Chest")->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    // Both slots use the same chest template, so the differing positions can only come from the
    // slot and not from the template.
    EXPECT_EQ(chestAt(29), (engine::Vector2{-149, -24}));
    EXPECT_EQ(chestAt(38), (engine::Vector2{-131, -114}));
}

TEST_F(MapSceneTest, ASpecialLevelNumberTakesTheSpecialPinWithoutItsNumber) {
    // The list is read while the pins are built, so it is filled before the scene arrives.
    KGameSettings::speciallevels() = {3};
    CompleteLevels(5);
    Arrive();
    EXPECT_EQ(Pin(3)->gameObject().name(), MapPinArt::kPinSpecial);
    // Level 3 is passed with five scored, so its number is not hidden by a lock. Level 2, open as
    // well, keeps its number and shows that the special pin makes the difference.
    EXPECT_FALSE(Pin(3)->LevelNumber->activeSelf());
    EXPECT_TRUE(Pin(2)->LevelNumber->activeSelf());
}

TEST_F(MapSceneTest, PinsLookOpenLockedHardQuestionMarkOrBoss) {
    // Part 2 with 15 scored: 11 to 16 open, 17 on locked; 20 is hard, 25 the boss.
    CompleteLevels(15);
    KSceneMap::lastPlayedLevel = 15;
    // Level 6 lies on part 1 and so has no pin here. That leaves 18 as the first question mark on
    // this part, the one that gets the owl, and 21 as a second that must not get another.
    KGameSettings::specialPinLevels() = {6, 18, 21};
    Arrive();
    // The numbers index MapPinArt::Icons(). Plain pins use 0 and 1, hard ones 2 and 3, the boss 4
    // and 5, and a question mark keeps 0 but takes 15 as its disabled look. The extra image is 10
    // on a locked plain pin, 11 on a hard one and 12 on a question mark, and stays hidden on open
    // pins and on the boss.
    struct Case {
        int32_t level;
        bool open;
        size_t normal, disabled;  // button sprites
        int additional;           // -1: hidden
        bool hardAddon, questionAnim;
    } cases[] = {
        {12, true, 0, 1, -1, false, false},   // open and passed
        {16, true, 0, 1, -1, false, false},   // open, the next to play
        {17, false, 0, 1, 10, false, false},  // locked plain
        {18, false, 0, 15, 12, false, true},  // locked question mark
        {20, false, 2, 3, 11, true, false},   // locked hard
        {21, false, 0, 15, 12, false, true},  // question mark; the owl is already placed
        {25, false, 4, 5, -1, false, false},  // locked boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        KMapButton* pin = Pin(c.level);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->mapButton->interactable(), c.open);
        // The number and the type icon follow the lock: a pin that can't be pressed shows neither.
        EXPECT_EQ(pin->LevelNumber->activeSelf(), c.open);
        EXPECT_EQ(pin->LevelType->activeSelf(), c.open);
        EXPECT_EQ(pin->mapButtonImage->sprite(), Icon(c.normal));
        EXPECT_EQ(pin->mapButton->spriteState.disabledSprite, Icon(c.disabled));
        EXPECT_EQ(Shown(pin->additionalImage), c.additional >= 0);
        // The sprite is compared only while the image is shown; on a hidden image it has no
        // meaning for the look.
        if (c.additional >= 0) {
            EXPECT_EQ(AdditionalSprite(pin), Icon(static_cast<size_t>(c.additional)));
        }
        EXPECT_EQ(pin->hardAdditional->childCount() > 0, c.hardAddon);
        const auto* animator = pin->additionalImage->GetComponent<engine::Animator>();
        // Written so that the clip is demanded only of question marks. On the other pins the left
        // side is false before the animator is touched, so they may lack an animator, and what
        // theirs plays is not checked.
        EXPECT_EQ(c.questionAnim && animator->GetCurrentAnimatorStateInfo().name == "MapPinAdditionalImgAnim1",
                  c.questionAnim);
    }
    // The third star is lit, so a level scored by CompleteLevels counts as a three-star level
    // here.
    EXPECT_TRUE(Shown(Pin(12)->FullStars[2]));
    EXPECT_FALSE(Shown(Pin(16)->starsShadow)) << "no stars before a score";
    EXPECT_EQ(Pin(11)->LevelType->GetComponent<engine::Image>()->sprite(), Icon(7)) << "timed";
    // The boss is locked with 15 scored, yet its glow is already lit, so the glow does not depend
    // on the pin being open.
    EXPECT_TRUE(Pin(25)->bossLevel);
    EXPECT_TRUE(Shown(Pin(25)->desmodGlowBehind));
    // One owl, on the first question mark.
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr);
    EXPECT_EQ(map->vaduOnPinInitialized->name(), "vaduOnPinInst");
    // The owl is a child of the background and not of the pin, so it moves with the map, and the
    // count below can look at the background's direct children.
    EXPECT_EQ(engine::GameObject::FindPath("MapCanvas/MapScroll/Viewport/BackgroundRect/vaduOnPinInst"),
              map->vaduOnPinInitialized.get());
    int owls = 0;
    for (const auto& child : map->backgroundRect->gameObject().children()) owls += child->name() == "vaduOnPinInst";
    EXPECT_EQ(owls, 1);
}

TEST_F(MapSceneTest, AnOpenBossPinCarriesItsStarsHigherAndAnOpenPinItsChestOpened) {
    // Nine scored makes level 10, the boss of part 1, the next one to play, and leaves the chest
    // level 4 passed.
    CompleteLevels(9);
    Arrive();
    KMapButton* boss = Pin(10);
    EXPECT_TRUE(boss->mapButton->interactable());
    EXPECT_FALSE(boss->LevelType->activeSelf()) << "the boss pin shows no type icon";
    EXPECT_EQ(boss->starsRoot->transform().localPosition().y, 57);
    // The two children of Looks are the closed and the opened chest, in that order, and exactly
    // one of them is to be active.
    engine::GameObject* chest = Pin(4)->gameObject().FindChild("Chest/Looks");
    EXPECT_FALSE(chest->GetChild(0)->activeSelf());
    EXPECT_TRUE(chest->GetChild(1)->activeSelf());
}

TEST_F(MapSceneTest, AnchorsStepFourInDepthUpOrDownWithTheMap) {
    CompleteLevels(30);
    Arrive();
    // Starts at 27 because 26 is the first pin of part 3 and has no neighbour before it on this
    // map.
    for (int32_t level = 27; level <= 40; ++level) {
        const engine::Vector3 previous = AnchorPosition(level - 1), here = AnchorPosition(level);
        // The depth step follows the height: a pin at least as high as the one before is 4 greater
        // in z, a lower one 4 less. Equal heights count as going up.
        EXPECT_EQ(here.z, previous.z + (here.y >= previous.y ? 4.f : -4.f)) << level;
    }
}

TEST_F(MapSceneTest, TheStarAwardOfAShippedPinPlaysItsClipAndSoundAboveTheMap) {
    CompleteLevels(3);
    Arrive(40);
    KMapButton* pin = Pin(2);
    // The lengths have to grow strictly with the stars, which would fail if two star counts shared
    // one clip.
    const float one = pin->GetStarAnimLength(1), two = pin->GetStarAnimLength(2), three = pin->GetStarAnimLength(3);
    EXPECT_GT(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // The cast is to a reference, so the test stops with bad_cast when the audio device is not the
    // recorder. Clearing it drops what the map played on entry, which lets the check below ask for
    // exactly one sound.
    auto& recorder = dynamic_cast<engine::AudioRecorder&>(engine::Audio::device());
    recorder.Clear();
    pin->PlayStarAnimation(2);
    EXPECT_EQ(pin->starsAnimator->GetCurrentAnimatorStateInfo().name, "Pin2Star");
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"FX/Sounds/Get2StarOnMap"});
    EXPECT_EQ(pin->starsRoot->GetComponent<engine::Canvas>()->sortingOrder(), 3);
    EXPECT_EQ(engine::GameObject::Find("MapCanvas")->GetComponent<engine::Canvas>()->sortingOrder(), 0)
        << "only the pin's stars rise";
    EXPECT_TRUE(Shown(pin->starAnimGlowRoot));
}

// ---- Part-switch buttons and the master level -------------------------------------------------

TEST_F(MapSceneTest, SwitchButtonsFollowTheProgressAndTheLastPartOffersTheMasterLevel) {
    // `nextShown` is the active flag of the button object and `nextImage` the enabled flag of its
    // picture, and the two are independent. On the last part the object stays active with its
    // picture off while the master level button takes over. With part 1 unfinished it is the other
    // way round: the object is off and the picture is still enabled.
    struct Case {
        const char* name;
        int32_t scored, lastPlayed;
        bool nextShown, nextImage, master;
    } cases[] = {
        {"part 1 unfinished", 5, -1, false, true, false},
        {"part 1 finished", 10, 9, true, true, false},
        {"part 3 finished, looked at from the back", 40, 30, true, true, false},
        {"the last part finished", 80, -1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        KSceneMap::lastPlayedLevel = c.lastPlayed;
        Arrive();
        // Part 1 has nothing before it and so only one button, the one leading on. Later parts put
        // the way back at index 0 and the way on at index 1. The size is asserted before the index
        // is used.
        const size_t nextIndex = KSceneMap::currentMapPart == 1 ? 0 : 1;
        ASSERT_EQ(map->buttonsMapLoad.size(), nextIndex + 1);
        engine::GameObject& next = map->buttonsMapLoad[nextIndex]->gameObject();
        EXPECT_TRUE(next.GetComponent<KLoadingMapIndicator>()->isNext);
        if (nextIndex == 1) {
            EXPECT_FALSE(map->buttonsMapLoad[0]->gameObject().GetComponent<KLoadingMapIndicator>()->isNext);
        }
        EXPECT_EQ(next.activeSelf(), c.nextShown);
        EXPECT_EQ(next.GetComponent<engine::Image>()->enabled(), c.nextImage);
        EXPECT_EQ(map->masterLevelBtn->gameObject().activeSelf(), c.master);
        KSceneMap::instance = {};
    }
    // The scene of the last case, with 80 scored, is still loaded although its handle was emptied,
    // so the click reaches its master level button.
    Frames(40);  // past the input block
    ASSERT_TRUE(driver->Click("MapCanvas/MasterLevelButton")) << driver->lastError();
    ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
    const auto params = TopParameters();
    // Asserted because the second and third parameters are read by index below. Of the level
    // number only its being positive is checked, not which level was picked.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_GT(IntAt(params, 0), 0);
    EXPECT_FALSE(std::any_cast<bool>(params[1]));
    EXPECT_TRUE(std::any_cast<bool>(params[2]));
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
}

// ---- Intro decision -----------------------------------------------------------------------------

TEST_F(MapSceneTest, IntroDecisionFollowsItsThreeRules) {
    // The first four flags and the score are the input, `result` is what the decision returns and
    // `opensLevelOne` is its side effect. The two are never true in one row: either the intro is
    // to play, or level 1's popup opens, or neither happens.
    struct Case {
        const char* name;
        bool uxUiAll, introPlayed, calledOnce, firstEnter;
        int32_t scored;
        bool result, opensLevelOne;
    } cases[] = {
        {"UxUiAll marks the intro played", true, false, false, true, 0, false, false},
        {"played intro, nothing scored: level 1's popup once", false, true, false, false, 0, false, true},
        {"played intro, the popup was opened already", false, true, true, false, 0, false, false},
        {"played intro, a level scored", false, true, false, false, 1, false, false},
        {"a fresh player", false, false, false, false, 0, true, false},
        {"a fresh player who has been on the map", false, false, false, true, 0, false, false},
        {"not played, a level scored", false, false, false, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup of an earlier case has to be gone before the decision runs, or Top() would
        // report it for a case that opens none.
        popups->HideAllPopups();
        Frames(1);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        ABTestingController::RemoteVars()["UxUiAll"] = c.uxUiAll ? "true" : "false";
        KSceneMap::IntroPlayed(c.introPlayed);
        KSceneMap::_introPlayCalledOnce = c.calledOnce;
        KSceneMap::firstEnterInMap = c.firstEnter;
        // Any level other than 1 serves here; it makes the change to level 1 visible when the
        // popup opens.
        KMetaData::CurrentLevel(5);
        // The decision is called directly, without loading the scene, so it depends only on the
        // statics, the scores and the remote variable set above.
        EXPECT_EQ(KSceneMap::IntroAnimationPlay(), c.result);
        EXPECT_EQ(Top() == PopupType::PopupLevelPlay, c.opensLevelOne);
        if (c.opensLevelOne) {
            EXPECT_EQ(IntAt(TopParameters(), 0), 1);
            EXPECT_EQ(KMetaData::CurrentLevel(), 1);
            EXPECT_TRUE(KSceneMap::_introPlayCalledOnce);
        }
        // This row starts with the intro unplayed and the first-enter flag set, so both checks
        // prove a change made by the call.
        if (c.uxUiAll) {
            EXPECT_TRUE(KSceneMap::IntroPlayed());
            EXPECT_FALSE(KSceneMap::firstEnterInMap);
        }
    }
    // The remote variables are static and would carry the last UxUiAll value into later tests.
    ABTestingController::ResetForTests();
}

TEST_F(MapSceneTest, APhoneStartedStoreWithNothingScoredOpensLevelOnesPopupOnTheMap) {
    // Cleared so that the one-time popup is still allowed; with the flag set the same state opens
    // nothing, as the decision cases show.
    KSceneMap::_introPlayCalledOnce = false;  // the phone road marked the intro as played
    Arrive();
    EXPECT_EQ(Top(), PopupType::PopupLevelPlay);
    EXPECT_EQ(IntAt(TopParameters(), 0), 1);
    EXPECT_TRUE(map->playerBox->activeSelf());
    EXPECT_FALSE(map->forceOrientationFlag);
    EXPECT_EQ(map->introObject.get(), nullptr) << "no intro";
    EXPECT_TRUE(map->HUD->GetComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(popups->introAnimActive);
}

TEST_F(MapSceneTest, AFreshStoreOnTheWebRoadGetsTheIntroLook) {
    // Unplayed intro, nothing scored and the popup not yet opened is the state in which the
    // decision answers true, so entry prepares the intro instead of the usual map.
    KSceneMap::IntroPlayed(false);
    KSceneMap::_introPlayCalledOnce = false;
    Arrive();
    EXPECT_TRUE(map->forceOrientationFlag);
    EXPECT_FALSE(engine::Screen::autorotateToPortrait);
    EXPECT_FALSE(map->HUD->GetComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(map->playerBox->activeSelf());
    EXPECT_TRUE(popups->introAnimActive) << "the back key waits for the intro";
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr);
    EXPECT_FALSE(map->vaduOnPinInitialized->activeSelf()) << "the owl waits hidden on pin 6";
    EXPECT_EQ(Top(), PopupType::None);
    // The rotation settings are static and outlast the scene, so they are put back for the tests
    // that follow.
    engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = true;
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
}

TEST_F(MapSceneTest, EntryShowsTheNewMapNoticeOnceToOldPlayersAndSavesOnlyUnderTheDebugSwitch) {
    // Three scored levels make an old player and two a new one, who gets no notice but has it
    // marked as shown. The save needs the debug switch and at least one score, which the last row
    // isolates by setting everything but the score.
    struct Case {
        const char* name;
        int32_t scored;
        bool noticeShownBefore, debug;
        bool notice, init;
    } cases[] = {
        {"an old player", 3, false, false, true, false},
        {"an old player who has seen it", 3, true, false, false, false},
        {"a new player only has it stored", 2, false, false, false, false},
        {"the debug switch saves on entry", 3, true, true, false, true},
        {"but not with nothing scored", 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->HideAllPopups();
        Frames(1);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        // Wiping the store also removes the intro and notice marks, so both are written after it.
        // Without the intro mark, the row with nothing scored would start the intro rather than a
        // plain entry.
        store().DeleteAll();
        KSceneMap::IntroPlayed(true);
        if (c.noticeShownBefore) KPlayerPrefs::SetNewUIMapTutorialShown();
        saves.clear();
        // Holds the switch for the rest of this pass of the loop, so it has to be created before
        // the scene arrives.
        testsupport::DebugSwitch debug(c.debug);
        Arrive();
        EXPECT_EQ(Top() == PopupType::PopupGameUpdateMap, c.notice);
        if (c.notice) {
            EXPECT_TRUE(popups->popupStack.Top()->isNewType);
        }
        // Holds in all rows: after one entry the notice is stored as shown, whether or not it was
        // displayed.
        EXPECT_TRUE(KPlayerPrefs::GetNewUIMapTutorialShown());
        bool init = false;
        // Other saves may be made on entry too, so the list is searched for the description
        // instead of being counted.
        for (const auto& save : saves.saves()) init = init || save.description == "init";
        EXPECT_EQ(init, c.init);
        KSceneMap::instance = {};
    }
}

// ---- Input and the way into a level --------------------------------------------------------------

TEST_F(MapSceneTest, InputIsBlockedUntilTheEngineReportsTheSceneLoaded) {
    // Loads the scene by name and runs a single frame, because the block has to be seen before it
    // is lifted.
    engine::SceneManager::LoadScene(KSceneMap::kSceneName);
    Frames(1);
    map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
    auto* raycaster = engine::GameObject::Find("MapCanvas")->GetComponent<engine::GraphicRaycaster>();
    // The scene already counts as loaded here, yet the raycaster is still off, so the block
    // outlasts the report for a while and ends within the next 35 frames.
    EXPECT_FALSE(map->sceneNotLoaded);
    EXPECT_FALSE(raycaster->enabled());
    Frames(35);
    EXPECT_TRUE(raycaster->enabled());
    // A map whose load is never reported stays blocked.
    map->sceneNotLoaded = true;
    map->StartCoroutine(map->BlockInputWhileLoading());
    Frames(120);
    EXPECT_FALSE(raycaster->enabled());
}

TEST_F(MapSceneTest, APinOpensTheLevelStartPopupOrTheMoreLivesPopup) {
    // The infinite-lives row stores 0 lives, so the level popup can open only because of the
    // running end time.
    struct Case {
        const char* name;
        int32_t lives;
        bool infinite;
        PopupType expected;
    } cases[] = {
        {"with lives", 3, false, PopupType::PopupLevelPlay},
        {"without lives", 0, false, PopupType::PopupMoreLives},
        {"infinite lives running, none stored", 0, true, PopupType::PopupLevelPlay},
    };
    CompleteLevels(4);
    Arrive(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->HideAllPopups();
        Frames(1);
        // Set to a level other than the clicked one, so that the last check of the loop can tell
        // whether the click changed it.
        KMetaData::CurrentLevel(1);
        KPlayer::lives = c.lives;
        // The end time is kept as text and compared with the test clock: ten minutes ahead means
        // running, ten minutes past means over.
        KPlayer::infinityLivesEndTime =
            TimeConverter::ToStoredText(c.infinite ? clock().Now().AddSeconds(600) : clock().Now().AddSeconds(-600));
        ASSERT_TRUE(driver->Click(PinPath(3))) << driver->lastError();
        EXPECT_EQ(Top(), c.expected);
        EXPECT_EQ(IntAt(TopParameters(), 0), 3);
        EXPECT_TRUE(popups->popupStack.Top()->isNewType);
        // The current level moves to 3 only when the level popup opens. The more-lives popup is
        // told the level as its first parameter but leaves the current one alone.
        EXPECT_EQ(KMetaData::CurrentLevel(), c.expected == PopupType::PopupLevelPlay ? 3 : 1);
    }
    // A locked pin does nothing.
    popups->HideAllPopups();
    Frames(1);
    KPlayer::lives = 3;
    // With four scored, 5 is the last open pin, so 7 is locked. Lives are set to 3 to rule out the
    // more-lives popup, and the result of the click is left unchecked because a refused click is
    // acceptable.
    driver->Click(PinPath(7));
    EXPECT_EQ(Top(), PopupType::None);
}

// ---- Bad data -------------------------------------------------------------------------------------

TEST_F(MapSceneTest, MissingArtOrLevelTableIsNamedAndThePartStaysPlayable) {
    // The first column is the file taken away, the second the text by which the error has to name
    // it. A missing level table is named by its part, not by its path.
    struct Case {
        const char* removed;
        const char* named;
    } cases[] = {
        {"Resources/MapParts/Addons/MapAddons2.json", "MapParts/Addons/MapAddons2"},
        {"Resources/MapParts/Bkg/MapBkg2.json", "MapParts/Bkg/MapBkg2"},
        {"Resources/Game/LevelsDataJSON/levelsData2.json", "map part 2"},
    };
    CompleteLevels(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        RemoveAsset(c.removed);
        // Level data held from an earlier case would hide a removed table, so it is dropped before
        // the scene is loaded.
        KMetaData::ResetForTests();
        Arrive();
        // Exactly one error: a missing piece must not set off further ones, and the piece restored
        // by the previous case must be found again.
        ASSERT_EQ(map->loadErrors.size(), 1u);
        EXPECT_NE(map->loadErrors[0].find(c.named), std::string::npos) << map->loadErrors[0];
        EXPECT_GE(log.CountContaining(c.named, engine::LogLevel::Error), 1);
        // Part 2 keeps its 15 slots even without its level table, and with 12 scored the next pin,
        // 13, is still marked and open.
        EXPECT_EQ(map->buttonsMap.size(), 15u);
        EXPECT_TRUE(map->playerBox->activeSelf());
        EXPECT_EQ(map->currentLevel.get(), Pin(13)->gameObject().parent());
        EXPECT_TRUE(Pin(13)->mapButton->interactable());
        EXPECT_EQ(map->buttonsMapLoad.size(), 2u);
        KSceneMap::instance = {};
        // Back for the next case.
        std::filesystem::copy_file(std::filesystem::path(MARBLE_ASSETS_DIR) / c.removed,
                                   std::filesystem::path(engine::Paths::AssetsFolder()) / c.removed);
    }
}

TEST_F(MapSceneTest, APartThatReusesArtShowsTheArtTheReuseTableNames) {
    // Part 5 is told to show the art of part 4. Its own two art files are removed next, so an
    // empty error list proves that they were not asked for.
    chapters.SetAssetText(R"({"levelCount": 80, "chaptersRecycleMap": [{"Key": "5", "Value": 4}]})");
    RemoveAsset("Resources/MapParts/Addons/MapAddons5.json");
    RemoveAsset("Resources/MapParts/Bkg/MapBkg5.json");
    CompleteLevels(70);
    Arrive();
    ASSERT_EQ(KSceneMap::currentMapPart, 5);
    EXPECT_TRUE(map->loadErrors.empty()) << (map->loadErrors.empty() ? "" : map->loadErrors[0]);
    EXPECT_EQ(map->mapAddon->name(), "MapAddons4");
    EXPECT_EQ(map->mapBkg->name(), "MapBkg4");
    // Only the art is borrowed. The pins still run from 61 to 80, which makes 20.
    EXPECT_EQ(map->buttonsMap.begin()->first, 61) << "the pins are part 5's";
    EXPECT_EQ(map->buttonsMap.size(), 20u);
}

TEST_F(MapSceneTest, EveryShippedMapPartHasArtThroughTheReuseTable) {
    // Feeds the shipped reuse table to the chapters object in place of the fixture's text, so this
    // test checks the real data.
    std::ifstream shipped(std::string(MARBLE_ASSETS_DIR) + "/Resources/Game/ChapterLevelData.json");
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    chapters.SetAssetText(text.c_str());
    // The table lists boundaries and so has one entry more than there are parts: seven entries for
    // six parts.
    const int32_t parts = static_cast<int32_t>(KGameSettings::mapLevelParts().size()) - 1;
    ASSERT_EQ(parts, 6);
    for (int32_t part = 1; part <= parts; ++part) {
        SCOPED_TRACE(part);
        KSceneMap::instance = {};
        CompleteLevels(80);
        // Opens each part by its first level, for example 10 + 1 = 11 for part 2. With nothing but
        // the scores to go by, 80 levels would open part 5 each time.
        KSceneMap::lastPlayedLevel = KGameSettings::mapLevelParts()[static_cast<size_t>(part - 1)] + 1;
        Arrive();
        EXPECT_TRUE(map->loadErrors.empty()) << (map->loadErrors.empty() ? "" : map->loadErrors[0]);
        const int32_t levels = KGameSettings::mapLevelParts()[static_cast<size_t>(part)] -
                               KGameSettings::mapLevelParts()[static_cast<size_t>(part - 1)];
        EXPECT_EQ(map->buttonsMap.size(), static_cast<size_t>(levels)) << "one slot per level";
        EXPECT_EQ(map->buttonsMapLoad.size(), part == 1 ? 1u : 2u);
    }
}

}  // namespace
