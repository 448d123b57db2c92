#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class Weekday {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

// A moment as 100-nanosecond ticks from 1 January of year 1 (proleptic Gregorian calendar), with
// a kind that says whether the ticks are local time, UTC or unspecified. Comparison looks at the
// ticks only. Arithmetic saturates at MinValue/MaxValue instead of failing. Local time follows
// the machine's time zone (the TZ variable is honoured).
//
// Text forms: ToString() is the general form of the build's current culture (en-US,
// "M/d/yyyy h:mm:ss tt"); ToInvariantString() the invariant "MM/dd/yyyy HH:mm:ss";
// ToRoundTripString() the ISO round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffK".
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    // Throws std::out_of_range for a date or time that does not exist; TryCreate does not.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    // The only reads of the system clock in the engine. Game code takes its time from an
    // injectable clock built on these.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    Weekday DayOfWeek() const { return static_cast<Weekday>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    // Midnight at the start of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    // These round to the nearest millisecond, like TimeSpan::From*.
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    // Calendar months; the day is clamped to the target month's length (31 Jan + 1 month = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Unspecified counts as UTC for ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind);
    }
    // The machine's offset from UTC at this moment (Utc kind: zero).
    TimeSpan UtcOffset() const;

    std::string ToString() const;
    std::string ToInvariantString() const;
    std::string ToRoundTripString() const;
    // ISO 8601 with the fraction only as long as needed and the kind's suffix ("Z", "+02:00" or
    // none): the form the JSON records use.
    std::string ToIsoString() const;

    // A pattern in the platform's custom notation with English names: yyyy yy y, MMMM MMM MM M,
    // dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff, F..FFFFFFF, tt t, K, zzz zz z, quoted
    // text and \x. A single letter is a standard form: d, D, t, T, g, G (current culture), o/O
    // (round trip), s (sortable), u (universal sortable).
    std::string Format(std::string_view pattern) const;

    // ISO 8601 as written by ToRoundTripString or ToIsoString (fraction of any length, date only
    // allowed): "Z" gives a UTC value, an offset a local one (converted), no suffix unspecified.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // Lenient readings of one culture: month/day/year with "/", "-" or "." (or year first when it
    // has four digits), an optional time "H:mm[:ss[.fffffff]]" with an optional AM/PM, an
    // optional "T" between, and an optional "Z" or offset (the value is then converted to local
    // time). Two-digit years fall in 1930..2029. ISO texts are read too.
    static std::optional<DateTime> ParseCurrentCulture(std::string_view text);
    static std::optional<DateTime> ParseInvariant(std::string_view text);
    // Current culture first, then the invariant one. Nothing when neither reads the text.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue = DateTime(int64_t{0});
inline constexpr DateTime DateTime::MaxValue = DateTime(DateTime::MaxTicks);

const char* WeekdayName(Weekday day);

}  // namespace engine
