#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLevel.h"

class KBall;
class KMain;

// The timer and the decision that stones, gems and lava share: a fixed number per level,
// spread over the level's insertion time on the advance time (time moving forward, slow time
// counted at half rate).
struct CountKindSpawner {
    float& averageShow;
    float& nextTime;
    int32_t& ballsBefore;
    // The kind's generator, made only once the kind draws (making it takes a draw of a seeded
    // run's shared sequence).
    engine::Random& (*random)();
    int32_t KLevel::*count;
    int32_t KMain::*entered;
    KBallType code;
    // The gem's interval is 90 % of the even share, and its next time falls in [0.6, 1) of it.
    bool gem = false;

    void InitAverageShow(const KLevel& level) const;
    // A new path: the next one may come at once, then a new time is drawn.
    void ResetTimer() const;
    void SetNextCreationTime() const;
    // The decision. `convert` turns the marble when it is taken. True when it was.
    bool Offer(KBall& ball, void (*convert)(KBall&)) const;
    // The conversion's common part: the code, the count, the object with its look. The caller
    // adds its kind's component to the object and initialises it with the marble.
    engine::GameObject* Convert(KBall& ball, const std::string& templateName, const char* objectName) const;
};
