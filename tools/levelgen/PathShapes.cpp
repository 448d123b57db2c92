/*
 * Turns a JSON shape description into waypoints, and waypoints into a spline of cubic curves.
 * Waypoints sends a chain to Chain, which runs each part through Single, and sends anything else
 * straight to Single. Single reads values through a Reader, lets one shape function build the
 * body, and adds the lead and tail points around it. The joined list is then densified.
 * SplineThrough is a separate step that takes such a list.
 */
#include "PathShapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace levelgen {

using engine::Json;
using engine::Result;
using engine::Vector3;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Waypoints along a curve: close enough that a cubic through them keeps the curve's shape.
constexpr double kCurveStep = 0.45;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// Reads typed values and remembers a failure instead of stopping. After an error the read methods
// return zeros or fallbacks, so the shape functions can run on without checks, and Single looks at
// `error` once at the end. It holds the description by reference, which must outlive it.
struct Reader {
    const Json& spec;
    std::string error;

    // A value that is not a number is treated like a missing one: the fallback is used if there is
    // one, otherwise it is an error.
    double Number(const char* key, std::optional<double> fallback = std::nullopt) {
        auto it = spec.find(key);
        if (it == spec.end() || !it->is_number()) {
            if (!fallback && error.empty()) error = std::string("\"") + key + "\" must be a number";
            return fallback.value_or(0.0);
        }
        return it->get<double>();
    }
    Vector2 Point(const Json& j) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            if (error.empty()) error = "a point must be [x, y]";
            return {};
        }
        return {j[0].get<float>(), j[1].get<float>()};
    }
    // The fallback covers only a missing key. A key that is present but malformed is an error even
    // when a fallback was given.
    Vector2 Point(const char* key, std::optional<Vector2> fallback = std::nullopt) {
        auto it = spec.find(key);
        if (it == spec.end()) {
            if (!fallback && error.empty()) error = std::string("\"") + key + "\" is missing";
            return fallback.value_or(Vector2{});
        }
        return Point(*it);
    }
    std::vector<Vector2> Points(const char* key) {
        std::vector<Vector2> out;
        auto it = spec.find(key);
        // A missing list is simply empty, which is what makes "lead" and "tail" optional.
        if (it == spec.end()) return out;
        if (!it->is_array()) {
            if (error.empty()) error = std::string("\"") + key + "\" must be a list of points";
            return out;
        }
        for (const Json& p : *it) out.push_back(Point(p));
        return out;
    }
    bool Flag(const char* key) {
        auto it = spec.find(key);
        return it != spec.end() && it->is_boolean() && it->get<bool>();
    }
};

// Points along a curve given by f(0..1), about kCurveStep apart by the curve's own length.
template <class F>
std::vector<Vector2> Sample(F f) {
    // First pass: the length is summed over 2000 short chords, because the step count depends on
    // it.
    constexpr int kFine = 2000;
    double length = 0;
    Vector2 prev = f(0.0);
    for (int i = 1; i <= kFine; ++i) {
        Vector2 q = f(double(i) / kFine);
        length += Vector2::Distance(prev, q);
        prev = q;
    }
    // A circle of radius 3 is about 18.85 long, so n is 42 and 43 points result. The steps are
    // equal in t, so 0.45 is an average: points lie further apart where the curve moves faster.
    int n = std::max(2, int(std::ceil(length / kCurveStep)));
    std::vector<Vector2> out;
    for (int i = 0; i <= n; ++i) out.push_back(f(double(i) / n));
    return out;
}

std::vector<Vector2> Spiral(Reader& r) {
    Vector2 c = r.Point("center", Vector2{});
    double rx = r.Number("rx"), ry = r.Number("ry"), inner = r.Number("inner");
    double turns = r.Number("turns"), start = Rad(r.Number("start", 180.0));
    // Angles grow counter-clockwise, so the default runs clockwise, from the left edge at start =
    // 180.
    double dir = r.Flag("ccw") ? 1.0 : -1.0;
    return Sample([&](double t) {
        double a = start + dir * t * turns * 2 * kPi;
        // The radius shrinks evenly with t: with 3 turns and inner 0.4 the scale is 1, 0.8, 0.6
        // and 0.4 after each full turn.
        double k = 1.0 - t * (1.0 - inner);
        return Vector2{float(c.x + rx * k * std::cos(a)), float(c.y + ry * k * std::sin(a))};
    });
}

std::vector<Vector2> Serpentine(Reader& r) {
    double left = r.Number("left"), right = r.Number("right");
    double top = r.Number("top"), bottom = r.Number("bottom");
    int rows = int(r.Number("rows"));
    bool goRight = !r.Flag("startRight");
    bool vertical = r.Flag("vertical");
    std::vector<Vector2> out;
    if (rows < 1) {
        r.error = "\"rows\" must be 1 or more";
        return out;
    }
    // Top 3, bottom -3 and 4 rows give a gap of 2, a turn radius of 1 and rows at 3, 1, -1 and -3.
    // A single row would divide by zero, so it takes gap 0 and lies at `top`.
    double gap = rows > 1 ? (top - bottom) / (rows - 1) : 0.0;
    double turn = gap / 2;
    for (int row = 0; row < rows; ++row) {
        double y = top - row * gap;
        // Rows stop short of the turn's radius, so each U-turn is a half circle.
        double from = goRight ? left : right, to = goRight ? right - turn : left + turn;
        // Only the first row starts on the outer edge, as no turn leads into it. Later rows start
        // where the previous U-turn ends.
        if (row > 0) from = goRight ? left + turn : right - turn;
        out.push_back({float(from), float(y)});
        out.push_back({float(to), float(y)});
        if (row + 1 < rows) {
            double cx = to, cy = y - turn;
            double side = goRight ? 1.0 : -1.0;
            // Adds the angles 60, 30, 0, -30 and -60 degrees. The turn's ends at 90 and -90 are
            // the row ends themselves, and adding them here would double those points.
            for (int k = 1; k < 6; ++k) {
                double a = kPi / 2 - k * kPi / 6;
                out.push_back({float(cx + side * turn * std::cos(a)), float(cy + turn * std::sin(a))});
            }
        }
        goRight = !goRight;
    }
    // Columns: the same rows with x and y exchanged (left/right then run along y).
    if (vertical)
        for (Vector2& p : out) p = {p.y, p.x};
    return out;
}

std::vector<Vector2> Trochoid(Reader& r) {
    Vector2 from = r.Point("from"), to = r.Point("to");
    int loops = int(r.Number("loops"));
    double radius = r.Number("radius");
    Vector2 along = to - from;
    double length = along.Magnitude();
    // Guards the divisions below: by the length for the direction, and by the loop count for a.
    if (loops < 1 || radius <= 0 || length <= 0) {
        r.error = "a trochoid needs loops >= 1, radius > 0 and two different ends";
        return {};
    }
    Vector2 u = along / float(length), n{-u.y, u.x};
    double side = r.Flag("clockwise") ? 1.0 : -1.0;
    // x = a*(s - pi) - b*sin(s), y = b*(1 + cos(s)) from s = pi: it starts and ends on the
    // track heading along it, and advances by 2*pi*a per loop.
    double a = length / (2 * kPi * loops);
    return Sample([&](double t) {
        double s = kPi + t * loops * 2 * kPi;
        // The offset from the track goes from 0 up to twice the radius and back in each loop. The
        // point runs backwards at the top only while the radius is larger than a; for a length of
        // 6 and 3 loops, a is about 0.32.
        double x = a * (s - kPi) - radius * std::sin(s), y = side * radius * (1 + std::cos(s));
        return from + u * float(x) + n * float(y);
    });
}

std::vector<Vector2> Eight(Reader& r) {
    Vector2 c = r.Point("center", Vector2{});
    double rx = r.Number("rx"), ry = r.Number("ry");
    double laps = r.Number("laps", 1.0), start = Rad(r.Number("start", 0.0));
    return Sample([&](double t) {
        double s = start + t * laps * 2 * kPi;
        // 2*sin*cos equals sin(2s), so ry is the full half-height. With start 0, one lap begins at
        // the centre, passes it halfway and ends there.
        return Vector2{float(c.x + rx * std::sin(s)), float(c.y + ry * std::sin(s) * std::cos(s) * 2)};
    });
}

std::vector<Vector2> Arc(Reader& r) {
    Vector2 c = r.Point("center", Vector2{});
    double rx = r.Number("rx"), ry = r.Number("ry");
    double start = Rad(r.Number("start")), sweep = Rad(r.Number("sweep"));
    return Sample([&](double t) {
        // The angle is the ellipse's parameter, equal to the true direction only when rx and ry
        // match. Start 180 with sweep -90 runs from the left edge to the top.
        double a = start + t * sweep;
        return Vector2{float(c.x + rx * std::cos(a)), float(c.y + ry * std::sin(a))};
    });
}

float Round4(float v) { return float(std::round(double(v) * 10000.0) / 10000.0); }

}  // namespace

Result<std::vector<Vector2>> PathShapes::Waypoints(const Json& spec) {
    // The object test comes first because a field can be looked up only on an object. Anything
    // else goes to Single, which reports it.
    auto points = spec.is_object() && spec.value("shape", std::string()) == "chain" ? Chain(spec) : Single(spec);
    if (!points) return points;
    if (points->size() < 2) return Result<std::vector<Vector2>>::Fail("a path needs two or more distinct points");
    // Runs longer than 1.2 world units are divided, including the straight joins between lead,
    // body, tail and chain parts.
    return Densify(*points, 1.2f);
}

Result<std::vector<Vector2>> PathShapes::Chain(const Json& spec) {
    using R = Result<std::vector<Vector2>>;
    auto parts = spec.find("parts");
    if (parts == spec.end() || !parts->is_array() || parts->empty()) return R::Fail("chain: \"parts\" must list shapes");
    std::vector<Vector2> all;
    for (const Json& part : *parts) {
        // Parts go through Single, which does not know "chain", so chains cannot be nested. A
        // part's own "reverse" is applied here, before that of the whole chain.
        auto points = Single(part);
        if (!points) return R::Fail("chain: " + points.error());
        for (Vector2 p : *points)
            if (all.empty() || Vector2::Distance(all.back(), p) > 0.01f) all.push_back(p);
    }
    if (spec.value("reverse", false)) std::reverse(all.begin(), all.end());
    return all;
}

Result<std::vector<Vector2>> PathShapes::Single(const Json& spec) {
    using R = Result<std::vector<Vector2>>;
    if (!spec.is_object()) return R::Fail("a path must be an object");
    Reader r{spec, {}};
    std::string shape = spec.value("shape", std::string());
    std::vector<Vector2> body;
    if (shape == "spiral") body = Spiral(r);
    else if (shape == "serpentine") body = Serpentine(r);
    else if (shape == "trochoid") body = Trochoid(r);
    else if (shape == "eight") body = Eight(r);
    else if (shape == "arc") body = Arc(r);
    else if (shape == "points") body = r.Points("points");
    else return R::Fail("unknown shape \"" + shape + "\"");

    std::vector<Vector2> all = r.Points("lead");
    all.insert(all.end(), body.begin(), body.end());
    std::vector<Vector2> tail = r.Points("tail");
    all.insert(all.end(), tail.begin(), tail.end());
    // Checked only after lead, body and tail are read, so errors from all three are caught.
    if (!r.error.empty()) return R::Fail(shape + ": " + r.error);
    // Drop repeats, which would make curves of no length.
    std::vector<Vector2> unique;
    // Compares with the last point kept, so only neighbours within 0.01 merge; a path may return
    // to an earlier place.
    for (Vector2 p : all)
        if (unique.empty() || Vector2::Distance(unique.back(), p) > 0.01f) unique.push_back(p);
    // Comes last so that lead and tail are turned around with the body.
    if (r.Flag("reverse")) std::reverse(unique.begin(), unique.end());
    return unique;
}

std::vector<Vector2> PathShapes::Densify(const std::vector<Vector2>& points, float spacing) {
    std::vector<Vector2> out;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            Vector2 a = points[i - 1], b = points[i];
            // A distance of 3 at spacing 1.2 gives ceil(2.5) - 1 = 2 extra points, at one and two
            // thirds, 1 apart. Equal points give -1 and the loop does not run. The spacing must be
            // above zero.
            int extra = int(std::ceil(Vector2::Distance(a, b) / spacing)) - 1;
            for (int k = 1; k <= extra; ++k) out.push_back(a + (b - a) * (float(k) / float(extra + 1)));
        }
        out.push_back(points[i]);
    }
    return out;
}

BallPath PathShapes::SplineThrough(const std::vector<Vector2>& w) {
    BallPath path;
    if (w.size() < 2) return path;
    // Indices beyond either end repeat the end point, so the first and last curves need no special
    // case.
    auto at = [&](long i) { return w[size_t(std::clamp(i, 0L, long(w.size()) - 1))]; };
    auto add = [&](Vector2 p) { path.points.push_back(Vector3{Round4(p.x), Round4(p.y), 0.0f}); };
    add(w[0]);
    for (long k = 0; k + 1 < long(w.size()); ++k) {
        Vector2 p0 = at(k), p1 = at(k + 1);
        // Handles lie a sixth of the neighbours' distance from the joint. For waypoints at x = 0,
        // 3 and 6 the control points are 0, 0.5, 2, 3, 4, 5.5 and 6: seven for two curves. Each
        // curve adds three, because its start is the previous curve's end.
        add(p0 + (p1 - at(k - 1)) * (1.0f / 6.0f));
        add(p1 - (at(k + 2) - p0) * (1.0f / 6.0f));
        add(p1);
    }
    // The ends are free, every inner joint keeps its two handles on one line.
    path.modes.assign(w.size(), 1);
    path.modes.front() = 0;
    path.modes.back() = 0;
    return path;
}

}  // namespace levelgen
