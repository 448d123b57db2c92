/*
 * Dresses a figure by passing each slot's catalogue item to the part controllers found below this
 * object. A full skin goes on in layers: first the default skin, then the requested items over it,
 * then one pass that sets the sorting layer. While enabled, the component listens for skin changes
 * and purchases and re-dresses or animates. `IsInitialized` separates the two uses: a figure set
 * up by its popup obeys the ids it is given, any other one follows the equipped skin.
 */
#include "events/skins/PlayerSkinController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "events/skins/PlayerSkinData.h"
#include "events/skins/PlayerSkinItemController.h"
#include "map/scene/KPlayerAvatar.h"

void PlayerSkinController::Awake() {
    // Parts present at this point are marked as default. Template parts rely on that mark later to
    // hide themselves instead of being destroyed.
    for (PlayerSkinItemController* controller : gameObject().GetComponentsInChildren<PlayerSkinItemController>(true))
        controller->Initialize(*this, true);
    if (!lioraAnimator.get())
        if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true))
            lioraAnimator = animator->handle<engine::Animator>();
}

void PlayerSkinController::OnEnable() {
    // The listeners capture a handle instead of `this` and test it on every call, so a call that
    // arrives when the handle no longer resolves does nothing.
    auto self = handle<PlayerSkinController>();
    changedToken_ = PlayerSkinData::OnSkinChanged.AddListener([self](const std::string& skinID) {
        if (auto* controller = self.get()) controller->OnSkinChanged(skinID);
    });
    purchasedToken_ = PlayerSkinData::OnSkinItemPurchased.AddListener([self](const std::string&, PlayerSkinItemType) {
        if (auto* controller = self.get()) controller->OnSkinItemPurchased();
    });
}

void PlayerSkinController::OnDisable() {
    PlayerSkinData::OnSkinChanged.RemoveListener(changedToken_);
    PlayerSkinData::OnSkinItemPurchased.RemoveListener(purchasedToken_);
    changedToken_ = purchasedToken_ = 0;
}

void PlayerSkinController::Start() {
    // If Initialize() ran first, its layer and skin stay; going on would put the equipped skin
    // over them.
    if (IsInitialized) return;
    currentSortingLayer = characterLayer;
    ApplySkin(PlayerSkinData::SkinData().Selected(), true, false);
}

void PlayerSkinController::Initialize(const std::string& layer, const std::string& skinID, bool loadSkin,
                                      bool playAnimation) {
    currentSortingLayer = layer;
    IsInitialized = true;
    if (loadSkin) ApplySkin(skinID, true, false);
    if (playAnimation) PlayRandomAnimation();
}

// The id may belong to a skin that is not equipped, since a purchase raises the event with the
// skin of the bought item.
void PlayerSkinController::OnSkinChanged(const std::string& skinID) {
    // The avatar shows a given skin (the tutorial's offer) only until a skin of the player's own
    // is bought; after that it keeps to the equipped one.
    const std::string id =
        !IsInitialized && PlayerSkinData::IsAnyItemPurchased() ? PlayerSkinData::SkinData().Selected() : skinID;
    ApplySkin(id, true, false);
}

void PlayerSkinController::OnSkinItemPurchased() {
    if (IsInitialized) PlayRandomAnimation();
}

void PlayerSkinController::ApplySkin(const std::string& skinID, bool checkIsOwned, bool playAnimation) {
    // An unknown id leaves before ClearSkin(), so the figure keeps what it wears.
    const PlayerSkin* skin = PlayerSkinData::FindSkin(skinID);
    if (!skin) return;
    // The default parts go on first because the loop skips items that are not owned. With only the
    // head of a skin owned, the other slots keep the default look.
    ClearSkin();
    for (const PlayerSkinItemPair& pair : skin->items) {
        if (checkIsOwned && (!pair.value || !PlayerSkinData::IsItemOwned(skinID, pair.value->ID))) continue;
        // Layer refresh and animation are held back per item and done once after the loop.
        ApplySkinItem(skinID, pair.key, false, false);
    }
    if (playAnimation) PlayRandomAnimation();
    RefreshSortingLayer();
}

void PlayerSkinController::ClearSkin() {
    const PlayerSkin* skin = PlayerSkinData::FindSkin(PlayerSkinData::defaultSkinID);
    if (!skin) return;
    for (const PlayerSkinItemPair& pair : skin->items) ApplySkinItem(skin->ID, pair.key, false, false);
}

void PlayerSkinController::ApplySkinItem(const std::string& skinID, PlayerSkinItemType itemType, bool refreshLayer,
                                         bool playAnimation) {
    const PlayerSkin* skin = PlayerSkinData::FindSkin(skinID);
    const PlayerSkinItem* item = skin ? skin->GetItemBySlot(itemType) : nullptr;
    if (!item) return;
    if (itemType != PlayerSkinItemType::None) {
        // Template parts replace themselves while this runs: collect first, and skip the ones
        // already on their way out.
        for (PlayerSkinItemController* controller :
             gameObject().GetComponentsInChildren<PlayerSkinItemController>(true)) {
            if (controller->itemType != itemType || controller->gameObject().IsDestroyRequestedInHierarchy()) continue;
            controller->ApplyItem(item);
        }
    }
    if (refreshLayer) RefreshSortingLayer();
    if (playAnimation) PlayRandomAnimation();
}

void PlayerSkinController::RefreshSortingLayer() {
    // Parts may just have been created from templates, so renderers are gathered afresh here.
    // Those already on `characterLayer` are left there.
    for (engine::SpriteRenderer* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!IsForbiddenLayer(renderer->sortingLayerName())) renderer->SetSortingLayerName(currentSortingLayer);
    if (!IsInitialized)
        if (KLioraMapAnimationEvents* events = mapAnimationLayerController.get()) events->Refresh();
}

void PlayerSkinController::PlayRandomAnimation() {
    const int32_t index = engine::Random::Global().Next(static_cast<int32_t>(animationsToPlay.size()));
    PlayLioraAnimation(animationsToPlay[static_cast<size_t>(index)]);
}

void PlayerSkinController::PlayLioraAnimation(const std::string& name) {
    if (engine::Animator* animator = lioraAnimator.get()) animator->Play(name);
}

bool PlayerSkinController::IsForbiddenLayer(const std::string& layer) {
    return layer == characterLayer;
}
