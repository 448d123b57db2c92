/*
 * Runs the boss figure's animations and passes the heroine's arrival on to her avatar. Clip events
 * call the methods registered in Awake, so the leave clip's end is what continues the arrival.
 * Enabling the figure makes it the map's current one.
 */
#include "map/scene/KAnimationClipRandomizer.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"

using engine::GameObject;

void KAnimationClipRandomizer::Awake() {
    // An animator that is already wired wins over the object's own.
    if (!animator.get())
        if (auto* own = gameObject().GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "PlayRandomClip", [this] { PlayRandomClip(); });
    AnimationEvents::Register(*this, "PlayRestOflioraAnim", [this] { PlayRestOflioraAnim(); });
}

void KAnimationClipRandomizer::OnEnable() {
    if (KSceneMap* map = KSceneMap::instance.get()) map->vizozud_mapPin = gameObject().handle();
}

void KAnimationClipRandomizer::PlayRandomClip() {
    // Yields 0 to 3, which the animator's transitions read.
    lastIdle = random_.Next(4);
    if (engine::Animator* a = animator.get()) a->SetInteger("idleTransition", lastIdle);
}

void KAnimationClipRandomizer::ShowHideVizozud() { gameObject().SetActive(!gameObject().activeSelf()); }

void KAnimationClipRandomizer::PlayLeaveForLiora() {
    engine::Animator* a = animator.get();
    // An inactive figure or a missing clip would never send the end event, so both go straight to
    // the next step.
    if (a && gameObject().activeInHierarchy() && a->GetStateLength(kLeaveState) > 0) {
        a->Play(kLeaveState, -1, 0);
        return;
    }
    // Without the clip the arrival must still go on, or the move's blocker stays.
    PlayRestOflioraAnim();
}

void KAnimationClipRandomizer::PlayRestOflioraAnim() {
    KSceneMap* map = KSceneMap::instance.get();
    GameObject* box = map ? map->playerBox.get() : nullptr;
    KPlayerAvatar* avatar = box ? box->GetComponent<KPlayerAvatar>() : nullptr;
    GameObject* end = avatar ? avatar->endObject.get() : nullptr;
    // The boss mark is cleared before the arrival continues, so that it no longer finds a boss
    // pin.
    if (KMapButton* pin = end ? end->GetComponentInChildren<KMapButton>(true) : nullptr) pin->bossLevel = false;
    GameObject* figure = avatar ? avatar->lioraRoot.get() : nullptr;
    if (auto* events = figure ? figure->GetComponent<KLioraMapAnimationEvents>() : nullptr)
        events->WaitForavatarAnimation();
    else if (avatar)
        avatar->WaitForAvatarAnimation();
}
