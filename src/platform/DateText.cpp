/*
 * Converts between calendar dates and OLE DATE doubles, and formats them as US short text.
 * DateFromTm and TmFromDate both go through a day count from 1970-01-01 (DaysFromCivil and
 * CivilFromDays), shifted by kDay0 so that 12/30/1899 is day 0. GetGenerationDate keeps, per
 * thread, the last second it converted.
 */
#include "DateText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before; 1970-01-01
    // traces to y 1969, era 4, yoe 369, doy 306, doe 135080, and returns 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months counted from March come back to 1..12 here, and January and February move the year up
    // by one on the next line.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// With 1970-01-01 as 0, 1899-12-30 comes out as -25569, so subtracting it makes 12/30/1899 day 0
// and 1/1/1970 day 25569.
constexpr long long kDay0 = DaysFromCivil(1899, 12, 30);

}  // namespace

DATE drevik::DateFromTm(const std::tm& tm)
{
    long long days = DaysFromCivil(tm.tm_year + 1900LL, static_cast<unsigned>(tm.tm_mon + 1),
                                   static_cast<unsigned>(tm.tm_mday))
                     - kDay0;
    double time = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
    // Before day 0 the whole part counts back while the time still counts forward.
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

bool drevik::TmFromDate(DATE date, std::tm& tm)
{
    if (!std::isfinite(date) || std::fabs(date) > 2958465.0 + 1)  // past 12/31/9999
        return false;
    double whole = std::trunc(date);
    long long days = static_cast<long long>(whole);
    // The fraction is taken without its sign and rounded to whole seconds: -1.25 gives days -1 and
    // 21600 seconds, 6:00:00 on 12/29/1899.
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    // A fraction that rounds up to a whole day carries into the next day, away from zero.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    long long y;
    unsigned m, d;
    CivilFromDays(days + kDay0, y, m, d);
    tm = std::tm{};
    tm.tm_year = static_cast<int>(y - 1900);
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    tm.tm_hour = static_cast<int>(seconds / 3600);
    tm.tm_min = static_cast<int>(seconds / 60 % 60);
    tm.tm_sec = static_cast<int>(seconds % 60);
    tm.tm_isdst = -1;
    return true;
}

CString drevik::FormatDateText(DATE date)
{
    std::tm tm;
    if (!drevik::TmFromDate(date, tm))
        return CString();
    // A tm_year of -1 is 1899, so this is day 0: 0.5 formats as "12:00:00 PM" alone, and 1.0 as
    // "12/31/1899" alone.
    bool dayZero = tm.tm_year == -1 && tm.tm_mon == 11 && tm.tm_mday == 30;
    bool midnight = tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0;
    CString text;
    if (!dayZero)
        text.Format("%d/%d/%d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    if (dayZero || !midnight) {
        int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
        text.AppendFormat("%s%d:%02d:%02d %s", dayZero ? "" : " ", hour12, tm.tm_min, tm.tm_sec,
                          tm.tm_hour < 12 ? "AM" : "PM");
    }
    return text;
}

DATE drevik::GetGenerationDate()
{
    // Each thread keeps the last second it turned into a date: writers ask once per file.
    struct Converted {
        bool utc = false;
        std::time_t second = -1;
        DATE date = 0;
    };
    thread_local Converted last;
    auto convert = [](bool utc, std::time_t second) {
        // Calls within the same second from the same source reuse the cached date.
        if (last.second == second && last.utc == utc)
            return true;
        std::tm tm{};
        if (!(utc ? gmtime_r(&second, &tm) : localtime_r(&second, &tm)))
            return false;
        last = Converted{utc, second, drevik::DateFromTm(tm)};
        return true;
    };
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    // The variable counts only as a whole decimal number with nothing after it, in range and not
    // negative; otherwise local now is used.
    if (epoch && *epoch) {
        char* end = nullptr;
        errno = 0;
        long long seconds = std::strtoll(epoch, &end, 10);
        if (errno == 0 && *end == 0 && seconds >= 0 && convert(true, static_cast<std::time_t>(seconds)))
            return last.date;
    }
    // A zeroed tm is day 0 of January 1900, so a failing localtime_r yields 1.0, 12/31/1899.
    if (!convert(false, std::time(nullptr)))
        return drevik::DateFromTm(std::tm{});
    return last.date;
}
