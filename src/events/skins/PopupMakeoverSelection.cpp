/*
 * Lists the catalogue's skins and shows the chosen one on the heroine. OnShow first selects the
 * skin it was given, without animation, and then builds the cards; a click on a card leads back
 * into SelectSkin with that card's id. SelectSkin holds the shared state: it sets currentSkinID,
 * which the preview button reads when pressed, and resets the preview.
 */
#include "events/skins/PopupMakeoverSelection.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "events/skins/UIPlayerSkinItemSelection.h"
#include "foundation/KLocalization.h"
#include "foundation/Utils.h"

// Expects the aspect rounded to two decimals and takes the first step it reaches: 0.56 misses 0.7,
// passes 0.5 and gives y 500 at scale 1.2.
PopupMakeoverSelection::StandLayout PopupMakeoverSelection::StandLayoutFor(float aspect) {
    if (aspect >= 0.7f) return {{0, 470}, 1.0f};
    if (aspect >= 0.5f) return {{0, 500}, 1.2f};
    if (aspect >= 0.45f) return {{0, 520}, 1.3f};
    return {{0, 540}, 1.35f};
}

void PopupMakeoverSelection::OnShow(const Parameters& params) {
    PopupMakeoverBase::OnShow(params);
    SelectSkin(currentSkinID, false, true);
    FillList();
}

void PopupMakeoverSelection::FillList() {
    engine::GameObject* content = portraitContent.get();
    std::string card;
    if (!content || Utils::GetTemplate(templates, "skin_selection", card).empty()) return;
    // Old cards go first, so filling the list again doesn't double it. The checks above come
    // earlier, so a missing template leaves the existing content in place.
    Utils::ClearTransform(*content);
    std::vector<const PlayerSkin*> skins;
    for (const auto& [id, skin] : PlayerSkinData::ExistingSkins()) skins.push_back(&skin);
    // Highest OrderIndex first: 1, 3, 2 becomes 3, 2, 1. Skins with equal indexes keep the
    // catalogue's order.
    std::stable_sort(skins.begin(), skins.end(),
                     [](const PlayerSkin* a, const PlayerSkin* b) { return a->OrderIndex > b->OrderIndex; });
    auto self = handle<PopupMakeoverSelection>();
    for (const PlayerSkin* skin : skins) {
        engine::GameObject* copy = engine::Templates::Instantiate(card, content);
        auto* selection = copy ? copy->GetComponent<UIPlayerSkinItemSelection>() : nullptr;
        if (!selection) continue;
        // Copied because the click callback outlives this loop; the card and popup are held by
        // handle for the same reason.
        const std::string id = skin->ID;
        auto cardHandle = selection->handle<UIPlayerSkinItemSelection>();
        selection->Initialize(id, [self, id, cardHandle] {
            if (UIPlayerSkinItemSelection* c = cardHandle.get())
                if (engine::Animator* a = c->animator.get()) a->SetTrigger("Select");
            // The default skin is selected without the figure's animation.
            if (auto* popup = self.get()) popup->SelectSkin(id, id != PlayerSkinData::defaultSkinID, true);
        });
    }
    std::string empty;
    // The extra tile is optional and is added after the last skin card.
    if (!Utils::GetTemplate(templates, "skin_empty", empty).empty()) engine::Templates::Instantiate(empty, content);
    StartCoroutine(ScrollToStart());
}

engine::Routine PopupMakeoverSelection::ScrollToStart() {
    // Waits for the end of three frames after the cards are made before putting the content back
    // at its start.
    for (int frame = 0; frame < 3; ++frame) co_await engine::EndOfFrame();
    if (engine::GameObject* content = portraitContent.get())
        if (auto* rt = content->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
}

void PopupMakeoverSelection::SelectSkin(const std::string& skinID, bool playAnimation, bool applySkin) {
    // OnShow passes currentSkinID itself, which makes this a self-assignment that changes nothing.
    currentSkinID = skinID;
    PlayerSkinController* figure = GetLiora();
    if (figure) {
        if (!figure->IsInitialized) figure->Initialize("Popup", skinID, true, playAnimation);
        if (playAnimation) figure->PlayRandomAnimation();
        if (applySkin) {
            // An owned skin becomes the player's current one through PlayerSkinData. One not owned
            // is only shown on this figure, limited to the items the player has.
            if (PlayerSkinData::IsSkinOwned(skinID)) PlayerSkinData::ChangeCurrentSkin(skinID);
            else figure->ApplySkin(skinID, true, false);
        }
        Refresh();
    }
    // Reset for each selection, so the first press on the button always turns the preview on: it
    // applies the skin in full, and the next press returns to owned items only.
    isPreviewApplied = false;
    if (figure) {
        if (engine::Button* button = makeoverButton.get()) {
            auto self = handle<PopupMakeoverSelection>();
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                PopupMakeoverSelection* popup = self.get();
                PlayerSkinController* liora = popup ? popup->GetLiora() : nullptr;
                if (!liora) return;
                popup->isPreviewApplied = !popup->isPreviewApplied;
                liora->ApplySkin(popup->currentSkinID, !popup->isPreviewApplied, false);
            });
        }
    }
    if (engine::Text* text = makeoverButtonText.get()) text->SetText(KLocalization::Get(skinID));
}

void PopupMakeoverSelection::InitUI() {
    PopupMakeoverBase::InitUI();
    engine::GameObject* panel = portraitPanel.get();
    if (panel) panel->SetActive(false);
    const float aspect = RoundedAspect();
    if (panel) panel->SetActive(true);
    const StandLayout layout = StandLayoutFor(aspect);
    Place(standImage.get(), layout.position, layout.scale);
}

// Moves the children of one object under the other, in order; what the target already holds stays.
void PopupMakeoverSelection::SwapContent(engine::GameObject& from, engine::GameObject& to) {
    std::vector<engine::GameObject*> moving;
    // Gathered first, because reparenting changes the child list that would otherwise be walked.
    for (const auto& child : from.children()) moving.push_back(child.get());
    for (engine::GameObject* child : moving) child->SetParent(&to, false);
}
