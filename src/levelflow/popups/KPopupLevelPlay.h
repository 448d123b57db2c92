#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/hud/BoosterRootDifficultyChange.h"
#include "map/hud/ShooterRootDifficultyChange.h"
#include "shell/popups/KPopup.h"

// The popup between choosing a level and playing it: the level's number and a Play button that
// starts it, or asks for lives when none is left. Its look is a plain panel until the level start
// presentation exists.
class KPopupLevelPlay : public KPopup {
public:
    // The level shown and started; kept from one opening to the next.
    static inline int32_t numberOfLevel = 1;
    // From the moment the popup is active until it is destroyed.
    static inline bool isPopupOnScreen = false;

    static void RegisterTemplate();
    // How Play starts a level when the game gives one (it checks that the level can be played
    // first); else the level scene is loaded for it directly.
    static inline std::function<void(int32_t)> startLevel;

    // The popup for the level the player should play next: a master level once every level is
    // scored, else the next one of the main map. `showNext` opens it ahead of waiting popups.
    static void OpenWithNextPlayableLevel(bool showNext);

    // Parameters: [0] the level (clamped to 1 .. the number of levels), [1] retry, [2] master.
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    void OnEnable() override { isPopupOnScreen = true; }
    void OnDestroy() override { isPopupOnScreen = false; }

    // Play: without lives the more-lives popup with the level (this one stays), else the level.
    void PlayButtonAction();
    // Starts the level shown.
    void BtnGoToGameScene();
    void ClosePopup();

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Text> levelNum;
    engine::Handle<engine::Text> okButtonText;
    // The booster and shooter panels, in the hard look for a hard level.
    engine::Handle<BoosterRootDifficultyChange> boosterRoot;
    engine::Handle<ShooterRootDifficultyChange> shooterRoot;
    bool isHardLvl = false;
    bool _masterLevel = false;
};
