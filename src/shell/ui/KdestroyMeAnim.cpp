/*
 * Binds four animation event names to methods in Awake, so an animation can act on its object, the
 * audio and the map. The animator, audio controller and map are looked up when an event arrives,
 * and a missing one makes that event do nothing.
 */
#include "shell/ui/KdestroyMeAnim.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "foundation/KSingletoneAudioController.h"
#include "map/scene/KSceneMap.h"

void KdestroyMeAnim::Awake() {
    using engine::AnimationEvents;
    // Events are matched by these strings, so renaming a method must leave its string as the
    // animations use it.
    AnimationEvents::Register(*this, "DestroyMeAnim", [this] { DestroyMeAnim(); });
    AnimationEvents::Register(*this, "TurnOffAnimator", [this] { TurnOffAnimator(); });
    // The only one of the four that takes the event itself, because its string parameter names the
    // clip to play.
    AnimationEvents::Register(*this, "PlaySoundClip",
                              [this](const engine::AnimationEvent& e) { PlaySoundClip(e.stringParameter); });
    AnimationEvents::Register(*this, "PlayPotionAnimOpenGarden", [this] { PlayPotionAnimOpenGarden(); });
}

void KdestroyMeAnim::DestroyMeAnim() {
    if (!tutorial) engine::GameObject::Destroy(&gameObject());
}

void KdestroyMeAnim::TurnOffAnimator() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void KdestroyMeAnim::PlaySoundClip(const std::string& clipName) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clipName, 1, 1);
}

void KdestroyMeAnim::PlayPotionAnimOpenGarden() {
    if (auto* map = KSceneMap::instance.get()) map->First15StarsAnimationEnd();
}
