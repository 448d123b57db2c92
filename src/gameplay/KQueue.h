#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"

class KBall;

// The first-in first-out queue of a ball pool, singly linked. It makes its marbles in batches so
// that a take rarely has to make one.
class KQueue {
public:
    static constexpr int32_t MIN_NUMBER_OF_ELEMENTS = 50;

    struct KQueueElement {
        engine::Handle<KBall> ball;
        std::unique_ptr<KQueueElement> next;
    };

    // A queue of the path pool (or the shooter pool), made with MIN_NUMBER_OF_ELEMENTS marbles.
    explicit KQueue(bool path);
    ~KQueue();
    KQueue(const KQueue&) = delete;
    KQueue& operator=(const KQueue&) = delete;

    // Appends at the back; a cleared queue ignores the marble.
    void Enqueue(KBall* ball);
    // The front marble, after topping the queue up to MIN_NUMBER_OF_ELEMENTS; none when no marble
    // can be made.
    KBall* Dequeue();
    // Forgets every queued marble (they stay in the scene, parked).
    void Clear();
    bool HasEnoughElements() const { return count >= MIN_NUMBER_OF_ELEMENTS; }
    // Makes marbles at the back until the queue holds `howMuch`.
    void InstantiateNewObjects(int32_t howMuch);
    // A new parked marble from the level's marble template; none when it cannot be made.
    KBall* InstanitateBall();

    int32_t Count() const { return count; }
    bool IsPath() const { return path; }

private:
    void Append(KBall* ball);

    std::unique_ptr<KQueueElement> first;
    KQueueElement* last = nullptr;
    int32_t count = 0;
    bool path;
};
