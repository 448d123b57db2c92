/*
 * Places evenly spaced points on a quadratic curve segment by arc length, and answers a few line
 * and angle questions. GetSteps reduces three control points to the coefficients of the squared
 * speed, A*t*t + B*t + C, and getAnchorPoint then inverts the arc length to turn a point number
 * into a curve parameter. Both work on the same static state, so GetSteps has to run first for
 * each segment, and two threads cannot build segments at the same time. The line and angle helpers
 * touch none of that state.
 */
#include "gameplay/KMaths.h"

#include <cmath>

#include "engine/Screen.h"

using engine::Vector2;
using engine::Vector3;

Vector2 KMaths::p0, KMaths::p1, KMaths::p2;
int32_t KMaths::step = 0;
float KMaths::ax = 0, KMaths::ay = 0, KMaths::bx = 0, KMaths::by = 0;
float KMaths::A = 0, KMaths::B = 0, KMaths::C = 0;
float KMaths::total_length = 0;

namespace {

constexpr float kPi = 3.1415927f;

float Degrees(float x, float y) {
    return static_cast<float>(std::atan2(y, x)) * 180.f / kPi;
}

// The segment's measures are worked out in double: in float the closed form loses most of its
// digits once the segment is nearly straight, and the step count is read from its result.
double SpeedAt(double t) {
    double v = double(KMaths::A) * t * t + double(KMaths::B) * t + double(KMaths::C);
    // Rounding can push the squared speed just below 0 where the curve almost stops. NaN fails the
    // comparison too, so both read as 0 and never reach the square root.
    return v > 0 ? std::sqrt(v) : 0.0;
}

// Gauss-Legendre on [0, t]: used where the closed form is 0/0 or cancels itself out.
double IntegratedLength(double t) {
    static constexpr double kNodes[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                         0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                         0.9445750230732326, 0.9894009349916499};
    static constexpr double kWeights[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                           0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                           0.0622535239386479, 0.0271524594117541};
    double half = t / 2, sum = 0;
    // The nodes lie in pairs around the middle of [0, t], so the eight entries give sixteen
    // samples.
    for (int i = 0; i < 8; ++i)
        sum += kWeights[i] * (SpeedAt(half * (1 - kNodes[i])) + SpeedAt(half * (1 + kNodes[i])));
    return sum * half;
}

double LengthAt(double t) {
    const double a = KMaths::A, b = KMaths::B, c = KMaths::C;
    // A is 0 for three evenly spaced points on a line (and the closed form 0/0); close to it the
    // two halves of the closed form cancel. The speed is then nearly constant, so sum it up.
    if (a <= 1e-8 * c) return IntegratedLength(t);
    double r = std::sqrt(std::max(0.0, c + b * t + a * t * t));
    double sa = std::sqrt(a), sc = std::sqrt(c);
    double disc = b * b - 4 * a * c;
    // disc is 0 on a straight segment, where a log argument may be 0 as well (0 * -inf).
    double logPart =
        disc != 0 ? disc * (std::log(b + 2 * sa * sc) - std::log(b + 2 * a * t + 2 * sa * r)) : 0;
    if (!std::isfinite(logPart)) logPart = 0;
    double value = (2 * sa * (2 * a * t * r + b * (r - sc)) + logPart) / (8 * std::pow(a, 1.5));
    return std::isfinite(value) ? value : IntegratedLength(t);
}

// Each pass moves t by the length error divided by the speed, because speed is the slope of length
// over t. It ends at a standstill, where that division has no answer, once t moves by less than
// 0.000001, or after 22 passes. The last estimate is returned in each case and is not clamped to 0
// .. 1.
double InvertLengthAt(double t, double l) {
    double t1 = t, t2 = t;
    for (int i = 0; i < 22; ++i) {
        double s = SpeedAt(t1);
        if (s <= 0) break;
        t2 = t1 - (LengthAt(t1) - l) / s;
        if (std::fabs(t1 - t2) < 0.000001) break;
        t1 = t2;
    }
    return t2;
}

}  // namespace

float KMaths::speed(float t) {
    return static_cast<float>(SpeedAt(t));
}

float KMaths::Length(float t) {
    return static_cast<float>(LengthAt(t));
}

float KMaths::InvertLength(float t, float l) {
    return static_cast<float>(InvertLengthAt(t, l));
}

int32_t KMaths::GetSteps(Vector2 p0in, Vector2 p1in, Vector2 p2in, float speedValue) {
    p0 = p0in;
    p1 = p1in;
    p2 = p2in;
    // With P(t) = a*t*t + b*t + p0 the derivative is 2*a*t + b, and its squared length gives A, B
    // and C below.
    ax = p0.x - 2 * p1.x + p2.x;
    ay = p0.y - 2 * p1.y + p2.y;
    bx = 2 * (p1.x - p0.x);
    by = 2 * (p1.y - p0.y);
    A = 4 * (ax * ax + ay * ay);
    B = 4 * (ax * bx + ay * by);
    C = bx * bx + by * by;
    double length = LengthAt(1.0);
    total_length = static_cast<float>(length);
    step = 0;
    if (!std::isfinite(length) || length <= 0 || !(speedValue > 0)) return step;
    double spacing = speedValue;
    // Rounds to the nearest count, with an exact half going down: length 0.096 at spacing 0.01
    // gives 9, and the remainder 0.006 raises it to 10.
    step = static_cast<int32_t>(std::floor(length / spacing));
    if (std::fmod(length, spacing) > spacing / 2) ++step;
    return step;
}

std::vector<float> KMaths::getAnchorPoint(int32_t nIndex) {
    if (nIndex < 0 || nIndex > step) return {};
    float t0 = step > 0 ? static_cast<float>(nIndex) / static_cast<float>(step) : 0.f;
    // The target is a share of the whole length, so points lie total_length / step apart, which is
    // close to the requested spacing but seldom equal to it. The share itself is the starting
    // guess for t.
    float t = InvertLength(t0, t0 * total_length);
    float u = 1 - t;
    Vector2 point = p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
    Vector2 direction = (p1 * u + p2 * t) - (p0 * u + p1 * t);
    return {point.x, point.y, Degrees(direction.x, direction.y)};
}

Vector3 KMaths::get_line_intersection(Vector2 line1_start, Vector2 line1_end, Vector2 line2_start,
                                      Vector2 line2_end) {
    Vector2 s1 = line1_end - line1_start;
    Vector2 s2 = line2_end - line2_start;
    float denominator = -s2.x * s1.y + s1.x * s2.y;
    if (denominator == 0) return {};
    Vector2 d = line1_start - line2_start;
    float s = (-s1.y * d.x + s1.x * d.y) / denominator;
    float t = (s2.x * d.y - s2.y * d.x) / denominator;
    if (s >= 0 && s <= 1 && t >= 0 && t <= 1) {
        Vector2 hit = line1_start + s1 * t;
        return {hit.x, hit.y, 0};
    }
    return {};
}

float KMaths::GetAngleBetweenThreeDots(Vector2 sourceStart, Vector2 sourceEnd, Vector2 targetDot) {
    Vector2 toEnd = sourceEnd - sourceStart;
    Vector2 toTarget = targetDot - sourceStart;
    // Each heading lies in -180 .. 180, so the difference can be off by a full turn: 170 - (-170)
    // = 340 becomes -20.
    float angle = Degrees(toEnd.x, toEnd.y) - Degrees(toTarget.x, toTarget.y);
    while (angle >= 180.f) angle -= 360.f;
    while (angle < -180.f) angle += 360.f;
    return angle;
}

// p1 and p2 are the parameters here; they hide the static segment points of the same names.
bool KMaths::LineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    float d = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    if (d == 0) return false;
    float u = ((p3.x - p1.x) * (p4.y - p3.y) - (p3.y - p1.y) * (p4.x - p3.x)) / d;
    float v = ((p3.x - p1.x) * (p2.y - p1.y) - (p3.y - p1.y) * (p2.x - p1.x)) / d;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

float KMaths::GetAspectRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
