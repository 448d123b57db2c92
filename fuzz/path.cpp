// A path file, in the spline form and in the older form of guide points.
#include <cmath>

#include "FuzzSupport.h"
#include "gameplay/KMetaData.h"

namespace {

// An infinite coordinate fails as well as a NaN, in each of the three places of a point.
void ExpectUsablePoints(const std::vector<KMetaData::PathPoint>& points, const std::string& which) {
    FUZZ_EXPECT(!points.empty(), which + " gives no points");
    for (const KMetaData::PathPoint& p : points)
        FUZZ_EXPECT(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]),
                    which + " gives a point that is not finite");
}

// Crosses are positions in the path's point list: with 5 points, 4 passes and 5 fails. A path
// without crosses passes.
void ExpectInside(const std::vector<int32_t>& indices, size_t count, const std::string& which) {
    for (int32_t i : indices)
        FUZZ_EXPECT(i >= 0 && static_cast<size_t>(i) < count, which + " crosses outside itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::ScratchAssets::Scope scope;
    fuzz::ScratchAssets::Get().Write("Game/PathsJSON/extractedpath1.json", text);

    fuzz::LogCounter log;
    // LoadPathFile reports the file's form through this flag, which picks the branch for each path
    // and is handed on to SetCoordinates.
    bool isSpline = false;
    auto file = KMetaData::LoadPathFile(1, isSpline);
    if (!file) {
        // Needs both a message in the result and at least one warning or error counted since the
        // log counter was made.
        FUZZ_EXPECT(!file.error().empty() && log.problems() > 0, "a refused path file is logged");
        return 0;
    }
    (void)fuzz::ExpectRoundTrip<LevelElements>(text, "path file");
    for (size_t i = 0; i < file->paths.size(); ++i) {
        const std::string which = "path " + std::to_string(i + 1);
        const BallPath& path = file->paths[i];
        if (isSpline) {
            ExpectUsablePoints(KMetaData::GetBezierSplinePathCoordinatesArray(path), which);
        } else {
            // The older form takes two steps to become points, and only this branch looks for
            // crosses. The points are checked first, since the crosses are worked out from them
            // and index into them.
            auto points = KMetaData::SetPointsOfPath(KMetaData::ProcessJson(path));
            ExpectUsablePoints(points, which);
            auto [later, first] = KMetaData::CalculatePathCrosses(points, 320);
            ExpectInside(later, points.size(), which);
            ExpectInside(first, points.size(), which);
        }
    }
    // Runs even when the file has no paths. Only x and y are checked; z is left alone.
    for (const engine::Vector3& place : KMetaData::SetCoordinates(file->shooterPositions, isSpline))
        FUZZ_EXPECT(std::isfinite(place.x) && std::isfinite(place.y), "a shooter place is not finite");
    return 0;
}
