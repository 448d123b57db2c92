#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

// The first-run consent: the start-up waits until the player accepts the privacy policy and the
// terms, and accepting is the only way out.
class KPopupPrivacyPolicy : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Button> termsButton;
    engine::Handle<engine::Button> privacyPolicyButton;
    // The player opened either page from here; reported with the acceptance.
    bool linkClicked = false;

    KPopupPrivacyPolicy() { canBeClosed = false; }

    // The parameters (the start-up passes two texts) are not read.
    void OnShow(const Parameters& params) override;
    void openPrivacyPolicy();
    void openTermsAndConditions();
    void Hide() override;
    void ClosePopup() { Hide(); }

private:
    void Accept();
};
