// Calendar arithmetic on local civil time.
#include "engine/platform/clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ka {

namespace {
using namespace std::chrono;

// Calendar fields are turned into a count of seconds from the first day of year 1 and back, and
// adding time goes through that round trip. No time zone enters the arithmetic: a day counts 86400
// seconds. Only SystemClock::now() consults the device's zone, to fill the fields.
sys_days to_days(int y, int m, int d) {
    return sys_days(year_month_day(std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                   std::chrono::day(static_cast<unsigned>(d))));
}
const sys_days kEpoch = to_days(1, 1, 1);
}  // namespace

bool LocalDateTime::valid() const {
    // The ranges are checked before the casts, since chrono's month and day do not reliably hold
    // values above 255. The ok() call below then rejects dates such as 30 February.
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    return year >= 1 && this->year <= 9999 && ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

double LocalDateTime::civil_seconds() const {
    const auto days = (to_days(year, month, day) - kEpoch).count();
    // 01:00 on 2 January of year 1 gives 1 * 86400 + 3600 = 90000.
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second + subsecond;
}

LocalDateTime LocalDateTime::from_civil_seconds(double seconds) {
    // Rounding down keeps the rest of the day positive: -1 second becomes day -1 with 86399
    // seconds left, which is 23:59:59 on the day before.
    const double whole_days = std::floor(seconds / 86400.0);
    double rest = seconds - whole_days * 86400.0;
    const year_month_day ymd{kEpoch + days(static_cast<long>(whole_days))};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600.0);
    rest -= t.hour * 3600.0;
    t.minute = static_cast<int>(rest / 60.0);
    rest -= t.minute * 60.0;
    t.second = static_cast<int>(rest);
    t.subsecond = rest - t.second;
    return t;
}

std::optional<LocalDateTime> LocalDateTime::parse_iso(const std::string& text) {
    LocalDateTime t;
    int consumed = 0;
    // %n stores how many characters were read and does not count towards the 6. Comparing it with
    // the length refuses trailing text, such as a "Z" after the seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &consumed) == 6 &&
        consumed == static_cast<int>(text.size()) && t.valid())
        return t;
    // The failed attempt may have filled some fields and the count, so both start afresh for the
    // form without seconds.
    t = {};
    consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &consumed) ==
            5 &&
        consumed == static_cast<int>(text.size()) && t.valid())
        return t;
    return std::nullopt;
}

std::string LocalDateTime::month_day_year() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", month, day, year);
    return buf;
}

std::string LocalDateTime::iso() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

LocalDateTime SystemClock::now() const {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    LocalDateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    // tm_sec may be 60 in a leap second, which valid() would refuse.
    out.second = std::min(local.tm_sec, 59);
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    out.subsecond = static_cast<double>(micros) / 1e6;
    return out;
}

}  // namespace ka
