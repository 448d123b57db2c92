/*
 * Decides by random draw whether a new marble starts out iced or gummy. Initialize has to run for
 * the level first, since it rebuilds the shared freezeAverage table that AddFrozenSprite draws
 * against, while AddGummySprite reads its rate from the current level at each call. Ice and gum
 * draw from separate generators, so neither shifts the other's sequence.
 */
#include "gameplay/specials/KFrozen.h"

#include "engine/Log.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"

namespace {

void Trace(const KBall& ball, const std::string& what) {
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("made " + what + " " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
}

}  // namespace

engine::Random& KFrozen::randomGenerator() {
    static engine::Random generator;
    return generator;
}

void KFrozen::Initialize(const KLevel& level) {
    // Cleared first, so a level with no percentages or the wrong number of them does not inherit
    // the table of the level before.
    freezeAverage.reset();
    if (level.freezeAveragePercents.empty()) return;
    if (level.freezeAveragePercents.size() != 4) {
        engine::Log::Warning("Level " + std::to_string(level.levelIndex) +
                             ": freezeAveragePercents needs four entries; no marble is frozen");
        return;
    }
    freezeAverage = std::array<float, 4>{};
    for (size_t i = 0; i < 4; ++i) (*freezeAverage)[i] = level.freezeAveragePercents[i];
}

bool KFrozen::AddFrozenSprite(KBall& ball) {
    if (!freezeAverage || ToCode(ball.Type()) > 200) return false;
    float max = 100;
    for (int layers = 1; layers <= 4; ++layers) {
        // A reference, so a negative entry is set to zero in freezeAverage itself and stays so for
        // later marbles.
        float& percent = (*freezeAverage)[static_cast<size_t>(layers - 1)];
        if (percent < 0) percent = 0;
        if (percent == 0) continue;
        // The range shrinks by each percentage that failed, which keeps every entry a share of all
        // marbles. With 10, 20, 0, 30 the first draw is out of 100 and the second out of 90: 20/90
        // of the remaining 90% is again 20%.
        const float draw = max * static_cast<float>(randomGenerator().NextDouble());
        if (draw < percent) {
            ball.frozen = layers;
            ball.SetFrozenSprite();
            Trace(ball, "frozen " + std::to_string(layers));
            return true;
        }
        max -= percent;
    }
    return false;
}

engine::Random& KGummy::randomGenerator() {
    static engine::Random generator;
    return generator;
}

bool KGummy::AddGummySprite(KBall& ball) {
    const KMain* main = KMain::Instance();
    if (!main || main->currentLevel.gummyAverageShow == 0) return false;
    ball.gummy = false;
    // A draw equal to the rate still gums the marble, which is why a rate of zero has to leave
    // earlier.
    if (static_cast<float>(randomGenerator().Next(0, 100)) > main->currentLevel.gummyAverageShow) return false;
    ball.gummy = true;
    ball.SetGummySprite(false);
    Trace(ball, "gummy");
    return true;
}
