/*
 * Shows the finished garden picture in a popup and offers to share it. The template builds the
 * panel and an empty image; OnShow reads the parameter, fills the image from
 * KScreenshot::finalScreenshot and wires the buttons. Sharing ends in Close, so both buttons leave
 * by the same closing animation and sounds. The animation's "Hide" event then has the manager take
 * the popup off its stack.
 */
#include "shell/popups/KPopupScreenshotShare.h"

#include <algorithm>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "analytics/GoogleAdsEventController.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "garden/KScreenshot.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupScreenshotShare::RegisterTemplate() {
    engine::Templates::Register("PopupScreenshotShare", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupScreenshotShare>(root);
        PlainPopupPanel look;
        look.size = {460, 560};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.buttons = {{"ButtonShare", KLocalization::Get("share"), 0, 190, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->shareButton = parts.buttons[0];
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(parts.panel, "Screenshot", {400, 400}, engine::Color::White());
        auto* rt = picture->GetComponent<engine::RectTransform>();
        // Anchored to the middle of the panel's top edge, so the offset below counts downwards
        // from that edge.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -230});
        popup->screenshot = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupScreenshot");
    });
}

void KPopupScreenshotShare::Awake() {
    // With an animator, Close relies on this event to remove the popup; the closing clip has to
    // raise it by this name.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupScreenshotShare::OnShow(const Parameters& params) {
    // Read before anything is logged, because the event here and the one in Share both report the
    // flag.
    Extensions::TryGetElementAtIndex(params, 0, isAutomatic);
    if (auto* hub = KAnalyticsController::Instance()) hub->EvGardenScreenshot(isAutomatic);
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (engine::Animator* a = animator.get()) a->Play("PopupScreenshot_in", -1, 0);
    // Without a finished screenshot the image stays as the template made it, and the popup still
    // opens and can be closed.
    if (const auto& texture = KScreenshot::finalScreenshot) {
        // A smaller picture is shown whole rather than cut outside its edges.
        const float w = static_cast<float>(std::min(kCutSize, texture->width()));
        // Each side is limited by itself: a 300 by 800 texture gives a 300 by 512 cut, and a 1024
        // by 1024 one gives 512 by 512. The cut starts at the texture's origin, so a larger
        // picture is cropped, not scaled down.
        const float h = static_cast<float>(std::min(kCutSize, texture->height()));
        if (auto* image = screenshot.get()) image->SetSprite(engine::Sprite::Create(texture, {0, 0, w, h}, {0, 0}));
    }
    auto self = handle<KPopupScreenshotShare>();
    if (auto* b = closeButton.get()) b->onClick.AddListener([self] {
        if (auto* popup = self.get()) popup->Close();
    });
    if (auto* b = shareButton.get()) b->onClick.AddListener([self] {
        if (auto* popup = self.get()) popup->Share();
    });
}

void KPopupScreenshotShare::Close() {
    if (engine::Animator* a = animator.get()) a->Play("PopupScreenshot_out", -1, 0);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1", 1, 1);
        audio->PlaySound("PopupClose", 1, 1);
    }
    // Without an animator no "Hide" event can come, so the popup is removed directly.
    if (!animator) Hide();
}

void KPopupScreenshotShare::Share() {
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAShareGarden, -1);
    if (auto* hub = KAnalyticsController::Instance()) hub->EvGardenShare(isAutomatic);
    KScreenshot::Share();
    Close();
}

void KPopupScreenshotShare::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
