#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "ranking/KArenaData.h"
#include "shell/startup/KScene.h"

// The arena scene's root. For now what the special arena's chest and the heroine's walk ask of it.
class KSceneArena : public KScene {
public:
    // The arena scene's root while the scene exists; empty otherwise.
    static inline engine::Handle<KSceneArena> instance;

    void Awake() override { instance = handle<KSceneArena>(); }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }

    // Makes the current special-arena stage's pin usable (or not).
    virtual void SetSpecialArenaPin(bool open) { specialArenaPinOpen = open; }
    // Scrolls to the last completed pin and plays the heroine's jump to the next one.
    virtual void SpecialArenaLioraJump() { lioraJumpPending = true; }

    // Scrolls the arena's background to a pin's x (the background is drawn at 1.85).
    virtual void SnapTo(float x, bool /*animation*/) {
        if (engine::RectTransform* rect = backgroundRect.get()) {
            engine::Vector2 at = rect->anchoredPosition();
            at.x = -1.85f * x;
            rect->SetAnchoredPosition(at);
        }
    }
    int32_t levelsCompleted() const {
        int32_t n = 0;
        for (const auto& level : arenaData.arenaLevels) n += level.score > 0;
        return n;
    }

    KArenaData arenaData;
    engine::Handle<engine::RectTransform> backgroundRect;
    // The heroine's box (with its KPlayerAvatar).
    engine::Handle<engine::GameObject> playerBox;
    // The chest popup is open: her walk waits for it.
    bool waitForClaimReward = false;
    bool specialArenaPinOpen = false;
    // The jump waits for the scene to play it.
    bool lioraJumpPending = false;
};
