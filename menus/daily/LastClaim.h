#pragma once
// The time of the last daily claim ("LastClaim"), read one way by the menu (which opens the
// daily reward when a day has passed) and by the day views (which decide what can be
// claimed). Absent, it reads as the earliest date-time, so the first day is due; text that is
// not a date-time (a damaged store) reads the same way and is logged the first time it is
// read, so the player can claim the day that is due rather than lose it.
#include <string>

#include "menus/daily/ClaimClock.h"

namespace LastClaim {

ClaimClock::Seconds Read();
// Whole days from the last claim to now.
long long DaysSince();

// Forgets which unreadable text was logged (a new process; for tests).
void ResetReports();

}  // namespace LastClaim
