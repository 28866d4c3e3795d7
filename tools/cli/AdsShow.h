#pragma once
// kickstand-cli ads show: interstitial or rewarded requests on the real ads manager, headless.
#include <string>
#include <vector>

namespace ads_command {

// args: "show", the kind ("inter" or "reward"), then the options.
int Show(const std::vector<std::string>& args);

}  // namespace ads_command
