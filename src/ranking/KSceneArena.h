#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/startup/KScene.h"

// The arena scene's root. For now what the special arena's chest asks of it.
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

    bool specialArenaPinOpen = false;
    // The jump waits for the scene to play it.
    bool lioraJumpPending = false;
};
