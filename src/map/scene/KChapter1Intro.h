#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

class KSceneMap;

// The chapter-one intro on a first visit to the map: its timeline ("IntroAnim_fx") pans the map,
// reveals the pins, brings the heroine in through a portal and the owl onto his pin, stops its
// effects and finally hands the map over. The object exists only while the intro runs.
class KChapter1Intro : public engine::Component {
public:
    static constexpr const char* kObjectName = "Chapter1Intro";
    // The controller of the intro object and the one the pins layer gets for its reveal.
    static constexpr const char* kController = "Chapter1Intro";
    static constexpr const char* kPinsController = "MapAddonIntro";

    // The overlay that reveals the pins (the map's pins layer), with its animator.
    engine::Handle<engine::GameObject> MapAddon1;
    // The map background's horizontal position while cameraFollow is set. The timeline drives
    // both through the "ScreenSwipe" child: its local x and whether it is shown.
    float screenSwipe = 0;
    bool cameraFollow = false;
    engine::Handle<engine::GameObject> screenSwipeDriver;
    // Intro effects 1..4.
    std::array<engine::Handle<engine::GameObject>, 4> pSystem;

    // Builds the intro object over the map's canvas and starts its timeline.
    static engine::GameObject* Create(KSceneMap& map);

    void showPins();
    // 1 blocks the back key, 0 frees it; other values are ignored.
    void overideBackButton(int32_t value);
    // Stops effect 1..4; other values are ignored.
    void stopParticles(int32_t index);
    // Starts the hand-over routine.
    void ShowDialogue();

    void Awake() override;
    void Update() override;
    // An intro cut short (the scene left under it) gives the back key and the rotation back.
    void OnDestroy() override;

private:
    engine::Routine HandOver();
    bool handingOver_ = false;
};

// Drives the heroine and the owl on their entrances, from the intro's events.
class KChapter1IntroManager : public engine::Component {
public:
    enum class character : int32_t { Liora = 0, Vadu = 1 };
    static constexpr const char* kTimeline = "IntroAnim_fx";

    engine::Handle<engine::Animator> lioraAnimator;
    engine::Handle<engine::Animator> vaduAnimator;

    void PlayCharacterAnimation(character who);
    // The map cannot be touched while the intro runs.
    void DisableRaycast();

    void Awake() override;
    void OnEnable() override;
};

// Lets a cut-scene hide or show the boss figure of the map.
class KCutsceneManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> vizozud_pin;

    // Flips the figure's visibility (its randomiser's ShowHideVizozud).
    void HideVizozud();
    void Awake() override;
};
