#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// The arena's introduction: the popup's three chests fly to their pins on the arena map, one
// kind after the other, and the story's first dialogue follows.
class KpopupArenaTReasureChestSplash : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    // Animation events.
    void SetOnScreenChests();
    void SwitchWoodChest();
    void SwitchSilverChest();
    void SwitchGoldChest();
    void showVodeOnMap();
    void PlaySoundFile(const std::string& name);

    // Wooden, silver, gold.
    std::array<engine::Handle<engine::GameObject>, 3> popupChests;
    engine::Handle<engine::GameObject> chestsRoot, woodFlare, silverFlare;
    std::vector<engine::Handle<engine::GameObject>> _woodChests, _silverChests, _goldChests;
    engine::Handle<engine::Animator> animator;

private:
    bool OnlyGold() const { return _woodChests.empty() && _silverChests.empty(); }
    void Switch(size_t index, const std::vector<engine::Handle<engine::GameObject>>& chests);
};

// Reveals every chest on the pins, and shows each one coming in.
void RevealArenaChests(const std::vector<engine::Handle<engine::GameObject>>& chests);
