#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "gameplay/KChain.h"
#include "gameplay/KLinkedList.h"

class KBall;
class KLevelPath;

// The ordered chains of one path, from the chain nearest the start to the chain nearest the hole.
// It moves the path's marbles, tests the flying marble against them and inserts it where it hits.
// Always owned by a shared pointer: the chains keep a weak reference back to it.
class KChainOfChains : public KLinkedListOf<std::shared_ptr<KChain>>,
                       public std::enable_shared_from_this<KChainOfChains> {
public:
    using Base = KLinkedListOf<std::shared_ptr<KChain>>;
    using ChainNode = Base::Node;
    using BallNode = KChain::Node;

    // Hits this near the entrance, near the hole or near a crossing are no hits.
    static constexpr int32_t NoHitFromStart = 960;
    static constexpr int32_t CrossingClearance = 800;

    static int32_t indexOfLastDestroyedBall;
    static bool isBallCollided;
    static bool firstBallCollided;
    static bool addingAfter;
    static engine::Random& randomGenerator();
    static void ResetForTests();

    explicit KChainOfChains(KLevelPath* levelPath);

    using Base::AddFirst;
    using Base::AddLast;
    void AddFirst(std::shared_ptr<KChain> chain) override;
    void AddFirst(NodePtr node) override;
    void AddLast(std::shared_ptr<KChain> chain) override;
    void AddLast(NodePtr node) override;
    NodePtr AddAfter(Node* node, std::shared_ptr<KChain> chain) override;
    NodePtr AddBefore(Node* node, std::shared_ptr<KChain> chain) override;
    // The marble becomes the first marble of the first chain (a new chain when there is none).
    void AddFirst(KBall* ball);
    void AddLast(KBall* ball);

    // A new empty chain of this list (not yet in it).
    std::shared_ptr<KChain> NewChain();

    void MoveAllBalls();
    void CheckIfFlyingBallStartedColiding(bool firstPass);
    void CheckIfFlyingBallEndedFitting();
    bool SetCollidedWith(KBall* ball);
    static bool PathCrossOK(int32_t position, const std::vector<int32_t>& pathCrosses);
    int32_t GetFlyToPosition();

    void SplitRightAfter(KChain& chain, KBall* ball);
    void SplitRightBefore(KChain& chain, KBall* ball);
    bool SplitOver(ChainNode* chainNode, KBall* ballLeft, KBall* ballRight);

    void CheckFrozenLeftRight(KBall* ball);
    int32_t CountOfBalls() const;
    KBall* GetRandomBall();
    KBall* GetRandomNonspecialBall();
    KBall* GetLastColoredBall(KBall* ball) const;
    bool CanPlayNonDestroyableSound() const;
    // The colour bomb's reaction to the marble it hit.
    void HitWithColorBomb(KBall* bomb, KBall* hit);
    static bool BoosterIsExploding(const KBall& flying);
    void SetGameFlowForwardIfFirstBallCollided();
    int32_t GetMiddlePositionForInsert();

    // The meeting rules for every touching pair of chains; at the level's end they only join.
    void CheckComboAndCollision(bool endGameFlag);
    // The match rule at the joint after `chainNode`, and the two joins.
    void DoCombo(ChainNode* chainNode, bool afterCOMBO, bool specialCase);
    void CombineWithNext(ChainNode* chainNode);
    void CombineWithPrevious(ChainNode* chainNode);
    // Every chain in simple movement takes its speed from the game flow, or is pulled back
    // towards a compatible chain behind it.
    void SetSpeedByGameFlow();

    KLevelPath* myLevelPath = nullptr;
    std::shared_ptr<KChain> newChainRight;

private:
    void InsertFlyingBall(KBall* flying, KBall* hit);
    void HitWithSpecialShot(KBall* flying, KBall* hit);
    bool IsFirstChain(const KChain* chain) const { return First() && First()->Value().get() == chain; }
    bool IsLastChain(const KChain* chain) const { return Last() && Last()->Value().get() == chain; }
    void DoCombo(ChainNode* chainNode, bool afterCOMBO, bool specialCase, KBallType reference);
    void DoComboJoin(ChainNode* chainNode, bool recoil, int32_t recoilSpeed);
    void MeetByCauses(ChainNode* node);
    // A chain pulled back towards a compatible `previous`; false when the test does not hold.
    static bool PullBack(const std::shared_ptr<KChain>& previous, KChain& chain);
    // The chain's node in this list.
    ChainNode* NodeOf(const KChain* chain) const;
};
