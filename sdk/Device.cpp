/*
 * Loads the device settings and passes the reachability to the engine's Application, keeping no
 * copy here, so a changed file takes effect only when ApplySettings is called again.
 */
#include "sdk/Device.h"

#include "engine/core/Application.h"
#include "sdk/StandInSettings.h"

namespace sdk {

void Device::ApplySettings() {
    using R = engine::NetworkReachability;
    struct DeviceSettings {
        // The fallback: with no "reachability" key the run counts as connected over the local
        // network.
        R reachability = R::ReachableViaLocalArea;
    };
    const auto s = LoadStandInSettings<DeviceSettings>(
        "device", [](const SettingsObject& root, DeviceSettings& d) {
            root.AllowOnly({"reachability"});
            d.reachability = root.Choice<R>("reachability", d.reachability,
                                            {{"ReachableViaLocalArea", R::ReachableViaLocalArea},
                                             {"ReachableViaCarrier", R::ReachableViaCarrier},
                                             {"NotReachable", R::NotReachable}});
        });
    engine::Application::SetInternetReachability(s.reachability);
}

}  // namespace sdk
