#pragma once
// Stand-in for the store's in-app update service (settings/app-update.json): whether an update
// is available, and the flexible flow (downloaded in the background, installed when the app
// asks) and the immediate flow (the store's full-screen update, installed at its end). Each
// answers on the main thread after its delay, with the outcome the settings say, or never.
// As shipped no update is available.
//
//   {"availability": "UpdateNotAvailable", "availableVersionCode": 0,
//    "flexibleAllowed": true, "immediateAllowed": true,
//    "check": {"delay": 0, "error": null, "never": false},
//    "flexible": {"delay": 0, "outcome": "Downloaded", "never": false},
//    "immediate": {"delay": 0, "outcome": "Installed", "never": false}}
// availability: Unknown, UpdateNotAvailable, UpdateAvailable; a flow's outcome: Downloaded
// (flexible only), Installed, Failed or Canceled.
#include <functional>
#include <optional>
#include <string>

namespace sdk {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable };
enum class AppUpdateType { Flexible, Immediate };
enum class InstallStatus {
    Pending,
    Downloading,
    Downloaded,
    Installing,
    Installed,
    Failed,
    Canceled
};
const char* UpdateAvailabilityName(UpdateAvailability availability);
const char* InstallStatusName(InstallStatus status);

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
    bool flexibleAllowed = false;
    bool immediateAllowed = false;
    bool IsUpdateTypeAllowed(AppUpdateType type) const {
        return availability == UpdateAvailability::UpdateAvailable &&
               (type == AppUpdateType::Flexible ? flexibleAllowed : immediateAllowed);
    }
};

struct AppUpdateSettings {
    struct Flow {
        double delay = 0;  // (s, real time) from the start to the outcome
        InstallStatus outcome = InstallStatus::Installed;
        bool never = false;
    };
    UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
    int availableVersionCode = 0;
    bool flexibleAllowed = true, immediateAllowed = true;
    struct Check {
        double delay = 0;
        std::optional<std::string> error;
        bool never = false;
    } check;
    Flow flexible{0, InstallStatus::Downloaded, false};
    Flow immediate{0, InstallStatus::Installed, false};

    static AppUpdateSettings Load();
};

class AppUpdateManager {
public:
    // The store's answer, or its error message.
    using InfoCallback = std::function<void(std::optional<AppUpdateInfo>, const std::string&)>;
    // Each status the flow passes through, the last one its outcome.
    using StatusCallback = std::function<void(InstallStatus)>;

    static void GetAppUpdateInfo(InfoCallback done);
    // A type the information does not allow fails at once.
    static void StartUpdate(const AppUpdateInfo& info, AppUpdateType type, StatusCallback status);
    // Installs a flexible update once downloaded; fails when there is none.
    static void CompleteUpdate(StatusCallback status);
};

}  // namespace sdk
