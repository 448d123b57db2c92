/*
 * Builds the rune race instructions from a title and four localized steps, and picks what follows
 * when they close. The registered template creates the page and leaves handles to it and its
 * button on the popup; OnShow then wires the button to Close and fits the page to the aspect. A
 * flag read in OnShow tells Close whether to line up the leaderboard before fading out.
 */
#include "ranking/PopupRuneRaceTutorial.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "ranking/PopupRuneRaceInitial.h"
#include "ranking/RuneRacePopupArt.h"
#include "ranking/RuneRaceSplashTutorial.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupRuneRaceTutorial::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // With no parameters the flag keeps its default of true, so the popup closes without bringing
    // up the leaderboard.
    if (!params.empty()) Extensions::TryGetElementAtIndex(params, 0, _openedFromLeaderboard);
    if (engine::Button* ok = okButton.get()) {
        // A repeated OnShow on the same popup would otherwise stack listeners and run Close
        // several times per click.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Close));
    }
    if (RuneRaceLeaderboardTutorial* page = tutorial.get()) {
        const float aspect = CalculateAspect();
        page->Init(*this, RuneRaceLeaderboardTutorial::IsLandscape(aspect));
        page->RotationChanged(aspect);
    }
}

void PopupRuneRaceTutorial::Open() {
    if (engine::Animator* a = BaseAnimator()) a->Play("CoCInitialFadeIn", -1, 0);
}

void PopupRuneRaceTutorial::Close() {
    // The fade takes time, so a second click during it must not queue the leaderboard again.
    if (isClosing) return;
    isClosing = true;
    PlayClosePopupSound();
    // Parameter 0 of the leaderboard is whether its play button shows, so in this chain it opens
    // without one.
    if (!_openedFromLeaderboard)
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNext(PopupType::PopupRuneRaceLeaderboard, {std::any(false)});
    // Hide is called directly only when there is no animator to play the fade.
    if (engine::Animator* a = BaseAnimator())
        a->Play("CoCInitialFadeOut", -1, 0);
    else
        Hide();
}

void PopupRuneRaceTutorial::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRuneRaceTutorial>(root);
        const RuneRacePopupArt::Page art = RuneRacePopupArt::BuildPage(root, "LeaderboardTutorial", KLocalization::Get("ok"));
        engine::GameObject& scaler = *art.scaler;
        RuneRacePopupArt::Line(scaler, "Title", KLocalization::Get("rune_race_popup_howto_title"), 450, 80);
        const char* steps[] = {"rune_race_popup_howto_step1", "rune_race_popup_howto_step2",
                               "rune_race_popup_howto_step3", "rune_race_popup_howto_step4"};
        // The steps run downwards 200 apart, at 250, 50, -150 and -350.
        float y = 250;
        int number = 1;
        for (const char* step : steps) {
            RuneRacePopupArt::Line(scaler, "Step" + std::to_string(number++), KLocalization::Get(step), y, 44, 170);
            y -= 200;
        }
        auto* page = art.page->AddComponent<RuneRaceLeaderboardTutorial>();
        page->closeButton = art.button;
        page->scaler = scaler.handle();
        popup->tutorial = page->handle<RuneRaceLeaderboardTutorial>();
        popup->okButton = art.button;
        PopupText::DefaultAnimator(root, PopupRuneRaceInitial::AnimatorName);
    });
}
