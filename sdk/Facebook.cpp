/*
 * Imitates the Facebook SDK's start with one flag kept in the current SdkRuntime. The flag begins
 * as the settings say, and Init sets it after the latency unless the settings say it never ends.
 */
#include "sdk/Facebook.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

struct FacebookRun {
    FacebookSettings settings = FacebookSettings::Load();
    // Must stay declared after settings, because members are initialised in declaration order and
    // this one reads it.
    bool initialised = settings.initialised;
};

FacebookRun& FacebookState() { return SdkRuntime::Current().State<FacebookRun>(); }

}  // namespace

FacebookSettings FacebookSettings::Load() {
    return LoadStandInSettings<FacebookSettings>(
        "facebook", [](const SettingsObject& root, FacebookSettings& s) {
            root.AllowOnly({"initialised", "init"});
            s.initialised = root.Bool("initialised", s.initialised);
            const SettingsObject init = root.Object("init");
            init.AllowOnly({"outcome", "latency"});
            s.initCompletes =
                init.Choice<bool>("outcome", true, {{"completes", true}, {"neverEnds", false}});
            s.latency = init.Seconds("latency", 0);
        });
}

bool FB::IsInitialized() {
    const bool initialised = FacebookState().initialised;
    LogLine line = AnalyticsLog::Line("facebook", "isInitialized");
    line["initialised"] = initialised;
    AnalyticsLog::Append(line);
    return initialised;
}

void FB::Init(std::function<void()> onInitComplete) {
    AnalyticsLog::Append(AnalyticsLog::Line("facebook", "init"));
    FacebookRun& run = FacebookState();
    // The callback is dropped here and the flag stays as it was; only the log line shows the call.
    if (!run.settings.initCompletes) return;
    // The run's state is captured by reference, so it must still exist when the latency is over.
    SdkRuntime::Current().OnMainThread(run.settings.latency,
                                       [&run, done = std::move(onInitComplete)] {
                                           // Set before the callback, so that IsInitialized
                                           // already answers true inside it.
                                           run.initialised = true;
                                           // Calling an empty std::function would throw, so Init
                                           // also works without a callback.
                                           if (done) done();
                                       });
}

}  // namespace sdk
