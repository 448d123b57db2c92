#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopup.h"

// Opens the chest of a completed arena level and grants its rewards. The chest of the last
// level finishes the arena, and closing it leads to the map, where the result follows.
class KPopupArenaChest : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    // The level's position in the arena.
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void Claim();
    void PlaySoundFile(const std::string& name);

    // One reward, as the chest grants it: a gold chest's infinite lives are the main game's.
    static void Grant(const Reward& reward, KArenaData::TCTtype chest);

    engine::Handle<engine::GameObject> rewardRoot, openRoot, closedRoot;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Animator> animator;
    bool _rarevReleased = false;

private:
    bool claimed_ = false;
};
