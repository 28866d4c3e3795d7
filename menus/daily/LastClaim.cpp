#include "menus/daily/LastClaim.h"

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace {
// The unreadable text last logged: the menu and every day view read the key on each showing.
std::string& Reported() {
    static std::string reported;
    return reported;
}
}  // namespace

namespace LastClaim {

ClaimClock::Seconds Read() {
    const std::string text =
        engine::Preferences::GetString(PrefKeys::LastClaim, ClaimClock::MinValueText());
    if (auto t = ClaimClock::Parse(text)) return *t;
    if (Reported() != text) {
        Reported() = text;
        engine::Log::Error("Preferences: \"LastClaim\" holds \"" + text +
                           "\", not a date-time; read as never claimed");
    }
    return *ClaimClock::Parse(ClaimClock::MinValueText());
}

long long DaysSince() { return ClaimClock::WholeDays(Read(), ClaimClock::Now()); }

void ResetReports() { Reported().clear(); }

}  // namespace LastClaim
