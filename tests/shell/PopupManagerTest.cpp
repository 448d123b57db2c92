/*
 * Checks how the popup controller orders, shows, hides and removes popups. Probe popups registered
 * under the real type names record what the controller tells them, and short scripts such as "Now
 * A; Later B" drive it. The stack and the objects on screen are turned into strings, so a whole
 * state can be compared at once. Further tests cover story dialogues, coroutines that wait for
 * closing, failing or nested shows, the two canvases and the popups preloaded for level scenes.
 */
#include "shell/popups/KSingletonePopupController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KPopup.h"
#include "support/EngineFixture.h"

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using PopupState = Popups::PopupState;

namespace {

// Counts what the manager tells it; closes as the older popups do, through HidePopup.
class ProbePopup : public KPopup {
public:
    // The call is recorded before the hook runs, so the counter and parameters are set even if the
    // hook throws or opens another popup.
    void OnShow(const Parameters& params) override {
        ++shows;
        shown = params;
        if (onShow) onShow(*this);
    }
    void Hide() override {
        ++hides;
        if (auto* manager = Popups::Instance()) manager->HidePopup();
    }
    // Told to the popup that comes back when the one above it goes, not to the one that was
    // closed.
    void AfterHidden() override { ++afterHidden; }

    int shows = 0;
    int hides = 0;
    int afterHidden = 0;
    Parameters shown;
    // Static because the template creates the probe during the show call, before a test could
    // reach the instance. It is shared by all probes, so a test that sets it has to clear it
    // before showing popups that should behave normally.
    static inline std::function<void(ProbePopup&)> onShow;
};

// The letters of the stack examples and the types that stand for them.
const std::map<char, PopupType> kLetters = {{'A', PopupType::PopupQuests},   {'B', PopupType::PopupChapters},
                                            {'C', PopupType::PopupArena},    {'X', PopupType::PopupSurvey},
                                            {'Y', PopupType::PopupTribes},   {'L', PopupType::PopupLoading}};

char LetterOf(PopupType type) {
    for (const auto& [letter, t] : kLetters)
        if (t == type) return letter;
    // A type without a letter appears as '?' in the strings, so an unexpected popup makes the
    // comparison fail visibly.
    return '?';
}

class PopupManagerTest : public testsupport::EngineTest {
protected:
    PopupManagerTest() {
        for (const auto& [letter, type] : kLetters)
            engine::Templates::Register(std::string(Popups::PopupTypeName(type)), [](engine::GameObject& root) {
                // The probes get a RectTransform so that the canvas test can read how the manager
                // stretched them.
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<ProbePopup>();
            });
        manager = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    ~PopupManagerTest() override {
        // A test that ends early could leave its hook set, and it would then run for the popups of
        // the next test.
        ProbePopup::onShow = nullptr;
        for (const auto& [letter, type] : kLetters) engine::Templates::Unregister(std::string(Popups::PopupTypeName(type)));
    }

    // "A(h) B*": bottom first; * shown, (h) hidden, (w) waiting.
    std::string Stack() const {
        std::string out;
        for (const auto& e : manager->popupStack.elements()) {
            if (!out.empty()) out += ' ';
            out += LetterOf(e->type);
            // Every state other than ACTIVE and HIDDEN is written as (w).
            out += e->state == PopupState::ACTIVE ? "*" : e->state == PopupState::HIDDEN ? "(h)" : "(w)";
        }
        return out;
    }
    // Runs "Now A", "Over B", "Later C", "Next C", "Close B", "Reverse B", "HideAll", "Hide".
    void Run(const std::string& script) {
        // Splits the script at semicolons. For "Now A; Later B" the first step ends at 5 and the
        // search resumes at 6. No further semicolon is found, so the second step ends at the size,
        // 14, and at becomes 15, which ends the loop. An empty script runs no step.
        size_t at = 0;
        while (at < script.size()) {
            size_t end = script.find(';', at);
            if (end == std::string::npos) end = script.size();
            std::string step = script.substr(at, end - at);
            at = end + 1;
            while (!step.empty() && step.front() == ' ') step.erase(step.begin());
            // The last character names the type if it is a known letter. "Hide" and "HideAll" end
            // in lowercase letters, which are not keys of the map, so they get None; the lowercase
            // l does not match L.
            const PopupType type = step.size() > 2 && kLetters.count(step.back()) ? kLetters.at(step.back()) : PopupType::None;
            // Without a space, find returns npos and substr takes the whole step, which is how
            // "Hide" becomes its own verb.
            const std::string verb = step.substr(0, step.find(' '));
            // The letter is also passed as the first parameter, so a test can tell which call
            // supplied the parameters a popup was shown with.
            if (verb == "Now") manager->ShowPopupNow(type, {std::string(1, step.back())});
            else if (verb == "Over") manager->ShowPopupOver(type, {std::string(1, step.back())});
            else if (verb == "Later") manager->ShowPopupLater(type, {std::string(1, step.back())});
            else if (verb == "Next") manager->ShowPopupNext(type, {std::string(1, step.back())});
            else if (verb == "Close") manager->ClosePopupByType(type);
            else if (verb == "Reverse") manager->ClosePopupByTypeReverse(type);
            else if (verb == "HideAll") manager->HideAllPopups();
            else if (verb == "Hide") manager->HidePopup();
            else ADD_FAILURE() << "unknown step " << step;
        }
    }
    // Gives null for an empty element, for an element that has no popup object, and for an object
    // without a probe.
    ProbePopup* Probe(const Popups::PopupStack::Element& e) const {
        auto* object = e ? e->popupObject.get() : nullptr;
        return object ? object->GetComponent<ProbePopup>() : nullptr;
    }
    // Searches from the bottom, so of two entries of one type it gives the lower one.
    ProbePopup* ProbeOfType(PopupType type) const {
        for (const auto& e : manager->popupStack.elements())
            if (e->type == type) return Probe(e);
        return nullptr;
    }
    // Which popups are on screen, bottom first.
    std::string Visible() const {
        std::string out;
        // Asks the popup objects rather than the entry states, so a popup marked as shown whose
        // object is switched off, or the reverse, is noticed.
        for (const auto& e : manager->popupStack.elements())
            if (auto* object = e->popupObject.get(); object && object->activeInHierarchy()) out += LetterOf(e->type);
        return out;
    }

    Popups* manager = nullptr;
};

}  // namespace

TEST_F(PopupManagerTest, TheStackFollowsEveryModeAndClosesInOrder) {
    struct Case {
        const char* before;
        const char* call;
        const char* after;
        const char* visible;
        // Closing the top popup again and again: the stack after each close.
        std::vector<std::string> closes;
    };
    // "Now" hides only the previous top, so in "Now A; Over B" then "Now C" A stays visible below
    // the hidden B. "Later" puts a popup at the very bottom. "Next" puts it above the other
    // waiting ones but below the shown and hidden ones: B(w) A* becomes B(w) C(w) A*, while A(h)
    // B* becomes C(w) A(h) B*. Showing a type already on the stack moves its entry to the top
    // instead of adding a second one.
    const Case cases[] = {
        {"", "Now A", "A*", "A", {""}},
        {"", "Over A", "A*", "A", {""}},
        {"", "Later A", "A*", "A", {""}},
        {"", "Next A", "A*", "A", {""}},
        {"Now A", "Now B", "A(h) B*", "B", {"A*", ""}},
        {"Now A", "Over B", "A* B*", "AB", {"A*", ""}},
        {"Now A", "Later B", "B(w) A*", "A", {"B*", ""}},
        {"Now A; Later B", "Later C", "C(w) B(w) A*", "A", {"C(w) B*", "C*", ""}},
        {"Now A; Later B", "Next C", "B(w) C(w) A*", "A", {"B(w) C*", "B*", ""}},
        {"Now A; Later B; Next C", "Next Y", "B(w) C(w) Y(w) A*", "A", {"B(w) C(w) Y*", "B(w) C*", "B*", ""}},
        {"Now A; Now B", "Next C", "C(w) A(h) B*", "B", {"C(w) A*", "C*", ""}},
        {"Now A", "Now A", "A*", "A", {""}},
        {"Now A; Now B", "Now A", "B(h) A(h)", "A", {"B*", ""}},
        {"Now B; Later A", "Now A", "B(h) A*", "A", {"B*", ""}},
        {"Now A", "Close B", "A*", "A", {""}},
        {"Now L; Later X; Over Y", "HideAll", "L*", "L", {""}},
        {"Now A; Over B", "Now C", "A* B(h) C*", "AC", {"A* B*", "A*", ""}},
        {"Now A; Now B; Now C; Now A", "Close A", "B(h) C*", "C", {"B*", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.call);
        Run(c.before);
        Run(c.call);
        EXPECT_EQ(Stack(), c.after);
        EXPECT_EQ(Visible(), c.visible);
        // Each list ends with an empty stack, which the next row relies on because all rows use
        // the same manager.
        for (const std::string& after : c.closes) {
            manager->HidePopup();
            EXPECT_EQ(Stack(), after);
        }
        Frames(1);
    }
}

TEST_F(PopupManagerTest, ShowsAndComebacksTellThePopupOnceAndKeepTheQueuedParameters) {
    Run("Now A; Now A");
    ProbePopup* a = ProbeOfType(PopupType::PopupQuests);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shows, 1);

    Run("Now B; Hide");
    // Hiding A under B keeps its instance, so the pointer stays usable. The return is reported
    // through AfterHidden, without a second OnShow.
    EXPECT_EQ(a->afterHidden, 1);
    EXPECT_EQ(a->shows, 1);

    // Queued with its own parameters; a later Now of the type uses those, not its own.
    Run("Later C");
    manager->ShowPopupNow(PopupType::PopupArena, {std::string("other")});
    ProbePopup* c = ProbeOfType(PopupType::PopupArena);
    ASSERT_NE(c, nullptr);
    std::string shown;
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(c->shown, 0, shown));
    EXPECT_EQ(shown, "C");
}

TEST_F(PopupManagerTest, ClosingByTypeTakesTheLowerOrTheUpperOfTwo) {
    // Two of one type only happen during a story dialogue, where a show always makes its own.
    auto* dialogues = engine::GameObject::Create("Dialogues")->AddComponent<KDialogueManager>();
    // Has to come before the shows, because the start of a dialogue clears popups from the stack.
    dialogues->SetIsInDialogue(true);
    manager->ShowPopupNow(PopupType::PopupQuests, {std::string("lower")});
    manager->ShowPopupNow(PopupType::PopupChapters);
    manager->ShowPopupNow(PopupType::PopupQuests, {std::string("upper")});
    EXPECT_EQ(Stack(), "A(h) B(h) A*");
    // Both entries print as A, so they are held here to tell them apart by identity. Holding the
    // lower one also keeps the entry readable after it has left the stack.
    auto lower = manager->popupStack.Bottom();
    auto upper = manager->popupStack.Top();

    // Searches from the bottom, so the lower entry goes and the shown top is not disturbed.
    manager->ClosePopupByType(PopupType::PopupQuests);
    EXPECT_EQ(Stack(), "B(h) A*");
    EXPECT_EQ(manager->popupStack.Top(), upper);
    EXPECT_FALSE(lower->popupObject);

    manager->ShowPopupNow(PopupType::PopupQuests, {std::string("third")});
    // The top was of the same type, so it stays shown beneath the new one.
    EXPECT_EQ(Stack(), "B(h) A* A*");
    // Searches from the top, so the third popup goes and the former top remains.
    manager->ClosePopupByTypeReverse(PopupType::PopupQuests);
    EXPECT_EQ(Stack(), "B(h) A*");
    EXPECT_EQ(manager->popupStack.Top(), upper);
}

TEST_F(PopupManagerTest, DuringAStoryDialoguePopupsWaitForItsEnd) {
    auto* dialogues = engine::GameObject::Create("Dialogues")->AddComponent<KDialogueManager>();
    // Leaves the stack as B(w) A* L*, with one waiting and two shown popups, so the dialogue has
    // both kinds to clear.
    Run("Now A; Later B; Over L");
    dialogues->SetIsInDialogue(true);
    // Everything but the loading popup went.
    EXPECT_EQ(Stack(), "L*");

    // Hide closes L and empties the stack. On an empty stack "Later A" would normally show A at
    // once; during the dialogue it stays waiting, and IsAnyPopupOpened counts it all the same.
    Run("Hide; Later A");
    EXPECT_EQ(Stack(), "A(w)");
    EXPECT_TRUE(manager->IsAnyPopupOpened());
    dialogues->SetIsInDialogue(false);
    EXPECT_EQ(Stack(), "A*");
}

TEST_F(PopupManagerTest, WaitingForAllPopupsEndsOnlyWhenTheWaitingOnesAreGoneToo) {
    Run("Now A; Later B");
    bool allClosed = false, quitClosed = false;
    struct Waiter : engine::Component {};
    auto* host = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    // The manager and flag are parameters, not captures. The lambda object is gone after this
    // statement while the coroutine goes on, so captures would dangle; parameters are kept in the
    // coroutine's frame.
    host->StartCoroutine([](Popups* m, bool& done) -> engine::Routine {
        co_await m->WaitUntilAllPopupsAreClosed();
        done = true;
    }(manager, allClosed));
    host->StartCoroutine([](Popups* m, bool& done) -> engine::Routine {
        co_await m->WaitUntilPopupIsClosed(PopupType::PopupQuests);
        done = true;
    }(manager, quitClosed));
    Frames(2);
    EXPECT_FALSE(allClosed);
    // Closing A brings up the waiting B. That ends the wait for A's type, but the wait for all
    // popups goes on until B is removed as well.
    manager->HidePopup();
    EXPECT_EQ(Stack(), "B*");
    Frames(2);
    EXPECT_TRUE(quitClosed);
    EXPECT_FALSE(allClosed);
    manager->RemovePopupFromStack(PopupType::PopupChapters);
    Frames(2);
    EXPECT_TRUE(allClosed);
}

TEST_F(PopupManagerTest, QueriesAndTheQuieterRemovals) {
    EXPECT_EQ(manager->OpenedPopupName(), "");
    Run("Now A; Later B; Now C");
    EXPECT_EQ(manager->OpenedPopupName(), "PopupArena");
    // PopupChapters is only waiting here, yet it counts as opened: the query asks for presence on
    // the stack, not for visibility.
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupChapters));
    EXPECT_FALSE(manager->IsOnlyPopupInStack(PopupType::PopupArena));

    // Turns the shown C into a hidden entry, while B keeps its waiting state.
    manager->DeactivateAllPopups();
    EXPECT_EQ(Stack(), "B(w) A(h) C(h)");
    manager->DestroyPopup(PopupType::PopupArena);
    EXPECT_EQ(Stack(), "B(w) A(h)");  // nothing is brought up
    // Despite its name it takes the other entries off the stack, so the waiting B is gone and not
    // merely hidden.
    manager->DeactivateAllOtherPopups(PopupType::PopupQuests);
    EXPECT_EQ(Stack(), "A(h)");
    EXPECT_TRUE(manager->IsOnlyPopupInStack(PopupType::PopupQuests));
    // Removing a type that is not on the stack changes nothing.
    manager->RemovePopupFromStack(PopupType::PopupSurvey);
    EXPECT_EQ(Stack(), "A(h)");
}

TEST_F(PopupManagerTest, AFailingOnShowIsReportedOnceAndThePopupBelowComesBack) {
    Run("Now A");
    // The exception is thrown inside the show call, and the script goes on normally, so the
    // manager has to catch it.
    ProbePopup::onShow = [](ProbePopup&) { throw std::runtime_error("broken art"); };
    Run("Now B");
    ProbePopup::onShow = nullptr;
    EXPECT_EQ(Stack(), "A*");
    EXPECT_EQ(Visible(), "A");
    // For A the failed show looks like B being opened and closed: it is visible again and told so
    // once.
    EXPECT_EQ(ProbeOfType(PopupType::PopupQuests)->afterHidden, 1);
    EXPECT_EQ(log.CountContaining("Failed to instantiate popup"), 1);
    EXPECT_EQ(log.CountContaining("broken art"), 1);
    // The object of the failed popup is looked for after a frame, when it must no longer be in the
    // scene.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("PopupChapters"), nullptr);
}

TEST_F(PopupManagerTest, APopupThatOpensAnotherInItsOnShowEndsBelowIt) {
    ProbePopup::onShow = [](ProbePopup&) {
        // Cleared first, because B's OnShow runs within the call below and would otherwise enter
        // this hook again.
        ProbePopup::onShow = nullptr;
        Popups::Instance()->ShowPopupNow(PopupType::PopupChapters);
    };
    Run("Now A");
    // A was instantiated while B went on top; A's state is written after its OnShow returned.
    EXPECT_EQ(manager->popupStack.Count(), 2);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupChapters);
    // Once B is closed, A must be the single entry and shown.
    Run("Hide");
    EXPECT_EQ(Stack(), "A*");
}

TEST_F(PopupManagerTest, PopupsFillTheirCanvasAndTheNewCanvasIsAboveTheOld) {
    ASSERT_NE(manager->oldCanvas.get(), nullptr);
    ASSERT_NE(manager->newCanvas.get(), nullptr);
    // Both canvases use the same sorting layer, so the orders 1 and 2 decide that the new one is
    // drawn above the old.
    EXPECT_EQ(manager->oldCanvas->sortingLayerName(), "Popup");
    EXPECT_EQ(manager->oldCanvas->sortingOrder(), 1);
    EXPECT_EQ(manager->newCanvas->sortingLayerName(), "Popup");
    EXPECT_EQ(manager->newCanvas->sortingOrder(), 2);
    EXPECT_EQ(manager->rootEl->parent(), &manager->oldCanvas->gameObject());
    EXPECT_EQ(manager->rootElNew->parent(), &manager->newCanvas->gameObject());

    // The third argument places the popup under the root of the new canvas.
    manager->ShowPopupNow(PopupType::PopupQuests, {}, true);
    auto* rt = manager->popupStack.Top()->popupObject->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the popup exactly as large as its
    // parent, whatever size that has.
    EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(manager->popupStack.Top()->popupObject->parent(), manager->rootElNew.get());
}

TEST_F(PopupManagerTest, TheLevelScenesPreloadTheirPopups) {
    engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
    engine::SceneManager::Register("SceneGame", [](engine::Scene&) {});
    // Without this the first scene load would take the manager with it and leave the pointer
    // dangling.
    engine::GameObject::DontDestroyOnLoad(&manager->gameObject());
    Frames(1);  // the manager hears of scene loads from its first frame
    engine::SceneManager::LoadScene("SceneMap");
    Frames(1);
    EXPECT_EQ(manager->loadOrder(), std::vector<PopupType>{PopupType::PopupLevelPlay});
    engine::SceneManager::LoadScene("SceneGame");
    Frames(1);
    // The order carries over between scenes: the entry from SceneMap stays first and SceneGame
    // adds its four behind it.
    EXPECT_EQ(manager->loadOrder(),
              (std::vector<PopupType>{PopupType::PopupLevelPlay, PopupType::PopupLevelTutorial,
                                      PopupType::PopupLevelComplete, PopupType::PopupLevelFailed,
                                      PopupType::PopupLevelRewind}));
}
