#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PresentationBackend.h"
#include "engine/ui/UIDriver.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelType.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerStateFixture.h"

namespace testsupport {

// A level scene with the HUD built from its template on a screen of the given size (null
// renderer), the level controller, a shooter holding one marble, and a popup manager whose
// popups record what they were opened with.
class HUDTest : public PlayerStateTest {
protected:
    using PopupType = KSingletonePopupController::PopupType;

    explicit HUDTest(int width = 720, int height = 1280);
    ~HUDTest() override;

    struct LevelSpec {
        int32_t number = 40;
        LevelType type = LevelType::DESTROY_ALL;
        std::vector<int32_t> stars{1000, 2000, 3000};
        float timeToCompleteLevel = 0;
        int32_t timeForInsertingBalls = 0;
        int32_t dragonflies = 0;
    };
    // Makes `spec` the current level and opens the HUD on it; the HUD's first run has happened.
    KHUD* OpenLevel(const LevelSpec& spec);
    // The level clock runs from now. The controller is left as its start leaves it: moving
    // forward, the opening slow-down on until the marbles have entered, its level timer made.
    void StartGame() {
        main->gameIsStarted = true;
        main->TimerInstance();
        main->IsStartSlowDownOn = true;
        KMain::GF(KMain::GameFlow::FORWARD);
    }
    // The first chain's opening slow-down reaches its goal speed: the marbles have entered, and
    // the booster buttons the controller's set-up switched off may be used.
    void LetTheMarblesIn();

    // Popups opened so far: type and first text parameter ("" when none).
    std::vector<std::pair<PopupType, std::string>> PopupsShown() const;

    engine::PresentationBackend* backend = nullptr;
    std::unique_ptr<engine::UIDriver> driver;
    KMain* main = nullptr;
    KHUD* hud = nullptr;
    KBall* marble = nullptr;
};

}  // namespace testsupport
