/*
 * Checks the engine's DateTime and TimeSpan: calendar arithmetic, limits, conversion between local
 * time and UTC, and writing and reading text. Both types count ticks of 100 nanoseconds, DateTime
 * from 1 January of year 1. Tests whose expected values depend on the time zone first set one
 * through ZoneGuard, because TZ is shared by the whole process. Two DateTime values are equal when
 * their ticks are, so the kind (UTC, local or unspecified) is checked separately where it matters.
 * Arithmetic past either end stops at the limit, and text that cannot be read gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::Weekday;

namespace {

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. tzset makes the C library take up the new zone.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again and not set to some text, since the two
    // states differ. The closing tzset is needed in both cases, or the C library could go on using
    // the test's zone.
    ~ZoneGuard() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> old_;
};

// Central European time with its daylight saving rule, written out so no zone database is needed.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace

TEST(DateTime, TicksAndCalendarOfKnownDates) {
    struct Case {
        int y, m, d;
        int64_t ticks;
        Weekday weekday;
        int dayOfYear;
    };
    // A day has 864,000,000,000 ticks, and 1970-01-01 comes 719,162 days after the start, which
    // gives 621355968000000000. Day 60 of the year is 29 February in 2024 but 1 March in 1900,
    // because 1900 was no leap year.
    const Case cases[] = {
        {1, 1, 1, 0, Weekday::Monday, 1},
        {1970, 1, 1, 621355968000000000, Weekday::Thursday, 1},
        {2000, 1, 1, 630822816000000000, Weekday::Saturday, 1},
        {2024, 2, 29, 638447616000000000, Weekday::Thursday, 60},
        {1900, 3, 1, 599317056000000000, Weekday::Thursday, 60},
        {9999, 12, 31, 3155378112000000000, Weekday::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        DateTime date(c.y, c.m, c.d);
        EXPECT_EQ(date.Ticks(), c.ticks);
        EXPECT_EQ(date.DayOfWeek(), c.weekday);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        // The opposite direction: year, month and day are worked out from the bare tick count.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.m);
        EXPECT_EQ(back.Day(), c.d);
    }
    // A millisecond has 10,000 ticks, so 9999 more after .999 reach the last tick of the year
    // 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue);
    EXPECT_EQ(DateTime::UnixEpochTicks, DateTime(1970, 1, 1).Ticks());
}

TEST(DateTime, InvalidPartsAreRefused) {
    // 2023 and 1900 have no 29 February; a century year is a leap year only if it divides by 400,
    // as 2000 does.
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    // The constructor throws for what TryCreate answers with an empty result.
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
}

TEST(DateTime, ArithmeticAndParts) {
    DateTime start(2024, 1, 31, 22, 30, 0);
    // One day leads to 1 February 22:30, and the half day adds twelve hours and crosses midnight
    // once more.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 2, 10, 30, 0));
    EXPECT_EQ(start.AddHours(2), DateTime(2024, 2, 1, 0, 30, 0));
    // If the target month is too short, the day falls back to its last one: the 31st becomes 29
    // February in 2024, 28 February in 2025 and 30 November in 2023.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 22, 30, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2025, 2, 28, 22, 30, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 22, 30, 0));
    EXPECT_EQ(start.AddSeconds(0.0004), start);  // rounds to whole milliseconds
    EXPECT_EQ(start.AddMilliseconds(1.5).Millisecond(), 2);
    EXPECT_EQ(start.Date(), DateTime(2024, 1, 31));
    EXPECT_EQ(start.TimeOfDay(), TimeSpan(22, 30, 0));

    // Half of 28 February and the whole leap day lie between the two, which makes 1.5 days; in an
    // ordinary year it would be half a day.
    TimeSpan gap = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12, 0, 0);
    EXPECT_DOUBLE_EQ(gap.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(gap.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(gap.TotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(gap.TotalSeconds(), 129600);
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Comparison is by ticks, whatever the kind.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));

    // The ends saturate instead of wrapping or failing.
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    // Adding years stops at the limit just as adding days does.
    EXPECT_EQ(DateTime::MaxValue.AddYears(1), DateTime::MaxValue);
}

TEST(DateTime, LocalAndUtcRoundTripThroughTheZone) {
    struct Case {
        const char* zone;
        DateTime utc;
        DateTime local;
    };
    // Berlin is one hour ahead in January and two in July; New York is five behind in December and
    // four in July. The July case for New York also moves back over midnight into the previous
    // month.
    const Case cases[] = {
        {kBerlin, DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 13, 0, 0)},
        {kBerlin, DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 1, 14, 0, 0)},
        {kNewYork, DateTime(2024, 7, 1, 2, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 6, 30, 22, 0, 0)},
        {kNewYork, DateTime(2024, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 12, 31, 18, 30, 0)},
        {"UTC0", DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 1, 12, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The guard lives for one pass of the loop, so the old zone is back before the next case
        // sets its own.
        ZoneGuard zone(c.zone);
        DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The expected value has no kind of its own; this works because equality looks at ticks
        // only, and the kind was checked just above.
        EXPECT_EQ(local, c.local) << local.ToInvariantString();
        DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(back, c.utc);
    }
    // Stays in force to the end of the test, so the checks below can count on Berlin's offsets.
    ZoneGuard zone(kBerlin);
    // Unspecified counts as UTC one way and as local the other.
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    // Read as local time, 12:00 in Berlin's winter is 11:00 UTC, whereas the line above reads the
    // same value as UTC and gets 13:00.
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToUniversalTime(), DateTime(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 1, 0, 0, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan(2, 0, 0));
    // Berlin's offset would push the minimum an hour below the range, and the maximum an hour
    // above it. Both stay at their limit.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(), DateTime::MaxValue);
}

TEST(DateTime, NowReadsTheSystemClock) {
    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // The clock cannot be foreseen, so only a rough lower bound is checked.
    EXPECT_GT(utc.Year(), 2020);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero);
}

TEST(DateTime, TextFormsAreWrittenAndReadBack) {
    // The local values below are written with their offset, so the zone must be fixed: +01:00 on 5
    // March, before summer time, and +02:00 in July.
    ZoneGuard zone(kBerlin);
    DateTime afternoon = DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1234567);
    // SpecifyKind changes the label and leaves the ticks alone, so the three values show the same
    // clock time and differ only in the suffix of the round-trip form.
    DateTime utc = DateTime::SpecifyKind(afternoon, DateTimeKind::Utc);
    DateTime local = DateTime::SpecifyKind(afternoon, DateTimeKind::Local);
    struct Case {
        std::string written;
        std::string expected;
    };
    // ToString puts the month first, pads neither month, day nor hour, and writes midnight as 12
    // AM. The round-trip form has seven decimals, whereas ToIsoString drops trailing zeros, so 500
    // ms becomes ".5". In a format, quoted text is copied as it stands.
    const Case cases[] = {
        {afternoon.ToString(), "3/5/2024 2:07:09 PM"},
        {DateTime(2024, 11, 25, 9, 5, 0).ToString(), "11/25/2024 9:05:00 AM"},
        {DateTime::MinValue.ToString(), "1/1/0001 12:00:00 AM"},
        {afternoon.ToInvariantString(), "03/05/2024 14:07:09"},
        {utc.ToRoundTripString(), "2024-03-05T14:07:09.1234567Z"},
        {local.ToRoundTripString(), "2024-03-05T14:07:09.1234567+01:00"},
        {afternoon.ToRoundTripString(), "2024-03-05T14:07:09.1234567"},
        {DateTime(2024, 3, 5, 14, 7, 9, 500).ToIsoString(), "2024-03-05T14:07:09.5"},
        {DateTime(2024, 7, 5, 14, 7, 9, 0, DateTimeKind::Local).ToIsoString(), "2024-07-05T14:07:09+02:00"},
        {afternoon.Format("yyyyMMdd"), "20240305"},
        {afternoon.Format("ddd dd MMM yy, HH:mm"), "Tue 05 Mar 24, 14:07"},
        {afternoon.Format("'at' h tt"), "at 2 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);

    // The culture forms keep whole seconds; the round-trip form keeps every tick and the kind.
    for (DateTime value :
         {afternoon, DateTime::MinValue, DateTime(2024, 12, 31, 0, 0, 0), DateTime(1999, 1, 1, 12, 0, 0)}) {
        SCOPED_TRACE(value.ToRoundTripString());
        // Takes off the ticks below a whole second: for the afternoon value that is 1234567,
        // leaving 14:07:09 exactly.
        DateTime seconds(value.Ticks() - value.Ticks() % TimeSpan::TicksPerSecond);
        EXPECT_EQ(DateTime::Parse(value.ToString()), seconds);
        EXPECT_EQ(DateTime::ParseInvariant(value.ToInvariantString()), seconds);
    }
    for (DateTime value : {afternoon, utc, local, DateTime::MaxValue}) {
        auto back = DateTime::ParseRoundTrip(value.ToRoundTripString());
        ASSERT_TRUE(back) << value.ToRoundTripString();
        // Ticks and kind are compared one by one, since == would not notice a lost kind.
        EXPECT_EQ(back->Ticks(), value.Ticks());
        EXPECT_EQ(back->Kind(), value.Kind());
        auto iso = DateTime::ParseRoundTrip(value.ToIsoString());
        ASSERT_TRUE(iso);
        EXPECT_EQ(iso->Ticks(), value.Ticks());
    }
    // An offset that is not the machine's is converted to local time.
    auto foreign = DateTime::ParseRoundTrip("2024-03-05T14:07:09-05:00");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->Kind(), DateTimeKind::Local);
    // 14:07:09 at five hours behind UTC is 19:07:09 UTC, which is 20:07:09 in Berlin's winter.
    EXPECT_EQ(*foreign, DateTime(2024, 3, 5, 20, 7, 9));
}

TEST(DateTime, LenientFormsAreRead) {
    ZoneGuard zone(kBerlin);
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // A four-digit first number is the year, otherwise the month comes first. 12 AM becomes hour
    // 0, and 12 PM stays 12. A Z or an offset turns the result into local time: 14:07:09 at +03:00
    // is 11:07:09 UTC and 12:07:09 in Berlin. Two-digit years can fall in either century: 99 is
    // 1999, 29 is 2029.
    const Case cases[] = {
        {"3/5/2024", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
        {"03/05/2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9), DateTimeKind::Unspecified},
        {"3/5/2024 2:07 PM", DateTime(2024, 3, 5, 14, 7, 0), DateTimeKind::Unspecified},
        {"  3/5/2024   2:07:09 pm ", DateTime(2024, 3, 5, 14, 7, 9), DateTimeKind::Unspecified},
        {"3/5/2024 12:00:00 AM", DateTime(2024, 3, 5, 0, 0, 0), DateTimeKind::Unspecified},
        {"3/5/2024 12:30:00 PM", DateTime(2024, 3, 5, 12, 30, 0), DateTimeKind::Unspecified},
        {"3-5-2024 14:07", DateTime(2024, 3, 5, 14, 7, 0), DateTimeKind::Unspecified},
        {"2024-03-05 14:07:09", DateTime(2024, 3, 5, 14, 7, 9), DateTimeKind::Unspecified},
        {"2024/3/5", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
        {"2024-03-05T14:07:09.25", DateTime(2024, 3, 5, 14, 7, 9, 250), DateTimeKind::Unspecified},
        {"2024-03-05T14:07:09Z", DateTime(2024, 3, 5, 15, 7, 9), DateTimeKind::Local},
        {"3/5/2024 14:07:09 +03:00", DateTime(2024, 3, 5, 12, 7, 9), DateTimeKind::Local},
        {"12/31/99", DateTime(1999, 12, 31), DateTimeKind::Unspecified},
        {"1/2/29", DateTime(2029, 1, 2), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.expected) << parsed->ToInvariantString();
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
}

TEST(DateTime, UnreadableTextIsReportedAsUnreadable) {
    // 13/1/2024 is refused and not reread with the day first. Others fail on a range (30 February,
    // hour 25, 13 PM, minute 61, offset +25:00, a five-digit year), on a missing year, on words
    // left over at the end, or on a T that no time follows.
    for (const char* text : {"", "   ", "hello", "13/1/2024", "2/30/2024", "3/5/2024 25:00",
                             "3/5/2024 13:00 PM", "3/5/2024 10:61", "2024-03-05T10:00:00+25:00", "3/5",
                             "3/5/2024 10:00 tomorrow", "10000-01-01", "3/5/2024T"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text));
        EXPECT_FALSE(DateTime::ParseRoundTrip(text));
    }
    // Parse reads this date, but the round-trip reader does not take the month-first form.
    EXPECT_FALSE(DateTime::ParseRoundTrip("3/5/2024"));
}

TEST(TimeSpan, PartsTotalsAndRounding) {
    // Days, hours, minutes, seconds and milliseconds. Together they are 86400 + 7200 + 180 + 4 +
    // 0.005 = 93784.005 seconds.
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    TimeSpan negative = TimeSpan::FromSeconds(-61);
    // The parts of a negative span are negative themselves: -61 seconds are -1 minute and -1
    // second. Duration() removes the sign.
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -1);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromSeconds(61));
    // Fractions are rounded to whole milliseconds: 1000.5 ms become 1001, and 0.4 ms become none.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005), TimeSpan::FromMilliseconds(1001));
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    // The value has to be limited before it is turned into ticks, because converting a double
    // beyond the 64-bit range is undefined.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::FromSeconds(1), TimeSpan::MaxValue);
    // The negative range reaches one tick further than the positive one, so the exact opposite of
    // the minimum does not exist and the result stops at the maximum.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
}

TEST(TimeSpan, TextForms) {
    struct Case {
        TimeSpan span;
        const char* constant;
    };
    // Days appear only if there are any, and the fraction only if it is not zero, but then with
    // all seven digits. The minus sign stands once in front of the whole text and not at the
    // parts.
    const Case cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan(0, 30, 0), "00:30:00"},
        {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {TimeSpan::FromMilliseconds(500), "00:00:00.5000000"},
        {TimeSpan::FromSeconds(-61), "-00:01:01"},
        {TimeSpan(-3, 0, 0, 0), "-3.00:00:00"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.constant);
        EXPECT_EQ(TimeSpan::Parse(c.constant), c.span) << c.constant;
    }
    // A number alone means days, two parts joined by a colon mean hours and minutes, and blanks
    // around the text are ignored.
    EXPECT_EQ(TimeSpan::Parse("2"), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(TimeSpan::Parse(" 1:05 "), TimeSpan(1, 5, 0));
    // Parts may not overflow into the next one: 24 hours must be written as a day, and 60 minutes
    // or seconds are refused. The last entry is one day more than the largest span has.
    for (const char* bad :
         {"", "abc", "24:00:00", "1:60", "1:00:60", "1.2.3", "1:00:00x", "10675200.00:00:00"}) {
        EXPECT_FALSE(TimeSpan::Parse(bad)) << bad;
    }

    // 3725.25 seconds are 1 hour, 2 minutes and 5.25 seconds.
    TimeSpan span = TimeSpan::FromSeconds(3725.25);
    EXPECT_EQ(span.Format("hh:mm:ss"), "01:02:05");
    EXPECT_EQ(TimeSpan::FromSeconds(125).Format("mm:ss"), "02:05");
    // A single letter writes the number without a leading zero, a double one pads it to two
    // digits.
    EXPECT_EQ(TimeSpan::FromSeconds(125).Format("m:ss"), "2:05");
    // The C++ literal "\\h" puts one backslash into the format, which makes the following h plain
    // text; quotes do the same for the m. Here ff writes two decimals.
    EXPECT_EQ(span.Format("h\\h m'm' s.ff"), "1h 2m 5.25");
    EXPECT_EQ(TimeSpan(3, 4, 0, 0).Format("dd.hh"), "03.04");
    // Format leaves out the sign, unlike ToString, so a caller that needs it must add it.
    EXPECT_EQ(TimeSpan::FromSeconds(-125).Format("mm:ss"), "02:05");
}
