/*
 * Holds the nest popup's scene handles, its layout numbers and the little state that must outlast
 * a single call, namely the chosen egg, the egg animators and the two focus flags.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/razoraviver/BeastData.h"
#include "shell/popups/KPopup.h"

// The nest: three eggs to choose from. A touched egg shakes, then the confirmation opens above.
class PopupRazoRaviverChooseEgg : public KPopup {
public:
    engine::Handle<engine::GameObject> eggBlocker, spotlights, decorBehindNestPortrait, decorOnNestPortrait;
    std::vector<engine::Handle<engine::Image>> eggImages;
    std::vector<engine::Handle<engine::Button>> eggButtons;
    engine::Handle<engine::Button> collectionsButton, jumpOutButton;
    engine::Handle<engine::Animator> animator;

    static constexpr float eggLocalScale = 185;
    static constexpr float chooseEggDurationSeconds = 0.66f;
    // One entry per nest place, matched by index with eggButtons. Its length also caps how many
    // eggs SetUpEggs places, so a fourth egg would need a fourth entry here.
    static inline const std::vector<engine::Vector3> eggPositions = {{0, -432, 0}, {0, -437, 0}, {0, -456, 0}};
    // Filled by SetUpEggs and read by ChooseEgg to shake the touched egg.
    std::map<BeastSubType, engine::Handle<engine::Animator>> portraitEggAnimators;
    bool outOfFocus = false;
    bool areEggsOutOfNest = false;
    engine::Handle<engine::GameObject> currentEgg;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() {}
    void OnClickEgg(const RazoRaviverBeast& egg, engine::Handle<engine::GameObject> eggObject);
    void EggJumpOut();
    // Static, so OnShow can register it as a plain function without guarding a popup handle.
    static void OpenCollection();
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpEggs();
    void RefreshCollectionsButton();
    engine::Routine ChooseEgg(float seconds, BeastType type, BeastSubType subType);
};
