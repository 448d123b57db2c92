#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"

class PreLevelBoosterButton;
namespace CustomEventSystem {
struct ChakraChargeActivatedInTutorialMessage;
}
struct MineFieldActivatedInTutorialMessage;
struct RainbowRushActivatedInTutorialMessage;

// The three pre-level booster toggles of the level-play popup.
class PreLevelBoosterAddon : public engine::Component {
public:
    engine::Handle<PreLevelBoosterButton> chakra;
    engine::Handle<PreLevelBoosterButton> mines;
    engine::Handle<PreLevelBoosterButton> bomb;
    int32_t level = 0;

    static constexpr const char* TemplateName = "PreLevelBoosterAddon";
    // The toggles on a template of their own, until the level-play popup carries them; their
    // info popup comes with them, so wherever the toggles can show, it can open.
    static void RegisterTemplate();

    void OnEnable() override;
    void OnDisable() override;

    // The level number, or in the arena the arena level index + 1.
    void SetupPreLevel(int32_t level);
    bool shouldButtonBeEnabled(bool arenaPlaying, PreLevelBoosterType type) const;
    // The info button's action: PopupPreLevelBoostersInfo over the popup on top, handed these
    // three toggles.
    void ShowInfo() const;

private:
    void OnChakraTutorial(const CustomEventSystem::ChakraChargeActivatedInTutorialMessage&);
    void OnMineFieldTutorial(const MineFieldActivatedInTutorialMessage&);
    void OnRainbowRushTutorial(const RainbowRushActivatedInTutorialMessage&);
};
