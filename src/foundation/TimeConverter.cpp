/*
 * Turns durations and date-times into short texts and reads stored date-times back. A FormatTime
 * call first becomes a TimeSpan, then gets four unit markings from the family table or from
 * Format10, and ends in AddMarkings, where the format picks the writer that joins numbers and
 * markings. GetFormattedTime and the timer strings work straight from the span, with their own
 * unit texts and zero padding.
 */
#include "foundation/TimeConverter.h"

#include <array>
#include <cstdlib>

#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"

using engine::DateTime;
using engine::TimeSpan;
using Format = TimeConverter::ShortDateFormats;

namespace {

using Markings = std::array<std::string, 4>;

std::string DaysText() {
    return KLocalization::Get("days", false);
}
std::string HoursText() {
    return KLocalization::Get("hours", false);
}
std::string MinutesText() {
    return KLocalization::Get("minutes", false);
}
std::string SecondsText() {
    return KLocalization::Get("seconds", false);
}

// At least two digits, the sign in front: "07", "12", "-05".
std::string TwoDigits(int n) {
    std::string digits = std::to_string(std::abs(n));
    if (digits.size() < 2) digits.insert(0, "0");
    return n < 0 ? "-" + digits : digits;
}

// The span's components as the writers read them.
struct Parts {
    // The numbers must stay declared ahead of the strings: members are initialised in declaration
    // order, and D to S are built from them.
    int days, hours, minutes, seconds;
    std::string D, H, M, S;
    explicit Parts(TimeSpan span)
        : days(span.Days()),
          hours(span.Hours()),
          minutes(span.Minutes()),
          seconds(span.Seconds()),
          D(std::to_string(days)),
          H(std::to_string(hours)),
          M(std::to_string(minutes)),
          S(std::to_string(seconds)) {}
};

// Units below the first one shown are printed even when they are 0: 3600 seconds with the markings
// d, h, m, s give "1h0m0s". A zero span gives "0s", so the result is never empty.
std::string ShowFromFirstBiggerThanZero(const Parts& p, const Markings& m) {
    if (p.days >= 1) return p.D + m[0] + p.H + m[1] + p.M + m[2] + p.S + m[3];
    if (p.hours >= 1) return p.H + m[1] + p.M + m[2] + p.S + m[3];
    if (p.minutes >= 1) return p.M + m[2] + p.S + m[3];
    return p.S + m[3];
}

// Takes the markings by value because the last one shown may be changed here. Under one minute the
// result is empty, which makes AddMarkings fall back to ShowFromFirstBiggerThanZero, so 45 seconds
// still appear as "45s".
std::string ShowTwoLargestNumbers(const Parts& p, Markings m) {
    // The text never ends in a colon: a last marking "<unit>:" loses it.
    auto plain = [&](int index, const std::string& unit) {
        if (m[index] == unit + ":") m[index] = unit;
    };
    if (p.days >= 1) {
        plain(1, HoursText());
        return p.D + m[0] + p.H + m[1];
    }
    if (p.hours >= 1) {
        plain(2, MinutesText());
        return p.H + m[1] + p.M + m[2];
    }
    if (p.minutes >= 1) {
        plain(3, SecondsText());
        return p.M + m[2] + p.S + m[3];
    }
    return "";
}

std::string ShowThreeLargestNumbers(const Parts& p, Markings m) {
    auto noColon = [&](int index) {
        // Matches a marking that is a bare colon, as in family 3: 1 day, 2 hours and 3 minutes
        // come out as "1:2:3" rather than "1:2:3:".
        if (m[index] == ":") m[index].clear();
    };
    if (p.days >= 1) {
        noColon(2);
        return p.D + m[0] + p.H + m[1] + p.M + m[2];
    }
    noColon(3);
    if (p.hours >= 1) return p.H + m[1] + p.M + m[2] + p.S + m[3];
    if (p.minutes >= 1) return p.M + m[2] + p.S + m[3];
    return "";
}

std::string ShowSecondsOnlyWhenMinutes(const Parts& p, const Markings& m) {
    if (p.days >= 1) return p.D + m[0] + p.H + m[1] + p.M + m[2];
    if (p.hours > 0) return p.H + m[1] + p.M + m[2];
    if (p.minutes < 1) return p.S + m[3];
    return p.M + m[2] + p.S + m[3];
}

// Drops whichever of hours and minutes is 0 while the other is not: 7200 seconds give "2h" and 300
// give "5m". When both are 0 the last line prints both, so 45 seconds give "0h0m".
std::string ShowMinutesOnlyWhenNotZero(const Parts& p, const Markings& m) {
    if (p.hours >= 1 && p.minutes == 0) return p.H + m[1];
    if (p.hours == 0 && p.minutes >= 1) return p.M + m[2];
    return p.H + m[1] + p.M + m[2];
}

// One member of the FormatTime family: its markings, where the date-time form differs, and
// the singular markings used for a component of exactly 1.
struct Family {
    Markings plural;
    std::optional<Markings> pluralOfDateTime;
    std::optional<Markings> singular;
};

const Family* Families() {
    // The position is the number in the FormatTime name less one, so entries must keep their order
    // and cover the numbers the macro below is used with.
    static const Family families[9] = {
        {{"d", "h", "m", "s"}, {}, {}},
        {{"D", "H", "M", "S"}, {}, {}},
        {{":", ":", ":", ""}, {}, {}},
        {{"Days", "Hours", "Minutes", "Seconds"}, {}, Markings{"Day", "Hour", "Minute", "Second"}},
        {{"Days", "Hours", "Mins", "Secs"}, {}, Markings{"Day", "Hour", "Min", "Sec"}},
        {{"Days ", "Hours ", "Mins ", "Secs "},
         Markings{"Days ", "Hours ", "Mins ", "Secs"},
         Markings{"Day ", "Hour ", "Min ", "Sec "}},
        {{"Days ", "Hours ", "Minutes ", "Seconds "}, {}, Markings{"Day ", "Hour ", "Minute ", "Second "}},
        {{"D ", "H ", "M ", "S"}, {}, {}},
        {{"d ", "h ", "m ", "s "}, Markings{"d ", "h ", "m ", "s"}, {}},
    };
    return families;
}
}  // namespace

TimeSpan TimeConverter::ConvertToDateTime(int32_t seconds) {
    // Division truncates toward zero, so the parts share the sign of the input: 93784 gives 1, 2,
    // 3, 4 and -90 gives 0, 0, -1, -30.
    int32_t days = seconds / 86400;
    int32_t rest = seconds % 86400;
    return TimeSpan(days, rest / 3600, rest % 3600 / 60, rest % 3600 % 60);
}

DateTime TimeConverter::ConvertToDateTime(std::string_view text) {
    return GetSafeDateTime(text);
}

std::string TimeConverter::ToStoredText(DateTime value) {
    return value.ToIsoString();
}

std::optional<DateTime> TimeConverter::TryParseDateTime(std::string_view text) {
    // The round-trip form goes first so that the machine's culture has no say in a text written
    // that way; only what it rejects reaches the culture readings, where 03/04 may be March or
    // April.
    if (auto exact = DateTime::ParseRoundTrip(text)) return exact;
    if (auto current = DateTime::ParseCurrentCulture(text)) return current;
    return DateTime::ParseInvariant(text);
}

DateTime TimeConverter::GetSafeDateTime(DateTime value, std::optional<DateTime>) {
    return value;
}

DateTime TimeConverter::GetSafeDateTime(std::optional<std::string_view> value,
                                        std::optional<DateTime> defaultValue) {
    // Absence is not a parse failure: the default is passed over here even when one is given.
    if (!value) return DateTime::MinValue;
    if (auto parsed = TryParseDateTime(*value)) return *parsed;
    return defaultValue ? *defaultValue : TimeProvider::Current().Now();
}

std::string TimeConverter::GetTimeWithStartingZeroIfLessThan10(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

TimeSpan TimeConverter::FromDateTime(DateTime time) {
    // Month and year are dropped, and the day counts from 1, so midnight on the first of a month
    // reads as one day, not zero.
    return TimeSpan(time.Day(), time.Hour(), time.Minute(), time.Second());
}

// `member` must be 1 to 9, as it indexes the table directly. Singular markings replace the chosen
// plural last, unit by unit: with ShowLargest, 7261 seconds in family 4 give
// "2Hours1Minute1Second".
std::string TimeConverter::FormatMember(int member, TimeSpan span, bool fromDateTime,
                                        ShortDateFormats format) {
    const Family& family = Families()[member - 1];
    Markings m = fromDateTime && family.pluralOfDateTime ? *family.pluralOfDateTime : family.plural;
    if (family.singular) {
        const int components[4] = {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
        for (int i = 0; i < 4; ++i)
            if (components[i] == 1) m[i] = (*family.singular)[i];
    }
    return AddMarkings(span, {m.begin(), m.end()}, format);
}

std::string TimeConverter::Format10(TimeSpan span, bool fromDateTime, ShortDateFormats format) {
    Markings m = fromDateTime ? Markings{"d:", "h:", "m", "s"}
                              : Markings{DaysText() + ":", HoursText() + ":", MinutesText(), SecondsText()};
    // Without days and hours the minutes lead the text, so their marking gets the separator: 125
    // seconds read "2", the minutes text, ":", "5", the seconds text. Date-times never meet this
    // condition, as their day is at least 1.
    if (span.Days() == 0 && span.Hours() == 0 && span.Seconds() >= 0) m[2] += ":";
    return AddMarkings(span, {m.begin(), m.end()}, format);
}

#define TIME_CONVERTER_FAMILY(N)                                                         \
    std::string TimeConverter::FormatTime##N(int32_t seconds, ShortDateFormats format) { \
        return FormatMember(N, ConvertToDateTime(seconds), false, format);               \
    }                                                                                    \
    std::string TimeConverter::FormatTime##N(DateTime time, ShortDateFormats format) {   \
        return FormatMember(N, FromDateTime(time), true, format);                        \
    }
TIME_CONVERTER_FAMILY(1)
TIME_CONVERTER_FAMILY(2)
TIME_CONVERTER_FAMILY(3)
TIME_CONVERTER_FAMILY(4)
TIME_CONVERTER_FAMILY(5)
TIME_CONVERTER_FAMILY(6)
TIME_CONVERTER_FAMILY(7)
TIME_CONVERTER_FAMILY(8)
TIME_CONVERTER_FAMILY(9)
#undef TIME_CONVERTER_FAMILY

std::string TimeConverter::FormatTime10(int32_t seconds, ShortDateFormats format) {
    return Format10(ConvertToDateTime(seconds), false, format);
}

std::string TimeConverter::FormatTime10(DateTime time, ShortDateFormats format) {
    return Format10(FromDateTime(time), true, format);
}

std::string TimeConverter::AddMarkings(TimeSpan span, const std::vector<std::string>& markings,
                                       ShortDateFormats format) {
    Markings m;
    for (size_t i = 0; i < m.size() && i < markings.size(); ++i) m[i] = markings[i];
    Parts p(span);
    std::string text;
    switch (format) {
        case Format::ShowTwoLargest:
            text = ShowTwoLargestNumbers(p, m);
            break;
        case Format::ShowThreeLargest:
            text = ShowThreeLargestNumbers(p, m);
            break;
        // The Only formats print the component, not the total: 90000 seconds are 1 day and 1 hour,
        // so ShowOnlyHours gives 1 and not 25.
        case Format::ShowOnlyDays:
            text = p.D + m[0];
            break;
        case Format::ShowOnlyHours:
            text = p.H + m[1];
            break;
        case Format::ShowOnlyMinutes:
            text = p.M + m[2];
            break;
        case Format::ShowOnlySeconds:
            text = p.S + m[3];
            break;
        case Format::ShowSecondsOnlyWhenMinutes:
            text = ShowSecondsOnlyWhenMinutes(p, m);
            break;
        case Format::ShowMinutesOnlyWhenNotZero:
            text = ShowMinutesOnlyWhenNotZero(p, m);
            break;
        case Format::ShowLargest:
        default:
            break;
    }
    // ShowLargest and unknown formats arrive here with no text, as do the two- and three-unit
    // writers below a minute. `m` is still as filled above, because those writers change their own
    // copies.
    return text.empty() ? ShowFromFirstBiggerThanZero(p, m) : text;
}

std::string TimeConverter::GetFormattedTime(TimeSpan span, bool drop3Rd) {
    Parts p(span);
    auto P = GetTimeWithStartingZeroIfLessThan10;
    // The leading number is unpadded and the later ones padded: 1 day, 2 hours and 3 minutes give
    // "1", "02" and "03", each followed by its unit text. `drop3Rd` matters only from one hour up,
    // since below that two units at most are printed.
    if (p.days >= 1) {
        std::string text = p.D + DaysText() + ":" + P(p.hours) + HoursText();
        return drop3Rd ? text : text + ":" + P(p.minutes) + MinutesText();
    }
    if (p.hours >= 1) {
        std::string text = p.H + HoursText() + ":" + P(p.minutes) + MinutesText();
        return drop3Rd ? text : text + ":" + P(p.seconds) + SecondsText();
    }
    if (p.minutes >= 1) return p.M + MinutesText() + ":" + P(p.seconds) + SecondsText();
    return p.S + SecondsText();
}

namespace {
// The countdown of both timer strings, with the unit texts given.
std::string Countdown(TimeSpan span, const std::string& d, const std::string& h, const std::string& m,
                      const std::string& s) {
    int days = span.Days(), hours = span.Hours(), minutes = span.Minutes(), seconds = span.Seconds();
    // Smaller units are cut off, not rounded: 1 hour, 59 minutes and 59 seconds show as 01 and 59.
    if (days >= 1) return TwoDigits(days) + d + ":" + TwoDigits(hours) + h;
    if (hours >= 1) return TwoDigits(hours) + h + ":" + TwoDigits(minutes) + m;
    if (minutes >= 1) return TwoDigits(minutes) + m + ":" + TwoDigits(seconds) + s;
    return "00:" + (seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds)) + s;
}
}  // namespace

std::string TimeConverter::ToTimerString(TimeSpan span) {
    return Countdown(span, DaysText(), HoursText(), MinutesText(), SecondsText());
}

std::string TimeConverter::ToTimerStringNonLocalized(TimeSpan span) {
    return Countdown(span, "D", "H", "M", "S");
}
