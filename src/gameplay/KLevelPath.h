#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "gameplay/KBallType.h"

class KChainOfChains;

// One path of a marble level. Positions along the path are indices into its point array, whose
// points lie 0.001 world units apart from the entrance (index 0) to the hole (the last index).
class KLevelPath : public engine::Component {
public:
    // World x, world y and the path's heading there in degrees.
    using PathPoint = std::array<float, 3>;

    void Awake() override;

    // Moves all chains of the path one step.
    void MoveAllBalls();
    // The feed step: a new marble at the rear once the rear marble has rolled a marble clear.
    void ControlInsertingBalls(bool firstPass);
    // Kinds the first marbles entering this path take, in order, before the colour draw.
    std::vector<KBallType> firstEnteringBalls;

    // The path's chains, rear chain first; made on first wake-up when there is none.
    std::shared_ptr<KChainOfChains> chainOfAllBalls;
    // Path position of the last marble returned to the pool from this path.
    int32_t indexOfLastDestroyedBall = 0;

    // One entry per crossing: the index on the first pass and on the later pass.
    std::vector<int32_t> pathCrosses;
    std::vector<int32_t> pathCrossesBackward;
    std::vector<PathPoint> pathCordinatesArray;
    // Codes of marbles pushed back off the start of the path, last pushed on top.
    std::vector<KBallType> reversedBalls;

    // The path's background band (the template's) and the picture of the rim at its entrance.
    engine::Handle<engine::LineRenderer> pathBackground;
    engine::SpritePtr holeRim;
};
