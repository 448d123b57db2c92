#pragma once

#include "foundation/messages/ColorBombCreatedMessage.h"
#include "foundation/messages/FireballComboMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "foundation/messages/ShooterAndChakraReadMessage.h"
#include "foundation/messages/VizozudMovedMessage.h"
#include "levelflow/tutorials/ITutorial.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialStep.h"

// Level tutorials of several steps: each step shows the popup and waits for the game event the
// player's action causes. A flag is set by its message and cleared by the step after it.

// Level 1: shoot into the marked marbles, then swap.
class TutorialAim : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<CustomEventSystem::MarbleDestroyedMessage> _openSwitchBallTutorial;

private:
    static engine::Routine Run(TutorialAim* self);
};

// The swap step after the aim: one popup, shown at once; the player closes it by swapping.
class TutorialSwap {
public:
    static constexpr const char* kDesktopText = "Click right click to swap marbles";
    void StartTutorial();
};

// Level 5: the goal display, then the marbles to shoot.
class TutorialDragonfly : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<ReadMessageTutorialSignal> _readMessage;

private:
    static engine::Routine Run(TutorialDragonfly* self);
};

// Level 6, and once for a player's first try-out shooter in its own texts.
class TutorialChakra : public ITutorial, public IShooterVariantTutorial {
public:
    static constexpr float OneMarbleUntilFullChakra = 0.99999f;
    engine::Routine StartTutorial() override;
    void SetLocalizationForShooterTutorial() override { _isShooterTutorial = true; }

    TutorialWait<ReadMessageTutorialSignal> _chakraMessageRead;
    TutorialWait<FullChakraMessage> _chakraIsFull;
    TutorialWait<ShooterAndChakraReadMessage> _shooterAndChakraMessageRead;
    bool _isShooterTutorial = false;

private:
    static engine::Routine Run(TutorialChakra* self);
};

// Level 10: the boss.
class TutorialGap : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<CustomEventSystem::MarbleDestroyedMessage> _gapCreated;
    TutorialWait<VizozudMovedMessage> _vizozudMoved;

private:
    static engine::Routine Run(TutorialGap* self);
};

// Level 31.
class TutorialColorBomb : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<ColorBombCreatedMessage> _colorBombCreated;

private:
    static engine::Routine Run(TutorialColorBomb* self);
};

// Level 34.
class TutorialFireball : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<FireballComboMessage> _comboFinished;

private:
    static engine::Routine Run(TutorialFireball* self);
};

// Level 64: the two paths, then their holes.
class TutorialDoublePath : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<ReadMessageTutorialSignal> _shouldHighlightHoles;

private:
    static engine::Routine Run(TutorialDoublePath* self);
};
