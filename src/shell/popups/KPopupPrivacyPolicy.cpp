/*
 * Builds the consent panel in code and passes the player's answer on. The template lambda lays out
 * the panel and hands its buttons to the popup, and OnShow then wires them up. Opening either page
 * sets linkClicked; Accept reports that flag, saves the consent and hides the popup, in that
 * order. Hide leaves the removal to the popup manager, which takes the top popup off its stack.
 */
#include "shell/popups/KPopupPrivacyPolicy.h"

#include <string>

#include "analytics/EvAcceptTc.h"
#include "analytics/EvFunnel.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

void KPopupPrivacyPolicy::RegisterTemplate() {
    engine::Templates::Register("PopupPrivacyPolicy", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupPrivacyPolicy>(root);
        PlainPopupPanel look;
        look.size = {480, 560};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 34, -60, 60}, {"Text", 22, -200, 190}};
        look.buttons = {{"ButtonPrivacyPolicy", KLocalization::Get("privacy_policy"), -110, 200, nullptr},
                        {"ButtonTerms", KLocalization::Get("terms_and_conditions"), 110, 200, nullptr},
                        {"ButtonAccept", KLocalization::Get("privacy_accept"), 0, 240, nullptr}};
        // The parts are read back by index, so the indices below must follow the order of the two
        // tables above; button 2 is the accept button.
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("privacy_title"));
        parts.lines[1]->SetText(KLocalization::Get("privacy_text"));
        // The two links sit above the accept button.
        for (int i = 0; i < 2; ++i) {
            auto* rt = parts.buttons[static_cast<size_t>(i)]->gameObject().GetComponent<engine::RectTransform>();
            // The x values repeat those of the button table and override them, so moving a link
            // sideways means changing both places.
            rt->SetAnchoredPosition({i == 0 ? -110.f : 110.f, 150});
        }
        popup->privacyPolicyButton = parts.buttons[0];
        popup->termsButton = parts.buttons[1];
        popup->okPopupButton = parts.buttons[2];
    });
}

void KPopupPrivacyPolicy::OnShow(const Parameters&) {
    if (auto* b = okPopupButton.get()) b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupPrivacyPolicy::Accept));
    if (auto* b = privacyPolicyButton.get())
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupPrivacyPolicy::openPrivacyPolicy));
    if (auto* b = termsButton.get())
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupPrivacyPolicy::openTermsAndConditions));
}

void KPopupPrivacyPolicy::openPrivacyPolicy() {
    // Stays set for as long as the popup lives, so one visit to either page is enough for the
    // report.
    linkClicked = true;
    UrlOpener::OpenUrl(KGameSettings::privacyPoliceyLink);
}

void KPopupPrivacyPolicy::openTermsAndConditions() {
    linkClicked = true;
    UrlOpener::OpenUrl(KGameSettings::termsAndConditionsLink);
}

void KPopupPrivacyPolicy::Accept() {
    if (auto* hub = KAnalyticsController::Instance()) hub->EvAcceptTC(linkClicked);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        pipeline->LogEvent(FHAnalytics::EvFunnel("AcceptTC", "popup", "FTUE"));
        pipeline->LogEvent(FHAnalytics::EvAcceptTc(linkClicked));
    }
    // Saved even when neither analytics object exists, and before Hide, which has the manager
    // destroy this popup's object.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    Hide();
}

void KPopupPrivacyPolicy::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
