/*
 * Shows a waiting notice with a picture that depends on the event type. The template builder
 * stores both pictures on the popup, and OnShow picks one, since the type is read when the popup
 * is shown.
 */
#include "ranking/KPopupReNotice.h"

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

void KPopupReNotice::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Sent on each show, before the event is looked up, so it is also counted when there is no
    // event.
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvJewelCarnivalWaitingRewards();
    const auto& event = KPlayer::RankingEvent;
    const bool jewelCarnival = event && event->Type == KReType::JewelCarnival;
    // Without an event the choice falls to the rune picture.
    if (engine::Image* image = illustration.get()) image->SetSprite(jewelCarnival ? jewel : rune);
}

void KPopupReNotice::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReNotice>(root);
        PlainPopupPanel look;
        look.size = {460, 480};
        look.colour = engine::Color::FromRGBA8(36, 52, 110);
        look.lines = {{"Title", 34, -50, 0}, {"Text", 24, -330, 110}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // Title and text are the same for both event types, so they are set once while the
        // template is built.
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_calculating_title"));
        parts.lines[1]->SetText(KLocalization::Get("jewel_carnival_calculating_text"));
        engine::GameObject* picture =
            RePopupKit::Box(*parts.panel, "Illustration", {150, 150}, {0, 40}, engine::Color::White());
        popup->illustration = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        // The jewel picture is a plain disc and the rune a rounded box, both made by the engine,
        // so no image has to be loaded.
        popup->jewel = engine::Sprite::Disc();
        popup->rune = engine::Sprite::RoundedBox(30);
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
