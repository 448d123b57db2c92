#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

// Countdown texts of durations with localised units, and the reading and writing of stored
// date-times.
//
// Stored dates: write them with ToStoredText (ISO 8601 as the JSON records write it: the same on
// every machine, kind kept). Read them with TryParseDateTime, which also reads the culture forms
// older saves hold and reports an unreadable text as nothing, so the caller decides what it means
// (a ban or an expiry must not silently become "now"). GetSafeDateTime and ConvertToDateTime(text)
// keep the lenient "unreadable is now" reading for callers where that is harmless.
class TimeConverter {
public:
    enum class ShortDateFormats : int32_t {
        ShowLargest = 0,
        ShowTwoLargest = 1,
        ShowThreeLargest = 2,
        ShowOnlyDays = 3,
        ShowOnlyHours = 4,
        ShowOnlyMinutes = 5,
        ShowOnlySeconds = 6,
        ShowSecondsOnlyWhenMinutes = 7,
        ShowMinutesOnlyWhenNotZero = 8,
    };
    // Seconds as days, hours, minutes and seconds (truncating, negative for negative seconds).
    static engine::TimeSpan ConvertToDateTime(int32_t seconds);
    // GetSafeDateTime(text) without a default.
    static engine::DateTime ConvertToDateTime(std::string_view text);

    // The stored form of a date-time: ISO 8601 with the kind's suffix, locale-independent.
    static std::string ToStoredText(engine::DateTime value);
    // The stored form first, then the current culture's and the invariant culture's readings.
    static std::optional<engine::DateTime> TryParseDateTime(std::string_view text);

    static engine::DateTime GetSafeDateTime(engine::DateTime value,
                                            std::optional<engine::DateTime> defaultValue = {});
    // A missing value is the minimum date-time; an unreadable text is `defaultValue`, or the local
    // now (TimeProvider::Current) when there is none.
    static engine::DateTime GetSafeDateTime(std::optional<std::string_view> value,
                                            std::optional<engine::DateTime> defaultValue = {});

    // "07" for 7, "10" for 10, "0-3" for -3.
    static std::string GetTimeWithStartingZeroIfLessThan10(int n);

    // The writers: each member exists for a number of seconds and for a date-time, whose day of
    // the month, hour, minute and second are read as days, hours, minutes and seconds.
    static std::string FormatTime1(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime1(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime2(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime2(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime3(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime3(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime4(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime4(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime5(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime5(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime6(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime6(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime7(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime7(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime8(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime8(engine::DateTime time, ShortDateFormats format);
    static std::string FormatTime9(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime9(engine::DateTime time, ShortDateFormats format);
    // Localised units ("days", "hours", "minutes", "seconds" of KLocalization) joined by ":".
    static std::string FormatTime10(int32_t seconds, ShortDateFormats format);
    static std::string FormatTime10(engine::DateTime time, ShortDateFormats format);

    // The markings after each shown number, chosen by `format` (a short array is padded).
    static std::string AddMarkings(engine::TimeSpan span, const std::vector<std::string>& markings,
                                   ShortDateFormats format);

    // "1h:02m:05s": the two or three largest units, later ones padded to two digits.
    static std::string GetFormattedTime(engine::TimeSpan span, bool drop3Rd);
    // "01h:02m": the two largest units with two-digit numbers; below a minute "00:07s".
    static std::string ToTimerString(engine::TimeSpan span);
    // The same with the fixed letters D, H, M, S: "02D:03H".
    static std::string ToTimerStringNonLocalized(engine::TimeSpan span);

private:
    // FormatTime1 to FormatTime9 by number.
    static std::string FormatMember(int member, engine::TimeSpan span, bool fromDateTime,
                                    ShortDateFormats format);
    static std::string Format10(engine::TimeSpan span, bool fromDateTime, ShortDateFormats format);
    static engine::TimeSpan FromDateTime(engine::DateTime time);
};
