#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// The marble challenge's introduction: the prize chest flies to its pin on the challenge map,
// then the rules follow.
class KPopupChallengeTreasureChestSplash : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    // Animation events.
    void SwitchValentineChest();
    void PlaySoundFile(const std::string& name);

    // Every chest on the map's pins.
    std::vector<engine::Handle<engine::GameObject>> valentineChests;
    engine::Handle<engine::GameObject> popupChest;
    engine::Handle<engine::Animator> animator;

private:
    bool hidden_ = false;
};
