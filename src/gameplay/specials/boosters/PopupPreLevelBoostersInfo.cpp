/*
 * Builds a popup that explains the three pre-level boosters in fixed text and leaves the screen by
 * way of its animator. RegisterTemplate stores the recipe; when an instance is shown, OnShow
 * starts the entry animation and wires the close button to Closing. Closing starts the exit
 * animation, and the popup goes away when that timeline raises the "Hide" event, which Awake has
 * tied to Hide.
 */
#include "gameplay/specials/boosters/PopupPreLevelBoostersInfo.h"

#include <functional>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupPreLevelBoostersInfo::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupPreLevelBoostersInfo>(root);
        PlainPopupPanel look;
        look.size = {520, 460};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 60},
                      {"Chakra", 22, -140, 70},
                      {"Mines", 22, -230, 70},
                      {"Rainbow", 22, -320, 70}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText("Pre-level boosters");
        parts.lines[1]->SetText("Chakra charge: the meter starts half full and charged.");
        parts.lines[2]->SetText("Mine field: more mines among the marbles.");
        parts.lines[3]->SetText("Rainbow rush: a rainbow shot to use in the level.");
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupPreLevelBoostersInfo::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void PopupPreLevelBoostersInfo::OnShow(const Parameters& params) {
    // The toggles are optional: without parameters `buttons` keeps what it held.
    if (!params.empty()) Extensions::TryGetElementAtIndex(params, 0, buttons);
    if (engine::Animator* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (engine::Button* b = closeButton.get()) {
        // Showing the same instance again would otherwise stack listeners, and one tap would run
        // Closing several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupPreLevelBoostersInfo::Closing));
    }
}

void PopupPreLevelBoostersInfo::Closing() {
    if (engine::Animator* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1", 1, 1);
        audio->PlaySound("PopupClose", 1, 1);
    }
    // Without its timeline nothing would ever end the popup.
    if (!animator.get()) Hide();
}

void PopupPreLevelBoostersInfo::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
