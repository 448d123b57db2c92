#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "gameplay/KBallType.h"

class KBall;
class KChainOfChains;
class KLevel;

// One path of a marble level. Positions along the path are indices into its point array, whose
// points lie 0.001 world units apart from the entrance (index 0) to the hole (the last index).
// The path feeds new marbles in at its entrance, colours them with a run-length generator, and
// brings back the marbles pushed off its start.
class KLevelPath : public engine::Component {
public:
    // World x, world y and the path's heading there in degrees.
    using PathPoint = std::array<float, 3>;

    // Codes below this are colour codes.
    static constexpr int32_t BallTypesSplit = 200;

    // True while a marble is made with marbles waiting in `reversedBalls`.
    static bool hasReversedBalls;
    // True while the marble being made came from a predefined list.
    static bool createdBallIsPredefined;

    void Awake() override;
    void FixedUpdate() override;

    // The feed step: a new or returning marble enters once the rear marble has rolled one marble
    // length clear of the start; once no path feeds any more, the first path narrows the
    // shooter's colours.
    void ControlInsertingBalls(bool firstPass);
    // Moves all chains of the path one step.
    void MoveAllBalls();
    // The next colour of the run-length generator.
    KBallType GetNextBallType();
    // Where the next marble enters: one marble behind the rear marble, or 0 with no rear marble.
    int32_t GetPositionOfBallToInsert() const;
    // The front chain's front marble's position, or -1.
    int32_t GetPositionOfLastBall() const;
    // The front-most marble of any chain, or none.
    KBall* GetLastBallInPath() const;
    int32_t GetPositionOfLastBallInPath() const;
    // The shooter may only give the colours still on the board.
    static void FixBallTypesInShooter();
    // Whether a predefined list may bring this special code in the running level.
    static bool SpecialBallInCurrentLevel(KBallType code);
    // The same for a given level record (the level checker asks it of every shipped level).
    static bool SpecialBallInLevel(const KLevel& level, KBallType code);
    void AddSpecialTypeBall(KBallType code, KBall& ball);
    // Asks the special kinds, in their order, whether a new marble becomes one of them.
    void OfferSpecialKinds(KBall& ball, bool forceFirefly);
    void InitHoleAnimation();

    // The path's chains, rear chain first; made on first wake-up when there is none.
    std::shared_ptr<KChainOfChains> chainOfAllBalls;
    // Path position of the last marble returned to the pool from this path.
    int32_t indexOfLastDestroyedBall = 0;

    // The generator's current run: its length, colour and the colour's index in the level's list.
    int32_t currentStateBallInserting = 0;
    KBallType lastInsertedBallType = KBallType::any;
    int32_t lastInsertedBallTypeIndex = 0;

    // One entry per crossing: the index on the first pass and on the later pass.
    std::vector<int32_t> pathCrosses;
    std::vector<int32_t> pathCrossesBackward;
    std::vector<PathPoint> pathCordinatesArray;
    // `pathCordinatesArray[index]` (index in range) read from a copy laid out for the chains'
    // moves: points one marble apart sit side by side, so moving a chain reads a few lines of
    // one page instead of a page for every marble. Made again when the array was replaced or
    // changed length (the points of a path are never edited in place).
    const PathPoint& MovePoint(int32_t index) const {
        if (moveFrom_ != pathCordinatesArray.data() || moveCount_ != pathCordinatesArray.size()) LayOutMovePoints();
        const auto i = static_cast<uint32_t>(index);
        // i / stride as a multiply by a kept reciprocal, exact for every 32-bit i: a division
        // for each marble's move was a good share of it.
        const uint32_t column =
            moveReciprocal_ ? static_cast<uint32_t>((static_cast<__uint128_t>(moveReciprocal_) * i) >> 64) : i;
        return movePoints_[(i - column * moveStride_) * moveRows_ + column];
    }
    // Lays the move points out now, so that a level's first step does not pay for it.
    void PrepareMovePoints() const { LayOutMovePoints(); }
    // Codes of marbles pushed back off the start of the path, last pushed on top.
    std::vector<KBallType> reversedBalls;
    // Fixed codes for the first marbles of this path, consumed front first.
    std::optional<std::vector<KBallType>> predefinedFirstEnteringBallsForThisLevel;

    // The hole's mouth opens as the front marble nears the hole.
    engine::Handle<engine::Animator> head;
    int32_t positionInPathOfLastBall = 0;
    float distanceToHole = 0;
    float blendCoef = 0;
    float blendValue = 0;
    bool isSwapColorTutorialMarble = false;
    // Marbles made while a predefined mine list is pending.
    int32_t ballIndex = 0;

    // The path's background band (the template's) and the picture of the rim at its entrance.
    engine::Handle<engine::LineRenderer> pathBackground;
    engine::SpritePtr holeRim;

    // The colour generator's source.
    engine::Random rand;

private:
    void CreateNewBallInPath(int32_t position);
    void MouthBehaviour();
    void LayOutMovePoints() const;

    mutable std::vector<PathPoint> movePoints_;
    mutable const PathPoint* moveFrom_ = nullptr;
    mutable size_t moveCount_ = 0;
    mutable uint32_t moveStride_ = 1;
    // 2^64 / stride rounded up (none for a stride of 1).
    mutable uint64_t moveReciprocal_ = 0;
    mutable uint32_t moveRows_ = 0;
};
