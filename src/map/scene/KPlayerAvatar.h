#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KItemLerper.h"
#include "player/ListenerList.h"

class KMapButton;

// One-shot requests from the level flow to the map.
struct KFlags {
    // The heroine is to jump to the next pin on the next map entry (set after a first win).
    static inline bool playMovingPlayerAnimation = false;
};

// The heroine's box on the map (and on the arena's pins): the jump from the pin left to the next
// one and what her arrival opens. The jump clip ("Liora_jump") drives the flight and the arrival
// by its events.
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
    // The arrival on the arena's pins: the first arena level without a score is asked for.
    void WaitForAvatarAnimationArena();
    // Keeps the arena's view on her while she jumps.
    engine::Routine SnapToLioraArena();

    void Awake() override;

private:
    engine::Routine MoveRoutine();
    engine::RoutineHandle moveRoutine_;
    engine::RoutineHandle snapRoutine_;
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
    // The clip's sounds, named by the event's text.
    void PlaySound(const engine::AnimationEvent& event);
    // Raises the figure's sprites above the pins, each object once however often it runs.
    void Refresh();

    void Awake() override;
};

// Particles on a pin of the marble challenge that burst when the heroine lands there.
class MCLioraJumpPlayParticle : public engine::Component {
public:
    // The number of completed challenge levels at which this pin's burst plays.
    int32_t OnLevel = 0;
    engine::Handle<engine::ParticleSystem> particle;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLanded();

private:
    uint64_t landToken_ = 0;
};
