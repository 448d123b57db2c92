#include "events/legacy/PopupEventIntro.h"

#include <utility>

#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"

namespace {

void Queue(Popups::PopupEventIntroConfig config) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupEventIntro, {std::move(config)}, true);
}

}  // namespace

void PopupEventIntro::ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end,
                                     std::function<void(PopupBase&)> onPlay) {
    Popups::PopupEventIntroConfig config;
    config.End = end;
    config.OnPlayClicked = std::move(onPlay);
    if (auto skin = KPlayer::GetSkin(skinEvent)) {
        config.Title = skin->GetText("title");
        config.Description = skin->GetText("description");
        config.Background = skin->GetImage("intro_bkg");
    }
    Queue(std::move(config));
}

void PopupEventIntro::ShowPopupEventFailed(KSkinEvent skinEvent) {
    Popups::PopupEventIntroConfig config;
    config.End = engine::DateTime::MinValue;
    if (auto skin = KPlayer::GetSkin(skinEvent)) {
        config.Title = skin->GetText("title");
        config.Description = skin->GetText("description_failed");
        config.Background = skin->GetImage("failed_bkg");
    }
    Queue(std::move(config));
}
