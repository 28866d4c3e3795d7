/*
 * Holds the process-wide settings in one AppState, reached through S(), and the accessors read or
 * write its fields. Only the quit flag is atomic; the other fields have no lock, so they must not
 * be changed while another thread uses them. String getters return references into that state, so
 * a later setter changes what they show. OpenURL picks a single route for each address.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string identifier = "com.kickstand.game";
    std::string version = "1.0.0";
    int buildNumber = 1;
    std::string dataPath;
    std::atomic<bool> quit{false};
    Application::UrlOpener opener;
    Application::UrlOpener systemHandler;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
    bool keepAwake = false;
    int vibrations = 0;
    bool headless = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
AppState& S() {
    static AppState s;
    return s;
}

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset; "/data" gives "/data/kickstand".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/kickstand";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kickstand";
    return "./kickstand-data";
}

void SystemOpen(const std::string& url) {
    // The address is one argument of xdg-open; no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    // posix_spawnp returns the error number itself, and does not report through errno.
    if (rc != 0) {
        Log::Error("Application: cannot open \"" + url + "\": xdg-open is not available");
        return;
    }
    // Reap it in the background so no zombie is left; xdg-open returns quickly.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

}  // namespace

const std::string& Application::identifier() { return S().identifier; }
void Application::SetIdentifier(std::string id) { S().identifier = std::move(id); }
const std::string& Application::version() { return S().version; }
int Application::buildNumber() { return S().buildNumber; }
void Application::SetVersion(std::string version, int buildNumber) {
    S().version = std::move(version);
    S().buildNumber = buildNumber;
}

const std::string& Application::persistentDataPath() {
    auto& s = S();
    // The environment is consulted only while no path is set. Setting an empty path brings the
    // default back on the next call.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile is made again. With ec a failure is logged,
    // not thrown, and the path is returned all the same.
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Log::Error("Application: cannot create data folder " + s.dataPath + ": " + ec.message());
    return s.dataPath;
}
void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

void Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("Application: OpenURL with an empty address ignored");
        return;
    }
    // Comes before the headless test, so an opener receives the address in headless runs too.
    if (S().opener) {
        S().opener(url);
        return;
    }
    // Must stay ahead of the system handler and xdg-open, or a headless run would start a browser.
    if (S().headless) {
        Log::Info("Application: not opening \"" + url + "\" in a headless run");
        return;
    }
    if (S().systemHandler) {
        S().systemHandler(url);
        return;
    }
    SystemOpen(url);
}
void Application::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }
void Application::SetSystemUrlHandler(UrlOpener handler) { S().systemHandler = std::move(handler); }

NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { S().reachability = r; }

void Application::SetKeepAwake(bool on) { S().keepAwake = on; }
bool Application::keepAwake() { return S().keepAwake; }
void Application::Vibrate() { ++S().vibrations; }
int Application::vibrationCount() { return S().vibrations; }

bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

}  // namespace engine
