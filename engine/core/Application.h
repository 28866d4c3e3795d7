#pragma once
// The running application: identity, data folder, quit, URLs and device hooks.
// Everything here is static so game code needs no reference; tests may set any of it.
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Application {
public:
    // Package identifier, e.g. "com.kickstand.game"; the save file is named after it.
    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    // Human version text ("1.0.3") and the build number that increases with every release.
    static const std::string& version();
    static int buildNumber();
    static void SetVersion(std::string version, int buildNumber);

    // Folder for the preference store and the save file: $XDG_DATA_HOME/kickstand, else
    // ~/.local/share/kickstand; SetPersistentDataPath overrides it (--data-dir). The folder
    // is created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Asks the main loop to stop after the current frame; OnApplicationQuit runs first.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Opens the address with the system's handler: the opener set with SetUrlOpener (tests
    // use it to see what would be opened), else the platform layer's handler (the window
    // system installs SDL's), else xdg-open with the address as one argument and no shell. A
    // headless run without an opener opens nothing and logs the address.
    static void OpenURL(const std::string& url);
    using UrlOpener = std::function<void(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    static void SetSystemUrlHandler(UrlOpener handler);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Device hooks: the screen stays awake while set; vibration is counted (no motor here).
    static void SetKeepAwake(bool on);
    static bool keepAwake();
    static void Vibrate();
    static int vibrationCount();

    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace engine
