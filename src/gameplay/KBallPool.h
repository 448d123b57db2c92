#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/KQueue.h"

class KBall;

// A recycling pool of marbles. There are two, the path pool (marbles fed onto the paths) and the
// shooter pool (marbles loaded into the shooter); both live from their first use in a level until
// the level drops them.
class KBallPool {
public:
    static KBallPool* InstancePath();
    static KBallPool* InstanceShooter();
    static void InstancePath(std::unique_ptr<KBallPool> pool);
    static void InstanceShooter(std::unique_ptr<KBallPool> pool);
    // Clears both pools and drops them, so that the next level makes new ones.
    static void ClearAndDropBoth();

    explicit KBallPool(bool path);

    // Makes new marbles until the queue holds at least `howMuch`.
    void AddNewToBallPool(int32_t howMuch);
    // The next marble, made ready for play; none when no marble can be made.
    KBall* TakeFromBallPool();
    // Strips what the level attached to the marble, dissolves a colour marble and queues it again.
    static void StripChakra(KBall& ball);
    void ReturnToBallPool(KBall* ball);
    void Clear();

    const KQueue& queue() const { return *myQueue; }

private:
    // Parks the marble and queues it in `queue` (none once its pool was dropped).
    static void FinishReturning(KBall* ball, KQueue* queue);
    static void FinishCleaningBalls(KBall* ball);

    // Shared with the dissolves in progress, which finish into it only while it lives.
    std::shared_ptr<KQueue> myQueue;
};
