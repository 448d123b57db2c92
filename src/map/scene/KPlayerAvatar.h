#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KItemLerper.h"
#include "player/ListenerList.h"

class KMapButton;

// One-shot requests from the level flow to the map.
struct KFlags {
    // The heroine is to jump to the next pin on the next map entry (set after a first win).
    static inline bool playMovingPlayerAnimation = false;
};

// The heroine's box on the map: the jump from the pin left to the next one and what her
// arrival opens. The jump clip ("Liora_jump") drives the flight and the arrival by its events.
class KPlayerAvatar : public engine::Component {
public:
    static constexpr const char* kJumpState = "Liora_jump";

    engine::Vector3 startPositon{};
    engine::Vector3 endPosition{};
    engine::Handle<engine::GameObject> startObject;
    engine::Handle<engine::GameObject> endObject;
    engine::Handle<engine::Animator> lioraAnimator;
    engine::Handle<KItemLerper> lerper;
    engine::Handle<engine::GameObject> lioraRoot;
    float startDelayTime = 0;
    float translationTime = 0.8f;
    bool lioraJumping = false;
    // The arrival opens a feature's own popups in place of the level start popup.
    static inline bool skipOpenPopup = false;

    KItemLerper* Lerper();
    void MoveLiora();
    // The arrival on the map: closes the move's blocker and opens what is due next.
    void WaitForAvatarAnimation();

    void Awake() override;

private:
    engine::Routine MoveRoutine();
    engine::RoutineHandle moveRoutine_;
};

// Receives the heroine's clip events on her animated figure.
class KLioraMapAnimationEvents : public engine::Component {
public:
    engine::Handle<KMapButton> mapButton;
    std::vector<engine::SpriteRenderer*> spriteRenderers;
    std::map<uint64_t, engine::Handle<engine::GameObject>> appliedGameobjects;
    // Landing listeners (the landing particles).
    static inline ListenerList<> OnLioraBeginLandLvlPin;

    void LerpToNextPin();
    void LioraLanded();
    void WaitForavatarAnimation();
    // Raises the figure's sprites above the pins, each object once however often it runs.
    void Refresh();

    void Awake() override;
};
