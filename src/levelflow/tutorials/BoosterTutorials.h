#pragma once

#include <any>

#include "foundation/messages/BoosterActivatedTutorialMessage.h"
#include "foundation/messages/PLBActivatedMessage.h"
#include "foundation/messages/RainbowClickedMessage.h"
#include "levelflow/tutorials/ITutorial.h"
#include "levelflow/tutorials/TutorialRecords.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialStep.h"

// Booster tutorials: first the booster's button, then what to use it on.

// An in-level booster of the HUD: its button, then the marbles to fire it at.
class TutorialInLevelBooster : public ITutorial {
public:
    struct Steps {
        std::any signal;
        engine::Vector3 bubble;
        const char* firstText;
        BallsWithButtonsTutorialData range;
        const char* secondText;
        HandTutorialData secondHand;
    };
    engine::Routine StartTutorial() override;
    TutorialWait<BoosterActivatedTutorialMessage> _flag;

protected:
    explicit TutorialInLevelBooster(Steps steps) : steps_(std::move(steps)) {}

private:
    static engine::Routine Run(TutorialInLevelBooster* self);
    Steps steps_;
};

// Level 19, HUD booster 2.
class TutorialThunderbolt : public TutorialInLevelBooster {
public:
    TutorialThunderbolt();
    TutorialWait<BoosterActivatedTutorialMessage>& _shouldHighlightThunderbolt = _flag;
};
// Level 28, HUD booster 3.
class TutorialShockwave : public TutorialInLevelBooster {
public:
    TutorialShockwave();
    TutorialWait<BoosterActivatedTutorialMessage>& _shouldHighlightShockwave = _flag;
};
// Level 37, HUD booster 1.
class TutorialSuperstorm : public TutorialInLevelBooster {
public:
    TutorialSuperstorm();
    TutorialWait<BoosterActivatedTutorialMessage>& _shouldHighlightSuperstorm = _flag;
};

// Level 15: the HUD's pre-level booster button (the rainbow), then the marbles.
class TutorialRainbow : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<CustomEventSystem::RainbowClickedMessage> _rainbowClicked;

private:
    static engine::Routine Run(TutorialRainbow* self);
};

// On the level start popup, after the information popup of a newly unlocked pre-level booster:
// its toggle, then the play button. Made per information popup and recorded nowhere.
class TutorialPreLevelBoosterIntroduction : public ITutorial {
public:
    engine::Routine StartTutorial() override;
    TutorialWait<PLBActivatedMessage> _plbClicked;

protected:
    explicit TutorialPreLevelBoosterIntroduction(std::any signal) : signal_(std::move(signal)) {}

private:
    static engine::Routine Run(TutorialPreLevelBoosterIntroduction* self);
    std::any signal_;
};

class TutorialChakraChargeIntroduced : public TutorialPreLevelBoosterIntroduction {
public:
    TutorialChakraChargeIntroduced() : TutorialPreLevelBoosterIntroduction(ChakraChargeSignal{}) {}
};
class TutorialMinesIntroduced : public TutorialPreLevelBoosterIntroduction {
public:
    TutorialMinesIntroduced() : TutorialPreLevelBoosterIntroduction(MineSignal{}) {}
};
class TutorialRainbowRushIntroduced : public TutorialPreLevelBoosterIntroduction {
public:
    TutorialRainbowRushIntroduced() : TutorialPreLevelBoosterIntroduction(RainbowRushSignal{}) {}
};
