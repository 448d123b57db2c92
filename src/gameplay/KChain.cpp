/*
 * Moves a run of marbles as one chain with a single integer speed. Simple movements set a speed
 * and a cause; the opening slow-down, recoil, insertion push and combo pull install a pair of
 * routines through SetDelegate. The Before routine prepares a step's speed or position, and the
 * After routine checks whether the movement is done and hands over to the next state. Chains share
 * the static lastNonZeroState, from which a standing chain can restart. Neighbouring chains are
 * held weakly and must be locked and tested before use.
 */
#include "gameplay/KChain.h"

#include <cstdlib>
#include <utility>

#include "engine/Time.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

using Cause = KChain::CauseOfMovement;

// Shared by all chains, so a speed set on one can restart another. It must not be 0, or
// chainSpeed() could not set a standing chain moving.
int32_t KChain::lastNonZeroState = 10;
bool KChain::ballsEntered = false;

namespace {

struct NamedDelegate {
    std::string_view name;
    bool before;
    KChain::UpdateDelegate routine;
};

}  // namespace

void KChain::ResetForTests() {
    lastNonZeroState = 10;
    ballsEntered = false;
}

KChain::KChain(KChainOfChains* chainOfChains) : KLinkedList<KBall>(KLockRank::MarblesOfChain) {
    if (chainOfChains) myChainOfChains_ = chainOfChains->weak_from_this();
}

// Copies the movement state but not the marbles. The links to the neighbour come from
// lastAddedChain, not from otherChain. The routines are installed again by name; an empty name
// matches none and leaves that slot empty.
KChain::KChain(KChainOfChains* chainOfChains, KChain& otherChain,
               const std::shared_ptr<KChain>& lastAddedChain)
    : KChain(chainOfChains) {
    SetChainSpeed(otherChain.chainSpeed());
    causeOfMovement = otherChain.causeOfMovement;
    MaxSpeed = otherChain.MaxSpeed;
    goalSpeed = otherChain.goalSpeed;
    increase = otherChain.increase;
    decrease = otherChain.decrease;
    startTime = otherChain.startTime;
    speedUpMode = otherChain.speedUpMode;
    timeToWaitAfterNoCombo = otherChain.timeToWaitAfterNoCombo;
    insertingRight = otherChain.insertingRight;
    collidedChainLeft = lastAddedChain;
    chainToComboWith = lastAddedChain;
    SetDelegate(otherChain.updateBeforeDelegateName);
    SetDelegate(otherChain.updateAfterDelegateName);
}

// ---- Marbles -------------------------------------------------------------------------------

void KChain::AdoptBall(KBall* ball) {
    // weak_from_this() yields null while no shared_ptr owns the chain, so the chain must be held
    // by one before marbles are added, or they get no chain.
    if (ball) ball->myChain(weak_from_this().lock());
}

void KChain::AddFirst(KBall* ball) {
    KLinkedList<KBall>::AddFirst(ball);
}

void KChain::AddFirst(NodePtr node) {
    KBall* ball = node ? node->Value() : nullptr;
    KLinkedList<KBall>::AddFirst(std::move(node));
    AdoptBall(ball);
}

void KChain::AddLast(KBall* ball) {
    KLinkedList<KBall>::AddLast(ball);
}

void KChain::AddLast(NodePtr node) {
    KBall* ball = node ? node->Value() : nullptr;
    KLinkedList<KBall>::AddLast(std::move(node));
    AdoptBall(ball);
}

// ---- Speed ---------------------------------------------------------------------------------

bool KChain::IsLastChainOfPath() const {
    auto chains = myChainOfChains_.lock();
    return chains && chains->Last() && chains->Last()->Value().get() == this;
}

// A getter with side effects: reading a speed of 0 can set a new one. With lastNonZeroState at 10,
// a standing chain returns 10 while the end-game marbles roll in, and the rear chain returns -10
// during a rewind. If both apply, the first test wins, because the speed is then no longer 0.
int32_t KChain::chainSpeed() {
    // A standing chain rolls in with the last non-zero speed when the level ends, and the rear
    // chain runs it backwards during a rewind.
    if (KEndLevel::endGameBallsEntering() && chainSpeed_ == 0) {
        lastNonZeroState = std::abs(lastNonZeroState);
        chainSpeed_ = lastNonZeroState;
    }
    if (KMain::rewindActive() && chainSpeed_ == 0 && IsLastChainOfPath()) {
        lastNonZeroState = -std::abs(lastNonZeroState);
        chainSpeed_ = lastNonZeroState;
    }
    return chainSpeed_;
}

// A stop leaves lastNonZeroState alone, so the speed from before it can be taken up again.
void KChain::SetChainSpeed(int32_t speed) {
    chainSpeed_ = speed;
    if (speed != 0) lastNonZeroState = speed;
}

void KChain::MyFixedUpdateBefore() {
    if (myFixedUpdateBefore) (this->*myFixedUpdateBefore)();
}

void KChain::MyFixedUpdateAfter() {
    if (myFixedUpdateAfter) (this->*myFixedUpdateAfter)();
}

// The routines must go: one left over from a longer movement would change the new speed at the
// next step.
void KChain::SetSimple(int32_t speed, CauseOfMovement cause) {
    SetChainSpeed(speed);
    causeOfMovement = cause;
    RemoveAllDelegates();
}

void KChain::SetSetSpeedForward(int32_t speed) {
    SetSimple(speed, Cause::FORWARD);
}

void KChain::SetSetSpeedSlow() {
    SetSimple(KMain::SlowSpeed, Cause::SLOW);
}

void KChain::SetSetSpeedMinorSlow() {
    SetSimple(KMain::MinorSlowSpeed, Cause::MINORSLOW);
}

void KChain::SetSetSpeedBackward(int32_t speed) {
    SetSimple(speed, Cause::BACKWARD);
}

void KChain::SetStop() {
    chainSpeed_ = 0;
    causeOfMovement = Cause::NOMOVEMENT;
    RemoveAllDelegates();
}

void KChain::RemoveAllDelegates() {
    myFixedUpdateBefore = nullptr;
    myFixedUpdateAfter = nullptr;
    updateBeforeDelegateName.clear();
    updateAfterDelegateName.clear();
}

// Keeps the name beside the pointer so that the copying constructor can install the same routine.
// An unknown name changes nothing, so a misspelt one leaves the previous routine in place.
void KChain::SetDelegate(std::string_view name) {
    static const NamedDelegate kRoutines[] = {
        {"SetSlowDownBEGINNINGUpdateBefore", true, &KChain::SetSlowDownBEGINNINGUpdateBefore},
        {"SetSetBackwardAfterNoCOMBONewUpdateBefore", true,
         &KChain::SetSetBackwardAfterNoCOMBONewUpdateBefore},
        {"SetSpeedUpInsertBallUpdateBefore_Angle", true, &KChain::SetSpeedUpInsertBallUpdateBefore_Angle},
        {"SetComboBackwardUpdateBefore", true, &KChain::SetComboBackwardUpdateBefore},
        {"SetSlowDownBEGINNINGUpdateAfter", false, &KChain::SetSlowDownBEGINNINGUpdateAfter},
        {"SetSetBackwardAfterNoCOMBONewUpdateAfter", false,
         &KChain::SetSetBackwardAfterNoCOMBONewUpdateAfter},
        {"SetSpeedUpInsertBallUpdateAfter_Angle", false, &KChain::SetSpeedUpInsertBallUpdateAfter_Angle},
        {"SetComboBackwardUpdateAfter", false, &KChain::SetComboBackwardUpdateAfter},
    };
    for (const NamedDelegate& entry : kRoutines) {
        if (entry.name != name) continue;
        if (entry.before) {
            myFixedUpdateBefore = entry.routine;
            updateBeforeDelegateName = entry.name;
        } else {
            myFixedUpdateAfter = entry.routine;
            updateAfterDelegateName = entry.name;
        }
        return;
    }
}

// ---- Opening slow-down ---------------------------------------------------------------------

void KChain::SetSlowDownBEGINNING(int32_t startSpeed, int32_t goal) {
    causeOfMovement = Cause::FORWARD;
    SetChainSpeed(startSpeed);
    goalSpeed = goal;
    SetDelegate("SetSlowDownBEGINNINGUpdateBefore");
    SetDelegate("SetSlowDownBEGINNINGUpdateAfter");
}

// Holds the start speed until the opening marbles have been created, then takes off dcrs per step.
// The clamp lands exactly on goalSpeed, which the After routine tests for equality: if dcrs were 5
// and the goal 10, a speed of 12 would become 10, not 7.
void KChain::SetSlowDownBEGINNINGUpdateBefore() {
    KMain* main = KMain::Instance();
    if (!main || main->ballsCreated < main->currentLevel.numberOfBallOnStartInit) return;
    int32_t speed = chainSpeed() - dcrs;
    if (speed <= goalSpeed) speed = goalSpeed;
    SetChainSpeed(speed);
}

void KChain::SetSlowDownBEGINNINGUpdateAfter() {
    if (chainSpeed() != goalSpeed) return;
    // The marbles are in: the boosters may be used from now on.
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
    ballsEntered = true;
    if (KMain* main = KMain::Instance()) main->IsStartSlowDownOn = false;
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->CheckAndStopSoundLoop("BallRollIn");
        audio->PlaySound("BallRollInStop");
    }
    RemoveAllDelegates();
}

// ---- Recoil --------------------------------------------------------------------------------

void KChain::SetSetBackwardAfterNoCOMBO(int32_t minSpead, int32_t goal) {
    causeOfMovement = Cause::BACKAFTERNOCOMBO;
    decrease = KMain::NoComboIncrease;
    // Limits the recoil: -200 becomes -140, while -60 stays.
    SetChainSpeed(minSpead < -140 ? -140 : minSpead);
    goalSpeed = goal;
    timeToWaitAfterNoCombo = 0;
    SetDelegate("SetSetBackwardAfterNoCOMBONewUpdateBefore");
    SetDelegate("SetSetBackwardAfterNoCOMBONewUpdateAfter");
}

void KChain::SetSetBackwardAfterNoCOMBONewUpdateBefore() {
    int32_t speed = chainSpeed();
    // If the next increase would reach or pass zero, the chain can stand still first: at -5 with
    // decrease 10 it holds 0 until the wait runs out. SetSetBackwardAfterNoCOMBO zeroes the wait,
    // so a hold needs timeToWaitAfterNoCombo raised after that call.
    if (speed < 1 && speed + decrease >= 0 && timeToWaitAfterNoCombo > 0) {
        chainSpeed_ = 0;
        timeToWaitAfterNoCombo -= engine::Time::fixedDeltaTime();
        return;
    }
    speed += decrease;
    if (speed > goalSpeed) speed = goalSpeed;
    SetChainSpeed(speed);
}

void KChain::SetSetBackwardAfterNoCOMBONewUpdateAfter() {
    // The chain takes up the game flow as it is now, which may have changed since the recoil
    // began.
    if (chainSpeed() != goalSpeed) return;
    switch (KMain::gameFlow) {
        case KMain::GameFlow::STANDING:
            SetStop();
            break;
        case KMain::GameFlow::FORWARD: {
            KMain* main = KMain::Instance();
            SetSetSpeedForward(main ? main->GetForwardSpeed() : KMain::ForwardSpeed);
            break;
        }
        case KMain::GameFlow::BACKWARD:
            SetSetSpeedBackward(KMain::BackwardSpeed);
            break;
        case KMain::GameFlow::SLOW:
            SetSetSpeedSlow();
            break;
        case KMain::GameFlow::MINORSLOW:
            SetSetSpeedMinorSlow();
            break;
    }
    RemoveAllDelegates();
}

// ---- Insertion push ------------------------------------------------------------------------

void KChain::SetSpeedUpInsertBall_Angle() {
    chainSpeed_ = 0;
    // Reset so that a new insertion does not start from the closeness reached by the one before.
    previousCosA = 0;
    SetDelegate("SetSpeedUpInsertBallUpdateBefore_Angle");
    SetDelegate("SetSpeedUpInsertBallUpdateAfter_Angle");
}

void KChain::SetSpeedUpInsertBallUpdateBefore_Angle() {
    KMain* main = KMain::Instance();
    // The push depends on shared state in KMain. If the flying marble or the marble it hit is
    // gone, or this chain is empty, it ends before FirstBall() is used.
    if (!main || !main->shooterFlyingBall || !main->collidedBallsNode || Count() == 0 ||
        !main->collidedBallWithTheOneFromShooter) {
        RemoveAllDelegates();
        return;
    }
    auto chains = myChainOfChains();
    KLevelPath* path = chains && chains->myLevelPath ? chains->myLevelPath : main->collidedLevelPath;
    if (!path || path->pathCordinatesArray.empty()) {
        RemoveAllDelegates();
        return;
    }
    const KBall& hit = *main->collidedBallWithTheOneFromShooter;
    const KBall& flying = *main->shooterFlyingBall;
    const int32_t size = KMain::GetBallSizeInPath();
    const auto last = static_cast<int32_t>(path->pathCordinatesArray.size()) - 1;
    // The slot to be filled lies one marble size after or before the hit marble, kept within the
    // path. With size 20, a hit at 5 and adding before, -15 becomes 0.
    int32_t target = hit.positionInPath + (KChainOfChains::addingAfter ? size : -size);
    target = target < 0 ? 0 : (target > last ? last : target);
    const auto& point = path->pathCordinatesArray[static_cast<size_t>(target)];
    const engine::Vector2 toPoint = flying.transform().position().xy() - engine::Vector2{point[0], point[1]};
    const double d = toPoint.Magnitude();
    const double r = 0.64;

    // Law of cosines for a triangle with two sides r and a third side d, the flying marble's
    // distance from its slot. cosA is 0.5 at d = r and 1 at d = 0, so it grows as the marble
    // closes in.
    double cosA = (r * r + r * r - d * d) / (2 * r * r);
    // Kept from falling, so that a step in which the distance grows does not undo the push.
    if (cosA < previousCosA) cosA = previousCosA;
    previousCosA = cosA;

    KBall* first = FirstBall();
    if (cosA < 0.5) {
        first->positionInPath = hit.positionInPath;
        return;
    }
    // Turns closeness into a push of up to one marble size. With size 20, cosA 0.5 gives k 20 and
    // no push, 0.75 gives k 30 and a push of 10, and 1 gives k 40 and a push of 20.
    const auto k = static_cast<int32_t>(2 * cosA * size);
    const int32_t from = KChainOfChains::addingAfter ? hit.positionInPath : flying.positionInPath;
    const int32_t position = from + k - size;
    ballInsertingSpeed = position - first->positionInPath;
    first->positionInPath = position;
}

void KChain::SetSpeedUpInsertBallUpdateAfter_Angle() {
    KMain* main = KMain::Instance();
    // The push goes on while the flying marble is not yet on the path. If the marble or KMain is
    // gone, the movement is closed all the same.
    if (main && main->shooterFlyingBall && main->shooterFlyingBall->ballState != KBall::BallState::INPATH)
        return;
    causeOfMovement = Cause::BALLINSERTED;
    RemoveAllDelegates();

    auto chains = myChainOfChains();
    auto left = collidedChainLeft.lock();
    if (chains && left && left->Count() > 0 &&
        (left->causeOfMovement == Cause::COMBOBACKWARD || left->causeOfMovement == Cause::BACKAFTERNOCOMBO)) {
        left->insertingRight = false;
        if (main && main->shooterFlyingBall) main->shooterFlyingBall->ballState = KBall::BallState::INPATH;
        if (auto* node = chains->Find(left).get()) chains->DoCombo(node, false, false);
    }

    // One end of the list drives the movement: the first chain in the forward and slow flows, the
    // last in the backward flow. Another chain gets speed 0, while lastNonZeroState keeps its
    // value.
    const bool first = chains && chains->First() && chains->First()->Value().get() == this;
    const bool lastChain = IsLastChainOfPath();
    switch (KMain::gameFlow) {
        case KMain::GameFlow::FORWARD:
            if (first)
                SetChainSpeed(KMain::ForwardSpeed);
            else
                chainSpeed_ = 0;
            break;
        case KMain::GameFlow::SLOW:
            if (first)
                SetChainSpeed(KMain::SlowSpeed);
            else
                chainSpeed_ = 0;
            break;
        case KMain::GameFlow::MINORSLOW:
            if (first)
                SetChainSpeed(KMain::MinorSlowSpeed);
            else
                chainSpeed_ = 0;
            break;
        case KMain::GameFlow::BACKWARD:
            if (lastChain)
                SetChainSpeed(KMain::rewindActive() ? KMain::RewindSpeed : KMain::BackwardSpeed);
            else
                chainSpeed_ = 0;
            break;
        case KMain::GameFlow::STANDING:
            chainSpeed_ = 0;
            break;
    }
}

// ---- Combo backward ------------------------------------------------------------------------

void KChain::SetComboBackward(int32_t decreaseBy, const std::shared_ptr<KChain>& chainToCombo) {
    causeOfMovement = Cause::COMBOBACKWARD;
    chainSpeed_ = 0;
    // Must not be negative: the After routine reads a decrease below 0 as the sign that the pull
    // is over.
    decrease = decreaseBy;
    chainToComboWith = chainToCombo;
    SetDelegate("SetComboBackwardUpdateBefore");
    SetDelegate("SetComboBackwardUpdateAfter");
}

void KChain::SetComboBackwardUpdateBefore() {
    auto behind = chainToComboWith.lock();
    // With either chain gone or empty there is nothing to close up to, and no marble whose
    // position could be read below.
    if (Count() == 0 || !behind || behind->Count() == 0) {
        SetStop();
        decrease = -1;
        return;
    }
    const int32_t a = behind->LastBall()->positionInPath;
    const int32_t b = behind->chainSpeed();
    const int32_t c = FirstBall()->positionInPath;
    const int32_t s = chainSpeed();
    const int32_t size = KMain::GetBallSizeInPath();
    // Looks one step ahead and speeds up only if at least one marble size would still separate the
    // chains. With a 100, b 0, c 150, s -10, decrease 5 and size 20, the gap would be 35, so the
    // speed becomes -15. From c 135 the gap would be 15, so the speed is 120 - 135 = -15, which
    // ends at 120, one size from a.
    if (c + s - decrease - (a + b) >= size) {
        int32_t speed = s - decrease;
        if (speed < KMain::ComboBackwardMinSpeed) speed = KMain::ComboBackwardMinSpeed;
        SetChainSpeed(speed);
        MaxSpeed = speed;
    } else {
        // Touches the chain behind exactly after this step.
        SetChainSpeed(a + b + size - c);
        decrease = -1;
    }
}

void KChain::SetComboBackwardUpdateAfter() {
    if (decrease < 0) SetStop();
}

// ---- Queries -------------------------------------------------------------------------------

bool KChain::IsSimpleMovement() const {
    switch (causeOfMovement) {
        case Cause::NOMOVEMENT:
        case Cause::FORWARD:
        case Cause::SLOW:
        case Cause::BACKWARD:
        case Cause::MINORSLOW:
            return true;
        default:
            return false;
    }
}

std::string KChain::CauseOfMovementToString(int32_t cause) {
    if (cause == 0) return " NOMOVEMENT";
    static const std::pair<Cause, const char*> kWords[] = {
        {Cause::FORWARD, " FORWARD"},
        {Cause::BACKWARD, " BACKWARD"},
        {Cause::COMBOBACKWARD, " COMBOBACKWARD"},
        {Cause::BALLINSERTING, " BALLINSERTING"},
        {Cause::BALLINSERTED, " BALLINSERTED"},
        {Cause::FORDESTROYING, " FORDESTROYING"},
        {Cause::SLOW, " SLOW"},
        {Cause::MINORSLOW, " MINORSLOW"},
        {Cause::BACKAFTERNOCOMBO, " BACKAFTERNOCOMBO"},
    };
    std::string text;
    // The causes are tested as bits, so FORWARD and SLOW together give " FORWARD SLOW", each word
    // with its leading space. 0 has no bit to find, hence the case above.
    for (const auto& [bit, word] : kWords)
        if (cause & static_cast<int32_t>(bit)) text += word;
    return text;
}

bool KChain::CheckBackwardNoCombo(const KChain* previous, const KChain* next) {
    if (!previous || !next || previous->Count() == 0 || next->Count() == 0) return false;
    // Counts outward from the joint for marbles of the kind that opens next. Two reds ending
    // previous and one opening next make 3, which is enough; one on each side makes 2, which is
    // not. An opening code above 199 passes without counting.
    const KBallType reference = next->FirstBall()->Type();
    if (ToCode(reference) > 199) return true;
    int32_t same = 0;
    for (auto* n = previous->Last(); n && n->Value()->Type() == reference; n = n->Previous()) ++same;
    for (auto* n = next->First(); n && n->Value()->Type() == reference; n = n->Next()) ++same;
    return same > 2;
}

namespace {

template <class Pred>
KBall* FirstWhere(const KChain& chain, Pred pred) {
    for (auto* n = chain.First(); n; n = n->Next())
        if (pred(n->Value()->Type())) return n->Value();
    return nullptr;
}

template <class Pred>
KBallType FirstTypeWhere(const std::vector<KBall*>& balls, Pred pred) {
    for (KBall* ball : balls)
        if (ball && pred(ball->Type())) return ball->Type();
    return KBallType::any;
}

}  // namespace

// any means that no marble matched; if several do, the one nearest the start of the chain decides.
KBallType KChain::GetSpecialBallType(const KChain& chain) {
    KBall* ball = FirstWhere(chain, KBall::IsSpecial);
    return ball ? ball->Type() : KBallType::any;
}

KBallType KChain::GetSpecialBallType(const std::vector<KBall*>& balls) {
    return FirstTypeWhere(balls, KBall::IsSpecial);
}

KBallType KChain::GetPowerupBallType(const KChain& chain) {
    KBall* ball = FirstWhere(chain, KBall::IsPowerup);
    return ball ? ball->Type() : KBallType::any;
}

KBallType KChain::GetPowerupBallType(const std::vector<KBall*>& balls) {
    return FirstTypeWhere(balls, KBall::IsPowerup);
}

// A zero vector means none was found, so a caller cannot tell it from a marble at the origin
// without asking GetSpecialBallType.
engine::Vector3 KChain::GetSpecialBallPosition(const KChain& chain) {
    KBall* ball = FirstWhere(chain, KBall::IsSpecial);
    return ball ? ball->transform().position() : engine::Vector3{};
}
