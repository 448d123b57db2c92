/*
 * Explains the sticker event above the group being collected. RegisterTemplate builds the panel
 * and stores its handles; OnShow then gives each place a revealed or hidden picture from the saved
 * count and starts the opening clip. Closing takes two steps: the close button plays the closing
 * clip, and Hide, bound to an animation event, asks the controller to hide the popup.
 */
#include "events/stickers/KPopupStickersHowToPlay.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "events/chests/ChestPopupArt.h"
#include "events/stickers/KStickers.h"
#include "events/stickers/StickerEvent.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupStickersHowToPlay::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupStickersHowToPlay::OnShow(const Parameters&) {
    // The shipped event is only a fallback; one assigned beforehand is kept.
    if (!stickers) stickers = &StickerEvent::Shipped();
    const int32_t collected = KPlayerPrefs::GetStickersCollected();
    // With 6 collected, held is 6 % 4 = 2 and group is 4, so places 0 and 1 show stickers 4 and 5
    // while places 2 and 3 show hidden pictures 6 and 7.
    const int32_t held = collected % KStickers::StickersPerGroup;
    // Eight stickers complete the second group: its pictures, never past the eighth.
    const int32_t group = std::min(collected / KStickers::StickersPerGroup, 1) * KStickers::StickersPerGroup;
    // The limit of 4 keeps group + i at 7 or below, within the eight pictures, even if more places
    // are added.
    for (size_t i = 0; i < visibleStickers.size() && i < 4; ++i) {
        engine::Image* image = visibleStickers[i].get();
        if (!image) continue;
        const size_t at = static_cast<size_t>(group) + i;
        const bool revealed = static_cast<int32_t>(i) < held;
        image->SetSprite(revealed ? stickers->Stickers[at] : stickers->hiddenStickers[at]);
        // The colour is set in both cases, so a place that changes state doesn't keep the tint of
        // its former picture.
        image->SetColor(revealed ? stickers->colours[at] : engine::Color::FromRGBA8(150, 150, 170));
    }
    // With three or fewer the card isn't touched and keeps the picture it already has.
    if (collected > 3)
        if (auto* c = card.get()) c->SetSprite(stickers->specialCardSmall);
    if (auto* a = animator.get()) a->Play("StickerHowToPlay_in", -1, 0);
}

void KPopupStickersHowToPlay::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupStickersHowToPlay::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupStickersHowToPlay)), [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStickersHowToPlay>(root);
            PlainPopupPanel look;
            look.size = {480, 520};
            look.colour = engine::Color::FromRGBA8(40, 60, 110);
            look.lines = {{"Title", 32, -45, 60}, {"Info", 22, -360, 90}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("spellchase_tite"));
            if (auto* t = parts.lines[1].get()) t->SetText(KLocalization::Get("spellchase_howto_text"));
            engine::GameObject* card =
                ChestPopupArt::Block(parts.panel, "Card", {420, 140}, {0, 40}, engine::Color::FromRGBA8(245, 235, 210));
            // The ordinary card is set at build time because OnShow only ever swaps in the special
            // one.
            card->GetComponent<engine::Image>()->SetSprite(StickerEvent::Shipped().normalCardSmall);
            popup->card = card->GetComponent<engine::Image>()->handle<engine::Image>();
            for (int i = 0; i < 4; ++i) {
                // The centres are -150, -50, 50 and 150, so places 72 wide stand 28 apart. They
                // are pushed from left to right, the order in which OnShow counts the held
                // stickers.
                const float x = -150.0f + 100.0f * static_cast<float>(i);
                engine::GameObject* sticker = ChestPopupArt::Block(parts.panel, ("Sticker" + std::to_string(i)).c_str(),
                                                                   {72, 72}, {x, 40}, engine::Color::White());
                popup->visibleStickers.push_back(sticker->GetComponent<engine::Image>()->handle<engine::Image>());
            }
            popup->closeButton =
                PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
            // Calling Hide straight from the click would skip the closing clip. The handle makes a
            // click do nothing once the popup is gone.
            popup->closeButton->onClick.AddListener([self = popup->handle<KPopupStickersHowToPlay>()] {
                if (KPopupStickersHowToPlay* p = self.get())
                    if (auto* a = p->animator.get()) a->Play("StickerHowToPlay_out", -1, 0);
            });
            // Set after the close listener is added, which is fine because the listener reads the
            // field at the click.
            popup->animator = PopupText::DefaultAnimator(root, "StickerHowToPlay");
        });
}
