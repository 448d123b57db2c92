#include "events/legacy/PopupEventIntro.h"

#include <utility>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/PopupText.h"

namespace {

void Queue(Popups::PopupEventIntroConfig config) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupEventIntro, {std::move(config)}, true);
}

}  // namespace

void PopupEventIntro::ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end, std::function<void(PopupBase&)> onPlay) {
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

void PopupEventIntro::RegisterTemplate() {
    engine::Templates::Register("PopupEventIntro", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupEventIntro>(root);
        PlainPopupPanel look;
        look.size = {480, 560};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 60}, {"Description", 24, -330, 120}, {"Timer", 22, -420, 40}};
        look.buttons = {{"ButtonPlay", "OK", 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The skin's picture behind the texts, in the panel's upper part.
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(parts.panel, "Background", {440, 200}, engine::Color::White());
        auto* pictureRt = picture->GetComponent<engine::RectTransform>();
        pictureRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        pictureRt->SetAnchoredPosition({0, -185});
        popup->background = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->title = parts.lines[0];
        popup->description = parts.lines[1];
        popup->timer = parts.lines[2];
        popup->playButton = parts.buttons[0];
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupEventIntro::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Popups::PopupEventIntroConfig config;
    if (!Extensions::TryGetElementAtIndex(params, 0, config)) return;
    end_ = config.End;
    if (auto* t = title.get()) t->SetText(config.Title);
    if (auto* t = description.get()) t->SetText(config.Description);
    if (auto* image = background.get()) {
        image->SetSprite(config.Background);
        image->gameObject().SetActive(config.Background != nullptr);
    }
    if (auto* t = timer.get()) t->gameObject().SetActive(end_ != engine::DateTime::MinValue);
    if (auto* button = playButton.get()) {
        button->onClick.RemoveAllListeners();
        auto self = handle<PopupEventIntro>();
        auto onPlay = config.OnPlayClicked;
        button->onClick.AddListener([self, onPlay] {
            PopupEventIntro* popup = self.get();
            if (!popup) return;
            if (onPlay)
                onPlay(*popup);
            else
                popup->Close();
        });
    }
    Update();
}

void PopupEventIntro::Update() {
    if (end_ == engine::DateTime::MinValue) return;
    if (auto* t = timer.get()) {
        const engine::TimeSpan left = end_ - engine::DateTime::Now();
        t->SetText(TimeConverter::ToTimerString(left.Ticks() > 0 ? left : engine::TimeSpan()));
    }
}
