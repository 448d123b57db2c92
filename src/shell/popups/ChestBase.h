#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

// An animated chest view: each step plays an animator state and a sound of the same name.
class ChestBase : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/TreasureChest";

    float defaultVolume = 1;
    float defaultPitch = 1;
    engine::Handle<engine::Animator> animator;
    std::string nextAnimation;

    virtual void Open();
    virtual void Show(float showDelay);
    virtual void Close();
    virtual void Hide(bool destroy);

    void PlayAnimation(const std::string& stateName, float delay);
    // A volume or pitch of 0 means the chest's default.
    void PlaySound(const std::string& clipName, float volume, float pitch, float delay);
    void Deactivate();

    // The shipped chest: a box, a lid and an animator playing "TreasureChest".
    static void RegisterTemplate();

private:
    engine::Routine Animate(std::string state, float delay);
    engine::Routine Sound(std::string clip, float volume, float pitch, float delay);
    engine::Routine DestroyLater(float delay);

    engine::RoutineHandle animation_;
    engine::RoutineHandle sound_;
};
