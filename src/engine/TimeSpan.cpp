/*
 * Builds, adds, prints and parses durations held as one signed 64-bit tick count. Sums and
 * negations are done in 128 bits and clamped by Saturate. Both writers split the unsigned
 * magnitude into components, and Format and Parse walk their text with a TextScanner.
 */
#include "engine/TimeSpan.h"

#include <cmath>

#include "engine/TextScanner.h"

namespace engine {

namespace {

TimeSpan Saturate(__int128 ticks) {
    if (ticks > INT64_MAX) return TimeSpan::MaxValue;
    if (ticks < INT64_MIN) return TimeSpan::MinValue;
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan FromScaled(double value, double millisecondsPerUnit) {
    // Must come first: NaN fails both limit checks below and would reach the integer cast, which
    // is undefined for it.
    if (std::isnan(value)) return TimeSpan::Zero;
    double ms = value * millisecondsPerUnit;
    // The cast below truncates toward zero, so adding half first rounds: 2.5 becomes 3.0 and gives
    // 3, -2.5 gives -3.
    ms += ms >= 0 ? 0.5 : -0.5;
    // The largest millisecond count whose ticks still fit 64 bits, so the multiplication at the
    // end cannot overflow.
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (ms >= limit) return TimeSpan::MaxValue;
    if (ms <= -limit) return TimeSpan::MinValue;
    return TimeSpan(static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}

uint64_t Magnitude(int64_t ticks) {
    // Negated as unsigned because the magnitude of MinValue, 2^63, does not fit int64_t.
    return ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
}

// Appends the first `digits` of the 7-digit tick fraction; `trim` drops trailing zeros.
void AppendFraction(std::string& out, uint64_t fractionTicks, int digits, bool trim) {
    std::string all;
    // Padding restores the leading zeros before the cut: 50,000 ticks (5 ms) become "0050000", and
    // three digits of that are "005". The rest is cut off, not rounded.
    AppendPadded(all, static_cast<int64_t>(fractionTicks), 7);
    std::string part = all.substr(0, static_cast<size_t>(digits));
    if (trim) {
        while (!part.empty() && part.back() == '0') part.pop_back();
    }
    out += part;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Components may be negative or beyond their usual range; 90 minutes simply add up to 1:30.
    // Large int day counts exceed 64 bits in ticks, hence the wide sum.
    __int128 t = static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
                 static_cast<__int128>(minutes) * TicksPerMinute +
                 static_cast<__int128>(seconds) * TicksPerSecond +
                 static_cast<__int128>(milliseconds) * TicksPerMillisecond;
    ticks_ = Saturate(t).Ticks();
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromScaled(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromScaled(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromScaled(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromScaled(seconds, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromScaled(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // Only MinValue saturates here: its negation is one more than MaxValue.
    return Saturate(-static_cast<__int128>(ticks_));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Saturate(static_cast<__int128>(ticks_) + other.ticks_);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return Saturate(static_cast<__int128>(ticks_) - other.ticks_);
}

std::string TimeSpan::ToString() const {
    uint64_t m = Magnitude(ticks_);
    std::string out;
    if (ticks_ < 0) out += '-';
    uint64_t days = m / TicksPerDay;
    if (days != 0) {
        out += std::to_string(days);
        out += '.';
    }
    // Whole hours modulo 24 leave out the days already written: 26 hours print as "1." and then
    // "02".
    AppendPadded(out, static_cast<int64_t>(m / TicksPerHour % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(m / TicksPerMinute % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(m / TicksPerSecond % 60), 2);
    if (uint64_t fraction = m % TicksPerSecond; fraction != 0) {
        out += '.';
        AppendFraction(out, fraction, 7, false);
    }
    return out;
}

std::string TimeSpan::Format(std::string_view pattern) const {
    uint64_t m = Magnitude(ticks_);
    std::string out;
    TextScanner p(pattern);
    while (!p.AtEnd()) {
        // Literals go first so that letters inside quotes or after a backslash are not taken for
        // components.
        if (p.TakeLiteral(out)) continue;
        char c = p.Peek();
        // A run of one letter is a single component, and the whole run is skipped below even when
        // fewer digits are written.
        int run = p.RunLength();
        switch (c) {
            case 'd':
                AppendPadded(out, static_cast<int64_t>(m / TicksPerDay), run);
                break;
            case 'h':
                AppendPadded(out, static_cast<int64_t>(m / TicksPerHour % 24), run >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, static_cast<int64_t>(m / TicksPerMinute % 60), run >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, static_cast<int64_t>(m / TicksPerSecond % 60), run >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F':
                AppendFraction(out, m % TicksPerSecond, run > 7 ? 7 : run, c == 'F');
                break;
            default:
                out += c;
                // Copies one character at a time; otherwise a repeated one such as "--" would
                // shrink to a single "-".
                run = 1;
                break;
        }
        p.Seek(p.position() + static_cast<size_t>(run));
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    TextScanner s(text);
    s.SkipBlanks();
    bool negative = s.Skip('-');
    int64_t first = 0;
    if (s.ReadDigits(first, 1, 8) == 0) return std::nullopt;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // The separator decides what the first number was: "1.02:03" starts with days, "02:03" with
    // hours, and a bare "5" is five days.
    if (s.Skip('.')) {
        days = first;
        if (s.ReadDigits(hours, 1, 2) == 0) return std::nullopt;
        if (!s.Skip(':')) return std::nullopt;
    } else if (s.Skip(':')) {
        hours = first;
    } else {
        days = first;
        s.SkipBlanks();
        if (!s.AtEnd()) return std::nullopt;
        return negative ? -TimeSpan(days * TicksPerDay) : TimeSpan(days * TicksPerDay);
    }
    if (s.ReadDigits(minutes, 1, 2) == 0) return std::nullopt;
    if (s.Skip(':')) {
        if (s.ReadDigits(seconds, 1, 2) == 0) return std::nullopt;
        // A dot needs at least one digit after it; ".5" gives 5,000,000 ticks.
        if (s.Skip('.') && !s.ReadFractionTicks(fraction)) return std::nullopt;
    }
    s.SkipBlanks();
    // 10,675,199 is the largest number of whole days that fits 64-bit ticks. A time of day on top
    // can still go over, as in "10675199.03:00", which the check on the sum rejects.
    if (!s.AtEnd() || hours > 23 || minutes > 59 || seconds > 59 || days > 10'675'199) return std::nullopt;
    __int128 ticks = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour +
                     minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    if (ticks > INT64_MAX) return std::nullopt;
    // The sign covers the whole sum, so "-1.12:00" is minus 36 hours.
    return TimeSpan(static_cast<int64_t>(negative ? -ticks : ticks));
}

}  // namespace engine
