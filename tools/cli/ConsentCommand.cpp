// kickstand-cli consent: the consent the device keeps (one JSON line), or that consent cleared
// so the next launch asks again.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/consent/ConsentStore.h"
#include "tools/cli/Command.h"

namespace consent_command {

int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "reset") {
        std::string error;
        if (!sdk::ConsentStore::Remove(&error)) {
            std::fprintf(stderr, "kickstand-cli consent: %s\n", error.c_str());
            return cli::kFailed;
        }
        return 0;
    }
    if (!args.empty()) {
        std::fprintf(stderr, "kickstand-cli consent: unknown argument '%s' (reset, or nothing)\n",
                     args[0].c_str());
        return cli::kBadInput;
    }
    // A bad state file is named by the store (on stderr) and shows as no consent kept.
    engine::LogCapture log;
    const sdk::StoredConsent state = sdk::ConsentStore::Read();
    const bool bad = log.Count(engine::LogLevel::Error) > 0;
    std::printf("%s\n", sdk::ConsentStore::ToJsonLine(state).c_str());
    return bad ? cli::kBadInput : 0;
}

}  // namespace consent_command

KS_CLI_COMMAND(
    consent, "consent",
    "  consent                                    the consent kept on the device (one JSON line)\n"
    "  consent reset                              clear it: the next launch asks again",
    &consent_command::Run);
