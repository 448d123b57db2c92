/*
 * Feeds marbles into one path, chooses their codes and drives the hole's mouth from the front
 * marble. ControlInsertingBalls asks GetPositionOfBallToInsert whether there is room;
 * CreateNewBallInPath then takes a pooled marble, settles its code, puts it at the rear and offers
 * it to the special kinds. Once the feed has ended, the first path instead narrows the shooter's
 * colours to those left on all paths. The static flags are shared by all paths and describe the
 * marble made last.
 */
#include "gameplay/KLevelPath.h"

#include <algorithm>
#include <cmath>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KFrozen.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KPearl.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/KStoneBall.h"
#include "gameplay/specials/KSwapColor.h"

bool KLevelPath::hasReversedBalls = false;
bool KLevelPath::createdBallIsPredefined = false;

namespace {

bool Contains(const std::vector<KBallType>& types, KBallType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

const std::vector<KBallType>& LevelColours() {
    static const std::vector<KBallType> none;
    KMain* main = KMain::Instance();
    return main ? main->currentLevel.typeOfballs : none;
}

}  // namespace

// Builds the reordered copy that MovePoint reads. It is const and writes mutable members because
// MovePoint, a const reader, calls it on demand. With 10 points and a stride of 4 each row holds 3
// slots, so point 6 goes to row 2, column 1, which is slot 2 * 3 + 1 = 7.
void KLevelPath::LayOutMovePoints() const {
    // Marbles in a chain lie one marble's length apart: with that stride, point i goes to row
    // i % stride, column i / stride.
    const size_t count = pathCordinatesArray.size();
    // At least 1, since the stride is a divisor below.
    moveStride_ = static_cast<uint32_t>(std::max<int32_t>(1, KMain::GetBallSizeInPath()));
    // For a stride of 1 the sum would wrap to 0 in 64 bits; 0 therefore marks that case, and
    // MovePoint then uses the index itself as the column.
    moveReciprocal_ = moveStride_ > 1 ? UINT64_MAX / moveStride_ + 1 : 0;
    moveRows_ = static_cast<uint32_t>((count + moveStride_ - 1) / moveStride_);
    // moveRows_ is the length of one row, rounded up, so the last column may keep some zero points
    // that no valid index reaches.
    movePoints_.assign(static_cast<size_t>(moveStride_) * moveRows_, PathPoint{});
    size_t row = 0, column = 0;
    for (size_t i = 0; i < count; ++i) {
        movePoints_[row * moveRows_ + column] = pathCordinatesArray[i];
        if (++row == moveStride_) row = 0, ++column;
    }
    // MovePoint compares these two to notice a replaced array. The stride is not compared, but
    // MovePoint works with the stored one, so a later change of marble size costs locality and not
    // correctness.
    moveFrom_ = pathCordinatesArray.data();
    moveCount_ = count;
}

void KLevelPath::Awake() {
    // A chain container assigned before the wake-up is kept.
    if (!chainOfAllBalls) chainOfAllBalls = std::make_shared<KChainOfChains>(this);
    KDragonfly::ResetTimer();
    KStoneBall::ResetTimer();
    KLavaBall::ResetTimer();
    KGemBall::ResetTimer();
    blendValue = 0;
    distanceToHole = 0;
    positionInPathOfLastBall = 0;
}

void KLevelPath::FixedUpdate() {
    MouthBehaviour();
}

void KLevelPath::MoveAllBalls() {
    if (chainOfAllBalls) chainOfAllBalls->MoveAllBalls();
}

// ---- The feed ------------------------------------------------------------------------------

void KLevelPath::ControlInsertingBalls(bool firstPass) {
    // Marbles waiting to return still enter after the level's own feed has ended.
    if (!reversedBalls.empty() || KEndLevel::CheckIfShouldInsertBalls()) {
        const int32_t position = GetPositionOfBallToInsert();
        // A negative position means the rear marble has not cleared the start. With a marble size
        // of 40, a rear marble at 30 gives -10 and the path waits; at 40 it gives 0 and a marble
        // enters.
        if (position >= 0) CreateNewBallInPath(position);
    } else if (firstPass) {
        FixBallTypesInShooter();
    }
}

// The code comes from the first source that has one: the predefined list, the mine list, the
// returning marbles, then the generator. KBallType::any stands for not chosen yet. The generator's
// run does not advance for marbles from the other sources.
void KLevelPath::CreateNewBallInPath(int32_t position) {
    KMain* main = KMain::Instance();
    KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
    if (!main || !ball || !chainOfAllBalls) return;
    KBallType code = KBallType::any;
    ++main->ballsCreated;
    createdBallIsPredefined = false;

    if (predefinedFirstEnteringBallsForThisLevel && !predefinedFirstEnteringBallsForThisLevel->empty()) {
        createdBallIsPredefined = true;
        const KBallType wanted = predefinedFirstEnteringBallsForThisLevel->front();
        // The entry is used up even when the level cannot have that code; the code then stays
        // `any` and the marble is coloured by the normal feed.
        predefinedFirstEnteringBallsForThisLevel->erase(predefinedFirstEnteringBallsForThisLevel->begin());
        if (!KBall::IsSpecial(wanted) && Contains(LevelColours(), wanted)) {
            code = wanted;
            ball->IsTutorialPrefixed = true;
        } else if (KBall::IsSpecial(wanted) && SpecialBallInCurrentLevel(wanted)) {
            AddSpecialTypeBall(wanted, *ball);
            code = wanted;
            ball->IsTutorialPrefixed = true;
        }
    } else if (!main->preDefinedMinesBall.empty()) {
        // Counted before the lookup, so the first marble counted here has index 1. Marbles from
        // the predefined list are not counted.
        ++ballIndex;
        if (std::find(main->preDefinedMinesBall.begin(), main->preDefinedMinesBall.end(), ballIndex) !=
            main->preDefinedMinesBall.end()) {
            createdBallIsPredefined = true;
            code = KBallType::mine_ball;
            main->preDefinedMinesBall.erase(main->preDefinedMinesBall.begin());
        }
    }
    // A firefly marble of the list comes in the feed's colour and always carries its firefly.
    bool forceFirefly = code == KBallType::firefly_ball;
    if (forceFirefly) code = KBallType::any;

    // Taken before the pop below, so it is still true for the last waiting marble, whose removal
    // empties the list.
    hasReversedBalls = !reversedBalls.empty();
    if (code == KBallType::any) {
        if (reversedBalls.empty()) {
            code = GetNextBallType();
        } else {
            // The marble pushed off last lay nearest to those still on the path, so taking from
            // the back restores the old order.
            code = reversedBalls.back();
            reversedBalls.pop_back();
            // A firefly comes back as its colour with its firefly.
            if (KBall::IsFirefly(code)) {
                forceFirefly = true;
                // A firefly code is its colour's code plus 10. Other power-ups come back without
                // their power, as the plain code from UnspecialType.
                code = static_cast<KBallType>(ToCode(code) - 10);
            } else {
                code = KBall::UnspecialType(code);
            }
        }
    }
    ball->SetBallTexture(code);
    if (code == KBallType::ball_colorChanger && ball->isSwapColor) {
        // The swap tutorial's marble: a colour with its partner in the level, and its graphic now.
        KSwapColor::SetSwapColorBallTypeForTutorial(*ball);
        KSwapColor::AttachGraphic(*ball);
    }

    // With a size of 40, a rear marble at 65 gives position 25 and the new marble joins its chain
    // there. A rear marble at 200 gives 160, which leaves room for a whole marble behind it, so a
    // new chain starts at 0. During a rewind the marble joins the rear chain whatever the gap.
    const int32_t size = KMain::GetBallSizeInPath();
    if (position >= size && !KMain::rewindActive()) {
        // The rear chain is too far ahead to join: the marble heads a new rear chain.
        chainOfAllBalls->AddFirst(chainOfAllBalls->NewChain());
        KMain::GF(KMain::GameFlow::FORWARD);
        position = 0;
    }
    chainOfAllBalls->AddFirst(ball);
    ball->ballState = KBall::BallState::INPATH;
    ball->positionInPath = position;
    ball->lastPositionInPath = position;
    ball->SetPositionOfBall(*this);
    auto at = ball->transform().position();
    // Must follow SetPositionOfBall: it keeps the x and y found there and sets only the depth.
    ball->transform().SetPosition({at.x, at.y, -3});
    // A pooled marble may still carry state from its last use, so this is cleared before the
    // special kinds get their turn.
    ball->frozen = 0;
    ball->gummy = false;
    ball->gummyInPath = true;
    ball->SetFrozenSprite();
    ball->SetGummySprite(false);
    OfferSpecialKinds(*ball, forceFirefly);
}

// Each Add call both decides and applies, returning true when it takes the marble. The early
// returns and the short-circuiting || keep later kinds from being asked, so changing the order
// changes which kinds appear.
void KLevelPath::OfferSpecialKinds(KBall& ball, bool forceFirefly) {
    // The special kinds, in their fixed order; the first to take the marble ends the offer.
    auto made = [&ball] {
        // Tested first so that no text is built while nobody listens.
        if (KLevelTrace::enabled())
            KLevelTrace::Emit("made " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
    };
    if (KDragonfly::AddDragonifySprite(ball)) {
        made();
        return;
    }
    if (KFirefly::AddFireifySprite(ball, forceFirefly)) {
        KFirefly::AttachGraphic(ball);
        return;
    }
    if (KSpecialArenaItem::AddSpecialItemSprite(ball)) {
        KSpecialArenaItem::AttachGraphic(ball);
        return;
    }
    if (KMine::AddMineSprite(ball) || KSkull::AddSkullSprite(ball) || KPearl::AddPearlSprite(ball)) {
        made();
        return;
    }
    if (KGemBall::AddGemSprite(ball) || KStoneBall::AddStoneSprite(ball) || KLavaBall::AddLavaSprite(ball)) return;
    if (KFrozen::AddFrozenSprite(ball) || KGummy::AddGummySprite(ball)) return;
    if (KSwapColor::SetSwapThisNewBall(ball)) {
        // CreateNewBallInPath has already attached this marble's graphic, so a second one must not
        // be added.
        if (isSwapColorTutorialMarble)
            isSwapColorTutorialMarble = false;
        else
            KSwapColor::AttachGraphic(ball);
    }
    // A tutorial marble taken by an earlier kind must not leave the next swapping marble bare.
    isSwapColorTutorialMarble = false;
}

// Goes on with the current run or starts a new one. currentStateBallInserting is the length of the
// run so far, and row length - 1 of randMatrix weighs ending it (row[0]) against going on
// (row[1]).
KBallType KLevelPath::GetNextBallType() {
    KMain* main = KMain::Instance();
    const std::vector<KBallType>& colours = LevelColours();
    if (!main || colours.empty()) return KBallType::red;
    const int32_t s = currentStateBallInserting;
    // A run ends without a draw when none has started, when it has reached matrixLength, or when
    // the matrix has no row for its length.
    if (s != 0 && s != main->matrixLength && s <= static_cast<int32_t>(main->randMatrix.size())) {
        const auto& row = main->randMatrix[static_cast<size_t>(s - 1)];
        const int32_t total = row[0] + row[1];
        // A row of {1, 3} gives p = 0.25, so draws from 0.25 up continue the run. A row that sums
        // to 0 gives p = 1, which ends it for any draw below 1.
        const double p = total > 0 ? static_cast<double>(row[0]) / total : 1.0;
        if (rand.NextDouble() >= p) {
            ++currentStateBallInserting;
            return lastInsertedBallType;
        }
    }
    // A new run in any colour but the last one; a level of one colour can only go on in it.
    const auto n = static_cast<int32_t>(colours.size());
    int32_t index = 0;
    if (n > 1) {
        // Draws from one colour fewer and steps over the last index, so no retry is needed: with 4
        // colours and last index 1, draws 0, 1, 2 become 0, 2, 3. This relies on an exclusive
        // upper bound. As the index starts at 0, a path's first run does not use the level's first
        // colour when there are several.
        const int32_t a = rand.Next(0, n - 1);
        index = a >= lastInsertedBallTypeIndex ? a + 1 : a;
    }
    lastInsertedBallTypeIndex = index;
    currentStateBallInserting = 1;
    lastInsertedBallType = colours[static_cast<size_t>(index)];
    return lastInsertedBallType;
}

// ---- Positions -----------------------------------------------------------------------------

int32_t KLevelPath::GetPositionOfBallToInsert() const {
    // The first chain is the rear one, and its first marble the rear marble.
    if (!chainOfAllBalls || chainOfAllBalls->Count() == 0) return 0;
    const KBall* rear = chainOfAllBalls->First()->Value()->FirstBall();
    return rear ? rear->positionInPath - KMain::GetBallSizeInPath() : 0;
}

int32_t KLevelPath::GetPositionOfLastBall() const {
    // Looks at the front chain alone and answers -1 when there is no marble, whereas
    // GetPositionOfLastBallInPath skips empty chains and answers 0.
    if (!chainOfAllBalls || chainOfAllBalls->Count() == 0) return -1;
    const KBall* front = chainOfAllBalls->Last()->Value()->LastBall();
    return front ? front->positionInPath : -1;
}

KBall* KLevelPath::GetLastBallInPath() const {
    if (!chainOfAllBalls) return nullptr;
    // Walks from the front towards the rear, past chains that hold no marble.
    for (auto* node = chainOfAllBalls->Last(); node; node = node->Previous())
        if (KBall* front = node->Value()->LastBall()) return front;
    return nullptr;
}

int32_t KLevelPath::GetPositionOfLastBallInPath() const {
    const KBall* front = GetLastBallInPath();
    return front ? front->positionInPath : 0;
}

// ---- The shooter's colours -----------------------------------------------------------------

void KLevelPath::FixBallTypesInShooter() {
    KShooter* shooter = KShooter::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    KMain* main = KMain::Instance();
    // With both shooter slots empty there is nothing to replace, and typeOfballsLeft keeps its old
    // value.
    if (!inner || !main || (!inner->currentBallToShoot && !inner->nextBallToShoot)) return;
    std::vector<KBallType> onBoard;
    for (auto& path : main->levelPaths) {
        KLevelPath* levelPath = path.get();
        if (!levelPath || !levelPath->chainOfAllBalls) continue;
        for (auto* chain = levelPath->chainOfAllBalls->First(); chain; chain = chain->Next())
            for (auto* node = chain->Value()->First(); node; node = node->Next()) {
                // A coloured power-up counts as its colour. Codes that are still special after
                // UnspecialType have no colour to offer and are left out.
                const KBallType plain = KBall::UnspecialType(node->Value()->Type());
                if (!KBall::IsSpecial(plain) && !Contains(onBoard, plain)) onBoard.push_back(plain);
            }
    }
    // An empty board falls back to the level's first colour, so the shooter still has one to give.
    if (onBoard.empty() && !LevelColours().empty()) onBoard.push_back(LevelColours().front());
    // Set before the replacements below are made, so that the list is already current when they
    // are created.
    shooter->typeOfballsLeft = onBoard;

    auto offBoard = [&](const KBall* ball) {
        // Codes from BallTypesSplit up are not colours, so such a marble stays in the shooter
        // whatever is on the board.
        return ball && ToCode(ball->Type()) < BallTypesSplit && !Contains(onBoard, ball->Type());
    };
    if (offBoard(inner->currentBallToShoot)) {
        KBallPool::InstanceShooter()->ReturnToBallPool(inner->currentBallToShoot);
        // The pool has the marble back, so the slot must let go of it before a new one is made.
        inner->currentBallToShoot = nullptr;
        shooter->CreateBallForShooter();
    }
    if (offBoard(inner->nextBallToShoot)) {
        KBallPool::InstanceShooter()->ReturnToBallPool(inner->nextBallToShoot);
        inner->nextBallToShoot = nullptr;
        shooter->CreateNextBallForShooter();
    }
}

// ---- Predefined specials -------------------------------------------------------------------

bool KLevelPath::SpecialBallInCurrentLevel(KBallType code) {
    KMain* main = KMain::Instance();
    return main && SpecialBallInLevel(main->currentLevel, code);
}

bool KLevelPath::SpecialBallInLevel(const KLevel& level, KBallType code) {
    const int32_t c = ToCode(code);
    const bool powerUpColour =
        (c >= 101 && c <= 106) || (c >= 121 && c <= 125) || (c >= 141 && c <= 145) || (c >= 181 && c <= 185);
    // A coloured power-up is allowed only where its own colour is in play.
    if (powerUpColour) return Contains(level.typeOfballs, KBall::UnspecialType(code));
    switch (code) {
        case KBallType::rewind_ball:
            return Contains(level.typeOfballs, KBall::UnspecialType(code));
        case KBallType::firefly_ball:
            // For kinds with a level setting, zero means that the level does without them.
            return level.fireflyAverageShow != 0;
        case KBallType::firechakra_ball:
            return level.chakraSpeedIncrease != 0;
        case KBallType::fire_ball:
        case KBallType::thunder_ball:
        case KBallType::light_ball:
        case KBallType::skull_ball:
        case KBallType::pearl_ball:
        case KBallType::ball_colorChanger:
            return true;
        case KBallType::mine_ball:
            return level.mineAverageShow != 0;
        case KBallType::ball_dragonFly:
            return level.dragonflyToCollect != 0;
        case KBallType::ball_gem:
            return level.gemCount != 0;
        case KBallType::ball_stone:
            return level.stoneCount != 0;
        case KBallType::ball_lava:
            return level.lavaCount != 0;
        default:
            // Plain colours end here too, which is why CreateNewBallInPath checks those against
            // the level's colours instead.
            return false;
    }
}

// For a colour changer, isSwapColor makes CreateNewBallInPath attach the graphic at once, and the
// path's flag tells OfferSpecialKinds that this is done.
void KLevelPath::AddSpecialTypeBall(KBallType code, KBall& ball) {
    ball.Type(code);
    if (code == KBallType::ball_colorChanger) {
        ball.isSwapColor = true;
        isSwapColorTutorialMarble = true;
    }
}

// ---- The hole's mouth ----------------------------------------------------------------------

void KLevelPath::InitHoleAnimation() {
    blendCoef = 0;
    blendValue = 0;
    positionInPathOfLastBall = 0;
}

void KLevelPath::MouthBehaviour() {
    const auto n = static_cast<float>(pathCordinatesArray.size());
    const int32_t front = GetPositionOfLastBallInPath();
    positionInPathOfLastBall = front;
    distanceToHole = n - static_cast<float>(front);
    // Only the last tenth of the path moves the blend, and n > 0 guards the division below.
    if (n > 0 && static_cast<float>(front) > 0.9f * n) {
        blendCoef = (n - static_cast<float>(front)) / n;
        // Maps that last tenth to 0 .. 1: with 1000 points, a front marble at 950 gives a
        // coefficient of 0.05 and a blend of 0.5.
        blendValue = 1 - 10 * blendCoef;
    }
    if (engine::Animator* mouth = head.get()) mouth->SetFloat("Blend", std::fabs(blendValue));
}
