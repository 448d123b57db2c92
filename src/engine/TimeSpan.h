#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in 100-nanosecond ticks. Components (Days, Hours, ...) are parts of the
// duration, not totals, and all carry the sign of the duration. Arithmetic that would overflow
// saturates at MinValue or MaxValue instead of wrapping.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // These round to the nearest millisecond (halves away from zero); NaN gives Zero and values
    // beyond the range saturate.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // The absolute value (MinValue gives MaxValue).
    TimeSpan Duration() const;

    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]": the day count only when there is one, the
    // fraction only when it is not zero ("1.02:03:04", "00:30:00", "00:00:00.5000000").
    std::string ToString() const;

    // A custom pattern of components: d..dddddddd (days, at least that many digits), h/hh, m/mm,
    // s/ss (components, the second form padded to two digits), f..fffffff (fraction, truncated),
    // F..FFFFFFF (the same without trailing zeros), 'quoted' or "quoted" text, \x for one
    // character. Any other character is written as it is, so "mm:ss" and "hh:mm:ss" work
    // unescaped. The sign is not written, as with the platform's custom patterns.
    std::string Format(std::string_view pattern) const;

    // Reads "[-]d" (whole days) or "[-][d.]hh:mm[:ss[.fraction]]" with surrounding blanks.
    // Hours 0..23, minutes and seconds 0..59. Nothing for anything else.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero = TimeSpan(0);
inline constexpr TimeSpan TimeSpan::MinValue = TimeSpan(INT64_MIN);
inline constexpr TimeSpan TimeSpan::MaxValue = TimeSpan(INT64_MAX);

}  // namespace engine
