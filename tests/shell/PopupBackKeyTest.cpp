/*
 * Presses a simulated Escape key and checks what the popup controller does with it in different
 * scenes, in the colour-sort question, and when a blocking condition or an open popup comes first.
 * The fixture registers empty scenes and the popup templates, creates a controller that survives
 * scene loads, and adds an input source to the app. A test presses the key by writing a change
 * into that source's slot and running a frame, in which the source applies it to the input state.
 * The outcome is then read from the active scene, the popup stack and a count of homescreen
 * messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GoToHomescreenMessage.h"
#include "garden/KSceneGarden.h"
#include "map/hud/KQuestsSidebar.h"
#include "player/KPlayer.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/messages/CurrentScreenOpenMessenger.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/SystemPopups.h"
#include "support/EngineFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

namespace {

// Applies the change it holds once, on the next frame's poll.
class PendingInput : public engine::InputSource {
public:
    // The slot is a reference to the caller's pointer, so constructing the source aims that
    // pointer at change_. It can be written through only while this source lives.
    explicit PendingInput(std::function<void(engine::InputState&)>*& slot) { slot = &change_; }
    void Poll(int, engine::InputState& state) override {
        // The exchange empties change_ before the call, so later polls find nothing to apply until
        // the slot is filled again.
        if (change_) std::exchange(change_, nullptr)(state);
    }

private:
    std::function<void(engine::InputState&)> change_;
};

class StubbornPopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {
        ++hides;
        // Comes after the count, because HidePopup destroys the object this method runs on.
        if (auto* m = Manager::Instance()) m->HidePopup();
    }
    // Kept outside the popup, which its hide destroys.
    static inline int hides = 0;
};

const char* const kScenes[] = {"ScenePlay",   "SceneGame",  "SceneMap",      "HomescreenScene", "SceneGarden",
                               "SceneArena",  "SceneAlchemist", "ColorSortGame", "SceneOther"};

class PopupBackKeyTest : public testsupport::EngineTest {
protected:
    PopupBackKeyTest() {
        app->AddInputSource(std::make_unique<PendingInput>(pending_));
        // The builders are empty, so a loaded scene holds only what a test creates in it and what
        // was kept across the load.
        for (const char* scene : kScenes) engine::SceneManager::Register(scene, [](engine::Scene&) {});
        engine::Templates::Register("PopupQuests", [](engine::GameObject& root) { root.AddComponent<StubbornPopup>(); });
        SystemPopups::RegisterTemplates();
        KLocalization::SetTexts("EN", {{"pop_winterquit_title", "Leave?"},
                                       {"quit_description", "Progress is lost."},
                                       {"resume", "Resume"},
                                       {"quit", "Quit"}});
        auto* object = engine::GameObject::Create("PopupController");
        // The tests change scenes while they hold the manager pointer, so its object has to
        // outlive each load.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<Manager>();
        homeMessages = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::GoToHomescreenMessage>(
            [this](const auto&) { ++goHome; });
    }
    // These settings are global and outlive the fixture. A backDisabled left true, for example,
    // would block the key in the next test.
    ~PopupBackKeyTest() override {
        engine::Templates::Unregister("PopupQuests");
        KSceneGarden::backDisabled = false;
        CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex = -1;
        KLocalization::SetTexts("EN", {});
    }
    // The slot holds one change, so press and release each need their own frame; writing both
    // before a frame would lose the press. Both frames have run on return, so callers can check
    // the result at once.
    void PressBack() {
        *pending_ = [](engine::InputState& s) { s.KeyDown("Escape"); };
        Frames(1);
        *pending_ = [](engine::InputState& s) { s.KeyUp("Escape"); };
        Frames(1);
    }
    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }

    std::function<void(engine::InputState&)>* pending_ = nullptr;
    Manager* manager = nullptr;
    int goHome = 0;
    CustomEventSystem::Subscription homeMessages;
};

}  // namespace

TEST_F(PopupBackKeyTest, EachSceneHasItsOwnAction) {
    // A null arrange means the scene needs no setup, an empty topPopup means that no popup may be
    // open, and goHome is the exact number of messages expected.
    struct Case {
        const char* scene;
        std::function<void()> arrange;
        const char* sceneAfter;
        const char* topPopup;
        int goHome;
    };
    // Rows that share a scene show the state that decides. On SceneMap the key leads to ScenePlay,
    // but with the sidebar open it stays on the map. On HomescreenScene the index kHomescreenIndex
    // leads to ScenePlay without a message, while index 4 stays and sends one.
    const Case cases[] = {
        {"ScenePlay", nullptr, "ScenePlay", "PopupExitGame", 0},
        {"SceneMap", nullptr, "ScenePlay", "", 0},
        {"SceneMap", [] { engine::GameObject::Create("Sidebar")->AddComponent<KQuestsSidebar>()->OpenSidebar(); }, "SceneMap", "", 0},
        {"HomescreenScene",
         [] { CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex = CurrentScreenOpenMessenger::kHomescreenIndex; },
         "ScenePlay", "", 0},
        {"HomescreenScene", [] { CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex = 4; }, "HomescreenScene",
         "", 1},
        {"SceneGarden", nullptr, "HomescreenScene", "", 0},
        {"SceneArena", nullptr, "HomescreenScene", "", 0},
        {"SceneAlchemist", nullptr, "HomescreenScene", "", 0},
        {"ColorSortGame", nullptr, "ColorSortGame", "PopupDefaultDialogue", 0},
        {"SceneOther", nullptr, "SceneOther", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        // Reset after entering, so that only messages caused by the key press count for this row.
        goHome = 0;
        if (c.arrange) c.arrange();
        PressBack();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.sceneAfter);
        EXPECT_EQ(manager->OpenedPopupName(), c.topPopup);
        EXPECT_EQ(goHome, c.goHome);
        // The manager is shared by all rows. The PopupExitGame opened by the first row would
        // otherwise still be on the stack and meet the next row's key press.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(PopupBackKeyTest, TheColourSortQuestionResumesOrQuits) {
    Enter("ColorSortGame");
    PressBack();
    auto* dialogue = manager->popupStack.Top()->popupObject->GetComponent<Popups::PopupDefaultDialogue>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(manager->popupStack.Top()->popupObject->parent(), manager->rootElNew.get());
    EXPECT_EQ(dialogue->title->text(), "Leave?");
    EXPECT_EQ(dialogue->description->text(), "Progress is lost.");
    EXPECT_EQ(dialogue->okButtonTxt->text(), "Resume");
    EXPECT_EQ(dialogue->cancelButtonTxt->text(), "Quit");
    EXPECT_FALSE(dialogue->adButton->gameObject().activeSelf());
    // The colour-sort event's own picture of a lost level.
    ASSERT_NE(dialogue->img->sprite(), nullptr);
    EXPECT_EQ(dialogue->img->sprite(), KPlayer::GetSkin(KSkinEvent::Alchemist)->GetImage("level_fail"));

    dialogue->okButton->onClick.Invoke();
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ColorSortGame");

    PressBack();
    // The earlier pointer belongs to the question that was closed, so the dialogue is fetched
    // again from the new top.
    dialogue = manager->popupStack.Top()->popupObject->GetComponent<Popups::PopupDefaultDialogue>();
    dialogue->cancelButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneAlchemist");
}

TEST_F(PopupBackKeyTest, BlockingConditionsAndTheTopPopupComeFirst) {
    Enter("ScenePlay");
    auto* dialogues = engine::GameObject::Create("Dialogues")->AddComponent<KDialogueManager>();
    engine::GameObject::DontDestroyOnLoad(&dialogues->gameObject());
    // Each entry turns one condition on or off. The loop clears it again before the next, so every
    // condition has to block the key by itself.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> blockers = {
        {"story dialogue", [&](bool on) { dialogues->SetIsInDialogue(on); }},
        {"garden tutorial", [&](bool on) { dialogues->isGardenTutorialActive = on; }},
        {"garden back disabled", [](bool on) { KSceneGarden::backDisabled = on; }},
        {"intro animation", [&](bool on) { manager->introAnimActive = on; }},
        {"level tutorial", [&](bool on) {
             // Puts an entry on the stack directly, without a show call, so the tutorial counts as
             // present although nothing was instantiated for it.
             if (on)
                 manager->popupStack.PushBottom(std::make_shared<Manager::PopupStackElement>(Manager::PopupStackElement{
                     PopupType::PopupLevelTutorial, Manager::PopupState::HIDDEN, {}, {}, false}));
             else manager->RemovePopupFromStack(PopupType::PopupLevelTutorial);
         }},
    };
    for (const auto& [name, set] : blockers) {
        SCOPED_TRACE(name);
        set(true);
        PressBack();
        // With nothing in the way, the key opens PopupExitGame in ScenePlay, so its absence shows
        // that the condition held the key back.
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupExitGame));
        set(false);
    }

    // A popup that cannot be closed takes the key and stays.
    manager->ShowPopupNow(PopupType::PopupQuests);
    auto* stubborn = manager->popupStack.Top()->popupObject->GetComponent<StubbornPopup>();
    stubborn->canBeClosed = false;
    // The counter is static and keeps its value between popups and tests, so it starts from zero
    // here.
    StubbornPopup::hides = 0;
    PressBack();
    EXPECT_EQ(StubbornPopup::hides, 0);
    EXPECT_EQ(manager->OpenedPopupName(), "PopupQuests");
    // One that can is closed by it.
    stubborn->canBeClosed = true;
    PressBack();
    EXPECT_EQ(StubbornPopup::hides, 1);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    // A waiting popup on top leaves the key to the scene.
    manager->ShowPopupNow(PopupType::PopupQuests);
    manager->DeactivateAllPopups();
    // The entry is pushed by hand in the INACTIVE state above the hidden PopupQuests. The key
    // passes over both and opens the exit question of ScenePlay.
    manager->popupStack.PushTop(std::make_shared<Manager::PopupStackElement>(
        Manager::PopupStackElement{PopupType::PopupInfo, Manager::PopupState::INACTIVE, {}, {}, false}));
    PressBack();
    EXPECT_EQ(manager->OpenedPopupName(), "PopupExitGame");
}
