// kickstand-cli ads show inter|reward: the real ads manager and its adapters, started headless
// with the data and analytics services as the game starts them, asked for interstitials or
// rewarded videos on the ads SDK stand-in; every answer a request hears is printed as a JSON
// line, then the state the game is left in.
#include "tools/cli/AdsShow.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IAdsFullScreen.h"
#include "app/Setup.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "sdk/SdkRuntime.h"
#include "sdk/ads/AdsStandIn.h"
#include "startup/ServicesStarter.h"
#include "tools/cli/Args.h"
#include "tools/cli/Command.h"
#include "ui/MainThreadDispatcher.h"

namespace ads_command {
namespace {

constexpr double kFrame = 1.0 / 60;

int ShowError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli ads show: %s\n", message.c_str());
    return cli::kBadInput;
}

// A data folder of the run's own unless --data-dir names one, so a run neither reads nor
// changes the player's progress.
struct RunFolder {
    std::string path;
    // True just for a folder made here, so the destructor leaves a folder given with --data-dir in
    // place.
    bool temporary = false;
    RunFolder() {
        path = cli::DataDirOption();
        if (!path.empty()) return;
        std::error_code ec;
        // mkdtemp overwrites the six X characters inside this string, so after it succeeds the
        // pattern itself is the path. On failure path stays empty, which Show checks for.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "kickstand-ads-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path = pattern;
            temporary = true;
        }
    }
    ~RunFolder() {
        // The error_code overload keeps remove_all from throwing filesystem errors out of a
        // destructor.
        std::error_code ec;
        if (temporary) std::filesystem::remove_all(path, ec);
    }
};

// The stand-in's script for this run, in place of the folder's own for as long as the run
// lasts: an earlier <data dir>/sdk/ads-sdk.json is put back afterwards.
struct ScriptInPlace {
    std::filesystem::path file;
    // Left empty when the folder had no script before; the destructor then deletes the placed file
    // instead of rewriting it.
    std::optional<std::string> earlier;
    // Set after the write, so the destructor does nothing when no script was given or the file
    // could not be opened.
    bool placed = false;
    bool Place(const std::string& folder, const std::string& text, std::string& error) {
        std::error_code ec;
        file = std::filesystem::path(folder) / "sdk" / "ads-sdk.json";
        std::filesystem::create_directories(file.parent_path(), ec);
        if (std::filesystem::exists(file, ec)) earlier = engine::Resources::ReadText(file.string(), &error);
        FILE* out = std::fopen(file.string().c_str(), "wb");
        // The comma expression fills in error and then yields false, so the message and the result
        // come from one statement.
        if (!out) return error = "cannot write " + file.string(), false;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        placed = true;
        return true;
    }
    ~ScriptInPlace() {
        if (!placed) return;
        std::error_code ec;
        if (!earlier) {
            std::filesystem::remove(file, ec);
            return;
        }
        if (FILE* out = std::fopen(file.string().c_str(), "wb")) {
            std::fwrite(earlier->data(), 1, earlier->size(), out);
            std::fclose(out);
        }
    }
};

std::string AssetsFolder() {
    std::error_code ec;
    // Resolves the link to the running program first, so the search for the assets starts from its
    // real location and not from the working directory.
    return app::FindAssets(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

}  // namespace

int Show(const std::vector<std::string>& args) {
    using Base::Ads::AdEvent;
    using Base::Ads::AdsManager;
    using Base::Ads::AdType;
    // args[0] is the word "show", so the kind is args[1] and the options begin at index 2.
    if (args.size() < 2) return ShowError("which? inter or reward");
    const std::string kind = args[1];
    if (kind != "inter" && kind != "reward") return ShowError("unknown kind '" + kind + "' (inter, reward)");
    std::string placement = "default", item = "default", settingsFile;
    bool force = false, sameFrame = false;
    int count = 1;
    double seconds = 300;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last fails its branch and ends in the final else,
        // which is why that message says "unknown or incomplete". A value is taken as it stands:
        // "--item --force" sets the item to "--force" and forces nothing.
        const bool hasValue = i + 1 < args.size();
        if (a == "--placement" && hasValue) {
            placement = args[++i];
        } else if (a == "--item" && hasValue) {
            item = args[++i];
        } else if (a == "--force") {
            force = true;
        } else if (a == "--same-frame") {
            sameFrame = true;
        } else if (a == "--settings" && hasValue) {
            settingsFile = args[++i];
        } else if (a == "--count" && hasValue) {
            const std::optional<int> n = cli::ParseInt(args[++i]);
            // ParseInt takes the whole text or nothing, so "5x" is refused just as 0 and 101 are.
            if (!n || *n < 1 || *n > 100) return ShowError("--count needs a number of requests from 1 to 100");
            count = *n;
        } else if (a == "--seconds" && hasValue) {
            const std::optional<float> s = cli::ParseSeconds(args[++i]);
            if (!s) return ShowError("--seconds needs a number of seconds above 0");
            seconds = *s;
        } else {
            return ShowError("unknown or incomplete option '" + a +
                             "' (--placement P, --item I, --force, --settings FILE, --count N, --same-frame, "
                             "--seconds S)");
        }
    }
    std::string script;
    if (!settingsFile.empty()) {
        std::string error;
        auto text = engine::Resources::ReadText(settingsFile, &error);
        if (!text) return ShowError(settingsFile + ": " + error);
        // With exceptions switched off, malformed text gives a discarded value, tested next. The
        // parsed form serves as a check; the script keeps the file's own text.
        const engine::Json parsed = engine::Json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return ShowError(settingsFile + ": not a JSON object of the ads SDK stand-in's settings");
        script = *text;
    }

    // Declared before the script guard, so it is destroyed after it: the script is put back or
    // removed while the folder still exists.
    RunFolder folder;
    if (folder.path.empty()) return std::fprintf(stderr, "kickstand-cli ads show: cannot make a data folder\n"), cli::kFailed;
    ScriptInPlace placed;
    // An empty script means no --settings, since an empty file would already have failed the JSON
    // check. The folder's own script, if there is one, then stays in use.
    if (!script.empty()) {
        std::string error;
        if (!placed.Place(folder.path, script, error))
            return std::fprintf(stderr, "kickstand-cli ads show: %s\n", error.c_str()), cli::kFailed;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    engine::Application::SetPersistentDataPath(folder.path);
    engine::Preferences::Open(folder.path);
    app::RegisterComponents();
    if (!app::ConfigureProject(AssetsFolder())) return cli::kFailed;
    engine::Application::SetHeadless(true);
    // The game's log stays on stderr, quiet but for its errors, so stdout holds the answers.
    engine::Log::SetConsoleEnabled(false);
    // Written by the sink through a reference, so it has to be declared before the guard that
    // removes the sink.
    bool badScript = false;
    const int sink = engine::Log::AddSink([&badScript](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error && line.level != engine::LogLevel::Exception) return;
        std::fprintf(stderr, "%s\n", line.text.c_str());
        if (line.text.find("ads-sdk") != std::string::npos) badScript = true;
    });
    // Stands before the engine so that it is destroyed after it: errors logged during the engine's
    // shutdown still reach the sink, and every later return restores the console.
    struct SinkOff {
        int id;
        ~SinkOff() {
            engine::Log::RemoveSink(id);
            engine::Log::SetConsoleEnabled(true);
        }
    } sinkOff{sink};

    engine::Engine engine;
    auto& runtime = sdk::SdkRuntime::Current();
    auto& ads = sdk::AdsStandIn::Current();
    // Looked at once, before any service starts. Later errors are still printed but no longer
    // change the exit status.
    if (badScript) return ShowError(settingsFile + ": a field the stand-in cannot use (named above)");
    MainThreadDispatcher::Instance();
    engine::GameObject::Create("ServicesStarter")->AddComponent<ServicesStarter>();

    auto retrying = [] {
        // An adapter with a delayed call still scheduled counts as retrying. Without a manager the
        // three pointers are null, dynamic_cast passes null through, and the answer is false.
        AdsManager* m = AdsManager::instance;
        for (auto* adapter : {m ? m->iron : nullptr, m ? m->max : nullptr, m ? m->admob : nullptr})
            if (auto* c = dynamic_cast<engine::Component*>(adapter); c && c->IsInvoking()) return true;
        return false;
    };
    // A show in its half second before the ad, or its ad on screen.
    auto showing = [&ads] {
        if (ads.showing()) return true;
        AdsManager* m = AdsManager::instance;
        for (auto* adapter : {m ? m->iron : nullptr, m ? m->max : nullptr, m ? m->admob : nullptr})
            if (auto* side = dynamic_cast<Base::Ads::IAdsFullScreen*>(adapter))
                for (AdType slot : {AdType::Inter, AdType::Reward, AdType::RewardInter})
                    if (side->Status(slot) == AdEvent::Show || side->Status(slot) == AdEvent::ShowSuccess) return true;
        return false;
    };
    auto quiet = [&] {
        // All four must hold: no SDK work pending, no answer waiting in the main thread queue, no
        // show under way and no retry scheduled. Dropping one would let the next request start
        // while the previous one is unfinished.
        return runtime.pending() == 0 && engine.mainThreadQueue().pending() == 0 && !showing() && !retrying();
    };
    auto tick = [&] { engine.Tick(kFrame); };
    // The small margin absorbs rounding in the clock: a time of 299.9999999999 against a limit of
    // 300 counts as reached, so no extra frame runs.
    auto timeLeft = [&] { return engine::Time::realtimeSinceStartup() + 1e-9 < seconds; };

    while (timeLeft() && !(AdsManager::IsInit && quiet())) tick();
    if (!AdsManager::IsInit) {
        std::fprintf(stderr, "kickstand-cli ads show: the ads manager did not start within %g s\n", seconds);
        return cli::kFailed;
    }
    auto ask = [&](int request) {
        // The callback can run after ask has returned and more than once, so it holds the request
        // number by value. Each event it hears becomes its own line.
        Base::Ads::AdCallback heard = [request](AdEvent event, AdType type) {
            engine::Json line = {{"request", request},
                                 {"event", std::string(Base::Ads::ToString(event))},
                                 {"type", std::string(Base::Ads::ToString(type))}};
            std::printf("%s\n", line.dump().c_str());
            // Flushed per answer, so a reader on a pipe sees each one as it happens.
            std::fflush(stdout);
        };
        // The force flag goes to interstitials alone; with "reward" it is accepted and has no
        // effect.
        if (kind == "inter") AdsManager::ShowInterstitial(std::move(heard), placement, item, force);
        else AdsManager::ShowVideoReward(std::move(heard), placement, item);
    };
    // Every request is made before the next tick, so they compete within one frame. With --count 3
    // the loop below then asks nothing: its first pass waits for quiet and the others tick at
    // least once each.
    if (sameFrame) {
        for (int r = 1; r <= count; ++r) ask(r);
    }
    for (int r = 1; r <= count && timeLeft(); ++r) {
        if (!sameFrame) ask(r);
        // One frame always runs before quiet is tested, so a request gets a tick even if nothing
        // shows as pending right after the ask.
        tick();
        while (timeLeft() && !quiet()) tick();
    }
    tick();  // answers handed to the queue in the last frame
    // Read while the engine is still alive. A time scale or audio pause left over from an ad shows
    // up here.
    const engine::Json last = {{"timeScale", engine::Time::timeScale()},
                               {"audioPaused", engine::AudioListener::pause()},
                               {"lastAdEvent", std::string(Base::Ads::ToString(AdsManager::LastAdEvent))},
                               {"totalInterSuccess", AdsManager::TotalInterSuccess},
                               {"totalRewardSuccess", AdsManager::TotalRewardSuccess}};
    std::printf("%s\n", last.dump().c_str());
    // Zero means the run was completed, not that an ad was shown; the printed events tell that.
    return 0;
}

}  // namespace ads_command
