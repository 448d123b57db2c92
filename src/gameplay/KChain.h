#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLinkedList.h"

class KBall;
class KChainOfChains;

// A run of touching marbles on one path that moves as one body, first marble nearest the start.
// It carries a speed in path points per step, a cause of movement and optionally a movement mode:
// two named per-step routines, run before and after the marbles move, that change the speed step
// by step until the mode ends.
class KChain : public KLinkedList<KBall>, public std::enable_shared_from_this<KChain> {
public:
    enum class CauseOfMovement : int32_t {
        NOMOVEMENT = 0,
        FORWARD = 1,
        SLOW = 2,
        BACKWARD = 4,
        BALLINSERTING = 8,
        BACKAFTERNOCOMBO = 16,
        COMBOBACKWARD = 32,
        BALLINSERTED = 64,
        FORDESTROYING = 128,
        MINORSLOW = 256,
    };
    using UpdateDelegate = void (KChain::*)();

    static constexpr int32_t dcrs = 10;
    // The last non-zero speed given to any chain.
    static int32_t lastNonZeroState;
    // The opening slow-down has ended.
    static bool ballsEntered;
    static void ResetForTests();

    // An empty chain at rest on the given path's list of chains.
    explicit KChain(KChainOfChains* chainOfChains);
    // An empty chain that continues the movement of `otherChain` (speed, cause, mode and its
    // counters); its neighbour references become `lastAddedChain`.
    KChain(KChainOfChains* chainOfChains, KChain& otherChain, const std::shared_ptr<KChain>& lastAddedChain);

    using KLinkedList<KBall>::AddFirst;
    using KLinkedList<KBall>::AddLast;
    void AddFirst(KBall* ball) override;
    void AddFirst(NodePtr node) override;
    void AddLast(KBall* ball) override;
    void AddLast(NodePtr node) override;

    // The speed. Reading it during the end-of-level roll-in or a rewind may wake a standing chain.
    int32_t chainSpeed();
    void SetChainSpeed(int32_t speed);
    int32_t Speed() { return chainSpeed(); }
    // The stored speed, without the getter's rules.
    int32_t RawSpeed() const { return chainSpeed_; }

    void MyFixedUpdateBefore();
    void MyFixedUpdateAfter();

    void SetSetSpeedForward(int32_t speed);
    void SetSetSpeedSlow();
    void SetSetSpeedMinorSlow();
    void SetSetSpeedBackward(int32_t speed);
    void SetStop();
    void RemoveAllDelegates();

    void SetSlowDownBEGINNING(int32_t startSpeed, int32_t goalSpeed);
    void SetSetBackwardAfterNoCOMBO(int32_t minSpead, int32_t goalSpeed);
    void SetSpeedUpInsertBall_Angle();
    void SetComboBackward(int32_t decrease, const std::shared_ptr<KChain>& chainToComboWith);

    // Binds the per-step routine of this name (before or after by its name); any other name
    // binds nothing.
    void SetDelegate(std::string_view name);

    bool IsSimpleMovement() const;
    static std::string CauseOfMovementToString(int32_t cause);
    static std::string CauseOfMovementToString(CauseOfMovement cause) {
        return CauseOfMovementToString(static_cast<int32_t>(cause));
    }
    static bool CheckBackwardNoCombo(const KChain* previous, const KChain* next);

    static KBallType GetSpecialBallType(const KChain& chain);
    static KBallType GetSpecialBallType(const std::vector<KBall*>& balls);
    static KBallType GetPowerupBallType(const KChain& chain);
    static KBallType GetPowerupBallType(const std::vector<KBall*>& balls);
    static engine::Vector3 GetSpecialBallPosition(const KChain& chain);

    std::shared_ptr<KChainOfChains> myChainOfChains() const { return myChainOfChains_.lock(); }
    void myChainOfChains(const std::shared_ptr<KChainOfChains>& chains) { myChainOfChains_ = chains; }
    // The first and last marbles, or none.
    KBall* FirstBall() const { return First() ? First()->Value() : nullptr; }
    KBall* LastBall() const { return Last() ? Last()->Value() : nullptr; }

    int32_t ballInsertingSpeed = 0;
    CauseOfMovement causeOfMovement = CauseOfMovement::NOMOVEMENT;
    int32_t MaxSpeed = 0;
    bool insertingRight = false;
    UpdateDelegate myFixedUpdateBefore = nullptr;
    UpdateDelegate myFixedUpdateAfter = nullptr;
    int32_t goalSpeed = 0;
    int32_t increase = 0;
    std::weak_ptr<KChain> collidedChainLeft;
    int32_t decrease = 0;
    std::weak_ptr<KChain> chainToComboWith;
    engine::DateTime startTime;
    int32_t speedUpMode = 0;
    float timeToWaitAfterNoCombo = 0;
    std::string updateAfterDelegateName;
    std::string updateBeforeDelegateName;
    double previousCosA = 0;

private:
    void SetSlowDownBEGINNINGUpdateBefore();
    void SetSlowDownBEGINNINGUpdateAfter();
    void SetSetBackwardAfterNoCOMBONewUpdateBefore();
    void SetSetBackwardAfterNoCOMBONewUpdateAfter();
    void SetSpeedUpInsertBallUpdateBefore_Angle();
    void SetSpeedUpInsertBallUpdateAfter_Angle();
    void SetComboBackwardUpdateBefore();
    void SetComboBackwardUpdateAfter();

    void SetSimple(int32_t speed, CauseOfMovement cause);
    bool IsLastChainOfPath() const;
    void AdoptBall(KBall* ball);

    std::weak_ptr<KChainOfChains> myChainOfChains_;
    int32_t chainSpeed_ = 0;
};
