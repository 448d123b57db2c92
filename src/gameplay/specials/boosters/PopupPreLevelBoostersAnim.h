#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "shell/popups/KPopup.h"

// Shown at level start when pre-level boosters were spent: their icons over a dark fader, then
// the rainbow icon flies to the HUD's pre-level button and the chakra icon to the meter, which
// starts half full and charged.
class PopupPreLevelBoostersAnim : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupPreLevelBoostersAnim";
    static constexpr float WaitBeforeMove = 2;
    static constexpr float FaderSpeed = 0.5f;
    static constexpr float FaderAlpha = 0.7f;  // how dark the screen is under the icons
    static constexpr float MoveSpeed = 10;
    static constexpr float WaitAfterMove = 1;
    static constexpr float RainbowButtonScale = 1.8f;

    static void RegisterTemplate();

    engine::Handle<engine::Animator> animator, boosterAnimator;
    engine::Handle<engine::GameObject> blackFader, mineField, rainbowRush, chakraCharge;
    engine::Handle<engine::GridLayoutGroup> grid;
    engine::Handle<engine::GameObject> chakraHudLocation;
    bool hasMinesFieldPowerUp = false;
    bool hasRainbowRushPowerUpPowerUp = false;
    bool hasChakraChargePowerUp = false;

    void OnShow(const Parameters& params) override;
    void Hide() override;

private:
    engine::Routine Closing();
    void MoveAndScaleBoosters(float speed);
};
