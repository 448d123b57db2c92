/*
 * Looks for faults in a level's data without playing it and returns them as text lines, an empty
 * list meaning that nothing was found. One group of checks compares a loaded level's record and
 * table entry with its paths and the game-wide settings tables; the other measures the points,
 * places and crossings of a built path file. All runs the first group only, so Geometry, which
 * brings in HUDClearance, and Crossings have to be called on their own. Positions along a path are
 * indexes into its point list, which runs from the entrance to the hole.
 */
#include "LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "PathShapes.h"
#include "foundation/KGameSettings.h"
#include "gameplay/HUDLayout.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KSceneControllerGame.h"

namespace levelcheck {

using levelgen::Board;
using levelgen::PathGeometry;

namespace {

// Used for distances, angles and lengths in the messages. The size passed to snprintf cuts an
// overlong number short, so it can't run past the buffer.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Codes 1 to 6 are the plain colours. Anything else, 0 included, is another kind of marble, which
// Colours judges by separate rules.
bool IsColour(KBallType kind) { return ToCode(kind) >= 1 && ToCode(kind) <= 6; }

bool Has(const std::vector<KBallType>& list, KBallType kind) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}

// Whether a predefined special marble can show in this level; the feed drops the others.
struct Feature {
    // Roles puts this text after "the level has no" and also between "it has" and "before their
    // tutorial", so it must read well in both sentences.
    const char* what;
    std::function<bool(const LoadedLevel&)> present;
};

// A level may come without a path file, so the pointer is tested before the count; such a level
// has no second path.
bool TwoPaths(const LoadedLevel& l) { return l.paths && l.paths->paths.size() == 2; }
// Only a list of exactly four percentages counts, and one of them must be above zero: 0, 0, 5, 0
// means frozen marbles, while 0, 0, 0, 0 or a single 5 does not.
bool Freeze(const KLevel& r) {
    return r.freezeAveragePercents.size() == 4 &&
           std::any_of(r.freezeAveragePercents.begin(), r.freezeAveragePercents.end(), [](float v) { return v > 0; });
}

// What a tutorial needs the level to have.
const std::map<std::string, Feature>& TutorialNeeds() {
    // Built on the first call and kept from then on, so the iterators and references that Roles
    // takes into it stay valid. The keys must match those in the tutorial tables letter for
    // letter: a tutorial whose key is absent here passes unchecked in the first loop of Roles.
    static const std::map<std::string, Feature> needs = {
        {"tutorial_powerup", {"timed power-ups", [](const LoadedLevel& l) { return !l.record.powerUpArray.empty(); }}},
        {"tutorial_frozen", {"frozen marbles", [](const LoadedLevel& l) { return Freeze(l.record); }}},
        {"tutorial_dragonfly",
         {"dragonfly goal", [](const LoadedLevel& l) { return l.entry.levelType == LevelType::DRAGONFLY; }}},
        {"tutorial_chakra1", {"a chakra meter", [](const LoadedLevel& l) { return l.record.chakraSpeedIncrease > 0; }}},
        {"tutorial_colorbomb", {"a chakra meter", [](const LoadedLevel& l) { return l.record.chakraSpeedIncrease > 0; }}},
        {"tutorial_fireball", {"a chakra meter", [](const LoadedLevel& l) { return l.record.chakraSpeedIncrease > 0; }}},
        {"tutorial_firefly", {"fireflies", [](const LoadedLevel& l) { return l.record.fireflyAverageShow > 0; }}},
        {"tutorial_mines", {"mines", [](const LoadedLevel& l) { return l.record.mineAverageShow > 0; }}},
        {"tutorial_timed", {"timed goal", [](const LoadedLevel& l) { return l.entry.levelType == LevelType::TIMED; }}},
        {"tutorial_pearl", {"pearls", [](const LoadedLevel& l) { return l.record.pearlAverageShow > 0; }}},
        {"tutorial_skull", {"skulls", [](const LoadedLevel& l) { return l.record.skullAverageShow > 0; }}},
        {"tutorial_snowball",
         {"a snowball hole",
          [](const LoadedLevel& l) { return l.record.SnowBallHoleAverage > 0 && l.record.SnowBallHoleLevel > 0; }}},
        {"tutorial_double_path", {"two paths", TwoPaths}},
        {"tutorial_gummyball", {"gummy marbles", [](const LoadedLevel& l) { return l.record.gummyAverageShow > 0; }}},
        {"tutorial_gummyhole", {"a gummy hole", [](const LoadedLevel& l) { return l.record.GummyHoleAverage > 0; }}},
        {"tutorial_swapcolor",
         {"colour-swapping marbles",
          [](const LoadedLevel& l) { return l.record.SwapColorAverageChange > 0 && l.record.SwapColorBallPercentage > 0; }}},
        {"tutorial_gemball", {"gems", [](const LoadedLevel& l) { return l.record.gemCount > 0; }}},
        {"tutorial_defrost", {"frozen marbles", [](const LoadedLevel& l) { return Freeze(l.record); }}},
        {"tutorial_shooterswap",
         {"two shooter places", [](const LoadedLevel& l) { return l.paths && l.paths->elements.shooterPositions.size() > 1; }}},
    };
    return needs;
}

// The tutorial level of a feature, when the tables have one.
int32_t TutorialLevelOf(const std::string& key) {
    // When several levels list the same key, the first one in the table's own iteration order is
    // taken.
    for (const auto& [level, keys] : KGameSettings::tutorialLevels())
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return level;
    // 0 means that no level teaches the feature; Roles then sets no earliest level for it.
    return 0;
}

// The board is centred on the origin, so one absolute value covers both opposite edges. The margin
// is the radius of the thing that must show, and a point exactly on the narrowed edge still
// passes.
bool InView(PathPoint p, float margin) {
    return std::fabs(p[0]) <= Board::halfWidth - margin && std::fabs(p[1]) <= Board::halfHeight - margin;
}

}  // namespace

int64_t LevelChecks::StartRunOut(const KLevel& r) {
    // A speed of zero or less in the record selects the fixed pair 500 and 30 here, so the loop
    // below still has a start above its end.
    int64_t start = r.speedOfBallInPath > 0 ? 15 * r.speedOfBallInPath : 500;
    int64_t normal = r.speedOfBallInPath > 0 ? r.speedOfBallInPath : 30;
    // The first start marble is the front itself, so only the ones behind it push it along, each
    // by one marble's length. The max keeps an initial count of 0 from giving a negative length.
    int64_t front = int64_t(std::max(0, r.numberOfBallOnStartInit - 1)) * PathGeometry::ballSize;
    // Each step moves the front by the current speed and then slows it by 10, never below normal,
    // which ends the loop. With a path speed of 30 the steps are 450, 440 and so on down to 40: 42
    // steps that add 10290 points.
    for (int64_t speed = start; speed > normal; speed = std::max(normal, speed - 10)) front += speed;
    return front;
}

int64_t LevelChecks::SpeedUpRunOut(const KLevel& r, int64_t points) {
    // Same fallback as in StartRunOut, but the rush is 22 times the normal speed instead of 15
    // times.
    int64_t speed = r.speedOfBallInPath > 0 ? 22 * r.speedOfBallInPath : 500;
    int64_t normal = r.speedOfBallInPath > 0 ? r.speedOfBallInPath : 30;
    double ending = r.percentageForEndingSpeedUp > 0 ? r.percentageForEndingSpeedUp : 15.0;
    // The rush itself covers a share of the path, so this part grows with the path's length, while
    // the slowing part below depends on the speed alone.
    int64_t front = int64_t(ending / 100.0 * double(points));
    // The first slowing comes before the first step is counted, unlike in StartRunOut. With a path
    // speed of 30 the steps run from 652 down to 36, 78 of them, and add 26832 points. An ending
    // share of 15 percent on a path of 40000 points puts 6000 in front of that, 32832 in total.
    for (speed -= 8; speed > normal; speed -= 8) front += speed;
    return front;
}

std::vector<std::string> LevelChecks::All(const LoadedLevel& level) {
    std::vector<std::string> out;
    // The messages keep this order. PathFits is the one that reports a missing path file; the
    // others merely skip or reduce what they would have read from it, so they can run first. A new
    // check on a loaded level has to be added to this list to be run from here.
    for (auto check : {Record, Colours, Roles, PathFits}) {
        auto found = check(level);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

std::vector<std::string> LevelChecks::Record(const LoadedLevel& l) {
    std::vector<std::string> out;
    const KLevel& r = l.record;
    // Catches a record stored under another level's number.
    if (r.levelIndex != l.number) out.push_back("its record says it is level " + std::to_string(r.levelIndex));
    const auto& stars = l.entry.scoreStars;
    // The size is tested first because the comparisons after it index three entries. Equal scores
    // fail as well: 500, 1000, 1000 is reported.
    if (stars.size() != 3 || stars[0] <= 0 || stars[0] >= stars[1] || stars[1] >= stars[2])
        out.push_back("star scores must be three rising positive numbers");
    // Each level type needs different fields to be winnable, so only those of the level's own type
    // are looked at.
    switch (l.entry.levelType) {
        case LevelType::DESTROY_ALL:
            if (r.timeForInsertingBalls <= 0) out.push_back("a clear-all level feeds no marbles");
            break;
        case LevelType::TIMED:
            if (r.timeToCompleteLevel <= 0) out.push_back("a timed level has no time");
            break;
        case LevelType::DRAGONFLY:
            if (r.dragonflyToCollect <= 0 || r.timeForInsertingBalls <= 0)
                out.push_back("a dragonfly level needs dragonflies to collect and a feeding time to bring them");
            break;
        // The braces give the two locals a scope of their own; without them the jump to default
        // would pass over their initialisation, which C++ does not allow.
        case LevelType::VIZOZUD: {
            // With no path file there are no stands, which is reported below as a mismatch instead
            // of reading through a null pointer.
            size_t stands = l.paths ? l.paths->elements.vizozudCoordinates.size() : 0;
            int32_t health = 0;
            // Adds up the health on stands that are both switched on and present in the path file.
            // The three lists may differ in length here, so the loop stops at the shorter record
            // list and tests the index against the stands. Health 5, 0, 3 with only the first
            // stand in use gives 5; a negative value counts as 0, so it can't cancel another
            // stand's health.
            for (size_t i = 0; i < r.vizozudHealth.size() && i < r.vizozudPositionUsed.size(); ++i)
                if (r.vizozudPositionUsed[i] && i < stands) health += std::max(0, r.vizozudHealth[i]);
            // The lengths are judged before the sum, so lists that don't match give this one line
            // and not a second one about missing health.
            if (stands == 0 || r.vizozudHealth.size() != stands || r.vizozudPositionUsed.size() != stands)
                out.push_back("the boss needs one health and one use flag per stand of the path file");
            else if (health == 0)
                out.push_back("the boss has no stand to fight on");
            break;
        }
        default: out.push_back("its table entry gives it no level type");
    }
    // A chain speed of 0 is accepted, since the run-out sums replace it with a default of 30; a
    // shot speed of 0 is not.
    if (r.speedOfBallInPath < 0 || r.speedOfBallShot <= 0) out.push_back("chain or shot speed out of range");
    if (r.levelDifficulty < 0 || r.levelDifficulty > 4) out.push_back("difficulty must be 0 to 4");
    return out;
}

std::vector<std::string> LevelChecks::Colours(const LoadedLevel& l) {
    std::vector<std::string> out;
    const KLevel& r = l.record;
    // Holds codes already met. insert reports whether the code was new, which finds repeats in the
    // same pass, and the set's size then gives the number of different entries.
    std::set<int32_t> seen;
    for (KBallType kind : r.typeOfballs) {
        if (!IsColour(kind)) out.push_back("colour list holds " + ToString(kind) + ", which is no colour");
        if (!seen.insert(ToCode(kind)).second) out.push_back("colour list names " + ToString(kind) + " twice");
    }
    // Repeats don't help: one colour listed twice gives both the repeat message and this one.
    if (seen.size() < 2) out.push_back("the colour generator needs two or more colours");
    const auto& w = r.randomesFactorForBallsInPath;
    // The empty test must come first, as front() on an empty list is undefined. Equal neighbours
    // are allowed, so 1, 1, 3 passes while 1, 3, 2 and 2, 3, 4 do not.
    if (w.empty() || w.front() != 1 || !std::is_sorted(w.begin(), w.end()))
        out.push_back("run weights must rise from 1");
    // Having no entry for this level is normal and leaves nothing to check.
    auto entering = KGameSettings::predefinedFirstEnteringBalls().find(l.number);
    if (entering != KGameSettings::predefinedFirstEnteringBalls().end()) {
        // The table holds one list per path. Fewer lists than paths is accepted; only a surplus
        // list has no path to go to.
        if (l.paths && entering->second.size() > l.paths->paths.size())
            out.push_back("first marbles are set for more paths than the level has");
        for (const auto& list : entering->second)
            for (KBallType kind : list) {
                // The code decides which rule applies. 0 always passes, codes up to 20 must be in
                // the level's own colour list, and higher ones are put to KLevelPath, so this
                // check and the path code share one rule for special marbles.
                int32_t code = ToCode(kind);
                // The game holds the dragonfly back until dragonflies act; a dragonfly level will show it.
                bool dragonfly = kind == KBallType::ball_dragonFly && r.dragonflyToCollect > 0;
                bool shown = code == 0 || dragonfly ||
                             (code <= 20 ? Has(r.typeOfballs, kind) : KLevelPath::SpecialBallInLevel(r, kind));
                if (!shown) out.push_back("first marble " + ToString(kind) + " cannot show in this level");
            }
    }
    // Only plain colours are compared with the level's list here; any other kind of marble set for
    // the shooter passes.
    auto shooter = KGameSettings::predefinedFirstShooterBalls().find(l.number);
    if (shooter != KGameSettings::predefinedFirstShooterBalls().end())
        for (KBallType kind : shooter->second)
            if (IsColour(kind) && !Has(r.typeOfballs, kind))
                out.push_back("first shooter marble " + ToString(kind) + " is not a colour of the level");
    return out;
}

std::vector<std::string> LevelChecks::Roles(const LoadedLevel& l) {
    std::vector<std::string> out;
    // These two tests together fix where bosses begin: the first boss level must be one and no
    // earlier level may be. Later levels are free to be either.
    if (l.number == KGameSettings::firstVizozudLevel && l.entry.levelType != LevelType::VIZOZUD)
        out.push_back("the first boss level is not a boss level");
    if (l.entry.levelType == LevelType::VIZOZUD && l.number < KGameSettings::firstVizozudLevel)
        out.push_back("a boss comes before the first boss level");
    auto tutorials = KGameSettings::tutorialLevels().find(l.number);
    if (tutorials != KGameSettings::tutorialLevels().end())
        for (const std::string& key : tutorials->second) {
            // A tutorial without an entry in the table demands nothing of the level, so new
            // tutorial keys don't cause messages until a need is written for them.
            auto need = TutorialNeeds().find(key);
            if (need != TutorialNeeds().end() && !need->second.present(l))
                out.push_back(key + " is shown here, but the level has no " + need->second.what);
        }
    // A feature with a tutorial appears first in the tutorial's level.
    for (const char* key : {"tutorial_timed", "tutorial_dragonfly", "tutorial_double_path", "tutorial_mines",
                            "tutorial_pearl", "tutorial_skull", "tutorial_snowball", "tutorial_frozen",
                            "tutorial_gemball", "tutorial_gummyball", "tutorial_gummyhole", "tutorial_swapcolor"}) {
        int32_t tutorial = TutorialLevelOf(key);
        // at() throws when the key is missing, so every key in the list above must also be in
        // TutorialNeeds.
        const Feature& need = TutorialNeeds().at(key);
        // The tutorial's own level and those after it may have the feature. With a tutorial in
        // level 20, a level 12 that has it is reported, while level 20 is left to the loop above.
        if (tutorial > 0 && l.number < tutorial && need.present(l))
            out.push_back(std::string("it has ") + need.what + " before their tutorial in level " + std::to_string(tutorial));
    }
    return out;
}

std::vector<std::string> LevelChecks::PathFits(const LoadedLevel& l) {
    std::vector<std::string> out;
    // Nothing below can be measured without a path, so this is the only line such a level gets
    // from here.
    if (!l.paths || l.paths->paths.empty()) return {"it has no path"};
    // Depends on the record alone, so one value serves each path; the speed-up value below has to
    // be worked out per path.
    int64_t runOut = StartRunOut(l.record);
    for (size_t i = 0; i < l.paths->paths.size(); ++i) {
        size_t points = l.paths->paths[i].points.size();
        // A path with no points fails here too, because the run-out is above zero and the limit is
        // then 0. The messages divide by 1000 to turn points into units.
        if (double(runOut) > maxStartShare * double(points))
            out.push_back("path " + std::to_string(i + 1) + " is too short for its start: the opening rush fills " +
                          Num(double(runOut) / 1000.0) + " of its " + Num(double(points) / 1000.0) + " units");
        // A board cleared while marbles still come sends the next ones in at the speed-up speed;
        // they must slow down well before the hole.
        int64_t speedUp = SpeedUpRunOut(l.record, int64_t(points));
        // With a path speed of 30, an ending share of 15 percent and 40000 points, the run-out is
        // 32832 against a limit of 30000, so the path is reported. Making it longer helps because
        // the limit grows by 0.75 a point and the run-out by only 0.15.
        if (double(speedUp) > maxSpeedUpShare * double(points))
            out.push_back("path " + std::to_string(i + 1) + " is too short for its speed: the speed-up mode runs to " +
                          Num(double(speedUp) / 1000.0) + " of its " + Num(double(points) / 1000.0) + " units");
    }
    return out;
}

std::vector<std::string> LevelChecks::Geometry(const BuiltPathFile& file) {
    std::vector<std::string> out;
    const auto& e = file.elements;
    if (e.shooterPositions.empty()) out.push_back("it gives no shooter place");
    for (size_t i = 0; i < file.paths.size(); ++i) {
        const auto& p = file.paths[i].points;
        std::string which = "path " + std::to_string(i + 1);
        // back() and the measurements below need at least one point.
        if (p.empty()) {
            out.push_back(which + " has no points");
            continue;
        }
        // The hole sits at the last point and has a larger radius than a marble, 0.45 against
        // 0.32, so it can fail while the path itself passes.
        if (!InView(p.back(), holeMargin)) out.push_back(which + ": its hole is off screen");
        // Stops at the first point outside, so a path that leaves the screen gives one line
        // however many points lie out there.
        auto off = std::find_if(p.begin(), p.end(), [](PathPoint q) { return !InView(q, pathMargin); });
        if (off != p.end())
            out.push_back(which + " leaves the screen at point " + std::to_string(off - p.begin()));
        // The crossings are handed on to the closest-pass search, so that it knows where the path
        // meets itself on purpose; Crossings judges those places by their angle.
        auto crossings = PathGeometry::SelfCrossings(p);
        auto near = PathGeometry::ClosestPass(p, crossings, 2000, 1200);
        // The search may find no pair of passes at all, hence the test before its distance is
        // read. The gap of 0.66 is just above two marble radii, 0.64, so marbles on neighbouring
        // passes don't touch.
        if (near && near->distance < passGap)
            out.push_back(which + " runs alongside itself (" + Num(near->distance) + " apart at points " +
                          std::to_string(near->i) + " and " + std::to_string(near->j) + ")");
        // Measured for each shooter place, since a level can have more than one.
        for (const auto& place : e.shooterPositions) {
            float d = PathGeometry::Clearance(p, place).distance;
            if (d < shooterClearance) out.push_back(which + " passes " + Num(d) + " from the shooter");
        }
        for (const auto& stand : e.vizozudCoordinates) {
            float d = PathGeometry::Clearance(p, stand).distance;
            // The stand's radius and the marble's add up to 0.87, the distance at which the two
            // would just touch.
            if (d < standRadius + pathMargin) out.push_back(which + " runs over a boss stand");
        }
    }
    // The same spacing rule as for one path against itself, now between the two.
    if (file.paths.size() == 2) {
        auto between = PathGeometry::CrossingsBetween(file.paths[0].points, file.paths[1].points);
        auto near = PathGeometry::ClosestPassBetween(file.paths[0].points, file.paths[1].points, between, 1200);
        if (near && near->distance < passGap) out.push_back("the two paths run alongside (" + Num(near->distance) + " apart)");
    }
    // Included here, so a caller that also runs HUDClearance on the same file gets its messages
    // twice.
    const auto hud = HUDClearance(file);
    out.insert(out.end(), hud.begin(), hud.end());
    for (const auto& stand : e.vizozudCoordinates) {
        // InView reads only the first two coordinates; the 0 just completes the point.
        if (!InView({stand.x, stand.y, 0}, standRadius)) out.push_back("a boss stand is off screen");
        for (const auto& place : e.shooterPositions)
            if (engine::Vector2::Distance(stand, place) < shooterClearance + standRadius)
                out.push_back("a boss stand is on the shooter");
    }
    return out;
}

std::vector<std::string> LevelChecks::HUDClearance(const BuiltPathFile& file) {
    std::vector<std::string> out;
    // Both shapes are tried because the scale and the HUD's place depend on the screen's size: a
    // hole that is clear in portrait can be covered in landscape.
    const struct {
        const char* name;
        int width, height;
    } screens[] = {{"portrait", 540, 960}, {"landscape", 1280, 720}};
    for (const auto& screen : screens) {
        // Uses the game scene's own fit and the HUD's own layout, so a change to either one
        // changes this check with it.
        const auto fit = KSceneControllerGame::FitFor(screen.width, screen.height);
        const HUDLayout layout = HUDLayout::For(screen.width, screen.height);
        const engine::Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        // The first band the circle reaches into, or the screen's edge it crosses; empty when clear.
        auto under = [&](engine::Vector2 world, float radius) -> std::string {
            // The HUD is laid out in pixels, so the place and its radius are converted first. At
            // 60 pixels a unit, a hole of radius 0.45 becomes a square reaching 27 pixels to each
            // side.
            const auto at = KSceneControllerGame::WorldToScreen(fit, screen.width, screen.height, world);
            const float r = radius * fit.pixelsPerUnit;
            // The square around the circle is tested instead of the circle, which is slightly
            // strict at the corners.
            const engine::Rect around = engine::Rect::MinMax(at.x - r, at.y - r, at.x + r, at.y + r);
            for (const auto& band : layout.Bands()) {
                const engine::Rect overlap = around.Intersect(band.rect);
                // An overlap of up to half a pixel in either direction is let through, so rounding
                // at a shared edge isn't reported.
                if (overlap.width > 0.5f && overlap.height > 0.5f) return "the HUD's " + band.name;
            }
            // Reached only when no band overlaps, so a place that is both under a band and over
            // the edge is named by its band.
            if (around.xMin() < whole.xMin() || around.yMin() < whole.yMin() || around.xMax() > whole.xMax() ||
                around.yMax() > whole.yMax())
                return "the screen's edge";
            return "";
        };
        for (size_t i = 0; i < file.paths.size(); ++i) {
            const auto& p = file.paths[i].points;
            if (p.empty()) continue;
            const std::string band = under({p.back()[0], p.back()[1]}, holeMargin);
            if (!band.empty())
                out.push_back("path " + std::to_string(i + 1) + ": its hole lies under " + band + " in " + screen.name);
            // Where the marbles come in: a marble's room must show.
            const std::string entry = under({p.front()[0], p.front()[1]}, pathMargin);
            if (!entry.empty())
                out.push_back("path " + std::to_string(i + 1) + ": its entrance lies under " + entry + " in " +
                              screen.name);
        }
        // Shooter places belong to the file and not to a path, so they are checked once per
        // screen.
        for (size_t i = 0; i < file.elements.shooterPositions.size(); ++i) {
            const std::string band = under(file.elements.shooterPositions[i], shooterRadius);
            if (!band.empty())
                out.push_back("shooter place " + std::to_string(i + 1) + " lies under " + band + " in " + screen.name);
        }
    }
    return out;
}

std::vector<std::string> LevelChecks::Crossings(const BuiltPathFile& file) {
    std::vector<std::string> out;
    for (size_t i = 0; i < file.paths.size(); ++i) {
        const BuiltPath& path = file.paths[i];
        std::string which = "path " + std::to_string(i + 1);
        int32_t n = int32_t(path.points.size());
        auto found = PathGeometry::SelfCrossings(path.points);
        std::vector<int32_t> forward, backward;
        // Splits each crossing into its two passes, in the order found, to match the two lists
        // that the file stores.
        for (const auto& c : found) {
            forward.push_back(c.first);
            backward.push_back(c.later);
            if (c.angle < minCrossingAngle)
                out.push_back(which + " crosses itself at a shallow angle (" + Num(c.angle) + " degrees)");
        }
        // The comparison covers count, values and order, so a crossing that has moved by one point
        // is already a mismatch. Only spline files are held to it.
        if (file.isSpline && (forward != path.storedForward || backward != path.storedBackward))
            out.push_back(which + ": its stored crossings are not where the path crosses itself");
        // Joins both passes, since each one has its own zone along the path. On a two-path level
        // these lists also hold the crossings with the other path, which SelfCrossings doesn't
        // give.
        std::vector<int32_t> all = path.pathCrosses;
        all.insert(all.end(), path.pathCrossesBackward.begin(), path.pathCrossesBackward.end());
        // The two zones must not overlap. A crossing needs 960 + 800 = 1760 points from the
        // entrance and 640 + 800 = 1440 from the last point; on a path of 20000 points that allows
        // 1760 to 18559.
        for (int32_t c : all)
            if (c < startNoHit + crossingNoHit || c > n - 1 - holeNoHit - crossingNoHit)
                out.push_back(which + ": the crossing at point " + std::to_string(c) +
                              " lies in the collision zone of its entrance or hole");
        // Sorting puts the nearest crossings next to each other, so comparing neighbours is
        // enough. Each zone reaches 800 points both ways, so 5000 and 6500 are reported, while
        // 5000 and 6600 just pass.
        std::sort(all.begin(), all.end());
        for (size_t k = 1; k < all.size(); ++k)
            if (all[k] - all[k - 1] < 2 * crossingNoHit)
                out.push_back(which + ": the crossings at points " + std::to_string(all[k - 1]) + " and " +
                              std::to_string(all[k]) + " share a collision zone");
    }
    // Crossings between the paths are missing from the self-crossing loop above, so their angles
    // are tested here, once for the pair.
    if (file.paths.size() == 2)
        for (const auto& c : PathGeometry::CrossingsBetween(file.paths[0].points, file.paths[1].points))
            if (c.angle < minCrossingAngle)
                out.push_back("the two paths cross at a shallow angle (" + Num(c.angle) + " degrees)");
    return out;
}

}  // namespace levelcheck
