#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"

class RuneRaceSplashTutorial;

// The splash that greets a player who just qualified for the rune race; the how-to-play follows
// it, and the leaderboard that one.
class PopupRuneRaceInitial : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupRuneRaceInitial";
    static constexpr const char* AnimatorName = "RuneRacePopups";
    static constexpr const char* JingleClip = "Liora_RuneRace_Jingle1";
    static constexpr float JingleDelay = 1;

    engine::Handle<engine::Button> playButton;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<RuneRaceSplashTutorial> tutorial;

    PopupType popupType() const override { return PopupType::PopupRuneRaceInitial; }
    void OnShow(const Parameters& params) override;
    void Open() override;
    void Close() override;
    // The opening's end moves the page on to its tutorial part.
    void OnEndAnimation() override;

    static void RegisterTemplate();

private:
    engine::Routine Jingle();
};
