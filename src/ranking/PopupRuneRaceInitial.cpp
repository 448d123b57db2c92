/*
 * Shows the rune race splash with a countdown, a delayed jingle and a tutorial part, then leads on
 * to the tutorial popup. Open plays the fade-in, and OnEndAnimation moves the page to its tutorial
 * part. The play button runs Close, which queues the tutorial before it fades out, or hides at
 * once when there is no animator.
 */
#include "ranking/PopupRuneRaceInitial.h"

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "ranking/KReLeague.h"
#include "ranking/RuneRacePopupArt.h"
#include "ranking/RuneRaceSplashTutorial.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupRuneRaceInitial::Open() {
    if (engine::Animator* a = BaseAnimator()) a->Play("CoCInitialFadeIn", -1, 0);
}

void PopupRuneRaceInitial::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Button* play = playButton.get()) {
        // Clearing first keeps a repeated show from stacking listeners. PopupBase::Close is
        // virtual, so the call made through the base pointer still reaches this class's Close.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener(PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Close));
    }
    const auto& event = KPlayer::RankingEvent;
    // Without an event there is no end date to count to, and the time line keeps the empty text it
    // was built with.
    if (TimerUI* timer = timerUI.get(); timer && event) {
        timer->Initialize(event->DateEnd, 60, true, std::nullopt);
        timer->StartTicking();
    }
    StartCoroutine(Jingle());
    if (auto* analytics = KAnalyticsController::Instance(); analytics && event)
        analytics->RuneRaceStarted(event->IsUserJourney, KReLeagueName(event->League));
    if (RuneRaceSplashTutorial* page = tutorial.get()) {
        page->Init(*this);
        page->RotationChanged(CalculateAspect());
    }
}

// Runs as a coroutine so that OnShow does not wait: the clip starts one second after it, as
// JingleDelay sets.
engine::Routine PopupRuneRaceInitial::Jingle() {
    co_await engine::WaitForSeconds(JingleDelay);
    PlaySound(JingleClip);
}

void PopupRuneRaceInitial::OnEndAnimation() {
    if (RuneRaceSplashTutorial* page = tutorial.get()) page->GoToTutorialPart();
}

// The guard matters because this queues a popup: a second tap during the fade-out would otherwise
// queue the tutorial twice.
void PopupRuneRaceInitial::Close() {
    if (isClosing) return;
    isClosing = true;
    PlayClosePopupSound();
    // Queued before this popup starts to leave, so the tutorial is already lined up by the time
    // Hide runs, even on the path that hides immediately.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(PopupType::PopupRuneRaceTutorial, {std::any(false)});
    if (engine::Animator* a = BaseAnimator())
        a->Play("CoCInitialFadeOut", -1, 0);
    else
        Hide();
}

void PopupRuneRaceInitial::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRuneRaceInitial>(root);
        const RuneRacePopupArt::Page art = RuneRacePopupArt::BuildPage(root, "SplashTutorial", KLocalization::Get("play"));
        engine::GameObject& scaler = *art.scaler;
        RuneRacePopupArt::Line(scaler, "Title", KLocalization::Get("rune_race_popup_splash_title"), 450, 88);
        engine::GameObject* rank = engine::DefaultControls::CreateImage(&scaler, "RankImage", {260, 260}, engine::Color::White());
        rank->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 220});
        rank->GetComponent<engine::Image>()->SetPreserveAspect(true);
        engine::Handle<engine::Text> time = RuneRacePopupArt::Line(scaler, "Time", "", 40, 52);
        // The timer sits on the same object as the line it writes to, which starts out empty.
        auto* timer = time->gameObject().AddComponent<TimerUI>();
        timer->text = time;
        popup->timerUI = timer->handle<TimerUI>();
        RuneRacePopupArt::Line(scaler, "Description", KLocalization::Get("rune_race_popup_splash_text"), -90, 46, 160);
        // Shown by the page's tutorial animation once the popup is open.
        engine::GameObject* part = engine::GameObject::Create("TutorialPart", &scaler);
        part->AddComponent<engine::RectTransform>()->SetSizeDelta({820, 300});
        // Zero alpha hides the part while its object stays active, so the animation has just the
        // alpha to raise.
        part->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
        part->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -340});
        RuneRacePopupArt::Line(*part, "Tip1", KLocalization::Get("rune_race_popup_splash_tip1"), 80, 40, 100);
        RuneRacePopupArt::Line(*part, "Tip2", KLocalization::Get("rune_race_popup_splash_tip2"), -40, 40, 100);

        auto* page = art.page->AddComponent<RuneRaceSplashTutorial>();
        // The page and the popup hold the same button: here as the page's `closeButton`, and below
        // as `playButton`, to which OnShow attaches Close.
        page->closeButton = art.button;
        page->scaler = scaler.handle();
        page->rankImage = rank->GetComponent<engine::Image>()->handle<engine::Image>();
        auto* pageAnimator = art.page->AddComponent<engine::Animator>();
        // The page receives the animator's handle once the controller has loaded. If loading
        // fails, `page->animator` stays empty.
        if (pageAnimator->LoadController("RuneRaceSplashTutorial"))
            page->animator = pageAnimator->handle<engine::Animator>();
        popup->tutorial = page->handle<RuneRaceSplashTutorial>();
        popup->playButton = art.button;
        popup->canBeClosed = true;
        PopupText::DefaultAnimator(root, AnimatorName);
    });
}
