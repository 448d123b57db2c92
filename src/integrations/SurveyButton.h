/*
 * Declares the map button that counts down to the survey's end and the popup that invites the
 * player to it. UpdateButton is the manager's way in: it sets eventEndTime first, then starts
 * Countdown, which reads it.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "integrations/SurveyManager.h"
#include "shell/popups/KPopup.h"
#include "shell/ui/MapButtonHandler.h"

// The survey's button on the map's button column, with its countdown.
class SurveyButton : public MapButtonHandler {
public:
    static constexpr const char* TemplateName = "SurveyButton";
    // Pause between countdown passes, so the shown time lags the clock by about half a second.
    static constexpr float kCountdownSeconds = 0.5f;

    engine::Handle<engine::Text> eventDurationText;
    // Tinted with disableColor while the button is disabled, white otherwise.
    std::vector<engine::Handle<engine::Image>> disableImages;
    engine::Color disableColor = engine::Color::FromRGBA8(140, 140, 140);
    engine::Handle<engine::Button> button;
    engine::Color normalTextColor = engine::Color::White();
    engine::DateTime eventEndTime;

    static void RegisterTemplate();

    void Start() override;
    void UpdateButton(SurveyManager::SurveyButtonStatus status, engine::DateTime endDate, std::function<void()> onClick);

private:
    void SetLooks(bool disabled);
    engine::Routine Countdown();

    // The current countdown, kept so that the next UpdateButton can stop it before starting
    // another.
    engine::RoutineHandle countdown_;
};

// The invitation to the survey's form.
class PopupSurvey : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupSurvey";

    engine::Handle<engine::Button> takeSurveyBTN;

    static void RegisterTemplate();
    void OnShow(const Parameters& param) override;
    void Hide() override;
};
