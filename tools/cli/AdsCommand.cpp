// kickstand-cli ads: the ads settings record as the game reads it, the ads SDK stand-in (its
// call log, one load or show driven alone, a banner drawn to a picture) and show requests on
// the real ads manager (AdsShow.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/vocabulary/AdsSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "sdk/SdkRuntime.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "tools/cli/AdsShow.h"
#include "tools/cli/Command.h"

namespace ads_command {

// Prints one line to stderr and hands back the bad-input exit code, so a parser can reject its
// arguments in a single return statement. Results go to stdout alone, which leaves that stream
// free of error text for a caller that reads JSON from it.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli ads: %s\n", message.c_str());
    return cli::kBadInput;
}

// The record of the assets folder, or of FILE; a bad record is named on stderr (by the
// reader, with its field) and prints nothing.
int Settings(const std::vector<std::string>& args) {
    std::string file = engine::Resources::root() + "/settings/AdsSettingsAsset.json";
    // args[0] is the subcommand word itself, so options begin at index 1. A repeated --settings is
    // accepted and the last file wins.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--settings") return UsageError("settings: unknown option '" + args[i] + "' (--settings FILE)");
        if (i + 1 >= args.size()) return UsageError("--settings needs a file");
        file = args[++i];
    }
    // No message is printed here on failure because the reader has already named the bad field; a
    // second line would only repeat it.
    auto settings = Base::Ads::AdsSettings::ReadFile(file);
    if (!settings) return cli::kBadInput;
    std::printf("%s\n", settings->ToJson().dump(1).c_str());
    return 0;
}

// The stand-in's call log, as written (one JSON line per call and callback).
int Log(const std::vector<std::string>& args) {
    bool clear = false;
    // The whole argument list is checked before anything is deleted, so "log --clear --typo" ends
    // in a usage error with the log still in place.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--clear") return UsageError("log: unknown option '" + args[i] + "' (--clear)");
        clear = true;
    }
    if (clear) {
        std::string error;
        // The comma operator runs the fprintf first and then yields kFailed as the return value;
        // the same form is used for the other run-time failures below.
        if (!sdk::AdsCallLog::ClearFile(&error)) return std::fprintf(stderr, "kickstand-cli ads: %s\n", error.c_str()), cli::kFailed;
        return 0;
    }
    // The overload with an error code does not throw. If the path cannot be examined it returns
    // false, so that case also ends with no output and exit code 0.
    std::error_code ec;
    if (!std::filesystem::exists(sdk::AdsCallLog::File(), ec)) return 0;  // nothing was called yet
    std::string error;
    auto text = engine::Resources::ReadText(sdk::AdsCallLog::File(), &error);
    if (!text) return std::fprintf(stderr, "kickstand-cli ads: %s\n", error.c_str()), cli::kFailed;
    // fputs and not printf, since the log is data and a percent sign in it would be taken for a
    // format.
    std::fputs(text->c_str(), stdout);
    return 0;
}

// Splits at the first separator and requires both halves to be used up entirely: "320x50" gives at
// = 3 and used = 3, then "50" with used = 2, so it passes, while "320x50px" stops at 2 of 4 and
// fails. Cutting before the conversion also keeps stod from reading "0x10" as one hexadecimal
// number. On failure a and b may already be overwritten, so callers must not use them.
bool ParsePair(const std::string& text, char separator, double& a, double& b) {
    const auto at = text.find(separator);
    if (at == std::string::npos) return false;
    try {
        std::size_t used = 0;
        a = std::stod(text.substr(0, at), &used);
        if (used != at) return false;
        const std::string rest = text.substr(at + 1);
        b = std::stod(rest, &used);
        // stod accepts "inf" and "nan" as numbers, hence the isfinite tests. Empty halves and
        // values out of range throw instead and end in the catch below.
        return used == rest.size() && std::isfinite(a) && std::isfinite(b);
    } catch (const std::exception&) {
        return false;
    }
}

// The same full-use rule as ParsePair for a single number: "60s" stops at 2 of 3 characters and is
// refused. Zero is allowed, negative values are not.
bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        std::size_t used = 0;
        seconds = std::stod(text, &used);
        return used == text.size() && std::isfinite(seconds) && seconds >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The stand-in alone on an engine without a window: one load (and show) of KIND, each
// callback printed as it is delivered, until nothing more can come or the time is up.
int SdkLoad(const std::vector<std::string>& args) {
    if (args.size() < 3) return UsageError("sdk load KIND --unit ID [--main-thread] [--show] [--seconds S]");
    const std::string kind = args[2];
    static const char* kKinds[] = {"interstitial", "rewarded", "rewardedInterstitial", "appOpen", "banner"};
    if (std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return kind == k; }) == std::end(kKinds))
        return UsageError("sdk load: unknown kind '" + kind +
                          "' (interstitial, rewarded, rewardedInterstitial, appOpen, banner)");
    std::string unit;
    bool mainThread = false, show = false;
    double seconds = 60;
    // Options start at 3, after "sdk", "load" and KIND. An option that needs a value but comes
    // last fails its i + 1 test and drops to the final branch, which is why that message says
    // "incomplete".
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--unit" && i + 1 < args.size()) {
            unit = args[++i];
        } else if (args[i] == "--main-thread") {
            mainThread = true;
        } else if (args[i] == "--show") {
            show = true;
        } else if (args[i] == "--seconds" && i + 1 < args.size()) {
            if (!ParseSeconds(args[++i], seconds)) return UsageError("--seconds needs a number of seconds, 0 or more");
        } else {
            return UsageError("sdk load: unknown or incomplete option '" + args[i] +
                              "' (--unit ID, --main-thread, --show, --seconds S)");
        }
    }
    if (unit.empty()) return UsageError("sdk load needs --unit ID");

    // Declared before the ad and banner pointers below, so it is destroyed after them; keep that
    // order when moving declarations.
    engine::Engine engine;
    engine::Application::SetHeadless(true);
    auto& runtime = sdk::SdkRuntime::Current();
    auto& ads = sdk::AdsStandIn::Current();
    // Set before the load is requested, so the choice is already in force when the first callback
    // is delivered.
    if (mainThread) sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    // Handed from the load callback (any thread) to the main loop, which shows it.
    std::mutex mutex;
    // Holds a reference to the ad for the rest of the function; otherwise this function's last one
    // would go with showNow at the end of the frame that shows it.
    std::shared_ptr<sdk::FullScreenAd> loaded;
    std::function<void()> showLoaded;
    std::shared_ptr<sdk::BannerView> banner;
    // One generic callback serves all four full-screen loaders, whose ad types differ. The
    // requires test picks the Show that takes a reward handler where the type has one, and the
    // plain Show otherwise. A null ad means the load failed: nothing is stored, and the failure
    // does not change the exit code.
    auto keep = [&](auto ad, auto) {
        std::lock_guard lock(mutex);
        if (!ad) return;
        loaded = ad;
        if (show) showLoaded = [ad] {
            if constexpr (requires { ad->Show([](sdk::Reward) {}); })
                ad->Show([](sdk::Reward) {});
            else
                ad->Show();
        };
    };
    if (kind == "interstitial") sdk::InterstitialAd::Load(unit, {}, keep);
    if (kind == "rewarded") sdk::RewardedAd::Load(unit, {}, keep);
    if (kind == "rewardedInterstitial") sdk::RewardedInterstitialAd::Load(unit, {}, keep);
    if (kind == "appOpen") sdk::AppOpenAd::Load(unit, {}, keep);
    // A banner does not go through keep, so --show has no effect on it.
    if (kind == "banner") {
        banner = std::make_shared<sdk::BannerView>(unit, sdk::AdSize::Banner(), sdk::AdPosition::Bottom);
        banner->LoadAd({});
    }
    // Index of the first log record not yet examined, kept between calls of print. With 3 examined
    // and 5 in the log, the next call looks at records 3 and 4. Records that are not callbacks are
    // skipped but still counted.
    std::size_t printed = 0;
    auto print = [&] {
        const auto records = ads.log().Records();
        for (; printed < records.size(); ++printed) {
            const sdk::AdsCallRecord& r = records[printed];
            if (r.type != "callback") continue;
            sdk::LogLine line;
            line["name"] = r.name;
            line["thread"] = r.thread;
            // Rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
            line["time"] = std::round(r.time * 1000) / 1000;
            for (const auto& [key, value] : r.fields.items()) line[key] = value;
            std::printf("%s\n", line.dump().c_str());
        }
        std::fflush(stdout);
    };
    const double dt = 1.0 / 60;
    // The small margin absorbs rounding in a time built from steps of 1/60 s, so a sum that lands
    // a hair under the limit does not cost an extra frame.
    while (engine::Time::realtimeSinceStartup() + 1e-9 < seconds) {
        engine.Tick(dt);
        std::function<void()> showNow;
        {
            std::lock_guard lock(mutex);
            // Swapping with an empty function takes the request and clears it in one step, so an
            // ad is shown once. The call itself comes after the lock is released, because keep
            // takes the same non-recursive mutex.
            showNow.swap(showLoaded);
        }
        if (showNow) showNow();
        print();
        // Work can wait in the runtime, in the engine's main-thread queue or in an ad on screen.
        // showNow counts too, so a frame that has just started a show is followed by another one
        // even if nothing else reports work yet.
        const bool busy = runtime.pending() > 0 || engine.mainThreadQueue().pending() > 0 || ads.showing() || showNow;
        if (!busy) break;
    }
    engine.Tick(dt);  // answers handed to the queue in the last frame
    print();
    return 0;
}

// One banner drawn offscreen, at its place and size in density-independent units × the
// device scale, on a screen of the given pixels.
int SdkBanner(const std::vector<std::string>& args) {
    double w = 0, h = 0, x = 0, y = 0, sw = 1080, sh = 1920;
    // Flags and not a test for zero, because 0,0 is a valid position and has to differ from a
    // missing --at.
    bool sized = false, placed = false;
    std::string out, unit = "ca-app-pub-3940256099942544/6300978111";
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--size" && hasValue) {
            sized = ParsePair(args[++i], 'x', w, h);
            if (!sized || w <= 0 || h <= 0) return UsageError("--size needs WxH, both above 0 (320x50)");
        } else if (args[i] == "--at" && hasValue) {
            placed = ParsePair(args[++i], ',', x, y);
            if (!placed) return UsageError("--at needs X,Y in density-independent units (0,0)");
        } else if (args[i] == "--screen" && hasValue) {
            // The limits are tested on the doubles, before the casts to int below, so the render
            // size always ends up between 1 and 8192 on each side.
            if (!ParsePair(args[++i], 'x', sw, sh) || sw < 1 || sh < 1 || sw > 8192 || sh > 8192)
                return UsageError("--screen needs WxH in pixels, 1 to 8192 (1080x1920)");
        } else if (args[i] == "--unit" && hasValue) {
            unit = args[++i];
        } else if (args[i] == "--out" && hasValue) {
            out = args[++i];
        } else {
            return UsageError("sdk banner: unknown or incomplete option '" + args[i] +
                              "' (--size WxH, --at X,Y, --out FILE, --screen WxH, --unit ID)");
        }
    }
    if (!sized || !placed || out.empty()) return UsageError("sdk banner needs --size WxH --at X,Y --out FILE");
    engine::Engine engine;
    engine::Application::SetHeadless(true);
    auto& ads = sdk::AdsStandIn::Current();
    auto* render = engine.AddSystem(engine::CreateRenderSystem(engine::RenderMode::Offscreen, static_cast<int>(sw),
                                                               static_cast<int>(sh), "kickstand-cli"));
    if (!render->ok()) return std::fprintf(stderr, "kickstand-cli ads: cannot draw offscreen: %s\n", render->error().c_str()), cli::kFailed;
    sdk::AdSize size;
    size.Width = static_cast<int>(w);
    size.Height = static_cast<int>(h);
    auto banner = std::make_shared<sdk::BannerView>(unit, size, static_cast<int>(x), static_cast<int>(y));
    banner->LoadAd({});
    // Runs for at most 1800 frames, 30 s of engine time, and stops early once the banner has
    // loaded or nothing is pending, which is how a load that was not filled ends.
    for (int frame = 0; frame < 60 * 30 && !banner->loaded() && sdk::SdkRuntime::Current().pending() > 0; ++frame)
        engine.Tick(1.0 / 60);
    // One more frame after the load, so that the picture read back below is drawn with the banner
    // already loaded.
    engine.Tick(1.0 / 60);
    if (!banner->loaded())
        return std::fprintf(stderr, "kickstand-cli ads: the banner for %s did not fill (see ads-sdk.json)\n", unit.c_str()),
               cli::kFailed;
    auto picture = render->ReadFrame();
    if (!picture || !picture->WritePng(out)) return std::fprintf(stderr, "kickstand-cli ads: cannot write %s\n", out.c_str()), cli::kFailed;
    const auto rects = ads.VisibleBanners();
    // With no visible banner the picture is still written and the exit code is 0, but no line is
    // printed.
    if (!rects.empty())
        std::printf("{\"file\": \"%s\", \"rect\": [%g, %g, %g, %g]}\n", out.c_str(), rects[0].second.x, rects[0].second.y,
                    rects[0].second.width, rects[0].second.height);
    return 0;
}

// Passes the full argument list on, so the two handlers count from "sdk" at index 0 and begin
// their own arguments at index 2.
int Sdk(const std::vector<std::string>& args) {
    if (args.size() < 2) return UsageError("sdk: which? load, banner");
    if (args[1] == "load") return SdkLoad(args);
    if (args[1] == "banner") return SdkBanner(args);
    return UsageError("sdk: unknown subcommand '" + args[1] + "' (load, banner)");
}

// Expects the arguments without the leading "ads". The return value of the chosen handler is
// passed back unchanged.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("which? settings, log, sdk, show");
    if (args[0] == "settings") return Settings(args);
    if (args[0] == "log") return Log(args);
    if (args[0] == "sdk") return Sdk(args);
    if (args[0] == "show") return Show(args);
    return UsageError("unknown subcommand '" + args[0] + "' (settings, log, sdk, show)");
}

}  // namespace ads_command

// This help repeats options that the parsers above also spell out in their usage messages, so a
// new or renamed option has to be changed in both places.
KS_CLI_COMMAND(ads, "ads",
               "  ads settings [--settings FILE]             the ads settings record as read, as JSON\n"
               "                                             with flagsNetWork (the attribution key masked)\n"
               "  ads log [--clear]                          the ads SDK stand-in's call log (JSON lines)\n"
               "  ads sdk load KIND --unit ID [--main-thread] [--show] [--seconds S]\n"
               "                                             one load (and show) on the stand-in alone; each\n"
               "                                             callback as a JSON line (name, thread, time)\n"
               "  ads sdk banner --size WxH --at X,Y --out FILE [--screen WxH] [--unit ID]\n"
               "                                             a banner drawn offscreen to a PNG\n"
               "  ads show inter|reward [--placement P] [--item I] [--force] [--settings FILE] [--count N]\n"
               "           [--same-frame] [--seconds S]\n"
               "                                             N requests on the real ads manager, headless, with\n"
               "                                             the stand-in scripted by FILE; each answer as a JSON\n"
               "                                             line, then the game's time scale, audio and counters",
               &ads_command::Run);
