#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// An animated copy of a pin, used by a pin animation of the map art; its events call these.
class KAnimatedPinHandler : public engine::Component {
public:
    engine::Handle<engine::Image> pinImage;
    engine::Handle<engine::Image> lvlTypeImage;
    engine::Handle<engine::Text> lvlText;
    engine::Handle<engine::Animator> animator;
    // The real pin the copy stands in for while it plays.
    engine::Handle<engine::GameObject> prevLvlButton;

    void BringOldPinBack() {
        if (auto* pin = prevLvlButton.get()) pin->SetActive(true);
    }
    void DestroyMe() { engine::GameObject::Destroy(&gameObject()); }
};
