#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KSingletonePopupController.h"

// What the charmed and star chest buttons share: a press opens the chest's splash over the current
// popup, a counter of the progress, and the time left or, at the goal, the open text.
class ChestButtonBase : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> counterText, timeLeftText, openText;
    engine::Handle<engine::GameObject> levelCounter;
    engine::Handle<engine::Animator> animator;
    // What the time-left text shows.
    std::string timeText;

    // Seconds after Start before the gain animation plays; negative: never by itself.
    float gainDelay = -1;

    void Start() override;
    void SetTimeLeft();
    void ShowCollectedChestStuff() {}
    virtual void PlayGain() = 0;

protected:
    // Wires the press to open `splash`.
    void WireClick(KSingletonePopupController::PopupType splash);
    // The rest of Setup once the counter is written.
    void ShowProgressState(int32_t progress, int32_t goal, bool isUserJourney);
    void SetCounter(const std::string& text);
    // One button's look: its counter, time and open texts on a chest of `colour`.
    static ChestButtonBase* BuildLook(engine::GameObject& root, ChestButtonBase* button, engine::Color colour);

private:
    engine::Routine GainAfter(float seconds);
};
