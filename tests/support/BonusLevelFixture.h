#pragma once

#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLevelPath.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/MarbleLevelFixture.h"

class KHUD;
class KShooter;

namespace testsupport {

// A marble level with a HUD, a shooter holding a current marble and the popup manager, for the
// level controller's bonuses. Level statistics, score and the current level start fresh.
class BonusLevelTest : public MarbleLevelTest {
protected:
    BonusLevelTest();
    ~BonusLevelTest() override;

    // A straight path along x from (-10, y): `points` points 0.001 apart.
    KLevelPath* AddStraightPath(int32_t points, float y = 0);
    // Puts a fresh marble of the kind into the shooter as its current marble.
    KBall* LoadShooter(KBallType type);
    // Types of the popups in the stack, bottom first.
    std::vector<KSingletonePopupController::PopupType> PopupTypes() const;

    static void ResetBonusState();

    KHUD* hud = nullptr;
    KShooter* shooter = nullptr;
    KSingletonePopupController* popups = nullptr;
};

}  // namespace testsupport
