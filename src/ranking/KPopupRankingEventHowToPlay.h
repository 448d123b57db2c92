#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// The how-to-play page's part that can come up inside a level: the level stands still while it
// shows.
class KPopupRankingEventHowToPlay : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool pausedLevel_ = false;
};
