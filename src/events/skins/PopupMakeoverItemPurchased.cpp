/*
 * Dresses the popup's heroine in the bought skin and runs an optional action on closing. The base
 * OnShow sets the skin id and calls InitUI, which places the stand; only then is the figure
 * initialized and dressed, and Refresh picks the texts and pictures. The close action is kept in
 * closeCallback until Close takes it.
 */
#include "events/skins/PopupMakeoverItemPurchased.h"

#include "events/skins/PlayerSkinController.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"

// Steps are tested from wide to narrow and the first match wins: 0.5625 fails 0.75, passes 0.5 and
// gives y 220 at scale 1.6. The last step excludes 0.45 itself.
PopupMakeoverItemPurchased::StandLayout PopupMakeoverItemPurchased::StandLayoutFor(float aspect) {
    if (aspect >= 0.75f) return {{0, 185}, 1.5f};
    if (aspect >= 0.5f) return {{0, 220}, 1.6f};
    if (aspect > 0.45f) return {{0, 240}, 1.7f};
    return {{0, 310}, 1.8f};
}

void PopupMakeoverItemPurchased::OnShow(const Parameters& params) {
    PopupMakeoverBase::OnShow(params);
    closeCallback = nullptr;
    PlayerSkinController* figure = GetLiora();
    if (!figure) return;
    figure->Initialize("Popup", currentSkinID, true, false);
    std::function<void()> action;
    if (Extensions::TryGetElementAtIndex(params, 1, action)) closeCallback = std::move(action);
    bool ownedOnly = true;
    // Stays true unless the third parameter is given and says otherwise.
    if (bool asked = true; Extensions::TryGetElementAtIndex(params, 2, asked)) ownedOnly = asked;
    figure->ApplySkin(currentSkinID, ownedOnly, false);
    Refresh();
}

void PopupMakeoverItemPurchased::InitUI() {
    PopupMakeoverBase::InitUI();
    const StandLayout layout = StandLayoutFor(CalculateAspect());
    Place(standImage.get(), layout.position, layout.scale);
}

void PopupMakeoverItemPurchased::Refresh() {
    PopupMakeoverBase::Refresh();
    if (engine::Text* text = skinInfoText.get())
        text->SetText(KLocalization::Get(IsComplete() ? completedDescriptionKey : defaultDescriptionKey));
}

void PopupMakeoverItemPurchased::Close() {
    // A second call while closing stops here, so the action runs at most once per close.
    if (isClosing) return;
    isClosing = true;
    // Taken first: what it queues may bring this popup's object down with the stack.
    std::function<void()> after = std::move(closeCallback);
    closeCallback = nullptr;
    if (after) after();
    PopupMakeoverBase::Close();
}

void PopupMakeoverItemPurchased::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
