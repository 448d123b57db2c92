#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "events/skins/PlayerSkinItemType.h"

class KLioraMapAnimationEvents;

// Dresses a heroine figure in a skin. The map and arena avatar wears the equipped skin and
// follows every change; a figure inside a makeover popup is initialised by its popup and shows
// what the popup asks, on the popup's sorting layer.
class PlayerSkinController : public engine::Component {
public:
    static constexpr const char* characterLayer = "LioraCharacter";
    static inline const std::array<std::string, 3> animationsToPlay{"Makeover_1", "Makeover_2", "Makeover_3"};

    engine::Handle<engine::Animator> lioraAnimator;
    engine::Handle<KLioraMapAnimationEvents> mapAnimationLayerController;
    bool IsInitialized = false;
    std::string currentSortingLayer = characterLayer;

    void Initialize(const std::string& layer, const std::string& skinID, bool loadSkin, bool playAnimation);
    // With `checkIsOwned` only the owned items of the skin; the default skin's parts fill the rest.
    void ApplySkin(const std::string& skinID, bool checkIsOwned, bool playAnimation);
    void ApplySkinItem(const std::string& skinID, PlayerSkinItemType itemType, bool refreshLayer, bool playAnimation);
    void ClearSkin();
    void RefreshSortingLayer();
    void PlayRandomAnimation();
    void PlayLioraAnimation(const std::string& name);
    static bool IsForbiddenLayer(const std::string& layer);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnSkinChanged(const std::string& skinID);
    void OnSkinItemPurchased();

    uint64_t changedToken_ = 0;
    uint64_t purchasedToken_ = 0;
};
