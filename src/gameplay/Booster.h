#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The view of one in-level booster button: a lock, or one of three marks (the owned count, an
// add mark, a free mark), and a cancel image while the booster is armed. The logic is KHUD's.
class Booster : public engine::Component {
public:
    engine::Handle<engine::Button> boosterButton;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::GameObject> boosterLock;
    engine::Handle<engine::GameObject> indicatorRoot;
    engine::Handle<engine::GameObject> boosterAmount;
    engine::Handle<engine::Text> boosterAmountText;
    engine::Handle<engine::GameObject> boosterAdd;
    engine::Handle<engine::GameObject> boosterInfinity;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> boosterGlowParticle;
    engine::Handle<engine::GameObject> boosterGlowParticleBlast;
    engine::Handle<engine::GameObject> cancelImage;

    // Finds the parts by their names under this object (as KHUDView builds them).
    void BindParts();

    void OnEnable() override;

    void SetBoosterAmount(const std::string& text);
    void SetBoosterLockState(bool isUnlocked);
    void SetBoosterCounterIndicator();
    void SetBoosterAddIndicator();
    void SetBoosterFreeIndicator();
    void SetBoosterCancelIndicator(bool on);
    void SetBoosterAction(int32_t index, std::function<void(int32_t)> action);
    void SetCancelAction(std::function<void()> action);
    void SetBtnInteractable(bool on);
    void PlayPulseAnimation();
    void StopPulseAnimation();

private:
    void ShowMarks(bool count, bool add, bool free);
    void SetPulse(bool on);
};
