/*
 * Fills a skin's selection card and the card of a set's bonus item. The selection card finds the
 * skin by id, then asks PlayerSkinData about each slot's item and about the whole set. The result
 * is a snapshot, so a later purchase shows only when Initialize runs again.
 */
#include "events/skins/UIPlayerSkinItemSelection.h"

#include "engine/GameObject.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/KLocalization.h"

void UIPlayerSkinItemSelection::Initialize(const std::string& id, std::function<void()> selectionCallback) {
    const PlayerSkin* skin = PlayerSkinData::FindSkin(id);
    // An unknown id leaves the whole card as it was, including skinID and the button's listeners.
    if (!skin) return;
    skinID = id;
    if (engine::Text* name = skinNameText.get()) name->SetText(KLocalization::Get(id));
    for (SkinSlotImagePair& slot : slotImages) {
        const PlayerSkinItem* item = skin->GetItemBySlot(slot.Key);
        if (!item) continue;
        engine::Image* picture = slot.itemImage.get();
        engine::Image* manequin = slot.manequinImage.get();
        // An owned item with an icon shows both images, an owned one without an icon hides both,
        // and one not owned shows the mannequin alone.
        if (PlayerSkinData::IsItemOwned(id, item->ID)) {
            const bool hasIcon = item->slotIcon != nullptr;
            if (picture) {
                picture->SetSprite(item->slotIcon);
                picture->gameObject().SetActive(hasIcon);
            }
            if (manequin) manequin->gameObject().SetActive(hasIcon);
        } else {
            if (picture) picture->gameObject().SetActive(false);
            if (manequin) manequin->gameObject().SetActive(true);
        }
    }
    const bool complete = PlayerSkinData::IsSkinSetComplete(id);
    if (engine::GameObject* panel = completedPanel.get()) panel->SetActive(complete);
    if (engine::Text* name = skinNameText.get()) name->SetColor(complete ? completedColor : normalColor);
    if (engine::Animator* a = animator.get()) a->SetBool("Owned", complete);
    if (engine::Button* button = selectionButton.get()) {
        // Without this, a card initialised twice would also run the earlier callback.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([selectionCallback] {
            if (selectionCallback) selectionCallback();
        });
    }
}

void UIPlayerSkinBonusItem::Initialize(engine::SpritePtr icon, bool isOwned) {
    if (engine::Image* image = itemImage.get()) image->SetSprite(std::move(icon));
    if (engine::Animator* a = itemAnimator.get()) a->SetBool("Owned", isOwned);
}
