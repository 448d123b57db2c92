/*
 * Drives the home-screen dialogue popup through the real popup manager and checks its paging,
 * completion callback, closing, background and continue button. A dialogue is queued with text
 * keys and an optional callback, frames are run until it is up, then clicks turn its pages. On
 * showing, the popup hands its background over by a bus message, and the fixture plays the home
 * screen's part by adopting it under a root of its own. Helpers read the popup from the top of the
 * manager's stack, so they follow whichever popup is there. A second fixture draws the dialogue
 * over a small home screen and samples pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenDialogueBackgroundChangeParentMessage.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using Data = HomescreenDialoguePopup::PopupData;

namespace {

class HomescreenDialoguePopupTest : public testsupport::PresentationTest {
protected:
    // Templates and texts are registered before any popup is shown, and the background
    // subscription is in place by then too, so the first hand-over is already counted.
    HomescreenDialoguePopupTest() : PresentationTest(540, 960, false) {
        engine::SortingLayers::Define({"Default", "Popup"});
        SystemPopups::RegisterTemplates();
        KLocalization::SetTexts("EN", {{"pass_intro_1", "Welcome!"}, {"pass_intro_2", "Win levels."}, {"pass_intro_3", "Go!"}});
        auto* object = engine::GameObject::Create("PopupController");
        manager = object->AddComponent<Manager>();
        // Where the home screen keeps the dialogue's background.
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        homeRoot = engine::GameObject::Create("DialogueBackgroundRoot", canvas);
        homeRoot->AddComponent<engine::RectTransform>()->Stretch();
        takeBackground = CustomEventSystem::Notifier::Instance()
                             .Subscribe<CustomEventSystem::HomescreenDialogueBackgroundChangeParentMessage>(
                                 [this](const auto& m) {
                                     ++backgroundsHanded;
                                     // The counter rises before this null check, so a message
                                     // carrying no background would still count as handed over.
                                     if (engine::GameObject* b = m.Background().get()) {
                                         b->SetParent(homeRoot, false);
                                         b->transform().SetLocalScale({1, 1, 1});
                                         b->template GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
                                     }
                                 });
    }
    // The texts are static state that outlives the fixture, so they are emptied for whichever test
    // runs next.
    ~HomescreenDialoguePopupTest() override { KLocalization::SetTexts("EN", {}); }

    // Null when the stack is empty, when the top entry's object is gone, or when the top popup is
    // of another type. The helpers below dereference the result unchecked, so they need an open
    // dialogue.
    HomescreenDialoguePopup* Popup() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<HomescreenDialoguePopup>() : nullptr;
    }
    // The speech bubble, clicked the way a player would.
    std::string PanelPath() const {
        std::string path = "Panel";
        // Walks from the popup to the root, putting each name in front: a popup P under a root R
        // gives "R/P/Panel".
        for (engine::GameObject* o = &Popup()->gameObject(); o; o = o->parent()) path = o->name() + "/" + path;
        return path;
    }
    std::string State() const {
        return Popup()->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name;
    }
    bool ArrowShown() const { return Popup()->moreTextArrow->enabled(); }
    std::string Page() const { return Popup()->dialogueText->text(); }
    // Adds one for each recorded play of the clip. Turning a page plays the same clip as closing,
    // so a two-page dialogue read to its end counts 2.
    int CloseSounds() const {
        int n = 0;
        for (const auto& clip : recorder.Played()) n += clip == "FX/Sounds/PopupClose";
        return n;
    }

    // Installed by its initializer, which runs before the constructor body, so sounds are recorded
    // from before the popup manager exists.
    engine::AudioRecorder& recorder = engine::Audio::InstallRecorder();
    Manager* manager = nullptr;
    engine::GameObject* homeRoot = nullptr;
    int backgroundsHanded = 0;
    // Declared last, hence destroyed first among the members, ahead of the root and counter that
    // its handler reaches through the captured pointer.
    CustomEventSystem::Subscription takeBackground;
};

TEST_F(HomescreenDialoguePopupTest, PagesShowTheArrowWhileMoreFollowAndTheLastClickCompletes) {
    const struct {
        std::vector<std::string> keys;
        std::vector<std::string> texts;
        std::vector<bool> arrows;
    } cases[] = {
        {{"pass_intro_1"}, {"Welcome!"}, {false}},
        {{"pass_intro_1", "pass_intro_2", "pass_intro_3"}, {"Welcome!", "Win levels.", "Go!"}, {true, true, false}},
    };
    // Both cases share one manager, so the second starts properly because the first has closed its
    // popup. The callback also holds a reference to this iteration's counter, another reason to
    // finish closing before the iteration ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        int completed = 0;
        manager->ShowPopupNext(PopupType::HomescreenDialoguePopup, {Data{c.keys, [&] { ++completed; }}}, true);
        Frames(20);
        ASSERT_NE(Popup(), nullptr);
        // With three keys the arrow reads true, true, false, and the counter must still be 0
        // before the third click, which takes it to 1.
        for (size_t page = 0; page < c.keys.size(); ++page) {
            EXPECT_EQ(Page(), c.texts[page]);
            EXPECT_EQ(ArrowShown(), c.arrows[page]) << "page " << page;
            EXPECT_EQ(completed, 0);
            ASSERT_TRUE(driver->Click(PanelPath()))
                << driver->lastError();
        }
        EXPECT_EQ(completed, 1);
        // A click during the closing animation neither completes again nor reopens a page.
        Popup()->OnContinueButtonClick();
        EXPECT_EQ(completed, 1);
        Frames(30);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::HomescreenDialoguePopup));
    }
}

// The callback takes a snapshot of the popup at the moment it runs, which is compared afterwards
// with the state once the click has returned.
TEST_F(HomescreenDialoguePopupTest, TheCompletionRunsBeforeTheClosingAnimation) {
    bool stillOpen = false;
    // Starts at -1 so that a callback that never ran can't be mistaken for one that ran before any
    // sound.
    int soundsAtCompletion = -1;
    std::string stateAtCompletion;
    manager->ShowPopupNext(PopupType::HomescreenDialoguePopup,
                           {Data{{"pass_intro_1", "pass_intro_2"}, [&] {
                                     stillOpen = manager->IsPopupOpened(PopupType::HomescreenDialoguePopup);
                                     soundsAtCompletion = CloseSounds();
                                     stateAtCompletion = State();
                                 }}},
                           true);
    Frames(20);
    Popup()->OnContinueButtonClick();
    EXPECT_EQ(CloseSounds(), 1) << "the page turn";
    Popup()->OnContinueButtonClick();
    EXPECT_TRUE(stillOpen);
    // Still 1 inside the callback and 2 after the click: the closing sound is played once the
    // completion has returned.
    EXPECT_EQ(soundsAtCompletion, 1);
    EXPECT_EQ(stateAtCompletion, "Open");
    EXPECT_EQ(CloseSounds(), 2);
    // One frame lets the animator enter its closing state, and is short enough that the popup
    // still exists to be asked.
    Frames(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(State(), "Close");
}

TEST_F(HomescreenDialoguePopupTest, TheBackgroundLivesUnderTheHomeScreenUntilThePopupGoes) {
    manager->ShowPopupNext(PopupType::HomescreenDialoguePopup, {Data{{"pass_intro_1"}, nullptr}}, true);
    Frames(20);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(backgroundsHanded, 1);
    // Reached through the popup's own reference, which still leads to the background after it has
    // moved to another parent.
    engine::GameObject* background = Popup()->backgroundRoot->gameObject().handle().get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent(), homeRoot);
    EXPECT_TRUE(background->activeInHierarchy());
    // A handle turns false once its object is destroyed, so it can be tested after the popup has
    // gone, when the raw pointer could not.
    engine::Handle<engine::GameObject> held = background->handle();

    // Hidden under another popup, the background hides with it.
    manager->DeactivateAllPopups();
    // The background is no longer a child of the popup, so hiding the popup would not hide it by
    // itself. Its own active flag is checked here, as the home root stays active throughout.
    EXPECT_FALSE(held->activeSelf());
    manager->ShowPopupFromTop();
    EXPECT_TRUE(held->activeSelf());

    Popup()->OnContinueButtonClick();  // no completion action: it only closes
    Frames(30);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::HomescreenDialoguePopup));
    EXPECT_FALSE(held) << "destroyed with the popup";
    EXPECT_TRUE(homeRoot->children().empty());
}

// Shows a valid popup first, so that each failed show has something to fall back to.
TEST_F(HomescreenDialoguePopupTest, ADialogueWithoutPagesFailsItsShowAndThePopupBelowComesBack) {
    manager->ShowPopupNow(PopupType::PopupDefaultDialogue, {}, true);
    Frames(2);
    // Two ways to have no pages: dialogue data with an empty key list, and no parameters at all.
    // The first callback fails the test if it is ever run.
    const Manager::Parameters broken[] = {{Data{{}, [] { FAIL() << "no page, nothing to complete"; }}}, {}};
    for (const auto& params : broken) {
        manager->ShowPopupNow(PopupType::HomescreenDialoguePopup, params, true);
        Frames(2);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::HomescreenDialoguePopup));
        EXPECT_EQ(manager->OpenedPopupName(), "PopupDefaultDialogue");
        EXPECT_TRUE(homeRoot->children().empty()) << "no background handed over";
    }
    // One logged failure for each of the two broken parameter sets.
    EXPECT_EQ(log.CountContaining("Failed to instantiate popup"), 2);
    EXPECT_EQ(backgroundsHanded, 0);
}

TEST_F(HomescreenDialoguePopupTest, TheContinueButtonCanBeHeldBack) {
    int completed = 0;
    manager->ShowPopupNext(PopupType::HomescreenDialoguePopup, {Data{{"pass_intro_1"}, [&] { ++completed; }}}, true);
    Frames(20);
    // Kept because the same path is clicked twice, once with the button disabled and once enabled.
    const std::string panel = PanelPath();
    Popup()->DisableContinueButton();
    // The click's result is left unchecked, as the untouched counter is what shows that the button
    // was held back.
    driver->Click(panel);
    EXPECT_EQ(completed, 0);
    // Beside the bubble a tap is taken by the popup and does nothing.
    engine::GameObject* beside = driver->TopAt({20, 940});
    ASSERT_NE(beside, nullptr);
    // The topmost object at that point is a direct child of the popup, so the tap doesn't fall
    // through to the screen beneath.
    EXPECT_EQ(beside->parent(), &Popup()->gameObject());
    driver->TapAt({20, 940});
    EXPECT_EQ(completed, 0);
    Popup()->EnableContinueButton();
    ASSERT_TRUE(driver->Click(panel));
    EXPECT_EQ(completed, 1);
}

}  // namespace

namespace {

// The dialogue drawn over a home screen, written as a picture.
class HomescreenDialogueRenderTest : public testsupport::PresentationTest {
protected:
    HomescreenDialogueRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        SystemPopups::RegisterTemplates();
        KLocalization::SetTexts("EN", {{"pass_intro_1", "Welcome to the pass! Win levels to fill it and open its rewards."},
                                       {"pass_intro_2", "Tap Play to begin."}});
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        // The blue value 110 is what the dimming check in the test measures against.
        engine::DefaultControls::CreatePanel(canvas, "HomeBackground", engine::Color::FromRGBA8(36, 62, 110));
        engine::GameObject* play = engine::DefaultControls::CreateButton(canvas, "PlayButton", "Level 4", {320, 130});
        play->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -150});
        engine::GameObject* root = engine::GameObject::Create("DialogueBackgroundRoot", canvas);
        root->AddComponent<engine::RectTransform>()->Stretch();
        // Stands in for the home screen's listener; without it the background would not be moved
        // under this root, between the home screen and the popup.
        take = CustomEventSystem::Notifier::Instance()
                   .Subscribe<CustomEventSystem::HomescreenDialogueBackgroundChangeParentMessage>([root](const auto& m) {
                       if (engine::GameObject* b = m.Background().get()) b->SetParent(root, false);
                   });
    }
    ~HomescreenDialogueRenderTest() override { KLocalization::SetTexts("EN", {}); }

    Manager* manager = nullptr;
    CustomEventSystem::Subscription take;
};

TEST_F(HomescreenDialogueRenderTest, TheBubbleSitsLowOverTheDimmedHomeScreen) {
    manager->ShowPopupNext(PopupType::HomescreenDialoguePopup, {Data{{"pass_intro_1", "pass_intro_2"}, nullptr}}, true);
    Frames(30);
    Draw();
    // The folder is made first, relative to the working directory, so that the picture has
    // somewhere to be written.
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/home-dialogue.png"));
    // The bubble, light, above the play button; the home screen around it darkened by the background.
    EXPECT_TRUE(Near(PixelAt(90, 600), engine::Color32(250, 244, 228), 10));
    const auto above = PixelAt(500, 150);
    ASSERT_TRUE(above.has_value());
    // The panel's own blue is 110, so the dimmed pixel must fall strictly between 10 and 90: 50
    // would pass, while 95 would count as not dimmed and 5 as blacked out.
    EXPECT_LT(above->b, 110 - 20) << "dimmed";
    EXPECT_GT(above->b, 10) << "still seen";
}

}  // namespace
