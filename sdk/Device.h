#pragma once
// The device as the stand-ins see it (settings/device.json): the run's network reachability.
//
//   {"reachability": "ReachableViaLocalArea"}   (or "ReachableViaCarrier", "NotReachable")
namespace sdk {

class Device {
public:
    // Sets the application's reachability for this run from the settings.
    static void ApplySettings();
};

}  // namespace sdk
