#pragma once
// Stand-in for AppsFlyer's ad-revenue module: debug mode, start, and revenue reports. A report
// made before the module was started is accepted as the module accepts it, and marked so in
// the analytics log ("started": false).
#include <string>
#include <utility>
#include <vector>

namespace sdk {

class AppsFlyerAdRevenue {
public:
    static void setIsDebug(bool debug);
    static void start();
    static bool isStarted();
    static void logAdRevenue(
        const std::string& monetizationNetwork, const std::string& mediationNetwork,
        const std::string& currency, double revenue,
        const std::vector<std::pair<std::string, std::string>>& additionalParameters);
};

}  // namespace sdk
