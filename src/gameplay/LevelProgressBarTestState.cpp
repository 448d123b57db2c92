/*
 * Lets the keyboard drive the bar directly while the base class goes on running its effects from
 * the resulting fill.
 */
#include "gameplay/LevelProgressBarTestState.h"

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelProgressBar.h"

// Does not call the base SStart, so the icon stays as it was.
void LevelProgressBarTestState::SStart() {
    SetFill(0);
    percentDone = 0;
    SetText("test");
}

void LevelProgressBarTestState::SUpdate() {
    LevelProgressBarState::SUpdate();
    if (trunoff) return;
    // With a fillTime of 1, holding a key moves the fill by half the bar per second.
    const float step = engine::Time::deltaTime() * owner_.fillTime * 0.5f;
    if (engine::Input::GetKey("W")) SetFill(Fill() + step);
    if (engine::Input::GetKey("S")) SetFill(Fill() - step);
    if (engine::Input::GetKeyUp("D")) {
        const float from = Fill();
        owner_.StartCoroutine(
            FillBarEffect(from, from + engine::Random::Global().Range(0.05f, 0.15f), owner_.fillTime));
    }
    if (engine::Input::GetKeyUp("F") && owner_.animator) owner_.animator->Play("ProgressBarGameplayShake");
    if (engine::Input::GetKeyUp("P")) KMain::rewindActive(true);
}
