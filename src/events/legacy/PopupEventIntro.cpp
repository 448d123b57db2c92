/*
 * Builds and fills one popup that serves both as an event's intro and as its failure notice. The
 * static Show methods pack the skin's texts and picture, the end time and the play callback into a
 * config and queue it with the popup controller. When the popup opens, OnShow() reads that config
 * back and hides whatever it leaves out. RegisterTemplate() has to have supplied the layout, since
 * OnShow() works through the handles set there.
 */
#include "events/legacy/PopupEventIntro.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "events/legacy/ConfettiController.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/PopupText.h"

namespace {

// The config travels as the sole parameter, which OnShow() reads at index 0. Without a popup
// controller the request is dropped silently.
void Queue(Popups::PopupEventIntroConfig config) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupEventIntro, {std::move(config)}, true);
}

}  // namespace

void PopupEventIntro::ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end, std::function<void(PopupBase&)> onPlay) {
    Popups::PopupEventIntroConfig config;
    config.End = end;
    config.OnPlayClicked = std::move(onPlay);
    // Without a skin the texts stay at the config's defaults and the popup is still queued, with
    // its countdown and play button.
    if (auto skin = KPlayer::GetSkin(skinEvent)) {
        config.Title = skin->GetText("title");
        config.Description = skin->GetText("description");
        config.Background = skin->GetImage("intro_bkg");
    }
    Queue(std::move(config));
}

void PopupEventIntro::ShowPopupEventFailed(KSkinEvent skinEvent) {
    Popups::PopupEventIntroConfig config;
    // MinValue is the mark for "no countdown" that OnShow() tests. `OnPlayClicked` is left unset,
    // which in the same way hides the play button.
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
        // No click action is given here; OnShow() attaches it each time, as it depends on the
        // config.
        look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The skin's picture behind the texts, in the panel's upper part.
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(parts.panel, "Background", {440, 200}, engine::Color::White());
        auto* pictureRt = picture->GetComponent<engine::RectTransform>();
        // Both anchors sit at the panel's top centre, so the picture keeps its size and the -185
        // is measured down from the top edge.
        pictureRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        pictureRt->SetAnchoredPosition({0, -185});
        popup->background = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->title = parts.lines[0];
        popup->description = parts.lines[1];
        auto* timer = parts.lines[2]->gameObject().AddComponent<TimerUI>();
        timer->text = parts.lines[2];
        popup->timerUI = timer->handle<TimerUI>();
        popup->playButton = parts.buttons[0];
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        // Confetti over the picture as the popup opens; its pieces are sized in the units of
        // its own object, scaled up to the panel's pixels.
        engine::GameObject* confetti = engine::GameObject::Create("Confetti", parts.panel);
        confetti->transform().SetLocalPosition({0, 150, 0});
        confetti->transform().SetLocalScale({12, 12, 1});
        auto* particles = confetti->AddComponent<engine::ParticleSystem>();
        // Simulating in local space lets the scale of 12 act on the motion too: a start speed of 4
        // comes out as 48 panel pixels a second.
        particles->simulateInWorldSpace = false;
        particles->loop = false;
        particles->duration = 2.5f;
        // No steady stream: a single burst of 60 pieces at 0.1 s makes the whole shower. With
        // lifetimes up to 2.5 s, the last piece is gone by about 2.6 s.
        particles->rateOverTime = 0;
        particles->bursts = {{0.1f, 60}};
        particles->startLifetime = {1.5f, 2.5f};
        particles->startSpeed = {4, 12};
        particles->gravity = {0, -9};
        particles->startColor = engine::Color::FromRGBA8(255, 214, 90);
        // The end colour has zero alpha, so pieces fade out instead of vanishing at the end of
        // their life.
        particles->colorOverLifetimeEnd = engine::Color(1, 0.6f, 0.8f, 0);
        confetti->AddComponent<ConfettiController>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupEventIntro::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Popups::PopupEventIntroConfig config;
    // Without a config the popup keeps the texts, picture and click action it already had.
    if (!Extensions::TryGetElementAtIndex(params, 0, config)) return;
    if (auto* t = title.get()) t->SetText(config.Title);
    if (auto* t = description.get()) t->SetText(config.Description);
    if (auto* image = background.get()) {
        image->SetSprite(config.Background);
        // A skin without this picture, or no skin at all, hides the image object. Setting it both
        // ways brings the picture back when a later config has one.
        image->gameObject().SetActive(config.Background != nullptr);
    }
    if (auto* timer = timerUI.get()) {
        // Initialize() runs only for a real end time; the timer object is switched off for the
        // failure notice.
        const bool countdown = config.End != engine::DateTime::MinValue;
        timer->gameObject().SetActive(countdown);
        if (countdown) timer->Initialize(config.End, HurryMinutes, false);
    }
    onClick_ = config.OnPlayClicked;
    if (auto* button = playButton.get()) {
        button->gameObject().SetActive(static_cast<bool>(onClick_));
        // The same popup object may be shown more than once. Without this, a second show would add
        // a second listener and one click would run the callback twice.
        button->onClick.RemoveAllListeners();
        // The listener holds a handle instead of `this`, so a click after the popup is gone does
        // nothing. It reads `onClick_` at click time and so runs the latest config's callback.
        auto self = handle<PopupEventIntro>();
        button->onClick.AddListener([self] {
            PopupEventIntro* popup = self.get();
            if (popup && popup->onClick_) popup->onClick_(*popup);
        });
    }
}
