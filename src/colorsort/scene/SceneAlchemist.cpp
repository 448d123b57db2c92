/*
 * Runs the event's home scene. Awake copies the progress, picks the bottle to focus, wires the
 * buttons and posts a message whose handler builds the tower, then gives the scroller its target.
 * When the intro ends, IntroFinished either fills the bottle of a new win or goes straight to the
 * play button. AfterFill follows the fill and either queues the reward popup and ends the event,
 * or shows the play button.
 */
#include "colorsort/scene/SceneAlchemist.h"

#include "colorsort/event/Alchemist.h"
#include "engine/Log.h"
#include "foundation/Extensions.h"
#include "foundation/Notifier.h"
#include "foundation/messages/AlchemistSceneLoaded.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

template <class Member>
std::function<void()> Call(SceneAlchemist& scene, Member member) {
    // Holds a handle and not the raw pointer, so a callback that arrives after the scene object is
    // gone does nothing.
    return [self = scene.handle<SceneAlchemist>(), member] {
        if (SceneAlchemist* s = self.get()) (s->*member)();
    };
}

}  // namespace

// With three wins of which only the last has not been animated the result is 2; with all three
// animated it is 2 as well, by the fallback. No wins give 0 - 1 = -1.
int32_t SceneAlchemist::FindBottleToFocus(const std::vector<ColorSort::AlchemistPlayerLevelData>& passedLevels) {
    for (size_t i = 0; i < passedLevels.size(); ++i)
        if (passedLevels[i].StarsColelcted > 0 && !passedLevels[i].AnimFinished) return static_cast<int32_t>(i);
    return static_cast<int32_t>(passedLevels.size()) - 1;
}

ColorSort::Alchemist* SceneAlchemist::Event() {
    LiveOpsService* registry = LiveOpsService::Instance();
    return registry ? registry->GetLiveOps<ColorSort::Alchemist>() : nullptr;
}

void SceneAlchemist::Awake() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HideAllPopups();
    ColorSort::Alchemist* event = Event();
    if (!event) engine::Log::Error("SceneAlchemist: the colour-sort event is not in the live-ops registry");
    // A copy taken once for this visit; later steps index it with `bottleToFocus`, so the two must
    // be set together.
    passedLevels = event ? event->GetProgress() : std::vector<ColorSort::AlchemistPlayerLevelData>{};
    bottleToFocus = FindBottleToFocus(passedLevels);
    if (ScrollHelper* scroller = canvasScroller.get()) scroller->onIntroFinished = Call(*this, &SceneAlchemist::IntroFinished);

    if (auto* b = playBtn.get()) {
        Extensions::SetListenerWithSound(b->onClick, Call(*this, &SceneAlchemist::PlayAlchemist));
        // Shown once the intro has ended.
        b->gameObject().SetActive(false);
    }
    if (auto* b = settings.get()) Extensions::SetListenerWithSound(b->onClick, Call(*this, &SceneAlchemist::OpenSettings));
    if (auto* b = goToMainMap.get()) Extensions::SetListenerWithSound(b->onClick, Call(*this, &SceneAlchemist::GoToMainMap));
    if (auto* b = infoBtn.get()) Extensions::SetListenerWithSound(b->onClick, Call(*this, &SceneAlchemist::ShowInfoPopup));

    CustomEventSystem::AlchemistSceneLoaded message(bottleHolder, bottleBase, bottleMid, bottleTop);
    // The handler must fill `message.bottles` during this call, since the list is read on the next
    // line.
    CustomEventSystem::Notifier::Instance().Notify(message);
    bottles = message.bottles;

    // The tower can hold fewer bottles than there are wins if its build stopped early, so the
    // index is checked against the bottles too.
    if (bottleToFocus != -1 && bottleToFocus < static_cast<int32_t>(bottles.size())) {
        ScrollHelper* scroller = canvasScroller.get();
        SceneAlchemistBottle* focus = bottles[static_cast<size_t>(bottleToFocus)].get();
        if (scroller && focus)
            scroller->targetVector = scroller->transform().position() - focus->transform().position();
    }
}

void SceneAlchemist::IntroFinished() {
    ColorSort::Alchemist* event = Event();
    // FindBottleToFocus also returns a level whose fill has already played, so the flag is checked
    // again here to tell a new win from a plain return to the scene.
    const bool newWin = bottleToFocus >= 0 && bottleToFocus < static_cast<int32_t>(passedLevels.size()) &&
                        !passedLevels[static_cast<size_t>(bottleToFocus)].AnimFinished;
    SceneAlchemistBottle* bottle =
        bottleToFocus >= 0 && bottleToFocus < static_cast<int32_t>(bottles.size())
            ? bottles[static_cast<size_t>(bottleToFocus)].get()
            : nullptr;
    if (event && newWin) {
        // Marked in the scene's copy and then in the stored progress, which has its own length
        // check because the copy dates from Awake.
        passedLevels[static_cast<size_t>(bottleToFocus)].AnimFinished = true;
        // Saved before the fill, so leaving during it does not play it again.
        auto& levels = event->PlayerData().Levels;
        if (bottleToFocus < static_cast<int32_t>(levels.size()))
            levels[static_cast<size_t>(bottleToFocus)].AnimFinished = true;
        event->SavePLayerData();
        if (bottle) {
            bottle->FillIn(kFillSeconds, Call(*this, &SceneAlchemist::AfterFill));
            // The bottle calls AfterFill itself when the fill ends; going on here would run it too
            // early.
            return;
        }
        // Without a bottle to animate the win still has to lead on, or a finished event would
        // never reach its reward.
        AfterFill();
        return;
    }
    ShowPlayButton();
}

void SceneAlchemist::AfterFill() {
    ColorSort::Alchemist* event = Event();
    if (event && event->IsFinishedEvent()) {
        // Queued before the event is ended; the play button stays hidden on this path.
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupLater(PopupType::PopupAlchemistReward);
        event->End();
        return;
    }
    ShowPlayButton();
}

void SceneAlchemist::ShowPlayButton() {
    ColorSort::Alchemist* event = Event();
    // Also hides the button when there is no event or it is already completed.
    if (auto* b = playBtn.get()) b->gameObject().SetActive(event && !event->IsCompleted());
}

void SceneAlchemist::PlayAlchemist() {
    if (ColorSort::Alchemist* event = Event()) event->LoadLevel(-1, -1);
}

void SceneAlchemist::OpenSettings() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::SettingsPopup);
}

void SceneAlchemist::GoToMainMap() { KSceneLoading::LoadScene("HomescreenScene"); }

void SceneAlchemist::ShowInfoPopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(PopupType::PopupAlchemistInfo);
}
