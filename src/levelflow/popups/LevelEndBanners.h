#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The banner of a timed level that ended, won or lost on time. It freezes the level while it is
// up; its animation's end hides it, and a won level then runs its ending, a lost one gets the
// continue offer.
class KPopupTimeIsUp : public KPopup {
public:
    static constexpr const char* kTemplate = "PopupTimeIsUp";
    static void RegisterTemplate();

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnEndAnimation() override {}
    void AfterHidden() override {}

    engine::Handle<engine::Animator> animator;

private:
    bool hidden_ = false;
};

// The banner of a won dragonfly level (or one lost with its dragonflies gone): up for
// `tempTimeInLevel` seconds, then its out state, whose end hides it and opens what follows.
class KPopupDragonflyLevelCleared : public KPopup {
public:
    static constexpr const char* kTemplate = "PopupDragonflyLevelCleared";
    // 200 on a 1080-wide screen; this canvas is 540 wide.
    static constexpr float kMarginOnTallScreens = 100;
    static void RegisterTemplate();

    void Awake() override;
    void Update() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnEndAnimation() override {}
    void AfterHidden() override {}

    float tempTimeInLevel = 2;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Animator> animator;

private:
    bool leaving_ = false;
    bool hidden_ = false;
};
