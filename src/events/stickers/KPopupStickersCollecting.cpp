/*
 * Builds and runs the popup showing the sticker group in progress. RegisterTemplate lays out the
 * panel and stores handles to its widgets; OnShow reads the saved total, writes the text and
 * cards, and starts ShowStickers. That coroutine sets the pictures and, when animated, holds the
 * newest sticker back until the opening clip's length has passed. The image vectors run in
 * parallel: index i in each belongs to the same place in the row.
 */
#include "events/stickers/KPopupStickersCollecting.h"

#include <algorithm>
#include <string>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/stickers/KStickers.h"
#include "events/stickers/StickerEvent.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupStickersCollecting::OnShow(const Parameters& params) {
    if (!eventStickers) eventStickers = &StickerEvent::Shipped();
    // Kept in a field because ShowStickers reads it too, so the text and the pictures work from
    // the same total.
    stickersCollectedTotal = KPlayerPrefs::GetStickersCollected();
    KPlayerPrefs::ShouldShowStickerCollectingPopup(false);
    const int32_t total = stickersCollectedTotal;
    std::string info = KLocalization::Get("spellchase_collecting");
    // With four to a group, a total of 5 gives 4 - 5 % 4 = 3 still missing. An exact multiple such
    // as 4 gives 4, the count for the whole next group.
    const std::string missing = std::to_string(KStickers::StickersPerGroup - total % KStickers::StickersPerGroup);
    // Every capital X in the localised text is taken as the placeholder, so the text can't use
    // that letter for anything else. The search resumes after the inserted digits.
    for (size_t at = info.find('X'); at != std::string::npos; at = info.find('X', at + missing.size()))
        info.replace(at, 1, missing);
    bool animated = false;
    Extensions::TryGetElementAtIndex(params, 0, animated);
    // Past four stickers the cards are special. At exactly four they change only without
    // animation, so an animated fourth sticker still lands on the ordinary cards.
    if (total > 4 || (total == 4 && !animated))
        for (auto& card : cards)
            if (auto* image = card.get()) image->SetSprite(eventStickers->specialCardBig);
    if (total > 0) {
        // The sticker that completes a group clears the text, which would otherwise ask for a
        // whole new group at that moment.
        if (animated && total % KStickers::StickersPerGroup == 0) info.clear();
        StartCoroutine(ShowStickers(animated));
    }
    if (auto* text = infoText.get()) text->SetText(info);
    if (auto* button = okButton.get()) {
        // Showing the popup again would otherwise add a second Close to the same button.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Close));
    }
    PopupBase::OnShow(params);
}

engine::Routine KPopupStickersCollecting::ShowStickers(bool animated) {
    const int32_t total = stickersCollectedTotal;
    // A total of 6 gives shown = 2 and group = 4, so the first two places take stickers 4 and 5
    // and the others keep only their hidden pictures.
    int32_t shown = total % KStickers::StickersPerGroup;
    // Eight stickers make the second group complete: its pictures, never past the eighth.
    int32_t group = std::min(total / KStickers::StickersPerGroup, 1) * KStickers::StickersPerGroup;
    const KStickers::State state = KStickers::StickersState();
    // A total of 4 leaves a remainder of 0, which would draw the finished group as empty. The two
    // finished states therefore set all four places and the group's first index themselves.
    if (state == KStickers::State::FinishedFirstGroup) shown = 4, group = 0;
    if (state == KStickers::State::FinishedSecondGroup) shown = 4, group = 4;
    for (int32_t i = 0; i < 4; ++i) {
        const size_t at = static_cast<size_t>(group + i);
        if (i < static_cast<int32_t>(OfferStickersHidden.size()))
            if (auto* hidden = OfferStickersHidden[i].get()) hidden->SetSprite(eventStickers->hiddenStickers[at]);
        // Places beyond the held count stop here, after their hidden picture has been set.
        if (i >= shown || i >= static_cast<int32_t>(OfferStickers.size())) continue;
        if (auto* sticker = OfferStickers[i].get()) {
            sticker->gameObject().SetActive(true);
            sticker->SetSprite(eventStickers->Stickers[at]);
            sticker->SetColor(eventStickers->colours[at]);
        }
        if (i < static_cast<int32_t>(masks.size()))
            if (auto* mask = masks[i].get()) mask->SetSprite(eventStickers->Stickers[at]);
    }
    // The code below indexes with shown - 1, so a count of 0 or one larger than the vector has to
    // end here.
    if (!animated || shown == 0 || shown > static_cast<int32_t>(OfferStickers.size())) co_return;
    engine::Image* newest = OfferStickers[shown - 1].get();
    engine::Animator* animator = BaseAnimator();
    if (animator) animator->SetBool("StickersCollectingLoop", false);
    // Only the Image is switched off; its object stays active, so enabling the Image again is
    // enough to reveal the sticker.
    if (newest) newest->SetEnabled(false);
    // This is the clip that Open plays, so the sticker is held back for as long as the entry
    // lasts. Without an animator the wait is zero.
    co_await engine::WaitForSeconds(animator ? animator->GetClipLength("StickersCollecting_in") : 0.0f);
    // Read from the handle again, because the image may have been destroyed during the wait.
    newest = OfferStickers[shown - 1].get();
    engine::GameObject* fx = fxParticles.get();
    if (fx && newest) {
        fx->SetParent(newest->gameObject().parent());
        if (auto* rt = fx->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    }
    if (newest) newest->SetEnabled(true);
    if (fx) fx->SetActive(true);
    if (animator) animator->SetBool("StickersCollectingLoop", true);
}

void KPopupStickersCollecting::Open() {
    // Starting at time 0 makes each opening play the entry from its beginning.
    if (engine::Animator* animator = BaseAnimator()) animator->Play("StickersCollecting_in", -1, 0);
}

void KPopupStickersCollecting::Close() {
    PlaySound("PopupClose");
    if (engine::Animator* animator = BaseAnimator()) animator->Play("StickersCollecting_out", -1, 0);
}

void KPopupStickersCollecting::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupStickersCollecting)), [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStickersCollecting>(root);
            PlainPopupPanel look;
            look.size = {480, 520};
            look.colour = engine::Color::FromRGBA8(40, 60, 110);
            look.lines = {{"Title", 32, -45, 60}, {"Info", 24, -360, 80}};
            look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            // Parts come back in the order of look.lines, 0 for the title and 1 for the info text,
            // so reordering that list means changing these indices.
            if (auto* title = parts.lines[0].get()) title->SetText(KLocalization::Get("spellchase_tite"));
            popup->infoText = parts.lines[1];
            popup->okButton = parts.buttons[0];
            for (int i = 0; i < 4; ++i) {
                // The centres fall at -150, -50, 50 and 150, a row symmetric about the panel's
                // middle.
                const float x = -150.0f + 100.0f * static_cast<float>(i);
                auto place = [&](const std::string& name, engine::Vector2 size, float y, engine::Color colour) {
                    engine::GameObject* o = engine::DefaultControls::CreateImage(parts.panel, name, size, colour);
                    engine::PlaceAtKeepingPivot(o, {0.5f, 0.5f}, size, {x, y});
                    o->GetComponent<engine::Image>()->SetRaycastTarget(false);
                    return o;
                };
                // The card, hidden picture and sticker of a place share one centre. The card is 84
                // by 110 against their 64 by 64, so its edge frames them.
                popup->cards.push_back(place("Card" + std::to_string(i), {84, 110}, 40, engine::Color::FromRGBA8(245, 235, 210))
                                           ->GetComponent<engine::Image>()->handle<engine::Image>());
                popup->OfferStickersHidden.push_back(place("Hidden" + std::to_string(i), {64, 64}, 40, engine::Color::FromRGBA8(150, 150, 170))
                                                         ->GetComponent<engine::Image>()->handle<engine::Image>());
                engine::GameObject* sticker = place("Sticker" + std::to_string(i), {64, 64}, 40, engine::Color::White());
                popup->OfferStickers.push_back(sticker->GetComponent<engine::Image>()->handle<engine::Image>());
                // The mask here is the sticker's own image, so the mask step in ShowStickers sets
                // the same sprite on it again.
                popup->masks.push_back(sticker->GetComponent<engine::Image>()->handle<engine::Image>());
                // Stickers start inactive, and ShowStickers activates those already held.
                sticker->SetActive(false);
            }
            engine::GameObject* fx = engine::DefaultControls::CreateImage(parts.panel, "FxParticles", {90, 90},
                                                                          engine::Color::FromRGBA8(255, 240, 150, 120));
            fx->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Ring(0.2f));
            fx->GetComponent<engine::Image>()->SetRaycastTarget(false);
            // Stays off until ShowStickers reveals the newest sticker.
            fx->SetActive(false);
            popup->fxParticles = fx->handle();
            // The event's rules, over this popup.
            engine::GameObject* help = engine::DefaultControls::CreateButton(parts.panel, "ButtonHowTo", "?", {56, 56});
            engine::PlaceAt(help, {0, 1}, {56, 56}, {16, -16});
            help->GetComponent<engine::Button>()->onClick.AddListener([] {
                // The controller is looked up at the click, and without one the button does
                // nothing.
                if (auto* popups = KSingletonePopupController::Instance())
                    popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupStickersHowToPlay, {}, true);
            });
            PopupText::DefaultAnimator(root, "StickersCollecting");
        });
}
