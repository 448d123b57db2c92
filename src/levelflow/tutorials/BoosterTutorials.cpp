/*
 * Runs two-step booster tutorials as coroutines: show a first step, wait for a flag, show a
 * second. The routines subscribe to their flag before they show the first step, so a click that
 * comes at once is not missed. The in-level boosters share one routine and differ in the data
 * their constructors pass; the rainbow and the pre-level introductions have their own. A routine
 * ends once the second step is shown and does not wait for the player to finish it.
 */
#include "levelflow/tutorials/BoosterTutorials.h"

#include "engine/ui/Button.h"
#include "foundation/KLocalization.h"
#include "gameplay/KHUD.h"

using TutorialRecords::Bubble;
using TutorialRecords::Hand;

// ---- In-level boosters ------------------------------------------------------------------------

engine::Routine TutorialInLevelBooster::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialInLevelBooster::Run(TutorialInLevelBooster* self) {
    // A reference into self that is read again after the wait, so the tutorial object has to stay
    // alive until the routine ends.
    const Steps& steps = self->steps_;
    InfoBubbleTutorialData bubble =
        Bubble(KLocalization::Get(steps.firstText), steps.bubble.x, steps.bubble.y);
    // The popup stands the hand at the booster's button.
    self->_flag.Subscribe();
    TutorialStep::Show({steps.signal, bubble, Hand(0, 0, -40, true)});
    co_await self->_flag.Until();

    self->_flag.Clear();
    // The bubble is reused: the second text appears at the first one's position.
    bubble.BubbleText = KLocalization::Get(steps.secondText);
    TutorialStep::Show({steps.range, bubble, steps.secondHand});
}

// Of the bubble position {-300, -300, 0} Run reads x and y and not the third value.
TutorialThunderbolt::TutorialThunderbolt()
    : TutorialInLevelBooster({ThunderboltOpenTutorialSignal{},
                              {-300, -300, 0},
                              "tutorial_thunderbolt_new_1",
                              {0, 8},
                              "tutorial_thunderbolt_new_2",
                              Hand(-300, 400, 130)}) {}

TutorialShockwave::TutorialShockwave()
    : TutorialInLevelBooster({ShockwaveOpenTutorialSignal{},
                              {-300, -300, 0},
                              "tutorial_shockwave_new_1",
                              {0, 9},
                              "tutorial_shockwave_new_2",
                              Hand(-350, 200, 130)}) {}

TutorialSuperstorm::TutorialSuperstorm()
    : TutorialInLevelBooster({SuperstormOpenTutorialSignal{},
                              {-300, 700, 0},
                              "tutorial_super_storm_new_1",
                              {0, 45},
                              "tutorial_super_storm_new_2",
                              Hand(0, 250, 40, true)}) {}

// ---- Rainbow ----------------------------------------------------------------------------------

engine::Routine TutorialRainbow::StartTutorial() {
    return Run(this);
}

// Without a HUD, a booster button or its Button component nothing is disabled and the tutorial
// goes on all the same.
engine::Routine TutorialRainbow::Run(TutorialRainbow* self) {
    co_await engine::NextFrame();
    // Only the popup's button over it turns the booster on while the step stands.
    if (KHUD* hud = KHUD::Instance())
        if (engine::GameObject* button = hud->PreLevelBooster.get())
            if (auto* clickable = button->GetComponent<engine::Button>()) clickable->SetInteractable(false);
    InfoBubbleTutorialData bubble = Bubble(KLocalization::Get("tutorial_rainbow_new_1"), -200, 600);
    self->_rainbowClicked.Subscribe();
    TutorialStep::Show({RainbowOpenTutorialSignal{}, bubble, Hand(0, 0, -50, true)});
    co_await self->_rainbowClicked.Until();

    self->_rainbowClicked.Clear();
    bubble.BubbleText = KLocalization::Get("tutorial_rainbow_new_2");
    TutorialStep::Show({BallsWithButtonsTutorialData{43, 48}, bubble, Hand(-200, -400, 220)});
}

// ---- Pre-level booster introductions ----------------------------------------------------------

engine::Routine TutorialPreLevelBoosterIntroduction::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialPreLevelBoosterIntroduction::Run(TutorialPreLevelBoosterIntroduction* self) {
    co_await engine::NextFrame();
    self->_plbClicked.Subscribe();
    // Over the level start popup, which stays visible below.
    TutorialStep::ShowOver({self->signal_});
    // Any pre-level booster's activation ends it; a refused toggle posts nothing.
    co_await self->_plbClicked.Until();
    // The signal is all this step is given: unlike the steps of the other tutorials here, it
    // passes no bubble and no hand, and neither does the step before it.
    TutorialStep::ShowOver({PlayButtonSignal{}});
    self->_plbClicked.Clear();
}
