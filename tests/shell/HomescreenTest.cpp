// The home screen as the player meets it: the play button's looks, where its press leads, the
// level start popup, and the resource bar that the arrival checks wait on.
#include "shell/startup/Homescreen.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "foundation/messages/MonthlyPassFinishOnboardingFlowMessage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/hud/HUDMap.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "support/PlayerStateFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// The last level of the game in these tests; passing it leads to the master levels.
constexpr int32_t kLevels = 12;
// Not the last level, so the hard look and the master look are tested apart.
constexpr int32_t kHardLevel = 10;

// Unlike a fixture that loads the screen in its constructor, this one leaves that to Arrive, so a
// test can first set levels, lives and listeners that the arrival will use.
class HomescreenTest : public testsupport::PlayerStateTest {
protected:
    HomescreenTest() : PlayerStateTest(kLevels) {
        KLocalization::SetTexts("EN", {{"level", "Level"},
                                       {"hard", "hard"},
                                       {"master_level_play_button", "Master level\r\nplay any\nlevel"},
                                       {"pop_level_play_level", "Level"},
                                       {"play", "Play"},
                                       {"master_level", "Master level"},
                                       {"lives_full", "Full"}});
        // These classes keep static state, which would otherwise carry over from the test before.
        Homescreen::ResetForTests();
        KSceneLoading::ResetForTests();
        KMetaData::ResetForTests();
        std::map<int32_t, LevelData> levels;
        // The comparison marks level 10 as hard and leaves the other eleven normal.
        for (int32_t level = 1; level <= kLevels; ++level) levels[level].hardLevel = level == kHardLevel;
        KMetaData::SetAllLevelsData(&levels);
        KPopupPlaceholder::Install();
        KPopupLevelPlay::RegisterTemplate();
        // Records the level instead of starting it, so the tests stay on the home screen and can
        // read what would have been played.
        KPopupLevelPlay::startLevel = [this](int32_t level) { started.push_back(level); };
        Homescreen::Register();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        // Keeps the controller alive through the scene loads; one test arrives several times.
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<Popups>();
        KPlayer::lives = KPlayer::maxLives;
    }
    ~HomescreenTest() override {
        // The recorder holds a pointer to this fixture, so it must be removed before the fixture
        // is gone.
        KPopupLevelPlay::startLevel = nullptr;
        KPopupPlaceholder::Uninstall();
        KLocalization::SetTexts("EN", {});
        Homescreen::ResetForTests();
        KMetaData::ResetForTests();
    }

    // Loads the home screen and lets its start run.
    void Arrive() {
        engine::SceneManager::LoadScene(Homescreen::kSceneName);
        Frames(10);
        // Looked up after each load, since loading the scene replaces the screen and an earlier
        // pointer would be stale.
        home = engine::World::Current().FindObjectOfType<Homescreen>();
        ASSERT_NE(home, nullptr);
    }
    PopupType Top() const {
        auto top = popups->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    // Returns -1 for an empty stack, a popup without parameters, or a first parameter that is not
    // an int32_t. The pointer form of any_cast gives null on another type instead of throwing.
    int32_t TopLevelParameter() const {
        auto top = popups->popupStack.Top();
        if (!top || top->param.empty()) return -1;
        const int32_t* level = std::any_cast<int32_t>(&top->param[0]);
        return level ? *level : -1;
    }
    // The path of a child of the top popup, for the driver.
    std::string InTopPopup(const std::string& child) const {
        // Starts from the popup's object and adds its parents up to the root in front of the
        // child. With no popup open the child comes back unchanged.
        auto top = popups->popupStack.Top();
        std::string path = child;
        for (engine::GameObject* o = top ? top->popupObject.get() : nullptr; o; o = o->parent())
            path = o->name() + "/" + path;
        return path;
    }
    // False when the handle is empty, and also when the object itself is on but one of its parents
    // is off.
    bool Shown(const engine::Handle<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }

    engine::UIDriver ui{*app};
    Popups* popups = nullptr;
    Homescreen* home = nullptr;
    std::vector<int32_t> started;
};

// The next level is the passed count plus one: 3 passed gives level 4, and 9 gives level 10, the
// hard one. With all 12 passed there is no next level, so the master caption appears. Its text is
// split at the first line break, and the remaining lines are joined with a space and shown in
// capitals.
TEST_F(HomescreenTest, ThePlayButtonNamesTheNextLevelAndItsLook) {
    struct Case {
        int32_t passed;
        const char* caption;
        const char* additional;  // nullptr: hidden
        bool hard;
        bool master;
    };
    const Case cases[] = {
        {3, "Level 4", nullptr, false, false},
        {kHardLevel - 1, "Level 10", "HARD", true, false},
        {kLevels, "MASTER LEVEL", "PLAY ANY LEVEL", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CompleteLevels(c.passed);
        Arrive();
        EXPECT_EQ(home->PlayButtonText->text(), c.caption);
        engine::Text* additional = home->AdditionalText.get();
        ASSERT_NE(additional, nullptr);
        // The extra text is switched off and not destroyed, so it can be read in each of the
        // cases.
        EXPECT_EQ(additional->gameObject().activeSelf(), c.additional != nullptr);
        if (c.additional) {
            EXPECT_EQ(additional->text(), c.additional);
        }
        // Both backgrounds are checked in each case, so a look that failed to switch off would be
        // noticed.
        EXPECT_EQ(Shown(home->PlayButtonHardBackground), c.hard);
        EXPECT_EQ(Shown(home->PlayButtonMasterBackground), c.master);
    }
}

TEST_F(HomescreenTest, PlayOpensTheLevelStartPopupWhosePlayStartsTheLevel) {
    CompleteLevels(3);
    // Differs from level 4, so the value read at the end must come from the play button.
    KSceneMap::lastPlayedLevel = 1;
    Arrive();
    // The driver clicks by path in the scene, so the button has to be reachable and not merely
    // present.
    ASSERT_TRUE(ui.Click("Canvas/Navigation/Screens/Content/HomeScreen/PlayButton")) << ui.lastError();
    Frames(2);
    ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
    // The current level is already 4 when the popup opens, before its own play button is pressed.
    EXPECT_EQ(KMetaData::CurrentLevel(), 4);
    engine::GameObject* popup = popups->popupStack.Top()->popupObject.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<KPopupLevelPlay>()->levelNum->text(), "Level 4");

    ASSERT_TRUE(ui.Click(InTopPopup("Panel/ButtonPlay"))) << ui.lastError();
    // Comparing the whole list also proves that the level was started once and not twice.
    EXPECT_EQ(started, std::vector<int32_t>{4});
    EXPECT_EQ(KMetaData::CurrentLevel(), 4);
    EXPECT_EQ(KSceneMap::lastPlayedLevel, 4);
    // The popup has to close itself, as the recorder in place of the real start changes no scene.
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
}

// Closing must lead back to the bare home screen: no popup left, no level started and the same
// scene active.
TEST_F(HomescreenTest, TheLevelStartPopupClosesWithoutStartingAnything) {
    CompleteLevels(3);
    Arrive();
    ASSERT_TRUE(ui.Click("Canvas/Navigation/Screens/Content/HomeScreen/PlayButton"));
    Frames(2);
    ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
    ASSERT_TRUE(ui.Click(InTopPopup("Panel/ButtonClose"))) << ui.lastError();
    Frames(2);
    EXPECT_EQ(Top(), PopupType::None);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
}

// There are two ways to the same popup. The play button passes on level 4, which the player wanted
// to start, while the header's button passes no level, which TopLevelParameter reports as -1.
TEST_F(HomescreenTest, WithoutLivesPlayOffersMoreLivesForTheLevel) {
    CompleteLevels(3);
    KPlayer::lives = 0;
    // A refill clock that has just started: no life comes back on arrival.
    KPlayer::last5LivesTime = TimeConverter::ToStoredText(clock().Now());
    Arrive();
    ASSERT_TRUE(ui.Click("Canvas/Navigation/Screens/Content/HomeScreen/PlayButton")) << ui.lastError();
    Frames(2);
    EXPECT_EQ(Top(), PopupType::PopupMoreLives);
    EXPECT_EQ(TopLevelParameter(), 4);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));

    // The header's own way to more lives, without a level.
    popups->HideAllPopups();
    // A frame for the hidden popups to go, so they do not cover the header.
    Frames(1);
    EXPECT_TRUE(ui.IsVisible("Canvas/Header/AddMoreLives"));
    ASSERT_TRUE(ui.Click("Canvas/Header/BuyLivesButton")) << ui.lastError();
    EXPECT_EQ(Top(), PopupType::PopupMoreLives);
    EXPECT_EQ(TopLevelParameter(), -1);
}

// With all levels passed the play button picks one of the earlier levels as a master level and
// opens the usual start popup under another title.
TEST_F(HomescreenTest, OnceEveryLevelIsPassedPlayOffersAMasterLevel) {
    CompleteLevels(kLevels);
    Arrive();
    // What the arrival checks opened for such a player (the name entry, the daily prize).
    popups->HideAllPopups();
    Frames(1);
    ASSERT_TRUE(ui.Click("Canvas/Navigation/Screens/Content/HomeScreen/PlayButton")) << ui.lastError();
    Frames(2);
    ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
    // The flag, and not the level number, tells the popup that this is a master level.
    EXPECT_TRUE(KMetaData::IsMasterLevel);
    // The pick can vary, so the test checks a range: 1 to 11, which leaves out the last level.
    EXPECT_GE(KPopupLevelPlay::numberOfLevel, 1);
    EXPECT_LT(KPopupLevelPlay::numberOfLevel, kLevels) << "a passed level from the master pools";
    auto* popup = popups->popupStack.Top()->popupObject->GetComponent<KPopupLevelPlay>();
    EXPECT_EQ(popup->levelNum->text(), "Master level");
    // Closing it on the home screen leaves no master flag behind.
    popup->ClosePopup();
    // Left set, the flag would make the next ordinary level count as a master level.
    EXPECT_FALSE(KMetaData::IsMasterLevel);
}

// The popup is shown directly, without the home screen, with level numbers a caller might pass.
// They are held between 1 and 12: 0 and -4 become 1, and 42 becomes 12. The order of the cases
// matters, because the one without a level expects the 7 of the case before it.
TEST_F(HomescreenTest, TheLevelStartPopupKeepsItsLevelInsideTheGame) {
    struct Case {
        const char* name;
        // Held as std::any, so the stored type counts: the last case passes an int64_t, which a
        // plain cast to int32_t would not accept.
        std::vector<std::any> params;
        int32_t shown;
    };
    const Case cases[] = {
        {"seven", {int32_t{7}}, 7},
        {"no level: the previous one", {}, 7},
        {"zero", {int32_t{0}}, 1},
        {"negative", {int32_t{-4}}, 1},
        {"past the last", {int32_t{kLevels + 30}}, kLevels},
        {"a wide number", {int64_t{9}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->ShowPopupNow(PopupType::PopupLevelPlay, c.params, true);
        Frames(1);
        ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
        EXPECT_EQ(KPopupLevelPlay::numberOfLevel, c.shown);
        // Clears the stack, so the next case opens a new popup and reads its own parameters.
        popups->HideAllPopups();
        Frames(1);
    }
}

TEST_F(HomescreenTest, TheLevelStartPopupsPanelsTakeTheHardLookForAHardLevel) {
    // The panels' shipped pictures, so the two looks can be told apart.
    std::filesystem::create_directories(engine::Paths::AssetsFolder() + "/Resources/Sprites");
    std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Sprites/LevelStart",
                          engine::Paths::AssetsFolder() + "/Resources/Sprites/LevelStart",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    // Earlier tests may have looked for them where they were not.
    engine::Texture2D::ClearCache();
    // Hard, normal and hard again, so a look that stuck from the popup before would show up in
    // either direction.
    for (const int32_t level : {kHardLevel, 3, kHardLevel}) {
        SCOPED_TRACE(level);
        const bool hard = level == kHardLevel;
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {level}, true);
        Frames(1);
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top && top->popupObject);
        auto* popup = top->popupObject->GetComponent<KPopupLevelPlay>();
        ASSERT_TRUE(popup && popup->boosterRoot);
        const BoosterRootDifficultyChange& boosters = *popup->boosterRoot;
        // Without this check, two pictures that failed to load would both be null and the
        // comparisons below would pass without proving anything.
        ASSERT_TRUE(boosters.background && boosters.backgroundHard);
        EXPECT_EQ(boosters.backgroundImage->sprite(), hard ? boosters.backgroundHard : boosters.background);
        EXPECT_EQ(boosters.titleImage->sprite(), hard ? boosters.titleHard : boosters.title);
        // The shooter part is checked only if the popup has one, while the booster part is
        // required above.
        if (const ShooterRootDifficultyChange* shooters = popup->shooterRoot.get()) {
            EXPECT_EQ(shooters->backgroundImage->sprite(), hard ? shooters->backgroundHard : shooters->background);
        }
        popups->HideAllPopups();
        Frames(1);
    }
}

// The refill clock started 65 minutes ago. Two lives came back in that time, which turns 2 into 4,
// and 25:00 remains until the next: 65 is twice 30 plus 5, and 30 less 5 is 25. The checks must
// see these 4 lives, so the resource bar has to be ready before they run.
TEST_F(HomescreenTest, TheArrivalChecksRunOnceTheResourceBarHasRefilledTheLives) {
    CompleteLevels(3);
    KPlayer::lives = 2;
    KPlayer::last5LivesTime = TimeConverter::ToStoredText(clock().Now().AddSeconds(-65 * 60));
    bool hudReady = false;
    // Stays at -1 if the listener is never called, so a missing event cannot pass for a refill.
    int32_t livesWhenStarted = -1;
    // The values are taken inside the event, because after Arrive the bar would be ready whatever
    // the order had been. The listener is added before the load that raises it.
    Homescreen::OnMapSceneStarted.AddListener([&] {
        const Homescreen* screen = engine::World::Current().FindObjectOfType<Homescreen>();
        hudReady = screen && screen->hudMap && screen->hudMap->IsInitialized;
        livesWhenStarted = KPlayer::lives;
    });
    int loaded = 0;
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::HomescreenLoadedMessage>(
        [&](const CustomEventSystem::HomescreenLoadedMessage&) { ++loaded; });
    Arrive();
    EXPECT_TRUE(hudReady);
    EXPECT_EQ(livesWhenStarted, 4);
    // One load must announce itself once, even though several frames have passed since.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Homescreen::firstEnterInMap);
    EXPECT_EQ(ui.Text("Canvas/Header/TimeLives"), "25:00");
}

// Sends the screen its messages one after another and then leaves the scene, to show that its
// handlers end with it.
TEST_F(HomescreenTest, TheBusHandlersActOnTheScreenUntilItIsGone) {
    namespace ces = CustomEventSystem;
    CompleteLevels(3);
    Arrive();
    auto& bus = ces::Notifier::Instance();
    int finished = 0;
    auto subscription = bus.Subscribe<ces::MonthlyPassFinishOnboardingFlowMessage>(
        [&](const ces::MonthlyPassFinishOnboardingFlowMessage&) { ++finished; });

    // The play button pressed in its tutorial plays, then ends the onboarding.
    bus.Notify(ces::HomescreenPlayButtonClickedInTutorialMessage{});
    Frames(1);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    // The message has two effects, the level popup and the end of the onboarding, and the second
    // must come exactly once.
    EXPECT_EQ(finished, 1);
    // Empties the stack, so the next check sees what its own message opened.
    popups->HideAllPopups();

    bus.Notify(ces::HomescreenActivatePlayButtonTutorialMessage{});
    Frames(1);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupTutorial));
    popups->HideAllPopups();

    engine::GameObject* background = engine::GameObject::Create("DialogueBackground");
    auto* rt = background->AddComponent<engine::RectTransform>();
    // Position and scale start away from their neutral values, so the zeros and ones below can
    // only come from the handler.
    rt->SetAnchoredPosition({30, 40});
    background->transform().SetLocalScale({2, 2, 1});
    bus.Notify(ces::HomescreenDialogueBackgroundChangeParentMessage(background->handle()));
    EXPECT_EQ(background->parent(), home->dialogueBackgroundRoot.get());
    EXPECT_EQ(background->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, 0}));

    bus.Notify(ces::LastLevelCompletedMessage{});
    EXPECT_TRUE(Homescreen::lastLevelCompleted);

    // An empty scene is enough, since loading it is what destroys the home screen.
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    // The flag is static and survives the screen, so it is cleared by hand. It then stays false
    // after the second message, because no handler is left to set it.
    Homescreen::lastLevelCompleted = false;
    bus.Notify(ces::LastLevelCompletedMessage{});
    EXPECT_FALSE(Homescreen::lastLevelCompleted);
}

}  // namespace
