#pragma once
// Local date and time for the daily reward and the first-launch date, in the device culture's
// text forms (this build uses the invariant culture: general "MM/dd/yyyy HH:mm:ss", short
// "MM/dd/yyyy"). Tests set the clock.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class ClaimClock {
public:
    using Seconds = std::chrono::sys_seconds;  // local wall-clock time, no zone

    // Now on the local wall clock, or the time set for tests.
    static Seconds Now();
    static void SetNow(std::optional<Seconds> now);

    static std::string Format(Seconds t);     // general form
    static std::string ShortDate(Seconds t);  // short date form
    // The general form back; nothing for text in another form.
    static std::optional<Seconds> Parse(std::string_view text);
    // The earliest representable date-time, as text: what an absent claim reads as.
    static std::string MinValueText();
    // Whole days of (to - from), rounded toward zero.
    static long long WholeDays(Seconds from, Seconds to);
    static Seconds Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
};
