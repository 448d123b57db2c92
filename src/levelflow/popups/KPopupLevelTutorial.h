#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The older in-level tutorial card: [tutorial key]. It locks the shooter from the start and holds
// the level paused from ShowTutorial (the end of its opening) until it closes; the card shows the
// key's text and the key's looping animation.
class KPopupLevelTutorial : public KPopup {
public:
    static void RegisterTemplate();
    // The text of "tutorial_switch" for a player with a mouse.
    static constexpr const char* kMouseSwitchText = "Right click to switch the marbles.";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> animationRoot0;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Text> description;
    std::string tutorialKey;
    // One animation template per index of the tutorial table; an empty name has no animation.
    std::vector<std::string> animacije;

    void OnShow(const Parameters& params) override;
    void ShowTutorial();
    void Hide() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Release();
    bool hidden_ = false;
    bool holding_ = false;
};
