/*
 * Asks the player whether to leave a level and shows how much collected currency that would cost.
 * Build() creates the parts without click actions, and OnShow() connects them and fills in the
 * amount. Quitting closes this popup and asks the controller for a second one, chosen by whether a
 * marble challenge is being played.
 */
#include "levelflow/popups/PopupExitLevelCurrency.h"

#include <string>

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "ranking/KArenaData.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;

namespace {

constexpr const char* kAnimations = "PopupExitLevel";

// The arena data is read only while an arena is being played; missing data counts as no marble
// challenge.
bool InMarbleChallenge() {
    if (!KArenaData::arenaPlaying) return false;
    const auto arena = KArenaData::GetArenaDataFromDevice();
    return arena && arena->IsMarbleChallenge();
}

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupExitLevelCurrency>(root);
    PlainPopupPanel look;
    look.size = {460, 380};
    look.colour = engine::Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 34, -55, 60}, {"Description", 24, -130, 80}, {"CurrencyCollected", 40, -210, 60}};
    // The actions are left null because OnShow() attaches them.
    look.buttons = {{"ButtonQuit", KLocalization::Get("quit"), -105, 180, nullptr},
                    {"ButtonPlay", KLocalization::Get("resume"), 105, 180, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("quit_level"));
    parts.lines[1]->SetText(KLocalization::Get("exit_level_currency_lost"));
    // The indexes follow the order of look.lines and look.buttons above, so reordering those lists
    // means changing these too.
    popup->currencyCollectedText = parts.lines[2];
    popup->quitButton = parts.buttons[0];
    popup->playButton = parts.buttons[1];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->popupBaseAnimator = PopupText::DefaultAnimator(root, kAnimations);
}

}  // namespace

void PopupExitLevelCurrency::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupExitLevelCurrency)), Build);
}

void PopupExitLevelCurrency::OnShow(const Parameters&) {
    auto onContinue = PlainPopupPanel::Call<PopupExitLevelCurrency>(*this, &PopupExitLevelCurrency::ContinuePlay);
    // Closing and resuming mean the same thing here: back to the level.
    for (auto* button : {closeButton.get(), playButton.get()}) {
        if (!button) continue;
        // Old listeners are cleared first, so showing the popup again does not make one tap act
        // twice. It also restores the quit action that Quit() removes.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(onContinue);
    }
    if (engine::Button* button = quitButton.get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(PlainPopupPanel::Call<PopupExitLevelCurrency>(*this, &PopupExitLevelCurrency::Quit));
    }
    const KMain* main = KMain::Instance();
    // Without a running level or a spawn system the amount is 0. A collected amount of 12 is shown
    // as "-12".
    const int32_t collected =
        main && main->shooterCollectableSpawnSystem ? main->shooterCollectableSpawnSystem->CollectedThisLevel() : 0;
    if (auto* text = currencyCollectedText.get()) text->SetText("-" + std::to_string(collected));
}

void PopupExitLevelCurrency::Open() {
    if (engine::Animator* animator = BaseAnimator()) animator->Play("PopupExitLevel_in", -1, 0);
}

// With an animator this only starts the closing clip; without one the popup is hidden at once,
// since no clip would do it.
void PopupExitLevelCurrency::Close() {
    PlayClosePopupSound();
    if (engine::Animator* animator = BaseAnimator())
        animator->Play("PopupExitLevel_out", -1, 0);
    else
        Hide();
}

void PopupExitLevelCurrency::Quit() {
    // A second tap finds no listener.
    if (engine::Button* button = quitButton.get()) button->onClick.RemoveAllListeners();
    // Closing starts before the follow-up is requested, and it happens even when there is no
    // controller to show one.
    Close();
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (InMarbleChallenge())
        popups->ShowPopupNext(PopupType::PopupMarbleChallengeQuit, {}, false);
    else
        popups->ShowPopupNext(PopupType::PopupExitLevel, {}, true);
}
