/*
 * Fills the tutorial manager's registry with one factory per tutorial class, each under a string
 * key. Register passes every class through the Add template, which hands the manager the key and a
 * function that makes the object. No tutorial is built while registering; that is left to whoever
 * calls the factory.
 */
#include "levelflow/tutorials/FeatureTutorials.h"

#include <memory>

#include "levelflow/tutorials/BoosterTutorials.h"
#include "levelflow/tutorials/GuidedTutorials.h"
#include "levelflow/tutorials/OnePopupTutorials.h"
#include "levelflow/tutorials/TutorialManager.h"

namespace {

template <class T>
void Add(const char* className) {
    // The lambda captures nothing, so the factory stays valid after Add returns, and T needs a
    // constructor without arguments. The key is a separate string: renaming a class leaves it as
    // it was.
    TutorialManager::RegisterTutorial(className, [] { return std::make_unique<T>(); });
}

}  // namespace

namespace FeatureTutorials {

void Register() {
    // TutorialSwap has no entry, as it is no ITutorial: TutorialAim starts it as its second step.
    Add<TutorialAim>("TutorialAim");
    Add<TutorialPowerUp>("TutorialPowerUp");
    Add<TutorialDragonfly>("TutorialDragonfly");
    Add<TutorialChakra>("TutorialChakra");
    Add<TutorialFirefly>("TutorialFirefly");
    Add<TutorialMine>("TutorialMine");
    Add<TutorialGap>("TutorialGap");
    Add<TutorialTimed>("TutorialTimed");
    Add<TutorialFrozen>("TutorialFrozen");
    Add<TutorialRainbow>("TutorialRainbow");
    Add<TutorialSkull>("TutorialSkull");
    Add<TutorialThunderbolt>("TutorialThunderbolt");
    Add<TutorialPearlBall>("TutorialPearlBall");
    Add<TutorialShockwave>("TutorialShockwave");
    Add<TutorialChakraPLB>("TutorialChakraPLB");
    Add<TutorialColorBomb>("TutorialColorBomb");
    Add<TutorialFireball>("TutorialFireball");
    Add<TutorialSuperstorm>("TutorialSuperstorm");
    Add<TutorialSnowball>("TutorialSnowball");
    Add<TutorialDoublePath>("TutorialDoublePath");
    Add<TutorialGummyBall>("TutorialGummyBall");
    Add<TutorialShooterReplaceArea>("TutorialShooterReplaceArea");
    Add<TutorialGummyHead>("TutorialGummyHead");
    Add<TutorialColorChange>("TutorialColorChange");
    Add<TutorialGemBall>("TutorialGemBall");
    Add<TutorialDefrost>("TutorialDefrost");
    Add<TutorialChakraChargeIntroduced>("TutorialChakraChargeIntroduced");
    Add<TutorialMinesIntroduced>("TutorialMinesIntroduced");
    Add<TutorialRainbowRushIntroduced>("TutorialRainbowRushIntroduced");
}

}  // namespace FeatureTutorials
