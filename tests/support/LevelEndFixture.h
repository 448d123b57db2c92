#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gameplay/KHUD.h"
#include "gameplay/LevelType.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/MarbleLevelFixture.h"
#include "support/TempStore.h"

namespace testsupport {

// A marble level scene with a HUD, the popup manager (every popup the end of a level opens has
// a template that only shows) and a current level taken from a level table made in the test.
// All class-wide end-of-level state starts fresh.
class LevelEndTest : public MarbleLevelTest {
protected:
    using PopupType = KSingletonePopupController::PopupType;

    LevelEndTest();
    ~LevelEndTest() override;

    static constexpr int32_t kLevel = 5;
    // The current level becomes kLevel with this type and first-star score.
    void UseLevel(LevelType type, int32_t firstStar = 1000);
    // The popups on the stack, bottom first, each with whether it went on the new canvas.
    std::vector<std::pair<PopupType, bool>> Popups() const;

    static void ResetEndState();

    TempStore store;
    KHUD* hud = nullptr;
    KSingletonePopupController* popups = nullptr;
};

}  // namespace testsupport
