/*
 * Shows the tutorials that need one popup and then end. The special-marble classes share a base
 * whose Run builds its list from a button range and records kept per class; the others build their
 * whole list anew, all but TutorialShooterReplaceArea through ShowOnce. Both ways wait one frame
 * before showing and look their texts up at that moment. The ranges are half open, so 7 to 8 means
 * marble 7 alone.
 */
#include "levelflow/tutorials/OnePopupTutorials.h"

#include <functional>
#include <utility>

#include "foundation/KLocalization.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialStep.h"

using TutorialRecords::Bubble;
using TutorialRecords::Hand;

namespace {

BallsWithButtonsTutorialData Buttons(int32_t from, int32_t to) {
    return {from, to};
}
BallsWithoutButtonsTutorialData Masks(int32_t from, int32_t to) {
    return {from, to};
}

// One frame after the marbles' entry, one popup, and the run ends. The list is built when the
// step runs, so its texts are those of the language then.
engine::Routine ShowOnce(std::function<Extensions::Parameters()> parameters) {
    // The function is taken by value, so the coroutine keeps its own copy across the wait; a
    // reference could point at a caller's temporary that has gone.
    co_await engine::NextFrame();
    TutorialStep::Show(parameters());
}

}  // namespace

// Binds references into the records instead of copying them, so the records must outlive the
// tutorial; the derived classes pass function-local statics for that.
TutorialBaseForSpecialMarbles::TutorialBaseForSpecialMarbles(int32_t fromIndex, int32_t toIndex,
                                                             SpecialMarbleRecords& records,
                                                             std::string bubbleTextKey)
    : _fromIndexBallsWithButtons(fromIndex),
      _toIndexBallsWithButtons(toIndex),
      _infoBubble(records.bubble),
      _tutorialHand(records.hand),
      _bubbleTextKey(std::move(bubbleTextKey)),
      _specialMarble(records.specialMarble) {}

engine::Routine TutorialBaseForSpecialMarbles::StartTutorial() {
    return Run(this);
}

engine::Routine TutorialBaseForSpecialMarbles::Run(TutorialBaseForSpecialMarbles* self) {
    co_await engine::NextFrame();
    const auto range = Buttons(self->_fromIndexBallsWithButtons, self->_toIndexBallsWithButtons);
    // Written into the shared record on every run, which replaces the text of the run before and
    // follows a change of language.
    self->_infoBubble.BubbleText = KLocalization::Get(self->_bubbleTextKey);
    // Without a signal the list keeps its empty entry, which the popup skips.
    TutorialStep::Show({range, self->_infoBubble, self->_tutorialHand, self->_specialMarble});
}

TutorialFirefly::TutorialFirefly()
    : TutorialBaseForSpecialMarbles(
          2, 3,
          []() -> SpecialMarbleRecords& {
              // The static inside the lambda is built on the first call and reused after that, and
              // it is ready before the base constructor binds to it. The range 2 to 3 is marble 2,
              // where the hand points too: (2 + 3 - 1) / 2 = 2.
              static SpecialMarbleRecords records{Bubble("", -300, -600), Hand(-350, 0, 220),
                                                  FireflyOpenTutorialSignal{}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialMine::TutorialMine()
    : TutorialBaseForSpecialMarbles(
          7, 8,
          []() -> SpecialMarbleRecords& {
              // No signal here, so the popup is not asked to change the marble.
              static SpecialMarbleRecords records{Bubble("", -300, -600), Hand(0, 450, 130), {}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialFrozen::TutorialFrozen()
    : TutorialBaseForSpecialMarbles(
          3, 4,
          []() -> SpecialMarbleRecords& {
              static SpecialMarbleRecords records{Bubble("", -300, 600), Hand(-300, 0, 150),
                                                  FrozenBallOpenTutorialSignal{}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialSkull::TutorialSkull()
    : TutorialBaseForSpecialMarbles(
          7, 8,
          []() -> SpecialMarbleRecords& {
              static SpecialMarbleRecords records{Bubble("", -300, -600), Hand(-150, 650, 130), {}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialGummyBall::TutorialGummyBall()
    : TutorialBaseForSpecialMarbles(
          7, 8,
          []() -> SpecialMarbleRecords& {
              static SpecialMarbleRecords records{Bubble("", -300, 600), Hand(50, -740, 130),
                                                  GummyBallOpenTutorialSignal{}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialGemBall::TutorialGemBall()
    : TutorialBaseForSpecialMarbles(
          0, 3,
          []() -> SpecialMarbleRecords& {
              // Three marbles, 0 to 2, with the hand on the middle one: (0 + 3 - 1) / 2 = 1.
              static SpecialMarbleRecords records{Bubble("", -300, -600), Hand(-350, 400, 130), {}};
              return records;
          }(),
          bubbleTextKey) {}

TutorialDefrost::TutorialDefrost()
    : TutorialBaseForSpecialMarbles(
          0, 3,
          []() -> SpecialMarbleRecords& {
              static SpecialMarbleRecords records{Bubble("", -300, -600), Hand(-350, -300, 130), {}};
              return records;
          }(),
          bubbleTextKey) {}

engine::Routine TutorialPowerUp::StartTutorial() {
    return ShowOnce([] {
        // Marbles 1 and 2. With an even number the division rounds down, so the hand takes the
        // first: (1 + 3 - 1) / 2 = 1.
        return Extensions::Parameters{Buttons(1, 3),
                                      Bubble(KLocalization::Get("tutorial_power_up_new"), -300, -600),
                                      Hand(-300, 70, 165)};
    });
}

engine::Routine TutorialTimed::StartTutorial() {
    return ShowOnce([] {
        // There is no marble range to point at; the popup passes the score signal on to the hand
        // as its target.
        return Extensions::Parameters{ScoreOrTimerOpenTutorialSignal{},
                                      Bubble(KLocalization::Get("tutorial_timed_new"), -200, 0),
                                      Hand(350, 800, 50, true)};
    });
}

engine::Routine TutorialPearlBall::StartTutorial() {
    return ShowOnce([] {
        // The two ranges meet without overlapping: marbles 5 to 7 are shown without buttons, 8 and
        // 9 can be tapped, and the hand takes (8 + 10 - 1) / 2, marble 8.
        return Extensions::Parameters{Masks(5, 8), Buttons(8, 10),
                                      Bubble(KLocalization::Get("tutorial_pearl_new_1"), -300, 600),
                                      Hand(350, 200, 30)};
    });
}

engine::Routine TutorialChakraPLB::StartTutorial() {
    return ShowOnce([] {
        // Without a hand record the popup gives the hand widget no pose.
        return Extensions::Parameters{ChakraOpenTutorialSignal{},
                                      Bubble(KLocalization::Get("tutorial_chakra_charge_new"), -200, -600)};
    });
}

engine::Routine TutorialSnowball::StartTutorial() {
    return ShowOnce([] {
        return Extensions::Parameters{HoleOpenTutorialSignal{},
                                      Bubble(KLocalization::Get("tutorial_snowball_new"), -200, 0),
                                      Hand(300, 700, -40, true)};
    });
}

engine::Routine TutorialShooterReplaceArea::StartTutorial() {
    // Written out instead of going through ShowOnce, because ShowOnce ends with the popup and this
    // run has one more thing to do after it.
    co_await engine::NextFrame();
    TutorialStep::Show({SecondShooterPlatformOpenTutorialSignal{},
                        Bubble(KLocalization::Get("tutorial_shooter_switch_new"), -200, 100),
                        Hand(-100, -400, -40, true)});
    // The platforms take clicks again now that the popup's own button stands over the second one.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialIsOn = false;
}

engine::Routine TutorialGummyHead::StartTutorial() {
    return ShowOnce([] {
        return Extensions::Parameters{HoleOpenTutorialSignal{},
                                      Bubble(KLocalization::Get("tutorial_gummy_head_new"), -200, 0)};
    });
}

engine::Routine TutorialColorChange::StartTutorial() {
    return ShowOnce([] {
        // Marble 1 is shown without a button; the colour-change signal goes to the popup's marble
        // widgets along with the range.
        return Extensions::Parameters{Masks(1, 2), ChangeColorOpenTutorialSignal{},
                                      Bubble(KLocalization::Get("tutorial_color_change_new"), -200, 0),
                                      Hand(100, -450, -40, true)};
    });
}
