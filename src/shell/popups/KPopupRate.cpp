/*
 * Builds the rating prompt and turns its buttons into two outcomes. Closing and declining both run
 * Dismiss, which plays the closing animation and lets its "Hide" event remove the popup. Agreeing
 * runs Rate, which logs the choice, opens the store and hides the popup at once. Both outcomes end
 * in the manager's HidePopup, which removes whatever is on top of its stack.
 */
#include "shell/popups/KPopupRate.h"

#include <string>

#include "analytics/EvRateItClicked.h"
#include "analytics/EvUserState.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupRate::RegisterTemplate() {
    engine::Templates::Register("PopupRate", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupRate>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 24, -125, 70}};
        look.buttons = {{"ButtonRate", KLocalization::Get("rate_button"), 95, 170, nullptr},
                        {"ButtonNoThanks", KLocalization::Get("no_thanks"), -95, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("rate_title"));
        parts.lines[1]->SetText(KLocalization::Get("rate_description"));
        popup->rateButton = parts.buttons[0];
        popup->noThanksButton = parts.buttons[1];
        // The manager also fires this button when the fader is tapped, so such a tap ends in
        // Dismiss like the button itself.
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void KPopupRate::Awake() {
    // Dismiss starts the closing animation without calling Hide, so the popup stays in the stack
    // until this event arrives. Renaming the event here alone would leave it open.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupRate::OnShow(const Parameters&) {
    if (engine::Animator* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    // The listeners hold a handle instead of a plain pointer, so a click that comes after the
    // popup is gone does nothing.
    auto self = handle<KPopupRate>();
    auto dismiss = [self] {
        if (KPopupRate* popup = self.get()) popup->Dismiss();
    };
    if (auto* b = closeButton.get()) b->onClick.AddListener(dismiss);
    if (auto* b = noThanksButton.get()) b->onClick.AddListener(dismiss);
    if (auto* b = rateButton.get()) b->onClick.AddListener([self] {
        if (KPopupRate* popup = self.get()) popup->Rate();
    });
}

void KPopupRate::Dismiss() {
    // The close button and the "no thanks" button share this method, so both are reported as
    // "close".
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRatePopupClicked("close");
    if (engine::Animator* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupRate::Rate() {
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRatePopupClicked("rate");
    // Both events below carry this one id, which ties them together as a single action.
    const std::string groupId = FHAnalytics::SnowPlowAnalyticsManager::SetGroupId("");
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        pipeline->LogEvent(FHAnalytics::EvUserState(groupId, "RateIt"));
        pipeline->LogEvent(FHAnalytics::EvRateItClicked(groupId));
    }
    rateButtonClicked();
}

void KPopupRate::rateButtonClicked() {
    UrlOpener::OpenUrl(KGameSettings::GameStoreUrl());
    // Set as soon as the store was asked to open; whether the player really left a rating is not
    // known here.
    KPlayerPrefs::SetGameRated(true);
    Hide();
}

void KPopupRate::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
