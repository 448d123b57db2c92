#include "map/scene/KChapter1Intro.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/KotusCharacter.h"

using engine::GameObject;

namespace {

// The four effects: sparkles over the map while it pans, the portal, the owl's arrival, a
// last shimmer. Screen positions on the 540 x 960 canvas, counted from its centre. Each has a
// glow the timeline fades, drawn with the map, and an emitter; stopping the effect ends both.
struct Effect {
    const char* name;
    engine::Vector2 at;
    engine::Color colour;
    float rate;
    float glow;
};
constexpr Effect kEffects[4] = {
    {"IntroFx1", {0, 150}, {1.0f, 0.95f, 0.6f, 1}, 30, 220},
    {"IntroFx2", {-94, 80}, {0.7f, 0.5f, 1.0f, 1}, 60, 170},
    {"IntroFx3", {125, -110}, {0.6f, 0.9f, 1.0f, 1}, 40, 140},
    {"IntroFx4", {0, 0}, {1, 1, 1, 1}, 20, 520},
};

GameObject* MakeEffect(GameObject* parent, const Effect& effect, uint32_t seed) {
    GameObject* object = GameObject::Create(effect.name, parent);
    engine::PlaceWithPivot(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, effect.at);
    GameObject* glow =
        engine::DefaultControls::CreateImage(object, "Glow", {effect.glow, effect.glow}, effect.colour);
    engine::PlaceWithPivot(glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {effect.glow, effect.glow}, {0, 0});
    auto* image = glow->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Disc());
    image->SetRaycastTarget(false);
    image->SetAlpha(0);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetRandomSeed(seed);
    particles->rateOverTime = effect.rate;
    particles->startLifetime = {0.6f, 1.2f};
    particles->startSpeed = {40, 120};
    particles->startSize = {6, 14};
    particles->shapeRadius = 60;
    particles->startColor = effect.colour;
    particles->colorOverLifetimeEnd = {1, 1, 1, 0};
    particles->sizeOverLifetimeEnd = 0.3f;
    particles->Play();
    return object;
}

KSceneMap* Map() {
    return KSceneMap::instance.get();
}

}  // namespace

// ---- KChapter1Intro -----------------------------------------------------------------------------

GameObject* KChapter1Intro::Create(KSceneMap& map) {
    GameObject* canvas = map.mapCanvas.get() ? &map.mapCanvas->gameObject() : &map.gameObject();
    GameObject* root = GameObject::Create(kObjectName, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();

    GameObject* swipe = GameObject::Create("ScreenSwipe", root);
    swipe->SetActive(false);
    for (size_t i = 0; i < 4; ++i) MakeEffect(root, kEffects[i], static_cast<uint32_t>(101 + i));

    // The pins layer fades in on "ShowPins"; until then its animator keeps it clear.
    if (GameObject* pins = map.mapAddon.get()) {
        if (!pins->GetComponent<engine::CanvasGroup>()) pins->AddComponent<engine::CanvasGroup>();
        auto* animator = pins->GetComponent<engine::Animator>();
        if (!animator) animator = pins->AddComponent<engine::Animator>();
        animator->LoadController(kPinsController);
    }

    auto* cutscene = root->AddComponent<KCutsceneManager>();
    cutscene->vizozud_pin = map.vizozud_mapPin;
    root->AddComponent<engine::Animator>()->LoadController(kController);
    auto* intro = root->AddComponent<KChapter1Intro>();
    intro->MapAddon1 = map.mapAddon;
    intro->screenSwipeDriver = swipe->handle();
    for (size_t i = 0; i < 4; ++i) intro->pSystem[i] = root->GetChild(static_cast<int>(i + 1))->handle();
    // Last: its start plays the timeline, which needs the rest in place.
    root->AddComponent<KChapter1IntroManager>();
    return root;
}

void KChapter1Intro::Awake() {
    using engine::AnimationEvent;
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "showPins", [this] { showPins(); });
    AnimationEvents::Register(*this, "overideBackButton",
                              [this](const AnimationEvent& e) { overideBackButton(e.intParameter); });
    AnimationEvents::Register(*this, "stopParticles",
                              [this](const AnimationEvent& e) { stopParticles(e.intParameter); });
    AnimationEvents::Register(*this, "ShowDialogue", [this] { ShowDialogue(); });
}

void KChapter1Intro::Update() {
    if (GameObject* driver = screenSwipeDriver.get()) {
        cameraFollow = driver->activeSelf();
        screenSwipe = driver->transform().localPosition().x;
    }
    if (!cameraFollow) return;
    if (KSceneMap* map = Map())
        if (engine::RectTransform* content = map->backgroundRect.get()) {
            // A wider screen has less to pan: the view never leaves the art.
            const float x = std::clamp(screenSwipe, std::min(map->boundary, 0.f), 0.f);
            content->SetAnchoredPosition({x, 0});
        }
}

void KChapter1Intro::OnDestroy() {
    if (handingOver_) return;
    KSceneMap::overideBackButton(0);
    engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = true;
    engine::Screen::autorotateToLandscapeLeft = engine::Screen::autorotateToLandscapeRight = true;
}

void KChapter1Intro::showPins() {
    if (GameObject* pins = MapAddon1.get())
        if (auto* animator = pins->GetComponent<engine::Animator>()) animator->Play("ShowPins", -1, 0);
}

void KChapter1Intro::overideBackButton(int32_t value) {
    KSceneMap::overideBackButton(value);
}

void KChapter1Intro::stopParticles(int32_t index) {
    if (index < 1 || index > 4) return;
    GameObject* effect = pSystem[static_cast<size_t>(index - 1)].get();
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
    if (GameObject* glow = effect->FindChild("Glow")) glow->SetActive(false);
}

void KChapter1Intro::ShowDialogue() {
    // The timeline may name the hand-over more than once; the map is handed over once.
    if (handingOver_) return;
    handingOver_ = true;
    StartCoroutine(HandOver());
}

engine::Routine KChapter1Intro::HandOver() {
    KSceneMap* map = Map();
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    // Stored before the heroine is placed: her placement asks whether the intro is still due.
    KSceneMap::IntroPlayed(true);
    cameraFollow = false;
    if (GameObject* driver = screenSwipeDriver.get()) GameObject::Destroy(driver);
    screenSwipeDriver = {};

    GameObject* owl = nullptr;
    if (map) {
        // The start dialogue leads to level 1; the placement must not open its popup first.
        KSceneMap::_introPlayCalledOnce = true;
        map->SetPlayerToCurrentLevel(false);
        // One owl stands on pin 6 after the intro: the one of the entrance makes way.
        if (GameObject* first = map->vaduOnPinInitialized.get()) GameObject::Destroy(first);
        map->vaduOnPinInitialized = {};
        if (auto it = map->buttonsMap.find(6); it != map->buttonsMap.end())
            if (KMapButton* pin = it->second.get()) {
                GameObject* parent = map->backgroundRect.get() ? &map->backgroundRect->gameObject() : nullptr;
                owl = pin->SetVaduOnPin(map->vaduOnPinTemplate, parent);
                if (owl) map->vaduOnPinInitialized = owl->handle();
            }
    }

    // The resting owl ends the intro with its dialogue step: the orientation, the stored flag,
    // the start dialogue, the boss figure back, the back key and the map's input.
    KotusCharacter* companion =
        owl ? owl->GetOrAddComponent<KotusCharacter>() : gameObject().GetOrAddComponent<KotusCharacter>();
    engine::Routine ownersStep = companion->ShowDialogue();
    co_await std::move(ownersStep);
    // The header and the sidebar come back with the map.
    if (KSceneMap* still = Map()) still->EndIntroLook();
    GameObject::Destroy(&gameObject());
}

// ---- KChapter1IntroManager ----------------------------------------------------------------------

void KChapter1IntroManager::Awake() {
    using engine::AnimationEvent;
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "PlayCharacterAnimation", [this](const AnimationEvent& e) {
        PlayCharacterAnimation(static_cast<character>(e.intParameter));
    });
    AnimationEvents::Register(*this, "DisableRaycast", [this] { DisableRaycast(); });
}

void KChapter1IntroManager::OnEnable() {
    if (KSceneMap* map = Map()) {
        GameObject* box = map->playerBox.get();
        auto* avatar = box ? box->GetComponent<KPlayerAvatar>() : nullptr;
        GameObject* liora = avatar ? avatar->lioraRoot.get() : nullptr;
        if (auto* animator = liora ? liora->GetComponent<engine::Animator>() : nullptr)
            lioraAnimator = animator->handle<engine::Animator>();
        if (GameObject* owl = map->vaduOnPinInitialized.get())
            if (auto* animator = owl->GetComponent<engine::Animator>())
                vaduAnimator = animator->handle<engine::Animator>();
    }
    if (auto* own = gameObject().GetComponent<engine::Animator>()) own->Play(kTimeline, -1, 0);
}

void KChapter1IntroManager::PlayCharacterAnimation(character who) {
    KSceneMap* map = Map();
    // The entrance's effect appears where the character does, whatever the screen's shape.
    auto effectOver = [this](size_t index, const engine::Animator* target) {
        auto* intro = gameObject().GetComponent<KChapter1Intro>();
        GameObject* effect = intro ? intro->pSystem[index].get() : nullptr;
        if (effect && target) effect->transform().SetPosition(target->gameObject().transform().position());
    };
    switch (who) {
        case character::Vadu:
            if (GameObject* owl = map ? map->vaduOnPinInitialized.get() : nullptr) owl->SetActive(true);
            if (engine::Animator* animator = vaduAnimator.get()) {
                animator->Play("Vadu_intro_anim", -1, 0);
                effectOver(2, animator);
            }
            return;
        case character::Liora:
            if (GameObject* box = map ? map->playerBox.get() : nullptr) box->SetActive(true);
            if (engine::Animator* animator = lioraAnimator.get()) {
                animator->Play("Liora_PortalJump_intro", -1, 0);
                effectOver(1, animator);
            }
            return;
    }
}

void KChapter1IntroManager::DisableRaycast() {
    if (KSceneMap* map = Map()) map->SetMapInput(false);
}

// ---- KCutsceneManager ---------------------------------------------------------------------------

void KCutsceneManager::Awake() {
    engine::AnimationEvents::Register(*this, "HideVizozud", [this] { HideVizozud(); });
}

void KCutsceneManager::HideVizozud() {
    GameObject* boss = vizozud_pin.get();
    if (auto* figure = boss ? boss->GetComponent<KAnimationClipRandomizer>() : nullptr)
        figure->ShowHideVizozud();
}
