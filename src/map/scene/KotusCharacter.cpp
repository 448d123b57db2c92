/*
 * Moves the map's owl: it flies off past a corner of the screen or is replaced by a resting owl on
 * the map, and its clips also close the map's intro. Awake ties animation events to the methods,
 * so the clips set the order of the steps. A flight and a landing both end through finished_,
 * which lets just the first ending destroy the owl and close the top popup. Landing hands the new
 * owl to KSceneMap, which is reached through its static instance and may be absent.
 */
#include "map/scene/KotusCharacter.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KItemLerper.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

void HideTopPopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

}  // namespace

// The names must match the events in the clips letter for letter; an event renamed on one side
// alone no longer reaches its method.
void KotusCharacter::Awake() {
    engine::AnimationEvents::Register(*this, "VaduFlyToCorner", [this] { VaduFlyToCorner(); });
    engine::AnimationEvents::Register(*this, "VaduLerpFinished", [this] { VaduLerpFinished(); });
    engine::AnimationEvents::Register(*this, "CreateNewVadu", [this] { CreateNewVadu(); });
    // ShowDialogue is a coroutine, so it is started as one rather than called like the others.
    engine::AnimationEvents::Register(*this, "ShowDialogue", [this] { StartCoroutine(ShowDialogue()); });
    // The event's integer serves as a flag: 0 gives the back key back, any other number blocks it.
    engine::AnimationEvents::Register(*this, "overideBackButton",
                                      [](const engine::AnimationEvent& e) { overideBackButton(e.intParameter != 0); });
}

void KotusCharacter::OnDestroy() {
    // The marker is created without a parent, so it does not go away with the owl and has to be
    // destroyed here.
    if (engine::GameObject* marker = corner_.get()) engine::GameObject::Destroy(marker);
}

void KotusCharacter::VaduFlyToCorner() {
    // A fifth of the screen beyond the lower left corner: 1000 by 2000 pixels give (-200, -400).
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()) * -0.2f,
                                 static_cast<float>(engine::Screen::height()) * -0.2f};
    engine::Vector3 target{screen.x, screen.y, 0};
    // An owl on a canvas lives in that canvas's world; elsewhere the camera's near plane is meant.
    if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
        // Turns the screen point back into the root canvas's world. The owl's own z is kept, so
        // the flight does not change its depth.
        const engine::Vector2 world = canvas->rootCanvas()->WorldToScreen().Inverse().Apply(screen);
        target = {world.x, world.y, gameObject().transform().position().z};
    } else if (engine::Camera* camera = engine::Camera::main()) {
        // The same fifth of the screen, as viewport coordinates. With neither canvas nor camera,
        // the plain screen point remains the target.
        target = camera->ViewportToWorldPoint({-0.2f, -0.2f, 0});
    }
    // A second flight replaces the marker of the first, so at most one is kept per owl.
    if (engine::GameObject* old = corner_.get()) engine::GameObject::Destroy(old);
    engine::GameObject* marker = engine::GameObject::Create("VaduCorner");
    marker->transform().SetPosition(target);
    corner_ = marker->handle();

    auto* lerper = gameObject().GetOrAddComponent<KItemLerper>();
    lerper->startPosition = gameObject().handle();
    lerper->endPosition = marker->handle();
    lerper->transformOption = KItemLerper::TransformOption::BothAreInSameSpace;
    // The lerper may be left from an earlier flight with its listener still attached, hence the
    // clearing before a new one is added.
    lerper->OnLerpEnd.Clear();
    auto self = handle<KotusCharacter>();
    lerper->OnLerpEnd.AddListener([self] {
        if (KotusCharacter* owl = self.get()) owl->VaduLerpFinished();
    });
    // Comes last, once both ends and the listener are in place.
    lerper->ItemLerp();
}

void KotusCharacter::VaduLerpFinished() {
    // A clip event and the lerper's end can both arrive here, and Land may have finished first.
    // Without this test a second call would close a popup that has nothing to do with the owl.
    if (finished_) return;
    finished_ = true;
    engine::GameObject::Destroy(&gameObject());
    HideTopPopup();
}

engine::GameObject* KotusCharacter::Land(float depth) {
    KSceneMap* map = KSceneMap::instance.get();
    engine::GameObject* landed = nullptr;
    // With no map, or after the owl has finished, no resting owl is made and null is returned; an
    // unfinished owl is still removed and its popup closed below.
    if (map && !finished_) {
        engine::GameObject* parent = map->backgroundRect.get() ? &map->backgroundRect->gameObject() : nullptr;
        landed = engine::Templates::Instantiate(map->vaduOnPinTemplate, parent);
        if (landed) {
            const engine::Vector3 here = gameObject().transform().position();
            // Done in two steps: the world position first puts the new owl where this one is, then
            // the depth alone is set in the parent's space. In the other order the world position
            // would overwrite that depth.
            landed->transform().SetPosition({here.x, here.y, landed->transform().position().z});
            const engine::Vector3 local = landed->transform().localPosition();
            landed->transform().SetLocalPosition({local.x, local.y, depth});
            landed->SetName("vaduOnPinInst");
            if (auto* animator = landed->GetComponent<engine::Animator>()) animator->Play(kLandState, -1, 0);
            // One owl rests on the map at a time.
            if (engine::GameObject* old = map->vaduOnPinInitialized.get(); old && old != &gameObject())
                engine::GameObject::Destroy(old);
            // Stored after the previous resting owl has been dealt with. If this owl was itself
            // the resting one, it is spared above and destroyed in the last step.
            map->vaduOnPinInitialized = landed->handle();
        }
    }
    if (!finished_) {
        finished_ = true;
        HideTopPopup();
        engine::GameObject::Destroy(&gameObject());
    }
    return landed;
}

void KotusCharacter::CreateNewVadu() { Land(0); }

void KotusCharacter::CreateNewVadu(const engine::RectTransform* reference) {
    Land(reference ? reference->gameObject().transform().localPosition().z : 0);
}

void KotusCharacter::overideBackButton(bool value) { KSceneMap::overideBackButton(value ? 1 : 0); }

engine::Routine KotusCharacter::ShowDialogue() {
    KSceneMap* map = KSceneMap::instance.get();
    // The forced orientation is released before all four directions are allowed again.
    if (map) map->forceOrientationFlag = false;
    engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = true;
    engine::Screen::autorotateToLandscapeLeft = engine::Screen::autorotateToLandscapeRight = true;
    KSceneMap::IntroPlayed(true);
    // A player with no scored level gets the start dialogue even if nothing asked for it, but not
    // once the first dialogue has been shown.
    if (KPlayer::GetLevelScoresCount() == 0 && !KSceneMap::alreadyShowedFirstDialogueEver) KPlayer::showDialogueStart = true;
    if (KPlayer::showDialogueStart) {
        const int32_t part = KSceneMap::currentMapPart;
        if (KDialogueManager* dialogues = KDialogueManager::Ensure())
            dialogues->StartDialogue(part, KDialogueManager::DialogueType::StartMapDialogue);
        // Just the first map part counts as the first dialogue ever; the dialogues of later parts
        // leave the mark alone.
        if (part == 1) KSceneMap::alreadyShowedFirstDialogueEver = true;
        // The request is used up here, so the same dialogue does not start again on the next
        // visit.
        KPlayer::showDialogueStart = false;
    }
    if (map)
        if (engine::GameObject* boss = map->vizozud_mapPin.get())
            if (auto* figure = boss->GetComponent<KAnimationClipRandomizer>()) figure->ShowHideVizozud();
    // The back key and the map's input return at the end, after the dialogue has been started.
    overideBackButton(false);
    if (map)
        if (engine::RectTransform* canvasRect = map->mapCanvas.get())
            if (auto* canvas = canvasRect->gameObject().GetComponentInParent<engine::Canvas>())
                if (auto* raycaster = canvas->gameObject().GetComponent<engine::GraphicRaycaster>())
                    raycaster->SetEnabled(true);
    // The body's only suspension point, and what makes this function a coroutine at all.
    co_await engine::EndOfFrame();
}
