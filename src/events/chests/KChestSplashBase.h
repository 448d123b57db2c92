#pragma once

#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// What the charmed and star chest splashes share: the goal in the task text, the countdown to the
// chest's end (none for a user-journey chest) and the continue button that plays the way out.
class KChestSplashBase : public PopupBase {
public:
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Text> taskText, timerText;
    engine::Handle<engine::GameObject> timerRoot, chestRoot;

    void OnShow(const Parameters& params) override;

protected:
    struct Shown {
        int32_t goal = 0;
        engine::DateTime endTime;
        bool isUserJourney = false;
    };
    // The chest's record as the splash needs it; none when nothing is stored.
    virtual std::optional<Shown> ReadChest() = 0;
    virtual std::string TaskKey() const = 0;
    virtual std::string ChestEntryState() const = 0;
    virtual void OnContinue();
    engine::Animator* ChestAnimator();

    // Also in templates built for other popups.
    static void BuildLook(engine::GameObject& root, KChestSplashBase& popup, const std::string& title,
                          engine::Color chest);

private:
    engine::Routine Countdown(engine::DateTime end);
};
