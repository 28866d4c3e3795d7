/*
 * Records ad-revenue calls in the analytics log and keeps a single started flag in the current
 * SdkRuntime. start sets the flag and logAdRevenue copies it into each report; no report is
 * refused for lack of it.
 */
#include "sdk/AppsFlyerAdRevenue.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"

namespace sdk {
namespace {

struct AdRevenueRun {
    bool started = false;
};

}  // namespace

void AppsFlyerAdRevenue::setIsDebug(bool debug) {
    LogLine line = AnalyticsLog::Line("adrevenue", "setIsDebug");
    line["debug"] = debug;
    AnalyticsLog::Append(line);
}

// Starting again adds another log line and leaves the flag set.
void AppsFlyerAdRevenue::start() {
    AnalyticsLog::Append(AnalyticsLog::Line("adrevenue", "start"));
    SdkRuntime::Current().State<AdRevenueRun>().started = true;
}

bool AppsFlyerAdRevenue::isStarted() { return SdkRuntime::Current().State<AdRevenueRun>().started; }

void AppsFlyerAdRevenue::logAdRevenue(
    const std::string& monetizationNetwork, const std::string& mediationNetwork,
    const std::string& currency, double revenue,
    const std::vector<std::pair<std::string, std::string>>& additionalParameters) {
    LogLine line = AnalyticsLog::Line("adrevenue", "logAdRevenue");
    line["monetizationNetwork"] = monetizationNetwork;
    line["mediationNetwork"] = mediationNetwork;
    line["currency"] = currency;
    line["revenue"] = revenue;
    line["params"] = AnalyticsLog::TextParams(additionalParameters);
    // Taken at the moment of the report, so a later start does not change lines already written.
    line["started"] = isStarted();
    AnalyticsLog::Append(line);
}

}  // namespace sdk
