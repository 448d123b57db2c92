/*
 * Runs the level tutorials that take more than one popup, as coroutines that show a step, wait for
 * a message and then show the next. Each Run gets the tutorial object by pointer, so the object
 * has to outlive the run. A wait is subscribed before its popup is shown, so that a message that
 * comes at once is not missed, and cleared afterwards, ready for the next run. A step that locks
 * the shooter has to be matched by an unlock further on.
 */
#include "levelflow/tutorials/GuidedTutorials.h"

#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialRecords.h"

using TutorialRecords::Bubble;
using TutorialRecords::Hand;

namespace {

std::string Text(const char* key) {
    return KLocalization::Get(key);
}

// Does nothing when there is no shooter. The popup sets the same flag after the shot of a step
// that carries DisableShooterTutorialSignal, so a Run calls this with false to undo it.
void LockShooter(bool locked) {
    if (KShooter* shooter = KShooter::Instance()) shooter->tutorialAcitve = locked;
}

}  // namespace

// ---- Aim and swap -----------------------------------------------------------------------------

engine::Routine TutorialAim::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialAim::Run(TutorialAim* self) {
    co_await engine::NextFrame();
    self->_openSwitchBallTutorial.Subscribe();
    // The range is half open: 0 to 5 marks marbles 0 to 4, and the popup's hand points at (0 + 5 -
    // 1) / 2, marble 2.
    TutorialStep::Show({BallsWithButtonsTutorialData{0, 5}, Bubble(Text("tutorial_aim_new"), -200, 0),
                        Hand(200, -500, -40, true)});
    co_await self->_openSwitchBallTutorial.Until();
    self->_openSwitchBallTutorial.Clear();
    // A temporary will do here, because the swap step waits for nothing and is over when the call
    // returns.
    TutorialSwap().StartTutorial();
}

void TutorialSwap::StartTutorial() {
    InfoBubbleTutorialData bubble;
    HandTutorialData hand;
    if (PlatformInfo::IsAndroid() || PlatformInfo::IsIOS()) {
        bubble = Bubble(Text("tutorial_swap_new_1"), -400, -200);
        hand = Hand(-50, 0, -40, true);
    } else {
        // A mouse swaps with its right button, which a hand cannot show: the text says it and
        // the hand stands off the screen at zero size.
        bubble = Bubble(kDesktopText, -400, -200);
        hand.positionPortrait = hand.positionLandscape = {-7000, 0, 0};
        hand.scalePortrait = hand.scaleLandscape = {0, 0, 0};
        hand.rotationPortrait = hand.rotationLandscape = {0, 0, 0};
    }
    // The flag goes before the popup shows, so that the shooter's platforms take clicks while the
    // player is asked to swap.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialIsOn = false;
    TutorialStep::Show({ShooterOpenTutorialSignal{}, bubble, hand});
}

// ---- Dragonfly --------------------------------------------------------------------------------

engine::Routine TutorialDragonfly::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialDragonfly::Run(TutorialDragonfly* self) {
    const BallsWithButtonsTutorialData range{0, 3};
    InfoBubbleTutorialData bubble = Bubble(Text("tutorial_dragonfly_new_2"), -250, 500);
    self->_readMessage.Subscribe();
    // ReadMessageTutorialSignal in the list makes the popup send that message when it is tapped
    // away, which ends the wait below.
    TutorialStep::Show(
        {ScoreOrTimerOpenTutorialSignal{}, ReadMessageTutorialSignal{}, Hand(0, 600, 50, true), bubble});
    co_await self->_readMessage.Until();
    self->_readMessage.Clear();

    bubble.BubblePosPortrait = bubble.BubblePosLandscape = {-300, -600, 0};
    bubble.BubbleText = Text("tutorial_dragonfly_new_1");
    TutorialStep::Show({range, bubble, Hand(0, 600, 320, true)});
}

// ---- Chakra -----------------------------------------------------------------------------------

engine::Routine TutorialChakra::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialChakra::Run(TutorialChakra* self) {
    // The meter is set just short of full, so that little is left for the player to fill.
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::ChakraFillUpToMessage(OneMarbleUntilFullChakra, false));
    // The shooter is held for the half second in between, so that no shot goes off before the
    // first popup.
    LockShooter(true);
    co_await engine::WaitForSeconds(0.5f);

    LockShooter(false);
    // Read once into a local, so both popups of a run use the same set of texts.
    const bool shooterTexts = self->_isShooterTutorial;
    InfoBubbleTutorialData bubble =
        Bubble(Text(shooterTexts ? "tutorial_shooter_chakra" : "tutorial_chakra_new_1"), -300, 500);
    self->_chakraMessageRead.Subscribe();
    // Subscribed together with the first wait, so a meter that fills early is still noticed when
    // the run comes to wait for it.
    self->_chakraIsFull.Subscribe();
    TutorialStep::Show({ChakraOpenTutorialSignal{}, ReadMessageTutorialSignal{}, bubble});
    co_await self->_chakraMessageRead.Until();
    // The player plays on until a match fills the meter and its marble reaches the shooter.
    co_await self->_chakraIsFull.Until();

    self->_chakraMessageRead.Clear();
    self->_chakraIsFull.Clear();
    bubble.BubbleText = Text(shooterTexts ? "tutorial_shooter_chakra_2" : "tutorial_chakra_new_2");
    self->_shooterAndChakraMessageRead.Subscribe();
    TutorialStep::Show({ShooterAndChakraOpenTutorialSignal{}, bubble});
    LockShooter(false);
    co_await self->_shooterAndChakraMessageRead.Until();

    self->_shooterAndChakraMessageRead.Clear();
    // The object serves later runs too, and without this reset they would keep the shooter texts.
    self->_isShooterTutorial = false;
}

// ---- Boss -------------------------------------------------------------------------------------

engine::Routine TutorialGap::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialGap::Run(TutorialGap* self) {
    InfoBubbleTutorialData bubble = Bubble(Text("tutorial_boss_1"), -300, 100);
    self->_gapCreated.Subscribe();
    TutorialStep::Show(
        {BallsWithButtonsTutorialData{0, 5}, VizozudOpenTutorialSignal{}, bubble, Hand(-200, -500, 220)});
    co_await self->_gapCreated.Until();

    self->_gapCreated.Clear();
    bubble.BubbleText = Text("tutorial_boss_2");
    // The shot at the boss leaves the shooter locked until the boss stands on its next stand.
    self->_vizozudMoved.Subscribe([] { LockShooter(false); });
    TutorialStep::Show(
        {VizozudOpenTutorialSignal{}, bubble, Hand(-200, -500, 220), DisableShooterTutorialSignal{}});
    co_await self->_vizozudMoved.Until();

    self->_vizozudMoved.Clear();
    // The shot through the boss's button stood the chains.
    KMain::GF(KMain::GameFlow::FORWARD);
    bubble.BubbleText = Text("tutorial_boss_3");
    bubble.BubblePosPortrait = bubble.BubblePosLandscape = {-200, -650, 0};
    TutorialStep::Show({ReadMessageTutorialSignal{}, VizozudOpenTutorialSignal{}, bubble});
}

// ---- Colour bomb ------------------------------------------------------------------------------

engine::Routine TutorialColorBomb::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialColorBomb::Run(TutorialColorBomb* self) {
    InfoBubbleTutorialData bubble = Bubble(Text("tutorial_color_bomb_new_1"), -200, 500);
    self->_colorBombCreated.Subscribe();
    // Marbles 5 and 6 get buttons and the hand takes (5 + 7 - 1) / 2, marble 5. The disable signal
    // locks the shooter after the shot, to hold back a second one until the bomb exists.
    TutorialStep::Show({BallsWithButtonsTutorialData{5, 7}, bubble, Hand(100, -100, -40, true),
                        DisableShooterTutorialSignal{}});
    co_await self->_colorBombCreated.Until();

    self->_colorBombCreated.Clear();
    // Undoes that lock before the next popup asks for a shot.
    LockShooter(false);
    bubble.BubbleText = Text("tutorial_color_bomb_new_2");
    TutorialStep::Show({BallsWithButtonsTutorialData{22, 23}, bubble, Hand(150, -200, -40, true)});
}

// ---- Fireball ---------------------------------------------------------------------------------

engine::Routine TutorialFireball::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialFireball::Run(TutorialFireball* self) {
    InfoBubbleTutorialData bubble = Bubble(Text("tutorial_fireball_new_1"), -300, -600);
    self->_comboFinished.Subscribe();
    TutorialStep::Show(
        {BallsWithButtonsTutorialData{5, 8}, DisableShooterTutorialSignal{}, bubble, Hand(-250, -100, 220)});
    co_await self->_comboFinished.Until();

    self->_comboFinished.Clear();
    LockShooter(false);
    bubble.BubbleText = Text("tutorial_fireball_new_2");
    bubble.BubblePosPortrait = bubble.BubblePosLandscape = {-300, 600, 0};
    // Marbles 22 to 27, with the hand on (22 + 28 - 1) / 2 = 24. If the chain is shorter, the
    // popup clips the range to the marbles there are.
    TutorialStep::Show({BallsWithButtonsTutorialData{22, 28}, bubble, Hand(-350, -400, 140)});
}

// ---- Double path ------------------------------------------------------------------------------

engine::Routine TutorialDoublePath::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialDoublePath::Run(TutorialDoublePath* self) {
    InfoBubbleTutorialData bubble = Bubble(Text("tutorial_double_path_new_1"), -200, 0);
    self->_shouldHighlightHoles.Subscribe();
    // Marbles 0 to 6 are shown without buttons, so the player reads and taps rather than shoots,
    // and the tap's message ends the wait.
    TutorialStep::Show({BallsWithoutButtonsTutorialData{0, 7}, ReadMessageTutorialSignal{}, bubble});
    co_await self->_shouldHighlightHoles.Until();

    self->_shouldHighlightHoles.Clear();
    bubble.BubbleText = Text("tutorial_double_path_new_2");
    bubble.BubblePosPortrait = bubble.BubblePosLandscape = {-200, 175, 0};
    TutorialStep::Show({TwoHolesOpenTutorialSignal{}, bubble});
}
