// levelgen: builds the shipped level files from their descriptions.
//   levelgen                      writes assets/Resources/Game from tools/levelgen/levels
//   levelgen --verify             writes nothing; fails when the shipped files differ
//   levelgen --png DIR            also draws each path file as DIR/extractedpathN.png
//   levelgen --source DIR --out DIR
#include <cstdio>
#include <cstring>
#include <string>

#include "Generator.h"
#include "PathDescription.h"
#include "PathPicture.h"
#include "SourceDirs.h"

namespace {

// One picture per path file, and a line of its measures.
bool DrawPaths(const levelgen::Generator::Build& build, const std::string& folder) {
    using levelgen::PathGeometry;
    // A picture that fails only clears this flag; the remaining paths are still drawn and
    // measured.
    bool ok = true;
    for (const auto& [number, elements] : build.paths) {
        levelgen::PathPicture::Content content;
        for (const BallPath& path : elements.paths) content.paths.push_back(levelgen::PathDescription::PointsOf(path));
        std::string summary;
        for (const auto& points : content.paths) {
            auto crossings = PathGeometry::SelfCrossings(points);
            for (const auto& c : crossings) content.crossings.push_back(c.at);
            // Takes the crossings just found, so the intended meetings do not count as close
            // passes. Points up to 2 world units apart along the path are ignored, as are pairs
            // within 1.2 units of a crossing on both passes.
            auto near = PathGeometry::ClosestPass(points, crossings, 2000, 1200);
            char line[160];
            // 99.00 stands for "no close pass found". The clearance is measured from the first
            // shooter place only, and at(0) throws if there is none.
            std::snprintf(line, sizeof line, " length %.1f, %zu crossings, closest pass %.2f, shooter %.2f;",
                          PathGeometry::Length(points), crossings.size(), near ? near->distance : 99.0f,
                          PathGeometry::Clearance(points, elements.shooterPositions.at(0)).distance);
            summary += line;
        }
        // Crossings between paths are looked for only when there are exactly two. They are marked
        // in the picture but not counted in the printed line.
        if (content.paths.size() == 2)
            for (const auto& c : PathGeometry::CrossingsBetween(content.paths[0], content.paths[1]))
                content.crossings.push_back(c.at);
        content.shooter = elements.shooterPositions;
        content.stands = elements.vizozudCoordinates;
        content.flowers = elements.flowerCoordinates;
        std::string file = folder + "/extractedpath" + std::to_string(number) + ".png";
        if (!levelgen::PathPicture::Save(content, file)) {
            std::fprintf(stderr, "levelgen: cannot draw %s\n", file.c_str());
            ok = false;
        }
        std::printf("path %d:%s\n", number, summary.c_str());
    }
    return ok;
}

}  // namespace

// Builds everything in memory, draws pictures if asked, then either compares with the output
// folder or writes to it. Exit code 0 means success, 1 a failed build, picture, comparison or
// write, and 2 a wrong command line.
int main(int argc, char** argv) {
    std::string source = MARBLE_LEVELGEN_SOURCE;
    std::string out = std::string(MARBLE_ASSETS_DIR) + "/Resources/Game";
    bool verify = false;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        // Options that need a value also check that one follows, so a trailing "--out" falls
        // through to the usage message.
        if (!std::strcmp(argv[i], "--verify")) verify = true;
        else if (!std::strcmp(argv[i], "--source") && i + 1 < argc) source = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) pictures = argv[++i];
        else {
            std::fprintf(stderr, "usage: levelgen [--verify] [--png DIR] [--source DIR] [--out DIR]\n");
            return 2;
        }
    }
    // A description that fails to build ends the run here, before any output is touched.
    auto build = levelgen::Generator::FromFolder(source);
    if (!build) {
        std::fprintf(stderr, "levelgen: %s\n", build.error().c_str());
        return 1;
    }
    // Runs in verify mode too, so --verify together with --png still writes pictures. A failed
    // picture stops the run before the levels are compared or written.
    if (!pictures.empty() && !DrawPaths(*build, pictures)) return 1;
    if (verify) {
        // Every difference is listed before the run fails, and the exit code lets a build script
        // stop on it.
        auto differences = levelgen::Generator::Differences(build->files, out);
        for (const auto& line : differences) std::fprintf(stderr, "levelgen: %s\n", line.c_str());
        if (!differences.empty()) {
            std::fprintf(stderr, "levelgen: the shipped levels are out of date; run levelgen\n");
            return 1;
        }
        std::printf("levelgen: %zu files match their descriptions\n", build->files.size());
        return 0;
    }
    // Reached only without --verify, which returns above in both of its outcomes.
    auto written = levelgen::Generator::Write(build->files, out);
    if (!written) {
        std::fprintf(stderr, "levelgen: %s\n", written.error().c_str());
        return 1;
    }
    std::printf("levelgen: %zu levels, %zu path files written to %s\n", build->levels.size(), build->paths.size(),
                out.c_str());
    return 0;
}
