/*
 * Flies a star to the garden button and then sets the heroine walking. Awake ties the clip event
 * to lerpToGarden and the lerper's end to OnLerpEnd; lerpToGarden gives the lerper its target, and
 * OnLerpEnd updates the garden icon, starts the walk and destroys the star.
 */
#include "map/hud/KStarForGardenLerp.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "gameplay/KItemLerper.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"

using engine::GameObject;

void KStarForGardenLerp::Awake() {
    engine::AnimationEvents::Register(*this, "lerpToGarden", [this] { lerpToGarden(); });
    if (auto* lerper = gameObject().GetComponent<KItemLerper>())
        lerpEndToken_ = lerper->OnLerpEnd.AddListener([this] { OnLerpEnd(); });
}

// The listener captures this, so it is taken off the lerper before the component goes.
void KStarForGardenLerp::OnDestroy() {
    if (auto* lerper = gameObject().GetComponent<KItemLerper>()) lerper->OnLerpEnd.RemoveListener(lerpEndToken_);
}

void KStarForGardenLerp::lerpToGarden() {
    KSceneMap* map = KSceneMap::instance.get();
    engine::Button* garden = map ? map->gardenButton.get() : nullptr;
    auto* lerper = gameObject().GetComponent<KItemLerper>();
    if (!garden || !lerper) {
        // Nowhere to fly: the heroine must not wait for a star that never lands.
        OnLerpEnd();
        return;
    }
    lerper->endPosition = garden->gameObject().handle();
    lerper->ItemLerp();
}

void KStarForGardenLerp::OnLerpEnd() {
    // Both lerpToGarden's fallback and the lerper can lead here; a second landing would start the
    // walk again.
    if (landed_) return;
    landed_ = true;
    if (KSceneMap* map = KSceneMap::instance.get()) {
        if (engine::Animator* icon = map->gardenIconAnimator.get()) icon->Play("GardenIconJumpUp", 1, 0);
        map->UpdateGardenIcon();
        if (GameObject* box = map->playerBox.get())
            if (auto* avatar = box->GetComponent<KPlayerAvatar>()) {
                avatar->startDelayTime = 0;
                avatar->MoveLiora();
            }
    }
    GameObject::Destroy(&gameObject());
}
