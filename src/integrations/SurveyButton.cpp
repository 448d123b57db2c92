/*
 * Shows the survey on the map as a button with a countdown, and the popup that invites the player
 * to it. The button registers with SurveyManager, which then pushes status, end time and click
 * action through UpdateButton; by itself the button only hides once the end time has passed. A
 * click goes through the manager to the popup, whose take button hands over to TakeSurvey. The
 * templates build both in code and fill the handles that the other methods read.
 */
#include "integrations/SurveyButton.h"

#include <exception>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

// Hiding comes before registering because SetSurveyButton calls UpdateButton at once and may show
// the button; the other way round would hide it again. Without a manager it stays hidden.
void SurveyButton::Start() {
    gameObject().SetActive(false);
    if (SurveyManager* survey = SurveyManager::Instance()) survey->SetSurveyButton(this);
}

void SurveyButton::UpdateButton(SurveyManager::SurveyButtonStatus status, engine::DateTime endDate,
                                std::function<void()> onClick) {
    try {
        if (engine::Button* b = button.get()) Extensions::SetListener(b->onClick, std::move(onClick));
        eventEndTime = endDate;
        // Ends the countdown of an earlier update, so repeated updates don't leave several loops
        // running and the paths that hide the button leave none.
        countdown_.Stop();
        // An end exactly at the current moment passes here, but Countdown then finds no time left
        // and hides the button.
        if (TimeProvider::Current().UtcNow() > eventEndTime) {
            gameObject().SetActive(false);
            return;
        }
        if (status == SurveyManager::SurveyButtonStatus::Show)
            SetLooks(false);
        else if (status == SurveyManager::SurveyButtonStatus::Disable)
            SetLooks(true);
        else {
            gameObject().SetActive(false);
            return;
        }
        gameObject().SetActive(true);
        countdown_ = StartCoroutine(Countdown());
    } catch (const std::exception& failure) {
        // The failure is reported as an event and not passed on, so the caller's later steps, such
        // as the reward check in SetSurveyButton, still run.
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvError("SurveyButtonError", "SurveyButton", failure.what()));
    }
}

// Enabling sets the images to white, not to whatever tint they had before, while the text returns
// to normalTextColor.
void SurveyButton::SetLooks(bool disabled) {
    if (engine::Button* b = button.get()) b->SetInteractable(!disabled);
    for (auto& image : disableImages)
        if (engine::Image* i = image.get()) i->SetColor(disabled ? disableColor : engine::Color::White());
    if (engine::Text* t = eventDurationText.get()) t->SetColor(disabled ? disableColor : normalTextColor);
}

engine::Routine SurveyButton::Countdown() {
    for (;;) {
        // Measured afresh against the clock on each pass, so waits that run long don't add up to
        // an error.
        const engine::TimeSpan left = eventEndTime - TimeProvider::Current().UtcNow();
        if (left <= engine::TimeSpan()) {
            gameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* t = eventDurationText.get()) t->SetText(TimeConverter::ToTimerString(left));
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

void SurveyButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        // Of the 86 units of height the button takes 56 and the time text 28, at opposite edges,
        // which leaves 2 between them.
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({130, 86});
        auto* survey = root.AddComponent<SurveyButton>();
        engine::GameObject* b = engine::DefaultControls::CreateButton(&root, "Button", KLocalization::Get("survey_button"));
        auto* rt = b->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({130, 56});
        rt->SetAnchoredPosition({0, 0});
        if (auto* image = b->GetComponent<engine::Image>()) {
            image->SetColor(engine::Color::White());
            // SetLooks tints just the images in this list, so an image left out would keep its
            // colour when the button is disabled.
            survey->disableImages.push_back(image->handle<engine::Image>());
        }
        survey->button = b->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* time = engine::DefaultControls::CreateText(&root, "EventDurationText", "", 20,
                                                                      engine::Color::White());
        auto* timeRt = time->GetComponent<engine::RectTransform>();
        timeRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        timeRt->SetPivot({0.5f, 0});
        timeRt->SetSizeDelta({130, 28});
        time->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        survey->eventDurationText = time->GetComponent<engine::Text>()->handle<engine::Text>();
    });
}

void PopupSurvey::OnShow(const Parameters&) {
    if (engine::Button* take = takeSurveyBTN.get())
        Extensions::SetListener(take->onClick, std::function<void()>([] {
                                    if (SurveyManager* survey = SurveyManager::Instance()) survey->TakeSurvey();
                                }));
    // The handle is resolved at click time, so a popup that is gone by then is left alone.
    if (engine::Button* close = closeButton.get())
        Extensions::SetListener(close->onClick, std::function<void()>([self = handle<PopupSurvey>()] {
                                    if (auto* popup = self.get()) popup->Hide();
                                }));
}

void PopupSurvey::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void PopupSurvey::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupSurvey>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(52, 84, 140);
        look.lines = {{"Title", 34, -60, 60}, {"Message", 24, -170, 130}};
        look.buttons = {{"CloseButton", KLocalization::Get("close"), -110, 170, nullptr},
                        {"TakeSurveyButton", KLocalization::Get("survey_take"), 110, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // Lines and buttons are read back by position, so reordering the lists above means
        // changing the indexes here: 0 is the title and the close button, 1 the message and the
        // take button.
        parts.lines[0]->SetText(KLocalization::Get("survey_title"));
        parts.lines[1]->SetText(KLocalization::Get("survey_message"));
        popup->closeButton = parts.buttons[0];
        popup->takeSurveyBTN = parts.buttons[1];
    });
}
