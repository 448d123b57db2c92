/*
 * Builds, converts, prints and reads calendar times held as one count of ticks. Calendar fields
 * are derived from the ticks through a day number relative to 1970, and TryCreate goes the other
 * way. Conversions between local time and UTC ask the C library for the offset and clamp the
 * result to the valid range. Format walks a pattern letter by letter. The parsers read numbers
 * with a TextScanner, then share Finish, which takes the zone suffix, insists on the end of the
 * text and builds the value.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/TextScanner.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;

// Indexed by the Weekday value, so Sunday has to stay first.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// What the lenient reader and the general form need of a culture. The build has one current
// culture, en-US; it orders dates like the invariant culture, so texts of either read the same.
struct Culture {
    const char* generalPattern;
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
    bool monthFirst;
    const char* am;
    const char* pm;
};
constexpr Culture kCurrentCulture{
    "M/d/yyyy h:mm:ss tt", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", true, "AM", "PM"};
constexpr Culture kInvariantCulture{
    "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", true, "AM", "PM"};

// Division that rounds down where C++ rounds toward zero: FloorDiv(-1, 12) is -1, not 0. Dates
// before an epoch and months counted backwards depend on it. The callers pass a positive `b`.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from 1 March here, which puts the leap day at the very end; January and
    // February therefore belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. 1 March gives (153 * 0 + 2) / 5 + 1 - 1 = 0, and 1
    // January, as month 10, gives 1532 / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 is the distance from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, using the same March-based years. For z = 0 the shifted day is
// 719468, so era = 4, doe = 135080, yoe = 369, doy = 306 and mp = 10. That gives day 1, month 1
// and year 369 + 1600 + 1 = 1970.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int>(m),
                 static_cast<int>(d)};
}

constexpr int64_t kDaysBeforeYear1 = -719162;  // DaysFromCivil(1, 1, 1)

// Ticks are never negative in a DateTime, so the plain division already rounds down to the whole
// day.
Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay + kDaysBeforeYear1);
}

// The zone's offset from UTC at a UTC moment, from the C library (which reads TZ).
int64_t OffsetAtUtc(int64_t utcTicks) {
    // Rounding down keeps a moment before 1970 with a fraction of a second in the second it
    // belongs to.
    std::time_t t =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm parts{};
    ::tzset();
    // A time the C library cannot convert is treated as having no offset.
    if (!::localtime_r(&t, &parts)) return 0;
    return static_cast<int64_t>(parts.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The offset that applies to a local wall-clock time. In a gap or an overlap of a daylight
// saving change the offset of the moment just after the change wins.
int64_t OffsetAtLocal(int64_t localTicks) {
    // The first lookup reads the local ticks as if they were UTC, which can land on the wrong side
    // of a change. Say the offset goes from +1 to +2 hours at 01:00 UTC: local 01:30 guesses +2,
    // then the second lookup asks at 23:30 UTC of the day before and gets +1.
    int64_t guess = OffsetAtUtc(localTicks);
    return OffsetAtUtc(localTicks - guess);
}

// Takes 128 bits because ticks plus a large span can overflow 64 bits before there is a chance to
// clamp.
DateTime Clamped(__int128 ticks, DateTimeKind kind) {
    if (ticks < 0) return DateTime(int64_t{0}, kind);
    if (ticks > DateTime::MaxTicks) return DateTime(DateTime::MaxTicks, kind);
    return DateTime(static_cast<int64_t>(ticks), kind);
}

// Two hours print as "+2", "+02" or "+02:00" for a width of 1, 2 or at least 3. The sign is
// written first and the rest computed from the absolute value, so minus 330 minutes gives
// "-05:30".
void AppendOffset(std::string& out, int64_t offsetTicks, int width) {
    out += offsetTicks < 0 ? '-' : '+';
    int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    AppendPadded(out, minutes / 60, width == 1 ? 1 : 2);
    if (width >= 3) {
        out += ':';
        AppendPadded(out, minutes % 60, 2);
    }
}

// Null means the letter is no standard form, and Format then treats it as a custom pattern. The
// results must stay longer than one character, because Format calls itself with them.
const char* StandardPattern(char c) {
    switch (c) {
        case 'd':
            return kCurrentCulture.shortDate;
        case 'D':
            return kCurrentCulture.longDate;
        case 't':
            return kCurrentCulture.shortTime;
        case 'T':
            return kCurrentCulture.longTime;
        case 'g':
            return "M/d/yyyy h:mm tt";
        case 'G':
            return kCurrentCulture.generalPattern;
        case 'o':
        case 'O':
            return "yyyy-MM-ddTHH:mm:ss.fffffffK";
        case 's':
            return "yyyy-MM-ddTHH:mm:ss";
        case 'u':
            return "yyyy-MM-dd HH:mm:ssZ";
        default:
            return nullptr;
    }
}

// A suffix as read from the text. With `present` false the wall-clock value is left as it is,
// which differs from an explicit offset of zero.
struct Zone {
    bool present = false;
    bool utc = false;
    int64_t offsetTicks = 0;
};

// "Z", "+hh", "+hh:mm" or "+hhmm"; nothing is also fine. False for a malformed suffix.
bool ReadZone(TextScanner& s, Zone& zone) {
    if (s.SkipAny("Zz")) {
        zone = Zone{true, true, 0};
        return true;
    }
    char sign = s.SkipAny("+-");
    if (!sign) return true;
    int64_t hours = 0, minutes = 0;
    if (s.ReadDigits(hours, 2, 2) == 0) return false;
    if (s.Skip(':')) {
        if (s.ReadDigits(minutes, 2, 2) == 0) return false;
    } else {
        // The count is ignored because minutes are optional without a colon: "+02" leaves them at
        // 0.
        s.ReadDigits(minutes, 2, 2);
    }
    if (hours > 14 || minutes > 59) return false;
    int64_t offset = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
    zone = Zone{true, false, sign == '-' ? -offset : offset};
    return true;
}

// A wall-clock value read together with a zone suffix becomes the moment it names: UTC when the
// caller keeps the kind and the suffix was "Z", else local time.
DateTime ApplyZone(DateTime wall, const Zone& zone, bool keepUtc) {
    if (!zone.present) return wall;
    // The offset says how far the wall clock is ahead of UTC, so it is subtracted: 12:00 with
    // "+02:00" is 10:00 UTC.
    DateTime utc = Clamped(static_cast<__int128>(wall.Ticks()) - zone.offsetTicks, DateTimeKind::Utc);
    if (zone.utc && keepUtc) return utc;
    return utc.ToLocalTime();
}

// Clock fields as read, with `fraction` in ticks. The zero defaults make a text without a time
// mean midnight.
struct TimeParts {
    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
};

// "H:mm[:ss[.fffffff]]" with an optional designator of `culture`.
// "hh:mm[:ss[.fraction]]", each number with at least `minDigits` digits.
bool ReadClock(TextScanner& s, int minDigits, TimeParts& t) {
    if (s.ReadDigits(t.hour, minDigits, 2) == 0 || !s.Skip(':') ||
        s.ReadDigits(t.minute, minDigits, 2) == 0) {
        return false;
    }
    if (s.Skip(':')) {
        if (s.ReadDigits(t.second, minDigits, 2) == 0) return false;
        if (s.SkipAny(".,") && !s.ReadFractionTicks(t.fraction)) return false;
    }
    return true;
}

bool ReadTime(TextScanner& s, const Culture& culture, TimeParts& t) {
    if (!ReadClock(s, 1, t)) return false;
    size_t beforeBlanks = s.position();
    s.SkipBlanks();
    bool am = s.SkipWord(culture.am);
    bool pm = !am && s.SkipWord(culture.pm);
    if (!am && !pm) {
        // With no designator the blanks are given back, so the scanner stands right after the
        // clock, as if they had not been looked at.
        s.Seek(beforeBlanks);
        return true;
    }
    // A designator needs a 12-hour clock, so "13:00 PM" is refused. 12 is the special case: "12:30
    // AM" becomes 0:30, while "12:30 PM" stays 12:30.
    if (t.hour > 12) return false;
    if (pm && t.hour < 12) t.hour += 12;
    if (am && t.hour == 12) t.hour = 0;
    return true;
}

// A coarse range check before narrowing to int. 31 April gets through it and is refused by
// TryCreate, which knows the month lengths. The fraction is added last because TryCreate takes
// nothing finer than milliseconds.
std::optional<DateTime> Build(int64_t y, int64_t mo, int64_t d, const TimeParts& t) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59) {
        return std::nullopt;
    }
    auto date =
        DateTime::TryCreate(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                            static_cast<int>(t.hour), static_cast<int>(t.minute), static_cast<int>(t.second));
    if (!date) return std::nullopt;
    return date->AddTicks(t.fraction);
}

// The zone suffix and the end of the text, then the value.
std::optional<DateTime> Finish(TextScanner& s, int64_t y, int64_t mo, int64_t d, const TimeParts& t,
                               bool keepUtc) {
    Zone zone;
    if (!ReadZone(s, zone)) return std::nullopt;
    s.SkipBlanks();
    // Leftover text fails the whole reading, so a value is never made from a prefix.
    if (!s.AtEnd()) return std::nullopt;
    auto wall = Build(y, mo, d, t);
    if (!wall) return std::nullopt;
    return ApplyZone(*wall, zone, keepUtc);
}

std::optional<DateTime> ParseCulture(std::string_view text, const Culture& culture) {
    TextScanner s(text);
    s.SkipBlanks();
    int64_t n1 = 0, n2 = 0, n3 = 0;
    int c1 = s.ReadDigits(n1, 1, 4);
    char sep = s.SkipAny("/-.");
    // The second separator must equal the first, so "1/2-2024" is refused.
    if (c1 == 0 || !sep || s.ReadDigits(n2, 1, 2) == 0 || !s.Skip(sep)) return std::nullopt;
    int c3 = s.ReadDigits(n3, 1, 4);
    int64_t year = 0, month = 0, day = 0;
    // The digit counts decide the order. Four digits first mean year, month, day in either
    // culture; otherwise the year comes last. A group of three digits at either end is refused.
    if (c1 == 4 && c3 >= 1 && c3 <= 2) {
        year = n1, month = n2, day = n3;
    } else if (c1 <= 2 && (c3 == 4 || (c3 >= 1 && c3 <= 2))) {
        month = culture.monthFirst ? n1 : n2;
        day = culture.monthFirst ? n2 : n1;
        // Two-digit years turn over after 29: 29 gives 2029 and 30 gives 1930.
        year = c3 == 4 ? n3 : (n3 <= 29 ? 2000 + n3 : 1900 + n3);
    } else {
        return std::nullopt;
    }
    TimeParts time;
    size_t afterDate = s.position();
    // A "T" promises a time, so one without digits after it is an error. After mere blanks the
    // time is optional, and the scanner goes back to the end of the date.
    bool separated = s.SkipAny("Tt") != '\0';
    if (!separated) s.SkipBlanks();
    if (s.Peek() >= '0' && s.Peek() <= '9') {
        if (!ReadTime(s, culture, time)) return std::nullopt;
    } else if (separated) {
        return std::nullopt;
    } else {
        s.Seek(afterDate);
    }
    s.SkipBlanks();
    // With keepUtc false even a "Z" suffix ends up as local time, unlike in ParseRoundTrip.
    return Finish(s, year, month, day, time, false);
}

}  // namespace

const char* WeekdayName(Weekday day) {
    return kDayNames[static_cast<int>(day) % 7];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!made) throw std::out_of_range("DateTime: no such date or time");
    *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it, and the calendar check on the day comes
    // last.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    // Shifts the 1970-based day number so that 1 January of year 1 is day 0. For 1 January 1970 it
    // gives 719162 days, which times the ticks per day is UnixEpochTicks.
    int64_t days = DaysFromCivil(year, month, day) - kDaysBeforeYear1;
    int64_t ticks = days * kTicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + since.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An impossible month has 0 days, so no day can be valid in it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    int64_t days = ticks_ / kTicksPerDay + kDaysBeforeYear1;
    // Distance from 1 January of the same year, plus 1 because the count starts at 1.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Add(TimeSpan span) const {
    return Clamped(static_cast<__int128>(ticks_) + span.Ticks(), kind_);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(ticks_);
    // Months are counted in one running number, so crossing a year needs no special case. 31
    // January 2024 plus 1 gives 24289, which is year 2024 and month 24289 - 24288 + 1 = 2, and the
    // day is cut to 29. Minus 1 gives 24287, December 2023.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int64_t year = FloorDiv(index, 12);
    if (year < 1) return DateTime(int64_t{0}, kind_);
    if (year > 9999) return DateTime(MaxTicks, kind_);
    int month = static_cast<int>(index - year * 12) + 1;
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    // Year, month and day are in range by now, so the optional always holds a value. The time of
    // day is added as a span to keep ticks below a millisecond.
    return TryCreate(static_cast<int>(year), month, day, 0, 0, 0, 0, kind_)->Add(TimeOfDay());
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return Clamped(static_cast<__int128>(ticks_) + OffsetAtUtc(ticks_), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return Clamped(static_cast<__int128>(ticks_) - OffsetAtLocal(ticks_), DateTimeKind::Utc);
}

TimeSpan DateTime::UtcOffset() const {
    if (kind_ == DateTimeKind::Utc) return TimeSpan::Zero;
    return TimeSpan(OffsetAtLocal(ticks_));
}

std::string DateTime::ToString() const {
    return Format(kCurrentCulture.generalPattern);
}
std::string DateTime::ToInvariantString() const {
    return Format(kInvariantCulture.generalPattern);
}
std::string DateTime::ToRoundTripString() const {
    return Format("o");
}
std::string DateTime::ToIsoString() const {
    return Format("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
}

std::string DateTime::Format(std::string_view pattern) const {
    // One character alone is looked up as a standard form first; a letter without one, such as
    // "y", goes on as a custom pattern.
    if (pattern.size() == 1) {
        if (const char* standard = StandardPattern(pattern[0])) return Format(standard);
    }
    // The "%" marks a single letter as custom: "d" prints the short date, "%d" just the day
    // number.
    if (pattern.size() == 2 && pattern[0] == '%') pattern.remove_prefix(1);
    Civil c = CivilOf(ticks_);
    std::string out;
    TextScanner p(pattern);
    while (!p.AtEnd()) {
        if (p.TakeLiteral(out)) continue;
        char ch = p.Peek();
        // The length of the run of equal letters picks the form. A case that handles one character
        // at a time sets it back to 1, since the scanner moves on by `run` at the end of the loop.
        int run = p.RunLength();
        switch (ch) {
            case 'y':
                if (run <= 2) {
                    AppendPadded(out, c.year % 100, run);
                } else {
                    AppendPadded(out, c.year, run);
                }
                break;
            case 'M':
                if (run >= 4) {
                    out += kMonthNames[c.month - 1];
                } else if (run == 3) {
                    out += std::string_view(kMonthNames[c.month - 1]).substr(0, 3);
                } else {
                    AppendPadded(out, c.month, run);
                }
                break;
            case 'd':
                if (run >= 4) {
                    out += WeekdayName(DayOfWeek());
                } else if (run == 3) {
                    out += std::string_view(WeekdayName(DayOfWeek())).substr(0, 3);
                } else {
                    AppendPadded(out, c.day, run);
                }
                break;
            case 'H':
                AppendPadded(out, Hour(), run >= 2 ? 2 : 1);
                break;
            case 'h':
                // A 12-hour clock has no 0: hour 0 and hour 12 both print 12, and 13 prints 1.
                AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, run >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, Minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, Second(), run >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                std::string digits;
                // All seven digits are written and then cut, never rounded: 1299999 ticks print as
                // "12" for "ff".
                AppendPadded(digits, ticks_ % TimeSpan::TicksPerSecond, 7);
                digits.resize(static_cast<size_t>(run > 7 ? 7 : run));
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When "F" leaves no digits, the point before it goes too, so a whole second
                    // prints as "10:20:30" and not "10:20:30.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const char* designator = Hour() < 12 ? kCurrentCulture.am : kCurrentCulture.pm;
                out += run >= 2 ? std::string(designator) : std::string(1, designator[0]);
                break;
            }
            case 'K':
                // An unspecified kind matches neither test and prints nothing, which
                // ParseRoundTrip reads back as unspecified.
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                if (kind_ == DateTimeKind::Local) AppendOffset(out, UtcOffset().Ticks(), 3);
                run = 1;
                break;
            case 'z':
                AppendOffset(out, UtcOffset().Ticks(), run);
                break;
            default:
                out += ch;
                run = 1;
                break;
        }
        p.Seek(p.position() + static_cast<size_t>(run));
    }
    return out;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    TextScanner s(text);
    s.SkipBlanks();
    int64_t y = 0, mo = 0, d = 0;
    if (s.ReadDigits(y, 4, 4) == 0 || !s.Skip('-') || s.ReadDigits(mo, 2, 2) == 0 || !s.Skip('-') ||
        s.ReadDigits(d, 2, 2) == 0) {
        return std::nullopt;
    }
    TimeParts t;
    // Once a "T" or a blank follows the date, a clock with two-digit fields must come after it. A
    // text that ends at the date, or goes straight to a zone suffix, keeps midnight.
    if (s.SkipAny("Tt ") && !ReadClock(s, 2, t)) return std::nullopt;
    return Finish(s, y, mo, d, t, true);
}

std::optional<DateTime> DateTime::ParseCurrentCulture(std::string_view text) {
    return ParseCulture(text, kCurrentCulture);
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    return ParseCulture(text, kInvariantCulture);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (auto current = ParseCurrentCulture(text)) return current;
    return ParseInvariant(text);
}

}  // namespace engine
