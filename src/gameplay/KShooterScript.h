#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

// The shooter's game actions from a script: "<frame> aim <degrees>", "<frame> fire",
// "<frame> swap" and "<frame> booster <index>" (the HUD's buttons 1 to 3, 4 the pre-level
// button while it is shown, pressed as a player would), in the scripted-input format (the frame loop's scripted input delivers them as
// commands on their frames). Aiming moves the pointer, so the shooter, its aiming line and the
// mouse path all follow; firing and swapping take the same conditions as a click.
//
// Degrees are measured from the shooter's screen position, 0 to the right and 90 straight up.
class KShooterScript : public engine::Component {
public:
    struct Action {
        enum class Kind { Aim, Fire, Swap, Booster };
        Kind kind = Kind::Fire;
        float degrees = 0;
        int frame = 0;
        int booster = 0;  // the button, for Kind::Booster
        bool operator==(const Action&) const = default;
    };

    // How far from the shooter the aim point is put, in pixels.
    static constexpr float aimDistance = 1000;

    // One command as a game action; none for another command. A game action with bad arguments
    // is logged and gives none.
    static std::optional<Action> Parse(const engine::InputCommand& command);
    // The game actions of a script, in order, with their frames; other lines are left to the
    // scripted input, and bad lines are logged and skipped.
    static std::vector<Action> ReadActions(const std::string& text, const std::string& origin = "input");

    // Applies one action to the level's shooter now.
    static void Apply(const Action& action);

    // Presses a booster button of the level HUD; false when it is not there, hidden or locked.
    static bool PressBooster(int index);

    void Update() override;
};
