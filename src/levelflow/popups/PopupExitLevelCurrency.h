#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Warns that the shooter currency collected in the level is lost on leaving; its quit leads on
// to the exit confirmation.
class PopupExitLevelCurrency : public PopupBase {
public:
    static void RegisterTemplate();

    PopupType popupType() const override { return PopupType::PopupExitLevelCurrency; }
    // Parameters are ignored.
    void OnShow(const Parameters& params) override;
    void Open() override;
    void Close() override;
    void OnEndAnimation() override { Hide(); }
    void ContinuePlay() { Close(); }
    void Quit();

    engine::Handle<engine::Button> playButton, quitButton;
    engine::Handle<engine::Text> currencyCollectedText;
};
