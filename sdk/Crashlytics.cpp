/*
 * Writes each reported exception to the analytics log, keeping only its what() text.
 */
#include "sdk/Crashlytics.h"

#include "sdk/AnalyticsLog.h"

namespace sdk {

void Crashlytics::LogException(const std::exception& exception) {
    LogLine line = AnalyticsLog::Line("crashlytics", "logException");
    line["message"] = exception.what();
    AnalyticsLog::Append(line);
}

}  // namespace sdk
