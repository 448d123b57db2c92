/*
 * Declares the toggle's parts and state. The public handles are filled in by the code that builds
 * the card, while the private fields stay at their defaults until SetBoosterButton sets them. Each
 * handle is checked before use, so a card may lack some parts.
 */
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One pre-level booster toggle of the level-play popup: everything it shows follows from the
// stored choices, the owned count and the booster's unlimited period.
class PreLevelBoosterButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> checkmark;
    engine::Handle<engine::GameObject> selectedBackground;
    engine::Handle<engine::GameObject> numOfBoostersRoot;
    engine::Handle<engine::Text> numOfBoosters;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> locked;
    engine::Handle<engine::GameObject> buyRoot;
    engine::Handle<engine::GameObject> unlimitedRoot;
    engine::Handle<engine::Text> unlimitedTime;

    void OnEnable() override;

    void SetBoosterButton(PreLevelBoosterType plbt, int32_t level, bool active, engine::DateTime unlimitedDateTime);
    void RefreshCount();
    // `blockToggleOff` is passed as true when RefreshCount switches the booster on by itself
    // during an unlimited period; a tap passes false.
    void ActivatePreLevelBooster(bool canDeactivate, bool blockToggleOff);
    void DeactivatePreLevelBooster();
    engine::Routine UnlimitedTimer();

    PreLevelBoosterType Type() const { return _plbt; }
    bool Active() const { return _active; }

private:
    bool UnlimitedRunning() const;
    static bool Arena();

    PreLevelBoosterType _plbt = PreLevelBoosterType::ChakraCharge;
    // RefreshCount does nothing while this is below 1.
    int32_t _level = 0;
    bool _active = false;
    engine::DateTime _unlimitedEndTime{};
    // Id of the tap listener this toggle added, or 0 when it has none.
    uint64_t tapListener_ = 0;
};
