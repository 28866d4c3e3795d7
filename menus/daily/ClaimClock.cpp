/*
 * Turns the local wall clock into a zone-less count of seconds and back into month-first text, so
 * that a stored time can be read again and compared. Format writes the layout that Parse accepts,
 * and both ways of building a time end in Make. A time given to SetNow replaces the system clock
 * in Now until it is set back to nullopt.
 */
#include "menus/daily/ClaimClock.h"

#include <cstdio>
#include <ctime>

namespace {
std::optional<ClaimClock::Seconds> g_now;
}

ClaimClock::Seconds ClaimClock::Now() {
    if (g_now) return *g_now;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return Make(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                local.tm_hour, local.tm_min, local.tm_sec);
}

void ClaimClock::SetNow(std::optional<Seconds> now) { g_now = now; }

ClaimClock::Seconds ClaimClock::Make(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
           minutes{minute} + std::chrono::seconds{second};
}

std::string ClaimClock::Format(Seconds t) {
    using namespace std::chrono;
    // floor, unlike truncation, keeps the time of day at zero or above for times before 1970.
    const sys_days d = floor<days>(t);
    const year_month_day ymd{d};
    const hh_mm_ss<std::chrono::seconds> hms{t - d};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buf;
}

std::string ClaimClock::ShortDate(Seconds t) { return Format(t).substr(0, 10); }

std::optional<ClaimClock::Seconds> ClaimClock::Parse(std::string_view text) {
    unsigned month = 0, day = 0;
    int year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string s(text);
    // A character after the seconds fills tail and makes the count 7, so trailing text is refused.
    if (std::sscanf(s.c_str(), "%u/%u/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // ok() refuses dates such as 02/30, which sscanf lets through.
    if (!ymd.ok() || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return Make(year, month, day, hour, minute, second);
}

std::string ClaimClock::MinValueText() { return "01/01/0001 00:00:00"; }

long long ClaimClock::WholeDays(Seconds from, Seconds to) {
    // 47 hours give 1, and 23 hours give 0.
    return std::chrono::duration_cast<std::chrono::days>(to - from).count();
}
