/*
 * Finds the empty stretches between neighbouring marble chains and pays a bonus when the line of a
 * shot crosses one. PopupateGaps rebuilds the shared listOfGaps from the level's paths and
 * CheckGapNew reads it, so a bonus reflects the chain positions at the latest rebuild. The gap's
 * size, counted in marbles, picks the points, which go out through KHUD.
 */
#include "gameplay/KGap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMaths.h"
#include "gameplay/LevelStatsForQuest.h"
#include "shell/KDebug.h"

namespace {

// Positions 640 path points apart give a gap of size 0, and each further 640 adds one.
constexpr int32_t kMarbleLength = 640;

engine::Vector2 PointAt(const KLevelPath& path, int32_t index) {
    const auto& point = path.pathCordinatesArray[static_cast<size_t>(index)];
    return {point[0], point[1]};
}

// With start 1000 and end 8000 the loop visits 1000, 4000, 7000 and 8000, and each segment carries
// distance 7000. A start past end adds nothing.
void AddGap(const KLevelPath& path, int32_t start, int32_t end) {
    const int32_t distance = std::abs(start - end);
    for (int32_t i = start; i <= end;) {
        KGap::listOfGaps.push_back(
            {PointAt(path, i), PointAt(path, std::min(end, i + KGap::gapStep)), distance});
        i = (i + KGap::gapStep > end && i < end) ? end : i + KGap::gapStep;
    }
}

}  // namespace

void KGap::PopupateGaps() {
    listOfGaps.clear();
    KMain* main = KMain::Instance();
    if (!main) return;
    for (const auto& handle : main->levelPaths) {
        KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls || path->pathCordinatesArray.empty()) continue;
        const int32_t lastPoint = static_cast<int32_t>(path->pathCordinatesArray.size()) - 1;
        for (auto* node = path->chainOfAllBalls->First(); node && node->Next(); node = node->Next()) {
            KBall* rear = node->Value() ? node->Value()->LastBall() : nullptr;
            KBall* front = node->Next()->Value() ? node->Next()->Value()->FirstBall() : nullptr;
            if (!rear || !front) continue;
            // The clamps keep the indexes given to PointAt inside the coordinate array.
            const int32_t start = std::max(rear->positionInPath, 0);
            const int32_t end = std::min(front->positionInPath, lastPoint);
            AddGap(*path, start, end);
        }
    }
}

void KGap::CheckGapNew(engine::Vector3 flyingBallPosition, engine::Vector3 shooterballPosition) {
    const engine::Vector2 flying{flyingBallPosition.x, flyingBallPosition.y};
    const engine::Vector2 shooter{shooterballPosition.x, shooterballPosition.y};
    for (const GapData& gap : listOfGaps) {
        const engine::Vector3 crossing = KMaths::get_line_intersection(flying, shooter, gap.left, gap.right);
        const float dx = crossing.x - flying.x;
        const float dy = crossing.y - flying.y;
        // A result within 0.00001 of the origin is read as no crossing.
        if (crossing.x * crossing.x + crossing.y * crossing.y < 1e-10f) continue;
        if (std::sqrt(dx * dx + dy * dy) < KMaths::GetRadiusOfBall()) continue;

        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("GapScore", 1, 1);
        const auto& points = KGameSettings::gapValuesAndSize();
        const auto value = points.find(round_gap_size(gap.distance));
        // A size absent from the table pays nothing, yet it still ends the search.
        if (value == points.end()) {
            KDebug::LogError("KGAP GAP DOESNT EXIST");
            return;
        }
        if (auto* hud = KHUD::Instance())
            hud->IncreseScore(value->second, crossing, KLocalization::Get("gap_bonus"), engine::Color::White(), "gap",
                              -2, false);
        if (KMain* main = KMain::Instance(); main && main->stats) ++main->stats->gapsMade;
        return;
    }
}

// 2240 points give (2240 - 640) / 640 = 2.5, which rounds to the even 2, while 2880 give 3.5 and
// so 4.
int32_t KGap::round_gap_size(int32_t distance) {
    // Both roundings go half to even, the default rounding mode.
    const double g =
        std::nearbyint(static_cast<double>(distance - kMarbleLength) / kMarbleLength * 10.0) / 10.0;
    if (g <= 1.5) return 1;
    if (g >= 10) return 10;
    return static_cast<int32_t>(std::nearbyint(g));
}
