// The onboarding's steps on the real home screen: the home dialogue over it, then the tutorial
// popup over the play button.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "foundation/messages/MonthlyPassFinishOnboardingFlowMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "player/KPlayer.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "support/PlayerStateFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
namespace ces = CustomEventSystem;

// Loads the real home screen with three levels passed, so level 4 is next, and a popup controller
// that lives outside the scene. The constructor cannot use fatal assertions, so the tests that
// need the screen first check that home was found.
class HomescreenPlayButtonStepTest : public testsupport::PlayerStateTest {
protected:
    HomescreenPlayButtonStepTest() : PlayerStateTest(12) {
        KLocalization::SetTexts("EN", {{"level", "Level"}, {"play", "Play"}});
        // Static state outlives a test, so it is cleared before anything is registered or loaded.
        Homescreen::ResetForTests();
        KSceneLoading::ResetForTests();
        KMetaData::ResetForTests();
        // The index operator of std::map inserts a default LevelData, which is all these tests
        // need from a level.
        for (int32_t level = 1; level <= 12; ++level) levels[level];
        KMetaData::SetAllLevelsData(&levels);
        KPopupPlaceholder::Install();
        KPopupLevelPlay::RegisterTemplate();
        PopupTutorial::RegisterTemplate();
        HomescreenDialoguePopup::RegisterTemplate();
        Homescreen::Register();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        // The scene load further down would otherwise destroy the controller along with the old
        // scene.
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<Popups>();
        // Without lives the play button would offer more lives instead of opening level 4.
        KPlayer::lives = KPlayer::maxLives;
        finished = ces::Notifier::Instance().Subscribe<ces::MonthlyPassFinishOnboardingFlowMessage>(
            [this](const auto&) { ++onboardingFinished; });
        // Progress has to be in place before the scene loads, because the screen reads it on
        // arrival.
        CompleteLevels(3);
        engine::SceneManager::LoadScene(Homescreen::kSceneName);
        // The screen needs some frames to run its start before the tests use it.
        Frames(10);
        home = engine::World::Current().FindObjectOfType<Homescreen>();
    }
    ~HomescreenPlayButtonStepTest() override {
        KPopupPlaceholder::Uninstall();
        KLocalization::SetTexts("EN", {});
        Homescreen::ResetForTests();
        KMetaData::ResetForTests();
    }
    // Gives null when the stack is empty, when the popup's object is gone, or when another kind of
    // popup is on top.
    PopupTutorial* Tutorial() const {
        auto top = popups->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupTutorial>() : nullptr;
    }
    // Walks up to the root and puts each parent's name in front, so a Button inside a Panel inside
    // a Canvas becomes Canvas/Panel/Button, the form the driver's Click takes.
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name();
        for (engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
        return path;
    }

    std::map<int32_t, LevelData> levels;
    engine::UIDriver ui{*app};
    Popups* popups = nullptr;
    Homescreen* home = nullptr;
    int onboardingFinished = 0;
    ces::Subscription finished;
};

// One message to the screen brings up the tutorial popup, whose copy of the button lies exactly
// over the real one. A click on the copy must then play level 4, end the onboarding and take the
// overlay away with its pause.
TEST_F(HomescreenPlayButtonStepTest, TheCopyOverThePlayButtonOpensTheLevelAndEndsTheOnboarding) {
    ASSERT_NE(home, nullptr);
    ces::Notifier::Instance().Notify(ces::HomescreenActivatePlayButtonTutorialMessage{});
    Frames(2);
    PopupTutorial* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
    HomescreenPlayButtonTutorial* step = tutorial->homescreenPlayButtonTutorial.get();
    ASSERT_NE(step, nullptr);
    const engine::Vector3 play = home->PlayButton->transform().position();
    const engine::Vector3 copy = step->playButtonButton->transform().position();
    // Compared in world positions, because the two buttons sit under different parents.
    EXPECT_NEAR(copy.x, play.x, 1e-3);
    EXPECT_NEAR(copy.y, play.y, 1e-3);
    EXPECT_TRUE(step->playButtonMask->activeInHierarchy());
    // The hand points down at the button from above, twice its usual distance away.
    engine::GameObject& hand = tutorial->tutorialHandUI->gameObject();
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_NEAR(hand.transform().position().x, play.x, 1e-3);
    // The distance of 100 is in the hand's own units, so its world scale is applied before
    // comparing with world positions.
    EXPECT_NEAR(hand.transform().position().y - play.y, 100 * hand.transform().lossyScale().y, 1e-2);
    EXPECT_FLOAT_EQ(hand.transform().localRotation(), 180);

    Frames(45);  // past the guard against a touch left over from before
    // The path is built from the live object, so the test does not depend on where the controller
    // places its popups.
    ASSERT_TRUE(ui.Click(PathOf(step->playButtonButton->gameObject()))) << ui.lastError();
    Frames(2);
    EXPECT_EQ(onboardingFinished, 1);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTutorial));
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial)) << "the overlay's pause ends with it";
    // The level popup has to outlast the tutorial's closing and be the one left on top.
    auto top = popups->popupStack.Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->type, PopupType::PopupLevelPlay);
    EXPECT_EQ(KMetaData::CurrentLevel(), 4);
}

// The dialogue lends its background to the home screen: while it is open the object hangs under
// dialogueBackgroundRoot, and closing the dialogue must still remove it from there.
TEST_F(HomescreenPlayButtonStepTest, TheDialoguesBackgroundSitsInTheHomeScreenWhileTheDialogueLasts) {
    ASSERT_NE(home, nullptr);
    engine::GameObject* root = home->dialogueBackgroundRoot.get();
    ASSERT_NE(root, nullptr);
    int completed = 0;
    // The parameter holds the text keys of the dialogue and a callback for its end. The callback
    // refers to the local counter, so the dialogue has to finish within this test.
    popups->ShowPopupNext(PopupType::HomescreenDialoguePopup,
                          {HomescreenDialoguePopup::PopupData{{"level"}, [&] { ++completed; }}}, true);
    Frames(20);
    auto top = popups->popupStack.Top();
    ASSERT_NE(top, nullptr);
    auto* dialogue = top->popupObject->GetComponent<HomescreenDialoguePopup>();
    ASSERT_NE(dialogue, nullptr);
    engine::GameObject& background = dialogue->backgroundRoot->gameObject();
    EXPECT_EQ(background.parent(), root);
    // Scale and position are checked because a change of parent can leave old values behind that
    // would shift or resize the picture.
    EXPECT_EQ(background.transform().localScale().x, 1);
    EXPECT_EQ(background.GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{0, 0}));
    // A handle can be asked whether its object still exists; the reference above must not be used
    // once the dialogue has closed.
    engine::Handle<engine::GameObject> held = background.handle();
    dialogue->OnContinueButtonClick();
    // Leaves time for the dialogue to close and for its objects to be destroyed.
    Frames(30);

    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(held);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::HomescreenDialoguePopup));
}

// The popup still opens, but mask, hand and pause stay off. A pause taken here would have no
// tutorial step to end it.
TEST_F(HomescreenPlayButtonStepTest, WithoutParametersTheTutorialPopupDoesNothing) {
    popups->ShowPopupNow(PopupType::PopupTutorial, {}, true);
    Frames(2);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_FALSE(Tutorial()->homescreenPlayButtonTutorial->playButtonMask->activeSelf());
    EXPECT_FALSE(Tutorial()->tutorialHandUI->gameObject().activeSelf());
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
}

}  // namespace
