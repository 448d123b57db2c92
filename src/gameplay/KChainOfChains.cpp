/*
 * Steps the chains of one path: it moves their marbles, finds the marble a shot touches, and joins
 * or bursts chains that meet. An ordinary shot splits the hit chain in two and goes to the joint;
 * once it is fitted in, the two halves meet again and DoCombo decides between a burst and a plain
 * join. SetCollidedWith must succeed first, because the later steps read the hit marble, node and
 * chain from KMain. addingAfter and newChainRight carry the side and the rear half from one step
 * to the next. Joining empties a chain but leaves its node linked, so walks over the list stay
 * valid.
 */
#include "gameplay/KChainOfChains.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KGap.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/specials/chakra/ChakraBounceBallHandler.h"
#include "gameplay/specials/chakra/KChakraBallHandlerl.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/KColorBomb.h"
#include "gameplay/specials/KMegaKumbaFireBall.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "gameplay/specials/boosters/KBooster4Color.h"
#include "gameplay/specials/boosters/KThunderBallBooster.h"
#include "shell/KDebug.h"

using engine::Vector3;
using Cause = KChain::CauseOfMovement;

// These are static, so all paths share them: a side chosen or a collision noted on one path is
// what the others read too.
int32_t KChainOfChains::indexOfLastDestroyedBall = 0;
bool KChainOfChains::isBallCollided = false;
bool KChainOfChains::firstBallCollided = false;
bool KChainOfChains::addingAfter = false;

engine::Random& KChainOfChains::randomGenerator() {
    static engine::Random generator;
    return generator;
}

void KChainOfChains::ResetForTests() {
    indexOfLastDestroyedBall = 0;
    isBallCollided = false;
    firstBallCollided = false;
    addingAfter = false;
}

namespace {

// A missing path counts as length 0, which makes the last index used by the callers -1.
int32_t PathLength(const KLevelPath* path) {
    return path ? static_cast<int32_t>(path->pathCordinatesArray.size()) : 0;
}

// KBall::AreBallsCollided(ball, flying) for a flying marble at `at`, inline: it is asked of
// every marble on the board in each step a marble flies.
bool TouchesFlying(const KBall* ball, Vector3 at) {
    if (!ball) return false;
    const engine::Vector2 d = ball->gameObject().transform().position().xy() - at.xy();
    constexpr float reach = 0.64f + 0.01f;
    // The box test spares the square root for far marbles. Offsets of 0.5 and 0.5 pass it, but
    // their distance of about 0.71 is over the reach of 0.65, so the exact test is still needed.
    if (std::fabs(d.x) > reach || std::fabs(d.y) > reach) return false;
    return d.Magnitude() <= reach;
}

float PlanarDistance(const KBall* ball, Vector3 at) {
    return engine::Vector2::Distance(ball->transform().position().xy(), at.xy());
}

// Needs a path with at least one point: with none, the last index is -1 and the result is no valid
// index.
int32_t ClampToPath(int32_t index, const KLevelPath* path) {
    const int32_t last = PathLength(path) - 1;
    return index < 0 ? 0 : (index > last ? last : index);
}

}  // namespace

KChainOfChains::KChainOfChains(KLevelPath* levelPath)
    : Base(KLockRank::ChainsOfPath), myLevelPath(levelPath) {}

// ---- Chains and marbles --------------------------------------------------------------------

void KChainOfChains::AddFirst(std::shared_ptr<KChain> chain) {
    Base::AddFirst(std::move(chain));
}

void KChainOfChains::AddFirst(NodePtr node) {
    // The owner is set before the chain is linked, so a linked chain can find its path.
    // shared_from_this needs this object to be held by a shared_ptr already, so chains can't be
    // added from its constructor.
    if (node && node->Value()) node->Value()->myChainOfChains(shared_from_this());
    Base::AddFirst(std::move(node));
}

void KChainOfChains::AddLast(std::shared_ptr<KChain> chain) {
    Base::AddLast(std::move(chain));
}

void KChainOfChains::AddLast(NodePtr node) {
    if (node && node->Value()) node->Value()->myChainOfChains(shared_from_this());
    Base::AddLast(std::move(node));
}

KChainOfChains::NodePtr KChainOfChains::AddAfter(Node* node, std::shared_ptr<KChain> chain) {
    // Set here as well, since this way of adding takes a chain and not a ready node.
    if (chain) chain->myChainOfChains(shared_from_this());
    return Base::AddAfter(node, std::move(chain));
}

KChainOfChains::NodePtr KChainOfChains::AddBefore(Node* node, std::shared_ptr<KChain> chain) {
    if (chain) chain->myChainOfChains(shared_from_this());
    return Base::AddBefore(node, std::move(chain));
}

void KChainOfChains::AddFirst(KBall* ball) {
    // A marble needs a chain to live in, so the first one on an empty path brings its own. The
    // chain is linked before it receives the marble and so already knows its path.
    if (Count() == 0) {
        auto chain = NewChain();
        AddFirst(chain);
        chain->AddFirst(ball);
    } else {
        First()->Value()->AddFirst(ball);
    }
}

void KChainOfChains::AddLast(KBall* ball) {
    if (Count() == 0) {
        auto chain = NewChain();
        AddLast(chain);
        chain->AddLast(ball);
    } else {
        Last()->Value()->AddLast(ball);
    }
}

std::shared_ptr<KChain> KChainOfChains::NewChain() {
    return std::make_shared<KChain>(this);
}

// Searches by identity from the start of the path and gives null for a chain that isn't linked
// here, which callers have to handle.
KChainOfChains::ChainNode* KChainOfChains::NodeOf(const KChain* chain) const {
    for (ChainNode* n = First(); n; n = n->Next())
        if (n->Value().get() == chain) return n;
    return nullptr;
}

// ---- Stepping ------------------------------------------------------------------------------

namespace {

void PrefetchObject(const engine::GameObject* object) {
    if (!object) return;
    const engine::Transform* t = &object->transform();
    // Its flags and parent, then its transform.
    __builtin_prefetch(reinterpret_cast<const char*>(object) + 32);
    __builtin_prefetch(t);
    // The last byte of the transform, in case it runs over into another cache line.
    __builtin_prefetch(reinterpret_cast<const char*>(t + 1) - 1);
}

// A board's marbles lie far apart in memory and moving them is bound by fetching them, so the
// lines of the next marbles are asked for while this one moves: the node two ahead, the marble
// one ahead with its object, its shadow and the point of the path it moves to.
template <class Node>
void PrefetchAhead(const Node* node, int32_t nextPosition, const KLevelPath& path) {
    const Node* next = node->Next();
    if (!next) return;
    if (const auto* after = next->Next()) {
        __builtin_prefetch(after);
        if (const KBall* far = after->Value()) __builtin_prefetch(far);
    }
    const KBall* ball = next->Value();
    if (!ball) return;
    // Its step's fields lie together, at most across two lines.
    __builtin_prefetch(&ball->positionInPath);
    __builtin_prefetch(&ball->IsForDestroying);
    PrefetchObject(&ball->gameObject());
    PrefetchObject(ball->ballShadow);
    // The position is a forecast and may lie past the end of the path, where no point exists to
    // refer to.
    if (nextPosition >= 0 && static_cast<size_t>(nextPosition) < path.pathCordinatesArray.size())
        __builtin_prefetch(&path.MovePoint(nextPosition));
}

}  // namespace

// The first marble is the anchor of its chain: the others have their position overwritten with its
// position plus a whole number of marble sizes before they move. With a size of 30 and a first
// marble at 100, the next ones start the step from 130 and 160 whatever they held before. Any
// drift inside a chain is therefore gone after one step.
void KChainOfChains::MoveAllBalls() {
    if (!myLevelPath) return;
    const int32_t size = KMain::GetBallSizeInPath();
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        KChain& chain = *cn->Value();
        KBall* first = chain.FirstBall();
        if (!first) continue;
        // Read once per chain: the getter can wake a standing chain, and one value for the whole
        // run keeps its marbles together.
        const int32_t speed = chain.chainSpeed();
        const bool rolling = chain.causeOfMovement == Cause::BALLINSERTING && chain.ballInsertingSpeed != 0;
        int32_t position = first->positionInPath;
        for (auto* bn = chain.First(); bn; bn = bn->Next()) {
            KBall* ball = bn->Value();
            PrefetchAhead(bn, position + size + speed, *myLevelPath);
            ball->positionInPath = position;
            // A marble that can't move any further is marked here and not unlinked, so the walk
            // goes on over an unchanged chain. The zero counts report that no match was made.
            if (!ball->MoveInPath(speed, *myLevelPath)) {
                ball->IsForDestroying = true;
                KRechainer::SomethingDestroyed(0, 0, 0, ball->transform().position());
            } else if (rolling) {
                // Turns the texture by the inserting speed, as this push is meant to look like
                // rolling: a speed of 50 shifts it by -0.02 per step.
                ball->textureOffsetX += static_cast<float>(chain.ballInsertingSpeed) * -0.0004f;
            }
            position += size;
        }
    }
}

// Stops at the first chain whose front marble has reached the last point, as the chains behind it
// in the list lie further along. A chain that has only partly run off the end still counts in
// full, because its first marble is the one nearest the start.
int32_t KChainOfChains::CountOfBalls() const {
    const int32_t last = PathLength(myLevelPath) - 1;
    int32_t count = 0;
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        const KChain& chain = *cn->Value();
        if (chain.Count() > 0 && chain.FirstBall()->positionInPath >= last) break;
        count += chain.Count();
    }
    return count;
}

// ---- The flying marble ---------------------------------------------------------------------

bool KChainOfChains::PathCrossOK(int32_t position, const std::vector<int32_t>& pathCrosses) {
    // A marble at exactly CrossingClearance from a crossing may be hit; one point nearer and it
    // may not.
    for (int32_t cross : pathCrosses)
        if (std::abs(cross - position) < CrossingClearance) return false;
    return true;
}

// Takes the first touching marble from the start of the path and stores the hit in KMain for all
// later steps. When it returns false those fields keep their old values, so they mean something
// only after a true result.
bool KChainOfChains::SetCollidedWith(KBall* flying) {
    KMain* main = KMain::Instance();
    if (!main || !flying || !myLevelPath) return false;
    const int32_t count = PathLength(myLevelPath);
    const Vector3 at = flying->transform().position();
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        KChain& chain = *cn->Value();
        for (auto* bn = chain.First(); bn; bn = bn->Next()) {
            KBall* ball = bn->Value();
            if (!TouchesFlying(ball, at) ||
                !PathCrossOK(ball->positionInPath, myLevelPath->pathCrosses))
                continue;
            // A touch in the margin at either end refuses the hit altogether instead of trying the
            // next marble. With 1000 points and a size of 30, positions from 970 on can't be hit.
            if (ball->positionInPath < NoHitFromStart ||
                ball->positionInPath >= count - KMain::GetBallSizeInPath())
                return false;
            // Nearer in the plane of the board: depth only orders the drawing.
            auto* hitNode = bn;
            // The shot can touch two neighbours at once, and the walk meets the one nearer the
            // start first. The next one wins only if it is strictly closer, so a tie stays with
            // the first.
            if (auto* next = bn->Next(); next && TouchesFlying(next->Value(), at) &&
                                         PlanarDistance(ball, at) > PlanarDistance(next->Value(), at))
                hitNode = next;
            main->collidedBallWithTheOneFromShooter = hitNode->Value();
            main->collidedBallsNode = chain.Share(hitNode);
            main->collidedBallsChain = cn->Value();
            main->collidedBallsChainNode = Share(cn);
            main->collidedLevelPath = myLevelPath;
            return true;
        }
    }
    return false;
}

// Tests the shot where it stands and moves it on only after a miss. Only a call with firstPass
// makes it fly, so a caller asking several paths in one step can keep it from advancing more than
// once.
void KChainOfChains::CheckIfFlyingBallStartedColiding(bool firstPass) {
    KMain* main = KMain::Instance();
    KBall* flying = main ? main->shooterFlyingBall : nullptr;
    if (!flying) return;
    if (!SetCollidedWith(flying)) {
        if (firstPass) flying->Fly();
        isBallCollided = false;
        KGap::ClearGaps();
        return;
    }
    KGap::PopupateGaps();
    Vector3 at = flying->transform().position();
    at.z = -7;
    flying->transform().SetPosition(at);

    KBall* hit = main->collidedBallWithTheOneFromShooter;
    // Copied before any effect runs, because the effects below may destroy the marble that was
    // hit.
    const Vector3 hitAt = hit->transform().position();
    // An ordinary shot, with a code up to 20, sets off the mine and is never inserted. Its type is
    // read first, since Explode is handed the shot itself. Other shots that hit a mine go on to
    // the switch.
    if (hit->Type() == KBallType::mine_ball && ToCode(flying->Type()) <= 20) {
        const KBallType shot = flying->Type();
        KMine::Explode(flying, main->collidedBallsNode);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MarbleDestroyedMessage(shot));
        main->IncrementStrikeBonus(hitAt);
        return;
    }
    switch (flying->Type()) {
        case KBallType::colorBomb_ball:
        case KBallType::fire_ball:
        case KBallType::thunder_ball:
        case KBallType::megakumbafire_ball:
        case KBallType::ball_colorChanger:
            // A booster blast already playing is the same hit, paid once.
            if (BoosterIsExploding(*flying)) return;
            main->IncrementStrikeBonus(hitAt);
            HitWithSpecialShot(flying, hit);
            break;
        // The chakra shots earn no strike bonus here and have no test for a blast already playing.
        case KBallType::firechakra_ball:
        case KBallType::bounce_chakra:
            HitWithSpecialShot(flying, hit);
            break;
        default:
            InsertFlyingBall(flying, hit);
            break;
    }
}

// Only the two boosters with a blast of their own can report one; for the other shots neither
// component is found and the answer is false, so each touch counts as a new hit.
bool KChainOfChains::BoosterIsExploding(const KBall& flying) {
    if (auto* bomb = flying.gameObject().GetComponentInChildren<KBooster3Bomb>(true)) return bomb->exploding;
    if (auto* changer = flying.gameObject().GetComponentInChildren<KBooster4Color>(true)) return changer->exploding;
    return false;
}

// The cases differ in who retires the shot. The colour bomb and the thunder ball go back to the
// pool here, and shooterFlyingBall is cleared so that the next step doesn't test a pooled marble.
// The other cases leave the shot to their handlers.
void KChainOfChains::HitWithSpecialShot(KBall* flying, KBall* hit) {
    KMain* main = KMain::Instance();
    switch (flying->Type()) {
        case KBallType::colorBomb_ball:
            KLevelTrace::Emit("colour bomb hits " + ToString(hit->Type()));
            // The effect has to leave the shot before the shot goes back to the pool at the end of
            // this case.
            if (auto* bomb = flying->gameObject().GetComponentInChildren<KColorBomb>(true))
                bomb->DetachAndExplode(hit->Type());
            SetGameFlowForwardIfFirstBallCollided();
            HitWithColorBomb(flying, hit);
            KBallPool::InstanceShooter()->ReturnToBallPool(flying);
            main->shooterFlyingBall = nullptr;
            break;
        case KBallType::thunder_ball:
            KBallsDestroyer::DestroyInAngle(flying->transform().position(), KThunderBallBooster::WedgeAngle);
            KBallPool::InstanceShooter()->ReturnToBallPool(flying);
            main->shooterFlyingBall = nullptr;
            break;
        case KBallType::megakumbafire_ball:
            KLevelTrace::Emit("fire bomb hits " + ToString(hit->Type()));
            // The pause is set before the blast starts. With the component present it is not
            // lifted here; the fallback has nothing that plays on, so it lifts the pause itself.
            KMain::isGamePaused.Set(KMain::PauseReason::Blast, true);
            if (auto* fire = flying->gameObject().GetComponentInChildren<KMegaKumbaFireBall>(true)) {
                fire->DestroyBalls();
            } else {
                // Without its object the bomb still burns its way.
                KBallsDestroyer::DestroyInRadius(flying->transform().position(), KMegaKumbaFireBall::BlastRadius);
                KMain::isGamePaused.Set(KMain::PauseReason::Blast, false);
            }
            flying->Fly();
            SetGameFlowForwardIfFirstBallCollided();
            break;
        case KBallType::fire_ball:
            KMain::isGamePaused.Set(KMain::PauseReason::Blast, true);
            if (auto* bomb = flying->gameObject().GetComponentInChildren<KBooster3Bomb>(true)) {
                bomb->Explode();
            } else {
                main->Booster3anim(nullptr);
            }
            break;
        case KBallType::ball_colorChanger:
            KMain::isGamePaused.Set(KMain::PauseReason::Blast, true);
            if (auto* changer = flying->gameObject().GetComponentInChildren<KBooster4Color>(true)) {
                changer->Explode(hit);
            } else {
                // The hit marble may have no colour of its own, so the nearest coloured one
                // towards the start of the path, or the hit marble itself, decides. If there is
                // none, the type of the hit marble is used as it is.
                KBall* coloured = GetLastColoredBall(hit);
                main->Booster4anim(nullptr, (coloured ? coloured : hit)->Type());
            }
            break;
        case KBallType::firechakra_ball:
            if (auto* fire = flying->gameObject().GetComponentInChildren<KChakraBallHandlerl>(true))
                fire->WhenCollide(hit, flying);
            break;
        case KBallType::bounce_chakra:
            if (auto* bounce = flying->gameObject().GetComponentInChildren<ChakraBounceBallHandler>(true))
                bounce->WhenCollide(hit, flying);
            break;
        default:
            break;
    }
}

// A skull or a pearl takes the whole effect on itself and a mine explodes. Any other hit clears
// the marbles of that colour, with the type reduced by UnspecialType first so that a special
// marble stands for its plain colour.
void KChainOfChains::HitWithColorBomb(KBall* bomb, KBall* hit) {
    KMain* main = KMain::Instance();
    switch (hit->Type()) {
        case KBallType::skull_ball:
        case KBallType::pearl_ball:
            hit->IsForDestroying = true;
            KRechainer::SomethingDestroyed(0, 1, 0, hit->transform().position());
            break;
        case KBallType::mine_ball:
            KMine::Explode(bomb, main->collidedBallsNode);
            break;
        default:
            KBallsDestroyer::DestroyAllSameColor(KBall::UnspecialType(hit->Type()));
            break;
    }
}

// Chooses the side of the hit marble on which the shot goes in and keeps the choice in
// addingAfter, which InsertFlyingBall and the fitting steps rely on. With a hit at 100 and a size
// of 30 it compares points 130 and 70; a tie goes to the side after. At an end of the path the
// missing slot is replaced by the hit marble's own position. An early return of 0 leaves
// addingAfter as it was.
int32_t KChainOfChains::GetFlyToPosition() {
    KMain* main = KMain::Instance();
    const KBall* hit = main ? main->collidedBallWithTheOneFromShooter : nullptr;
    const KBall* flying = main ? main->shooterFlyingBall : nullptr;
    if (!hit || !flying || !myLevelPath) return 0;
    const int32_t size = KMain::GetBallSizeInPath();
    const int32_t count = PathLength(myLevelPath);
    const int32_t ahead =
        hit->positionInPath + size >= count ? hit->positionInPath : hit->positionInPath + size;
    const int32_t behind = hit->positionInPath - size < 0 ? hit->positionInPath : hit->positionInPath - size;
    const Vector3 at = flying->transform().position();
    auto distance = [&](int32_t index) {
        const auto& p =
            myLevelPath->pathCordinatesArray[static_cast<size_t>(ClampToPath(index, myLevelPath))];
        // The depth term is the same for both candidates, so it doesn't sway the choice.
        const double dx = at.x - p[0], dy = at.y - p[1], dz = at.z + 3.0;
        return dx * dx + dy * dy + dz * dz;
    };
    addingAfter = distance(ahead) <= distance(behind);
    return addingAfter ? ahead : behind;
}

// Opens the hit chain at the shot. With marbles A B C and a hit on B, adding the shot F after
// gives A B and F C, and adding before gives A F and B C. The front half stays in the old chain,
// and the rear half becomes newChainRight and is pushed along the path to make room.
void KChainOfChains::InsertFlyingBall(KBall* flying, KBall* hit) {
    KMain* main = KMain::Instance();
    if (auto* trail = flying->ballTrail.get()) engine::GameObject::Destroy(trail);
    // CheckComboAndCollision passes over a joint whose marble isn't INPATH, so this state keeps
    // the halves from meeting until the shot is fitted in.
    flying->ballState = KBall::BallState::FLYINGINPATH;
    if (KBall::AreCompatibleTypes(flying->Type(), hit->Type()) && hit->frozen > 0) hit->DecrementFrozen();

    // Called for addingAfter and not for the returned index; it has to come before the split,
    // which depends on the side.
    GetFlyToPosition();
    std::shared_ptr<KChain> chain = main->collidedBallsChain;
    if (addingAfter) {
        SplitRightAfter(*chain, hit);
        // Taken before the shot joins this half, or the opposite marble would be the shot itself.
        // It is null when the hit marble was the last of its chain.
        main->oppositeCollidedBall = newChainRight->FirstBall();
        newChainRight->AddFirst(flying);
    } else {
        SplitRightBefore(*chain, hit);
        // Null when the hit marble was the first of its chain; the old chain then holds nothing
        // but the shot.
        main->oppositeCollidedBall = chain->LastBall();
        chain->AddLast(flying);
    }
    // The rear half goes directly behind the front half, because neighbouring nodes are what the
    // meeting and overlap checks compare.
    if (ChainNode* node = NodeOf(chain.get()))
        AddAfter(node, newChainRight);
    else
        AddLast(newChainRight);
    // Keeps PullBack from drawing this chain towards the one before it during the insert. The flag
    // is cleared by a join or by DoCombo.
    chain->insertingRight = true;
    // CheckOrder skips a pair in which the right chain has this cause, except in the end game, so
    // the halves may overlap while the gap opens.
    newChainRight->causeOfMovement = Cause::BALLINSERTING;
    newChainRight->SetSpeedUpInsertBall_Angle();

    flying->FirstRotateToPositionInPath(addingAfter);
    isBallCollided = true;
    SetGameFlowForwardIfFirstBallCollided();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("insert " + ToString(flying->Type()) + " next to " + ToString(hit->Type()) + " at " +
                          std::to_string(hit->positionInPath));
}

// Repeated while the shot moves in. The target is worked out anew on each call from the hit
// marble's present position, because the chains keep moving under the shot; a stored point would
// go stale.
void KChainOfChains::CheckIfFlyingBallEndedFitting() {
    KMain* main = KMain::Instance();
    KBall* flying = main ? main->shooterFlyingBall : nullptr;
    KBall* hit = main ? main->collidedBallWithTheOneFromShooter : nullptr;
    if (!flying || !hit || !myLevelPath || myLevelPath->pathCordinatesArray.empty()) return;
    const int32_t size = KMain::GetBallSizeInPath();
    // Next to either end of the path the slot could fall outside it, so it is held to the nearest
    // existing point.
    const int32_t target = ClampToPath(hit->positionInPath + (addingAfter ? size : -size), myLevelPath);
    const auto& point = myLevelPath->pathCordinatesArray[static_cast<size_t>(target)];
    const Vector3 centre = hit->transform().position();
    if (flying->IsInPlaceOnPath(centre.x, centre.y, point[0], point[1])) {
        // From here on the joint counts for CheckComboAndCollision, so this is what lets the two
        // halves meet and be matched.
        flying->ballState = KBall::BallState::INPATH;
        CheckFrozenLeftRight(flying);
        // DoCombo uses this type as the colour to match when the joint was made by a shot.
        main->insertedBall = flying->Type();
        flying->transform().SetLocalScale({1, 1, 1});
        isBallCollided = false;
        main->CheckShouldResetStrikeBonus();
        return;
    }
    flying->RotateToPositionInPath(centre.x, centre.y);
    flying->flyToPosition = {point[0], point[1], -3};
}

// Looks only inside the marble's own chain. Just after an insert the shot stands at the end of its
// half, so it has one neighbour there at most. The hit marble is in the other half and was already
// thawed one stage by InsertFlyingBall.
void KChainOfChains::CheckFrozenLeftRight(KBall* ball) {
    auto chain = ball ? ball->myChain() : nullptr;
    if (!chain) return;
    auto node = chain->Find(ball);
    if (!node) return;
    for (auto* side : {node->Previous(), node->Next()}) {
        if (!side) continue;
        KBall* neighbour = side->Value();
        if (KBall::AreCompatibleTypes(neighbour->Type(), ball->Type()) && neighbour->frozen > 0)
            neighbour->DecrementFrozen();
    }
}

// ---- Splitting -----------------------------------------------------------------------------

void KChainOfChains::SplitRightAfter(KChain& chain, KBall* ball) {
    // Moves marbles from the end until the given one is last, adding each at the front so that the
    // order is kept. The marble must belong to the chain, or the whole chain is carried over. The
    // new chain isn't linked yet; the caller does that.
    newChainRight = NewChain();
    while (chain.Count() > 0 && chain.LastBall() != ball) newChainRight->AddFirst(chain.RemoveLast());
}

void KChainOfChains::SplitRightBefore(KChain& chain, KBall* ball) {
    SplitRightAfter(chain, ball);
    // The marble itself follows as the new front. After a split by a marble that isn't in the
    // chain there is nothing left to move.
    if (chain.Count() > 0 && chain.LastBall() == ball) newChainRight->AddFirst(chain.RemoveLast());
}

// Cuts up to two pieces off a chain and keeps both given marbles in the middle: A B C D E with B
// and D becomes A, B C D and E. A null marble leaves that side uncut. Both must belong to the
// chain with ballLeft not behind ballRight, or the loops run until the chain is empty. The result
// is false when nothing was cut off.
bool KChainOfChains::SplitOver(ChainNode* chainNode, KBall* ballLeft, KBall* ballRight) {
    Guard guard(*this);
    // A node that has left this list in the meantime has no neighbours here to insert beside.
    if (!chainNode || chainNode->List() != this) return false;
    KChain& chain = *chainNode->Value();
    std::shared_ptr<KChain> left;
    if (ballLeft) {
        left = NewChain();
        while (chain.Count() > 0 && chain.FirstBall() != ballLeft) left->AddLast(chain.RemoveFirst());
    }
    newChainRight.reset();
    if (ballRight) {
        newChainRight = NewChain();
        while (chain.Count() > 0 && chain.LastBall() != ballRight)
            newChainRight->AddFirst(chain.RemoveLast());
    }
    bool split = false;
    // Empty pieces are never linked, so a cut at the very first or last marble adds no empty chain
    // to the path.
    if (left && left->Count() > 0) {
        AddBefore(chainNode, left);
        split = true;
    }
    if (newChainRight && newChainRight->Count() > 0) {
        AddAfter(chainNode, newChainRight);
        split = true;
    }
    return split;
}

// ---- Queries -------------------------------------------------------------------------------

KBall* KChainOfChains::GetRandomBall() {
    // Draws a chain first and then a marble in it, so marbles in short chains come up more often:
    // with chains of 2 and 20, each marble has a chance of 1 in 4 or 1 in 40. If the drawn chain
    // is empty the result is null, even when others hold marbles.
    engine::Random random;
    auto chains = ToArray();
    if (chains.empty()) return nullptr;
    auto balls = chains[static_cast<size_t>(random.Next(static_cast<int32_t>(chains.size())))]->ToArray();
    if (balls.empty()) return nullptr;
    return balls[static_cast<size_t>(random.Next(static_cast<int32_t>(balls.size())))];
}

// Starts at a random place and wraps round, so every marble is tried at most once and a suitable
// one is found if there is any. With five marbles and a start at 3 the order is 3, 4, 0, 1, 2.
// Null means that no marble on the path qualifies.
KBall* KChainOfChains::GetRandomNonspecialBall() {
    auto chains = ToArray();
    if (chains.empty()) return nullptr;
    engine::Random& random = randomGenerator();
    const auto chainCount = static_cast<int32_t>(chains.size());
    const int32_t firstChain = random.Next(chainCount);
    for (int32_t i = 0; i < chainCount; ++i) {
        auto balls = chains[static_cast<size_t>((firstChain + i) % chainCount)]->ToArray();
        if (balls.empty()) continue;
        const auto ballCount = static_cast<int32_t>(balls.size());
        const int32_t firstBall = random.Next(ballCount);
        for (int32_t j = 0; j < ballCount; ++j) {
            KBall* ball = balls[static_cast<size_t>((firstBall + j) % ballCount)];
            if (ToCode(ball->Type()) <= 20 && !ball->IsSpecialEffectAttached && !ball->isPowerUpAttached &&
                !ball->gummy && ball->frozen == 0)
                return ball;
        }
    }
    return nullptr;
}

KBall* KChainOfChains::GetLastColoredBall(KBall* ball) const {
    KBall* lastColoured = nullptr;
    for (ChainNode* cn = First(); cn; cn = cn->Next()) {
        for (auto* bn = cn->Value()->First(); bn; bn = bn->Next()) {
            KBall* current = bn->Value();
            // Updated before the comparison, so a coloured marble passed in is its own answer. The
            // search carries over from chain to chain, and a marble that isn't on this path gives
            // null.
            if (ToCode(current->Type()) < 200) lastColoured = current;
            if (current == ball) return lastColoured;
        }
    }
    return nullptr;
}

bool KChainOfChains::CanPlayNonDestroyableSound() const {
    KMain* main = KMain::Instance();
    if (!main || !main->shooterFlyingBall || !main->collidedBallWithTheOneFromShooter) return false;
    const int32_t hitCode = ToCode(main->collidedBallWithTheOneFromShooter->Type());
    return !(main->shooterFlyingBall->Type() == KBallType::megakumbafire_ball && hitCode >= 1001 &&
             hitCode <= 1005);
}

// The flag works once: it is cleared here, so later hits leave the game flow alone until it is set
// again.
void KChainOfChains::SetGameFlowForwardIfFirstBallCollided() {
    if (!firstBallCollided) return;
    KMain::GF(KMain::GameFlow::FORWARD);
    firstBallCollided = false;
}

// Gives the shot a path position while the gap opens. With the hit at 100, the opposite marble at
// 140 and a size of 30, the shot counts as being at 120 but heads for point 130, one marble beyond
// the rear neighbour. Without an opposite marble it takes the slot next to the hit one.
int32_t KChainOfChains::GetMiddlePositionForInsert() {
    KMain* main = KMain::Instance();
    KBall* hit = main ? main->collidedBallWithTheOneFromShooter : nullptr;
    KBall* flying = main ? main->shooterFlyingBall : nullptr;
    if (!hit || !flying || !myLevelPath) return 0;
    const int32_t size = KMain::GetBallSizeInPath();
    const KBall* opposite = main->oppositeCollidedBall;
    const int32_t position = opposite ? (hit->positionInPath + opposite->positionInPath) / 2
                                      : hit->positionInPath + (addingAfter ? size : -size);
    flying->positionInPath = position;
    const int32_t rear = opposite ? std::min(hit->positionInPath, opposite->positionInPath) : position;
    const int32_t beyond = rear + size;
    // Past the end of the path there is no point to head for; the marble keeps its old one.
    if (beyond >= 0 && beyond < PathLength(myLevelPath)) {
        const auto& p = myLevelPath->pathCordinatesArray[static_cast<size_t>(beyond)];
        flying->flyToPosition = {p[0], p[1], -3};
    }
    // Only the returned index falls back to 0; the shot keeps the position outside the path.
    return position >= 0 && position < PathLength(myLevelPath) ? position : 0;
}

// ---- Meeting at a joint --------------------------------------------------------------------

void KChainOfChains::CombineWithNext(ChainNode* chainNode) {
    // Draws the next chain into this one, which keeps its own speed and cause. The emptied chain
    // stays in the list, so a caller walking the nodes can go on from it. Without a next chain
    // only the insert flag is cleared.
    if (!chainNode) return;
    KChain& chain = *chainNode->Value();
    chain.insertingRight = false;
    Guard guard(*this);
    ChainNode* next = chainNode->Next();
    if (!next) return;
    KChain& other = *next->Value();
    other.insertingRight = false;
    while (other.Count() > 0) chain.AddLast(other.RemoveFirst());
    KRechainer::SomethingDestroyed(0, 0, 0, {});
}

// The mirror of CombineWithNext: the later chain survives with its speed and cause, and the
// earlier one is left empty. Which of the two is called therefore decides how the joined chain
// goes on moving.
void KChainOfChains::CombineWithPrevious(ChainNode* chainNode) {
    if (!chainNode) return;
    KChain& chain = *chainNode->Value();
    chain.insertingRight = false;
    Guard guard(*this);
    ChainNode* previous = chainNode->Previous();
    if (!previous) return;
    KChain& other = *previous->Value();
    other.insertingRight = false;
    while (other.Count() > 0) chain.AddFirst(other.RemoveLast());
    KRechainer::SomethingDestroyed(0, 0, 0, {});
}

void KChainOfChains::CheckComboAndCollision(bool endGameFlag) {
    KMain* main = KMain::Instance();
    if (!main) return;
    size_t i = 0;
    // Only neighbouring nodes are compared. If the first of three touching chains takes in the
    // second, the emptied node stands between it and the third, and that joint waits until the
    // node is dropped.
    for (ChainNode* node = First(); node && node->Next(); node = node->Next(), ++i) {
        KChain& left = *node->Value();
        KChain& right = *node->Next()->Value();
        KBall* last = left.LastBall();
        KBall* first = right.FirstBall();
        if (!last || !first || last->ballState != KBall::BallState::INPATH ||
            first->ballState != KBall::BallState::INPATH || !KBall::AreBallsCollidedInPath(last, first))
            continue;
        // Tells CheckOrder that this pair has been dealt with in this step. The index counts every
        // node, empty or not, in both walks.
        if (i < KMain::collisionHandled.size()) KMain::collisionHandled[i] = true;
        if (endGameFlag) {
            CombineWithNext(node);
            continue;
        }
        KBall* flying = main->shooterFlyingBall;
        // The shot is at the joint and its chain has finished inserting, so this is the direct
        // hit. Both flags set make DoCombo match the shot's colour and start a new combo count.
        if ((flying && last == flying && left.causeOfMovement != Cause::BALLINSERTING) ||
            (flying && first == flying && right.causeOfMovement != Cause::BALLINSERTING)) {
            DoCombo(node, true, true);
            continue;
        }
        MeetByCauses(node);
    }
}

// The causes are single bits, so their union names the pair regardless of which side has which:
// BACKWARD 4 with BALLINSERTING 8 is 12. A single bit means that both chains share the cause or
// that the other one has none. Where the sides matter, the case looks at them again.
void KChainOfChains::MeetByCauses(ChainNode* node) {
    KChain& left = *node->Value();
    KChain& right = *node->Next()->Value();
    const auto leftCause = static_cast<int32_t>(left.causeOfMovement);
    const auto rightCause = static_cast<int32_t>(right.causeOfMovement);
    const bool rightComboBackward = right.causeOfMovement == Cause::COMBOBACKWARD;
    switch (leftCause | rightCause) {
        case 0:
        case 3:
        case 5:
        case 6:
        case 257:
        case 260:
            CombineWithNext(node);
            break;
        case 1:
        case 2:
        case 256:
        case 12:
        case 16:
        case 17:
        case 18:
        case 20:
        case 24:
        case 272:
            // The chain with the higher cause survives and keeps its movement. For 17, a left
            // FORWARD 1 meets a right BACKAFTERNOCOMBO 16, so the right chain takes over the
            // marbles and its recoil goes on.
            if (leftCause < rightCause)
                CombineWithPrevious(node->Next());
            else
                CombineWithNext(node);
            break;
        case 4: {
            KBall* last = left.LastBall();
            KBall* first = right.FirstBall();
            if (KBall::IsSpecial(last->Type()) || KBall::IsSpecial(first->Type())) {
                CombineWithPrevious(node->Next());
                break;
            }
            // Two chains meeting in backward flow burst only a run of their own joint's colour:
            // the last shot's colour says nothing about marbles that merely roll together.
            const KBallType reference =
                KBall::AreCompatibleTypes(last->Type(), first->Type()) ? last->Type() : KBallType::any;
            DoCombo(node, false, false, reference);
            break;
        }
        case 8:
            // If the right chain is the one inserting, the pair is left as it is so that the push
            // can finish.
            if (left.causeOfMovement == Cause::BALLINSERTING) CombineWithNext(node);
            break;
        case 9:
        case 10:
        case 264:
            break;
        case 32:
        case 33:
        case 34:
        case 36:
        case 40:
        case 48:
        case 288:
        case 65:
        case 66:
        case 68:
        case 72:
        case 80:
        case 96:
        case 320:
            // Counts as a closing joint only if the right chain was the one being pulled back.
            // Otherwise the last shot's colour is matched.
            DoCombo(node, rightComboBackward, false);
            break;
        case 64:
            // With the left chain already past its insert the halves simply join; in the other
            // order the joint is still to be checked for a match.
            if (left.causeOfMovement == Cause::BALLINSERTED)
                CombineWithNext(node);
            else
                DoCombo(node, false, false);
            break;
        default:
            KDebug::LogError("Error: Unknown type of chain collision" +
                             KChain::CauseOfMovementToString(leftCause | rightCause));
            break;
    }
}

void KChainOfChains::DoCombo(ChainNode* chainNode, bool afterCOMBO, bool specialCase) {
    KMain* main = KMain::Instance();
    if (!chainNode || !main) return;
    KChain& left = *chainNode->Value();
    // A joint closed by a pull-back has its own colour, that of the left chain's last marble; the
    // other joints are matched against the last inserted marble.
    const bool closingJoint = afterCOMBO && !specialCase;
    DoCombo(chainNode, afterCOMBO, specialCase,
            closingJoint && left.LastBall() ? left.LastBall()->Type() : main->insertedBall);
}

// Counts the marbles of the reference type on both sides of the joint, then bursts them or joins
// the chains. With two at the end of the left chain and one at the start of the right the count is
// 3 and they burst; with one on each side they only join. A frozen marble ends the run and isn't
// counted.
void KChainOfChains::DoCombo(ChainNode* chainNode, bool afterCOMBO, bool specialCase, KBallType reference) {
    KMain* main = KMain::Instance();
    if (!chainNode || !main) return;
    KChain& left = *chainNode->Value();
    KChain* right = chainNode->Next() ? chainNode->Next()->Value().get() : nullptr;
    left.insertingRight = false;
    if (right) right->insertingRight = false;

    const bool closingJoint = afterCOMBO && !specialCase;
    auto inRun = [reference](const KBall* ball) {
        return !ball->frozen && KBall::AreCompatibleTypes(ball->Type(), reference);
    };
    // The run at the joint: backwards from the left chain's end, then forwards into the right.
    auto walk = [&](auto visit) {
        for (auto* n = left.Last(); n && inRun(n->Value()); n = n->Previous()) visit(n->Value());
        if (right)
            for (auto* n = right->First(); n && inRun(n->Value()); n = n->Next()) visit(n->Value());
    };
    int32_t count = 0;
    walk([&](KBall*) { ++count; });
    // Read now because the stops and joins below change the right chain. It sets how hard the pair
    // recoils.
    const int32_t recoilSpeed = right ? right->MaxSpeed : 0;
    if (!closingJoint) {
        KSkull::CheckSkull(chainNode, addingAfter);
        KMine::CheckMine(chainNode, addingAfter);
    }

    // On a call with afterCOMBO, three or more are not enough: a reference type for which
    // IsMatch3Destroyable holds leads to a join here.
    const bool match = count > 2 && (!afterCOMBO || !KBall::IsMatch3Destroyable(reference));
    if (!match) {
        DoComboJoin(chainNode, afterCOMBO && left.causeOfMovement != Cause::BALLINSERTING, recoilSpeed);
        return;
    }
    if (closingJoint) {
        // A shot that bursts marbles resets the count to 0, and each burst at a joint closed
        // afterwards adds one, so two in a row give 1 and then 2.
        ++main->comboCounter;
    } else {
        main->comboCounter = 0;
        // A direct hit that bursts: did the shot pass through a gap first?
        const KShooter* shooter = KShooter::Instance();
        const KBall* loaded = shooter ? shooter->currentBall() : nullptr;
        if (main->shooterFlyingBall && loaded)
            KGap::CheckGapNew(main->shooterFlyingBall->transform().position(),
                              loaded->transform().position());
    }
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("burst " + std::to_string(count) + " " + ToString(reference) + " combo " +
                          std::to_string(main->comboCounter));
    Vector3 sum{};
    walk([&](KBall* ball) {
        // Adds up positions only for marbles that report being destroyed. The total is passed on
        // as a sum, not as a middle point.
        if (ball->Match3DestroyBall(false, 0)) sum += ball->transform().position();
    });
    // The side that drives the flow keeps moving: the right chain in backward flow, the left one
    // in the forward flows. The other side waits at the gap, and when standing both do.
    switch (KMain::gameFlow) {
        case KMain::GameFlow::STANDING:
            left.SetStop();
            if (right) right->SetStop();
            break;
        case KMain::GameFlow::BACKWARD:
            left.SetStop();
            break;
        default:
            if (right) right->SetStop();
            break;
    }
    // Has to follow the stops above, since in standing and backward flow the left chain has just
    // been stopped and the recoil would be lost.
    if (afterCOMBO && left.causeOfMovement != Cause::BALLINSERTING)
        left.SetSetBackwardAfterNoCOMBO(recoilSpeed, KMain::ForwardSpeed);
    KRechainer::SomethingDestroyed(count, 0, 0, sum);
}

// Joins without a burst. The later chain survives in backward flow and the earlier one otherwise,
// as that is the end from which the flow is driven. The recoil goes to the survivor, and its goal
// is zero unless that chain is the one that moves the path.
void KChainOfChains::DoComboJoin(ChainNode* chainNode, bool recoil, int32_t recoilSpeed) {
    KMain* main = KMain::Instance();
    KChain& left = *chainNode->Value();
    ChainNode* rightNode = chainNode->Next();
    // Both movements end before the join, so the survivor carries on only with what is set below.
    left.SetStop();
    if (rightNode) rightNode->Value()->SetStop();
    switch (KMain::gameFlow) {
        case KMain::GameFlow::STANDING:
            CombineWithNext(chainNode);
            if (recoil) left.SetSetBackwardAfterNoCOMBO(recoilSpeed, 0);
            break;
        case KMain::GameFlow::BACKWARD: {
            if (!rightNode) break;
            // Held by its own reference, since the chain is still needed after the join has
            // reported to KRechainer.
            auto right = rightNode->Value();
            const bool last = IsLastChain(right.get());
            const int32_t goal =
                last ? (KMain::rewindActive() ? KMain::RewindSpeed : KMain::BackwardSpeed) : 0;
            CombineWithPrevious(rightNode);
            if (recoil)
                right->SetSetBackwardAfterNoCOMBO(recoilSpeed, goal);
            else if (last)
                right->SetSetSpeedBackward(goal);
            break;
        }
        default: {
            // Asked before the join, while both chains still hold their own marbles.
            const bool first = IsFirstChain(&left);
            int32_t goal = 0;
            if (first) {
                if (KMain::gameFlow == KMain::GameFlow::FORWARD)
                    goal = main->GetForwardSpeed();
                else if (KMain::gameFlow == KMain::GameFlow::SLOW)
                    goal = KMain::SlowSpeed;
                else
                    goal = KMain::MinorSlowSpeed;
            }
            CombineWithNext(chainNode);
            if (recoil)
                left.SetSetBackwardAfterNoCOMBO(recoilSpeed, goal);
            else if (first)
                left.SetSetSpeedForward(goal);
            break;
        }
    }
}

// ---- Speeds by game flow -------------------------------------------------------------------

namespace {

int32_t BackwardGoal() {
    return KMain::rewindActive() ? KMain::RewindSpeed : KMain::BackwardSpeed;
}

// The speed of the one chain that moves in this game flow: the first chain forwards, or the
// last chain backwards.
void SetMovingChainSpeed(KChain& chain) {
    switch (KMain::gameFlow) {
        case KMain::GameFlow::FORWARD: {
            KMain* main = KMain::Instance();
            int32_t speed = KMain::ForwardSpeed;
            // The roll-in at the end of a level outranks the speed-up mode, and that outranks the
            // normal forward speed.
            if (KEndLevel::endGameBallsEntering())
                speed = KMain::EndGameSpeed;
            else if (main && main->IsInSpeedUpMode())
                speed = main->SpeedUpModeSpeed;
            chain.SetSetSpeedForward(speed);
            break;
        }
        case KMain::GameFlow::SLOW:
            chain.SetSetSpeedForward(KMain::SlowSpeed);
            break;
        case KMain::GameFlow::MINORSLOW:
            chain.SetSetSpeedForward(KMain::MinorSlowSpeed);
            break;
        case KMain::GameFlow::BACKWARD:
            chain.SetSetSpeedBackward(BackwardGoal());
            break;
        case KMain::GameFlow::STANDING:
            chain.SetStop();
            break;
    }
}

}  // namespace

bool KChainOfChains::PullBack(const std::shared_ptr<KChain>& previous, KChain& chain) {
    // Empty chains have no marbles at the joint to compare, so they are ruled out before the
    // colours are.
    if (!previous || previous->Count() == 0 || chain.Count() == 0 || chain.insertingRight ||
        !KBall::AreCompatibleTypesInPath(previous->LastBall(), chain.FirstBall()))
        return false;
    chain.SetComboBackward(KMain::ComboBackwardDecreaseSpeed, previous);
    return true;
}

void KChainOfChains::SetSpeedByGameFlow() {
    // Read in place: setting speeds adds or removes no chain.
    static const std::shared_ptr<KChain> kNone;
    ChainNode* first = First();
    if (!first) return;
    ChainNode* last = Last();
    // An insert into the last chain would be broken off if that chain were given the backward
    // speed. Its front half is therefore driven instead, whatever it was doing, and the inserting
    // half is left to finish.
    if (KMain::gameFlow == KMain::GameFlow::BACKWARD && first != last &&
        last->Value()->causeOfMovement == Cause::BALLINSERTING) {
        // The rear of the inserting chain runs back instead of it.
        ChainNode* rear = last->Previous();
        rear->Value()->SetSetSpeedBackward(BackwardGoal());
        for (ChainNode* node = rear->Previous(); node; node = node->Previous()) {
            KChain& chain = *node->Value();
            // Chains in a movement mode keep their own routines; setting a speed here would cut
            // the mode short.
            if (!chain.IsSimpleMovement()) continue;
            ChainNode* previous = node->Previous();
            if (!PullBack(previous ? previous->Value() : kNone, chain)) chain.SetStop();
        }
        return;
    }
    const bool backward = KMain::gameFlow == KMain::GameFlow::BACKWARD;
    for (ChainNode* node = first; node; node = node->Next()) {
        KChain& chain = *node->Value();
        if (!chain.IsSimpleMovement()) continue;
        ChainNode* previous = node->Previous();
        // The pull towards a matching neighbour comes before the flow, so in backward flow even
        // the last chain is drawn back this way. The first chain has no neighbour before it and is
        // never pulled.
        if (PullBack(previous ? previous->Value() : kNone, chain)) continue;
        // With three chains that aren't pulled, the first moves in the forward flows, the third in
        // backward flow, and the others are stopped. When standing none moves.
        const bool moves = KMain::gameFlow != KMain::GameFlow::STANDING && (backward ? node == last : node == first);
        if (moves)
            SetMovingChainSpeed(chain);
        else
            chain.SetStop();
    }
}
