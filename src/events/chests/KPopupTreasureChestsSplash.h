#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// Announces new treasure chests: its three chests fly onto the map's chest objects, which then
// appear, and the overview follows.
class KPopupTreasureChestsSplash : public KPopup {
public:
    // The map's chest objects by chest number: 1 wood, 2 metal, 3 gold.
    using MapChests = std::map<int32_t, engine::Handle<engine::GameObject>>;

    // The splash's own chests, wood first; each flies with its KItemLerper.
    std::array<engine::Handle<engine::GameObject>, 3> chests;
    engine::Handle<engine::Animator> animator;
    MapChests mapChests;
    float lerpSeconds = 0.55f;

    void Awake() override;
    void OnEnable() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    // `chest` is 0-based; without that map chest the flight ends on a level pin.
    void LerpChest(int chest);
    void SwitchWoodChest();
    void SwitchSilverChest();
    void SwitchGoldChest();

    static void RegisterTemplate();

private:
    void PlayIn();
    void Switch(int chest);
    static engine::GameObject* FallbackTarget();

    bool started_ = false;
    bool hidden_ = false;
};
