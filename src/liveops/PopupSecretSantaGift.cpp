/*
 * Runs the Secret Santa popup as a chain of timed steps. OnShow offers the collect button; Collect
 * takes the stored gift and starts Reveal, which plays the animations, adds the reward rows and
 * brings up the close button. That button starts Closing, which plays the exit animation, or hides
 * the popup directly when there is no animator. The registered builder creates the objects these
 * steps drive and stores their handles in the popup.
 */
#include "liveops/PopupSecretSantaGift.h"

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "liveops/CollectablesController.h"
#include "liveops/GiftRewardRows.h"
#include "liveops/KTCRewardItem.h"
#include "liveops/SecretSanta.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupSecretSantaGift::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Button* b = collectButton.get()) {
        Extensions::SetListenerWithSound(b->onClick, PlainPopupPanel::Call(*this, &PopupSecretSantaGift::Collect));
        b->gameObject().SetActive(true);
    }
    // Out of sight until Reveal has put up the rewards.
    if (engine::Button* b = giftCloseButton.get()) b->gameObject().SetActive(false);
    // Open does nothing in this class, so the entrance is started here, on layer 0 from its
    // beginning.
    if (engine::Animator* a = animator.get()) a->Play("PopupSecretSanta_In", 0, 0);
}

void PopupSecretSantaGift::Hide() {
    // The call names no popup, so this one must be on top when it runs. Without a controller
    // nothing happens.
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void PopupSecretSantaGift::Collect() {
    if (collected_) return;
    // Stays set for the life of this instance, so a second tap can neither collect again nor start
    // a second Reveal.
    collected_ = true;
    // The rewards are copied out before the gift is collected, so the rows shown later do not
    // depend on what is stored by then.
    auto gift = KPlayerPrefs::GetCollectableData<SecretSanta>(SecretSanta::collectedKey);
    const std::vector<Reward> rewards = gift ? gift->Rewards : std::vector<Reward>{};
    CollectablesController::CollectStored<SecretSanta>();
    if (engine::Animator* owl = owlAnimator.get()) owl->SetBool("StopIdle", true);
    if (engine::Button* b = collectButton.get()) b->gameObject().SetActive(false);
    // The reveal must not be cut short by the back key.
    canBeClosed = false;
    StartCoroutine(Reveal(rewards));
}

// The list is taken by value because a coroutine keeps such parameters in its own frame; a
// reference to Collect's local list would dangle after the first wait. Counted from the start, the
// fade begins after 1 second, and the glow, rows and close button come after 3.
engine::Routine PopupSecretSantaGift::Reveal(std::vector<Reward> rewards) {
    co_await engine::WaitForSeconds(1);
    if (engine::Animator* a = animator.get()) a->SetBool("Fadeout", true);
    co_await engine::WaitForSeconds(2);
    // Played on layer 1, so it does not replace the state running on layer 0.
    if (engine::Animator* a = animator.get()) a->Play("PopupSecretSantaGlow_In", 1, 0);
    // With no stored gift the list is empty, and the popup still goes on to its close button.
    if (engine::GameObject* root = rewardsRoot.get()) GiftRewardRows::Add(*root, rewardItemTemplate, rewards);
    if (engine::Button* b = giftCloseButton.get()) {
        Extensions::SetListenerWithSound(b->onClick, PlainPopupPanel::Call(*this, &PopupSecretSantaGift::CloseButton));
        b->gameObject().SetActive(true);
    }
    // An early exit added above would have to set this too, or the popup would stay locked against
    // closing.
    canBeClosed = true;
}

void PopupSecretSantaGift::CloseButton() {
    // Hidden before the wait, so a second tap cannot start another Closing.
    if (engine::Button* b = giftCloseButton.get()) b->gameObject().SetActive(false);
    StartCoroutine(Closing());
}

engine::Routine PopupSecretSantaGift::Closing() {
    co_await engine::WaitForSeconds(0.1f);
    // Its end event hides the popup.
    if (engine::Animator* a = animator.get()) a->Play("PopupSecretSanta_Out", 0, 0);
    else Hide();
}

void PopupSecretSantaGift::RegisterTemplate() {
    KTCRewardItem::RegisterTemplate();
    // The builder attaches no listeners for collecting or closing; OnShow and Reveal do that on
    // the popup being shown.
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        auto* popup = PlainPopupPanel::MakeRoot<PopupSecretSantaGift>(root);
        PlainPopupPanel look;
        look.size = {470, 640};
        look.colour = Color::FromRGBA8(28, 64, 112);
        look.lines = {{"Title", 38, -56, 60}, {"Text", 24, -110, 64}};
        look.buttons = {{"ButtonCollect", KLocalization::Get("collect"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("secret_santa_title"));
        parts.lines[1]->SetText(KLocalization::Get("secret_santa_text"));
        popup->collectButton = parts.buttons[0];
        // Only the reveal's own close button leaves the popup, never a tap beside it.
        popup->canBeClosed = true;

        engine::GameObject* glow = engine::DefaultControls::CreateImage(parts.panel, "Glow", {380, 380},
                                                                        Color::FromRGBA8(255, 214, 90, 170));
        glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        glow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -10});
        glow->SetActive(false);

        // The companion owl: a round body with two eyes, bobbing until the gift is opened.
        engine::GameObject* owl = engine::DefaultControls::CreateImage(parts.panel, "Owl", {150, 170},
                                                                       Color::FromRGBA8(150, 104, 64));
        owl->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(70));
        owl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 20});
        // The eyes sit 30 to either side of the owl's centre and 30 above it. Each pupil is a
        // child of its eye with no offset, so it stays in the middle.
        for (int eye = 0; eye < 2; ++eye) {
            engine::GameObject* e = engine::DefaultControls::CreateImage(owl, eye == 0 ? "EyeLeft" : "EyeRight",
                                                                         {46, 46}, Color::White());
            e->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            e->GetComponent<engine::RectTransform>()->SetAnchoredPosition({eye == 0 ? -30.f : 30.f, 30});
            engine::GameObject* pupil = engine::DefaultControls::CreateImage(e, "Pupil", {18, 18}, Color::Black());
            pupil->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        }
        engine::GameObject* hat = engine::DefaultControls::CreateImage(owl, "Hat", {110, 40}, Color::FromRGBA8(210, 40, 48));
        hat->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(18));
        // Sliced drawing keeps the rounded corners in shape when the sprite is stretched to 110 by
        // 40.
        hat->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        // The owl is 170 high, so its top edge is 85 above its centre; at 92 the hat spans 72 to
        // 112 and straddles that edge.
        hat->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 92});
        // Fades out whole, eyes and hat too, when the gift opens.
        owl->AddComponent<engine::CanvasGroup>();
        // The owl has an animator of its own, so Collect can end its idle without touching the
        // popup's animation.
        popup->owlAnimator = PopupText::DefaultAnimator(*owl, "SecretSantaOwl");

        // Shares the glow's centre at (0, -10), so the rows come up in the middle of it once
        // Reveal adds them.
        engine::GameObject* rows = engine::GameObject::Create("Rewards", parts.panel);
        auto* rowsRt = rows->AddComponent<engine::RectTransform>();
        rowsRt->SetSizeDelta({300, 300});
        rowsRt->SetAnchoredPosition({0, -10});
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        popup->rewardsRoot = rows->handle();

        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->giftCloseButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        close->SetActive(false);
        popup->animator = PopupText::DefaultAnimator(root, "PopupSecretSanta");
    });
}
