/*
 * Pins down the texts TimeConverter makes from durations and the way it stores and reads back
 * dates. The TimeConverterTest cases install short English unit texts first, because the localized
 * formats take their units from KLocalization. The StoredDates cases change the TZ variable of the
 * whole process to act as machines in different zones, and put it back afterwards. Reading is
 * tested for the stored form, for older date forms and for unreadable text, where the caller may
 * supply a fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "support/ManualTimeProvider.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using F = TimeConverter::ShortDateFormats;

namespace {

class TimeConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        KLocalization::SetTexts("EN", {{"days", "d"}, {"hours", "h"}, {"minutes", "m"}, {"seconds", "s"}});
    }
    // The texts are global, so EN is emptied again to keep these short units out of other tests.
    void TearDown() override { KLocalization::SetTexts("EN", {}); }
};

TimeSpan Span(int d, int h, int m, int s) {
    return TimeSpan(d, h, m, s);
}

TEST_F(TimeConverterTest, ExampleTexts) {
    struct Case {
        std::string got, expected;
    };
    // The strings in the first column are computed while this array is built, so the unit texts
    // must already be set by SetUp. Useful splits: 3725 s is 1h 2m 5s, 90061 s is 1d 1h 1m 1s, and
    // 93784 s is 1d 2h 3m 4s, of which ShowThreeLargest keeps 1:2:3. A DateTime argument is read
    // by its components, so the 3rd of May at 04:05:06 prints as 3 days, 4 hours, 5 minutes and 6
    // seconds, and the month and year play no part.
    const Case cases[] = {
        {TimeConverter::FormatTime10(3725, F::ShowTwoLargest), "1h:2m"},
        {TimeConverter::FormatTime10(125, F::ShowTwoLargest), "2m:5s"},
        {TimeConverter::FormatTime10(45, F::ShowTwoLargest), "45s"},
        {TimeConverter::FormatTime10(90061, F::ShowTwoLargest), "1d:1h"},
        {TimeConverter::FormatTime10(90061, F::ShowSecondsOnlyWhenMinutes), "1d:1h:1m"},
        {TimeConverter::FormatTime10(125, F::ShowSecondsOnlyWhenMinutes), "2m:5s"},
        {TimeConverter::FormatTime10(0, F::ShowTwoLargest), "0s"},
        {TimeConverter::GetFormattedTime(Span(0, 1, 2, 5), false), "1h:02m:05s"},
        {TimeConverter::GetFormattedTime(Span(2, 3, 4, 0), false), "2d:03h:04m"},
        {TimeConverter::GetFormattedTime(Span(2, 3, 4, 0), true), "2d:03h"},
        {TimeConverter::GetFormattedTime(Span(0, 0, 0, 9), false), "9s"},
        {TimeConverter::ToTimerString(Span(0, 1, 2, 5)), "01h:02m"},
        {TimeConverter::ToTimerString(Span(0, 0, 0, 7)), "00:07s"},
        {TimeConverter::ToTimerString(Span(0, 0, 0, 45)), "00:45s"},
        {TimeConverter::ToTimerString(Span(3, 4, 0, 0)), "03d:04h"},
        {TimeConverter::ToTimerStringNonLocalized(Span(2, 3, 0, 0)), "02D:03H"},
        {TimeConverter::ToTimerStringNonLocalized(Span(0, 0, 0, 7)), "00:07S"},
        {TimeConverter::ToTimerStringNonLocalized(Span(0, 0, 12, 3)), "12M:03S"},
        {TimeConverter::FormatTime3(93784, F::ShowThreeLargest), "1:2:3"},
        {TimeConverter::FormatTime3(3723, F::ShowThreeLargest), "1:2:3"},
        {TimeConverter::FormatTime1(3600, F::ShowMinutesOnlyWhenNotZero), "1h"},
        {TimeConverter::FormatTime1(0, F::ShowMinutesOnlyWhenNotZero), "0h0m"},
        {TimeConverter::FormatTime1(-61, F::ShowLargest), "-1s"},
        {TimeConverter::FormatTime1(-61, F::ShowOnlyMinutes), "-1m"},
        {TimeConverter::FormatTime4(90061, F::ShowLargest), "1Day1Hour1Minute1Second"},
        {TimeConverter::FormatTime4(2 * 3600 + 60, F::ShowTwoLargest), "2Hours1Minute"},
        {TimeConverter::FormatTime6(125, F::ShowLargest), "2Mins 5Secs "},
        {TimeConverter::FormatTime6(DateTime(2024, 5, 3, 4, 5, 6), F::ShowLargest),
         "3Days 4Hours 5Mins 6Secs"},
        {TimeConverter::FormatTime9(DateTime(2024, 5, 1, 0, 0, 6), F::ShowOnlySeconds), "6s"},
        {TimeConverter::FormatTime10(DateTime(2024, 5, 3, 4, 5, 6), F::ShowLargest), "3d:4h:5m6s"},
        {TimeConverter::FormatTime8(7, F::ShowOnlyDays), "0D "},
        {TimeConverter::AddMarkings(Span(0, 0, 2, 1), {"a", "b"}, F::ShowLargest), "21"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(TimeConverterTest, SecondsSplitIntoComponentsNotTotals) {
    TimeSpan s = TimeConverter::ConvertToDateTime(90061);
    // 90061 = 86400 + 3600 + 60 + 1, so each component is 1.
    EXPECT_EQ(s, Span(1, 1, 1, 1));
    TimeSpan negative = TimeConverter::ConvertToDateTime(-61);
    // The sign goes to each component: -61 seconds is -1 minute and -1 second, not -1 minute and
    // 59 seconds.
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -1);
    EXPECT_EQ(TimeConverter::GetTimeWithStartingZeroIfLessThan10(7), "07");
    EXPECT_EQ(TimeConverter::GetTimeWithStartingZeroIfLessThan10(10), "10");
    // The zero is put before anything below 10, and a negative number keeps its sign behind it,
    // hence "0-3".
    EXPECT_EQ(TimeConverter::GetTimeWithStartingZeroIfLessThan10(-3), "0-3");
}

TEST_F(TimeConverterTest, UnitTextsComeFromTheLocalisation) {
    // Only the DE texts are set here, yet the next calls use them, so they win over the EN texts
    // from SetUp.
    KLocalization::SetTexts("DE", {{"days", "T"}, {"hours", "Std"}, {"minutes", "Min"}, {"seconds", "Sek"}});
    EXPECT_EQ(TimeConverter::FormatTime10(3725, F::ShowTwoLargest), "1Std:2Min");
    EXPECT_EQ(TimeConverter::ToTimerString(Span(0, 0, 0, 7)), "00:07Sek");
}

class StoredDates : public ::testing::Test {
protected:
    // getenv may return null, which must not reach std::string; an unset TZ is kept as an empty
    // string.
    void SetUp() override { saved_ = std::getenv("TZ") ? std::getenv("TZ") : ""; }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        // The C library keeps its own copy of the zone rules; tzset makes it read TZ again.
        tzset();
    }
    std::string saved_;
};

TEST_F(StoredDates, TheStoredFormReadsBackTheSameMomentInAnyZone) {
    const DateTime values[] = {
        DateTime(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Local),
        DateTime(2023, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc),
        DateTime(1999, 7, 4, 12, 30, 0),
    };
    for (const DateTime& v : values) {
        setenv("TZ", "Europe/Berlin", 1);  // written on one machine...
        tzset();
        std::string text = TimeConverter::ToStoredText(v);
        // Must be worked out while TZ is still Berlin, since a Local value means a different
        // moment in each zone. 23:59:58.123 on 29 February is 22:59:58.123 UTC here.
        DateTime momentUtc = v.ToUniversalTime();
        for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata"}) {  // ...read on another
            setenv("TZ", zone, 1);
            tzset();
            auto back = TimeConverter::TryParseDateTime(text);
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(back->Kind(), v.Kind()) << text << " in " << zone;
            // A Local value is compared as a moment, because its clock reading shifts with the
            // zone: the Berlin value above reads 04:29:58.123 on 1 March in Kolkata. Utc values
            // and those built without a kind must return with the same ticks, whatever the zone.
            if (v.Kind() == DateTimeKind::Local) {
                EXPECT_EQ(back->ToUniversalTime(), momentUtc) << text << " in " << zone;
            } else {
                EXPECT_EQ(back->Ticks(), v.Ticks()) << text << " in " << zone;
            }
        }
    }
}

TEST_F(StoredDates, OlderCultureFormsAreStillRead) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Slashed dates are read month first, so 3/7 is the 7th of March and not the 3rd of July. All
    // three texts stand for the same date and time.
    const Case cases[] = {
        {"3/7/2024 4:05:06 PM", DateTime(2024, 3, 7, 16, 5, 6)},  // current culture
        {"03/07/2024 16:05:06", DateTime(2024, 3, 7, 16, 5, 6)},  // invariant
        {"2024-03-07T16:05:06", DateTime(2024, 3, 7, 16, 5, 6)},  // ISO without a kind
    };
    for (const auto& c : cases) {
        auto parsed = TimeConverter::TryParseDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST_F(StoredDates, UnreadableTextIsReportedOrReplacedAsTheCallerChooses) {
    // Replaces the clock so that the results can be compared with Now() exactly; a running clock
    // could move on between the two calls.
    testsupport::InstalledClock installed;
    const DateTime fallback(2020, 1, 1);
    EXPECT_FALSE(TimeConverter::TryParseDateTime("not a date"));
    EXPECT_FALSE(TimeConverter::TryParseDateTime(""));
    EXPECT_EQ(TimeConverter::GetSafeDateTime(std::string_view("not a date"), fallback), fallback);
    EXPECT_EQ(TimeConverter::GetSafeDateTime(std::string_view("not a date")), installed.clock->Now());
    EXPECT_EQ(TimeConverter::ConvertToDateTime("garbage"), installed.clock->Now());
    EXPECT_EQ(TimeConverter::GetSafeDateTime(std::nullopt), DateTime::MinValue) << "missing is not now";
    // A date that is present passes through unchanged.
    EXPECT_EQ(TimeConverter::GetSafeDateTime(fallback), fallback);
}

}  // namespace
