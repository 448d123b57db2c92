#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "levelflow/tutorials/HandTutorialData.h"
#include "levelflow/tutorials/ITutorial.h"
#include "levelflow/tutorials/TutorialRecords.h"

// Level tutorials of one step: one frame after the marbles have rolled in they show the
// tutorial popup once and end; the popup closes through the player's shot, tap or platform.

// The records one special-marble class hands to every one of its objects: made once, on the
// class's first use, and kept for the rest of the game. The bubble's text is rewritten per run.
struct SpecialMarbleRecords {
    InfoBubbleTutorialData bubble;
    HandTutorialData hand;
    std::any specialMarble;  // the signal that turns the marble into its kind; empty for none
};

// A special marble shown on one marble of a button range; the signal, when there is one, makes
// marble FromIndex the kind being introduced before the player shoots.
class TutorialBaseForSpecialMarbles : public ITutorial {
public:
    engine::Routine StartTutorial() override;

protected:
    TutorialBaseForSpecialMarbles(int32_t fromIndex, int32_t toIndex, SpecialMarbleRecords& records,
                                  std::string bubbleTextKey);

    int32_t _fromIndexBallsWithButtons;
    int32_t _toIndexBallsWithButtons;
    InfoBubbleTutorialData& _infoBubble;
    HandTutorialData& _tutorialHand;
    std::string _bubbleTextKey;
    std::any& _specialMarble;

private:
    static engine::Routine Run(TutorialBaseForSpecialMarbles* self);
};

class TutorialFirefly : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_firefly_new";
    TutorialFirefly();
};
class TutorialMine : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_mine_new";
    TutorialMine();
};
class TutorialFrozen : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_frozen_new";
    TutorialFrozen();
};
class TutorialSkull : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_skull_new";
    TutorialSkull();
};
class TutorialGummyBall : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_gumball_new";
    TutorialGummyBall();
};
class TutorialGemBall : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_gem_new";
    TutorialGemBall();
};
class TutorialDefrost : public TutorialBaseForSpecialMarbles {
public:
    static constexpr const char* bubbleTextKey = "tutorial_defrost_new";
    TutorialDefrost();
};

// The one-step tutorials without shared records: every run builds its own.
class TutorialPowerUp : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialTimed : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialPearlBall : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialChakraPLB : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialSnowball : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
// Also ends the guard the level start put on the shooter's platforms.
class TutorialShooterReplaceArea : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialGummyHead : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
class TutorialColorChange : public ITutorial {
public:
    engine::Routine StartTutorial() override;
};
