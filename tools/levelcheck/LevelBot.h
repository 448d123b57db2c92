#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "gameplay/KBallType.h"

class KBall;
class KLevelPath;

// A simple aiming player for the running level: it looks for a marble in the chains whose
// colour matches the shooter's marble, best where the shot makes a run of three, aims at it with
// a little lead for the chain's movement and fires. A marble that matches nothing is thrown past
// the chains where a line is free. It sees the board the way the shot does: the
// marble a shot really hits is the first one on its line outside the no-hit zones.
class LevelBot {
public:
    // How good a shot is.
    enum class Tier : int32_t {
        Mismatch = 0,  // a colour that matches nothing near it
        Pair = 1,      // next to one marble of its colour
        Run = 2,       // next to two or more: the shot clears them
    };

    struct Shot {
        float degrees = 0;  // from the shooter on the screen, 0 right, 90 up
        Tier tier = Tier::Mismatch;
        const KBall* hit = nullptr;  // the marble the shot is expected to touch first
    };

    // One look at the board: swaps or fires when the shooter can shoot. True when it fired.
    bool Act();

    // The best shot for a marble of this colour, none when there is nothing to aim at.
    static std::optional<Shot> BestShot(KBallType colour);

    // A direction from `shooter` whose line keeps more than `reach` from every marble, the one with
    // the most room; none when every line comes that near one.
    static std::optional<engine::Vector2> ClearDirection(const std::vector<engine::Vector2>& marbles,
                                                         engine::Vector2 shooter, float reach);

    int32_t shots() const { return shots_; }
    int32_t swaps() const { return swaps_; }

private:
    int32_t shots_ = 0;
    int32_t swaps_ = 0;
    // One swap between two shots, so two equally poor marbles are not swapped for ever.
    bool swappedSinceShot_ = false;
};
