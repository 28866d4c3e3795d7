/*
 * Reads the ads settings file into AdsSdkSettings and picks the script that applies to a unit id.
 * ReadSettings fills the global options, then the default script, then one script per listed unit,
 * each starting as a copy of the default. The readers take a field's current value as its
 * fallback, so a file needs to name only what it changes. Invalid values throw SettingsError with
 * the field's place, which abandons the whole read. For later looks up a unit's script and makes
 * published test ids fill.
 */
#include "sdk/ads/AdsSdkSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// Returns the fallback only for an absent key; an explicit null is not a number and throws. The
// type is tested before get, so a wrong type is reported with the field's place rather than as a
// JSON library error.
double NonNegative(const SettingsObject& o, std::string_view key, double fallback) {
    const engine::Json* v = o.Raw(key);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0)
        throw SettingsError(o.Where(key) + ": expected a finite number, 0 or more, got " + v->dump());
    return v->get<double>();
}

// Accepts JSON integers only: 2500 passes, while 2500.0 is stored as a floating-point number and
// is rejected.
std::int64_t Micros(const SettingsObject& o, std::string_view key, std::int64_t fallback) {
    const engine::Json* v = o.Raw(key);
    if (!v) return fallback;
    if (!v->is_number_integer() || v->get<long long>() < 0)
        throw SettingsError(o.Where(key) + ": expected a whole number of micros, 0 or more, got " +
                            v->dump());
    return v->get<std::int64_t>();
}

// Any integer: the SDK's error codes are its own.
int Code(const SettingsObject& o, std::string_view key, int fallback) {
    // Compared as long long before narrowing, so 3000000000 is reported instead of wrapping to
    // another int. Negative codes are allowed.
    const engine::Json* v = o.Raw(key);
    if (!v) return fallback;
    if (!v->is_number_integer() || v->get<long long>() < std::numeric_limits<int>::min() ||
        v->get<long long>() > std::numeric_limits<int>::max())
        throw SettingsError(o.Where(key) + ": expected a whole number, got " + v->dump());
    return v->get<int>();
}

// An absent list keeps the inherited steps. A present one replaces them entirely, so an empty list
// leaves a show without steps.
void ReadSteps(const SettingsObject& show, std::vector<ShowStep>& steps) {
    const engine::Json* list = show.Raw("steps");
    if (!list) return;
    if (!list->is_array())
        throw SettingsError(show.Where("steps") + ": expected a list, got " + engine::JsonKind(*list));
    steps.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Gives errors the index of the step, as in "default.show.steps[1]".
        const std::string place = show.PathOf("steps") + "[" + std::to_string(i) + "]";
        const engine::Json& item = (*list)[i];
        if (!item.is_object())
            throw SettingsError("field " + place + ": expected an object, got " + engine::JsonKind(item));
        SettingsObject s(item, place);
        s.AllowOnly({"step", "at"});
        // The kind has no default, so the fallback passed to Choice below is never used.
        if (!s.Has("step")) throw SettingsError(s.Where("step") + ": missing");
        ShowStep step{};
        step.step = s.Choice<ShowStepKind>("step", ShowStepKind::Opened,
                                           {{"opened", ShowStepKind::Opened},
                                            {"impression", ShowStepKind::Impression},
                                            {"clicked", ShowStepKind::Clicked},
                                            {"paid", ShowStepKind::Paid},
                                            {"reward", ShowStepKind::Reward},
                                            {"closed", ShowStepKind::Closed}});
        // A step without a time happens at 0, and the sort below therefore puts it ahead of later
        // ones wherever it stands in the file.
        step.at = s.Seconds("at", 0);
        steps.push_back(step);
    }
    // In the order they happen; equal times keep the file's order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ShowStep& a, const ShowStep& b) { return a.at < b.at; });
}

// Overlays the fields present in the object on the script passed in. The same code serves the
// default script, over built-in values, and each unit, over a copy of the default.
void ReadUnit(const SettingsObject& o, AdUnitScript& u) {
    o.AllowOnly({"load", "expiresAfter", "expiresFrom", "show", "paid", "reward", "destroyThrows", "showThrows", "native"});
    // An absent "load" gives an empty object, so each read below falls back to the current value.
    // The other nested objects work the same way.
    const SettingsObject load = o.Object("load");
    load.AllowOnly({"outcome", "latency", "code", "message"});
    u.load = load.Choice<LoadOutcome>("outcome", u.load,
                                      {{"fill", LoadOutcome::Fill},
                                       {"error", LoadOutcome::Error},
                                       {"noAdNoError", LoadOutcome::NoAdNoError},
                                       {"noAnswer", LoadOutcome::NoAnswer}});
    u.loadLatency = load.Seconds("latency", u.loadLatency);
    u.errorCode = Code(load, "code", u.errorCode);
    u.errorMessage = load.Text("message", u.errorMessage);

    // Three cases are kept apart: an absent key keeps the inherited expiry, null removes it, and a
    // number replaces it. If the default expires after 3600 seconds, a unit can write null to have
    // no expiry at all.
    if (const engine::Json* e = o.Raw("expiresAfter"); e && e->is_null())
        u.expiresAfter.reset();
    else if (e)
        u.expiresAfter = o.Seconds("expiresAfter", 0);
    u.expiresFrom = o.Choice<ExpiresFrom>("expiresFrom", u.expiresFrom,
                                          {{"load", ExpiresFrom::Load}, {"firstCheck", ExpiresFrom::FirstCheck}});

    const SettingsObject show = o.Object("show");
    show.AllowOnly({"outcome", "code", "message", "steps"});
    u.show = show.Choice<ShowOutcome>("outcome", u.show,
                                      {{"sequence", ShowOutcome::Sequence}, {"fail", ShowOutcome::Fail}});
    u.showErrorCode = Code(show, "code", u.showErrorCode);
    u.showErrorMessage = show.Text("message", u.showErrorMessage);
    // Steps are read whatever the outcome, so a mistake in the list is an error even when the show
    // is set to fail.
    ReadSteps(show, u.steps);

    const SettingsObject paid = o.Object("paid");
    paid.AllowOnly({"micros", "currency", "precision"});
    u.paid.Value = Micros(paid, "micros", u.paid.Value);
    u.paid.CurrencyCode = paid.Text("currency", u.paid.CurrencyCode);
    using P = AdValue::PrecisionType;
    u.paid.Precision = paid.Choice<P>("precision", u.paid.Precision,
                                      {{"Unknown", P::Unknown},
                                       {"Estimated", P::Estimated},
                                       {"PublisherProvided", P::PublisherProvided},
                                       {"Precise", P::Precise}});

    const SettingsObject reward = o.Object("reward");
    reward.AllowOnly({"type", "amount"});
    u.reward.Type = reward.Text("type", u.reward.Type);
    u.reward.Amount = NonNegative(reward, "amount", u.reward.Amount);
    u.destroyThrows = o.Bool("destroyThrows", u.destroyThrows);
    u.showThrows = o.Bool("showThrows", u.showThrows);

    const SettingsObject native = o.Object("native");
    native.AllowOnly({"headline", "body", "callToAction", "advertiser", "price", "store", "starRating", "images",
                      "icon", "adChoicesLogo"});
    NativeAssets& n = u.native;
    n.headline = native.Text("headline", n.headline);
    n.body = native.Text("body", n.body);
    n.callToAction = native.Text("callToAction", n.callToAction);
    n.advertiser = native.Text("advertiser", n.advertiser);
    n.price = native.Text("price", n.price);
    n.store = native.Text("store", n.store);
    // As with the expiry, null clears an inherited rating, whereas leaving the key out keeps it. A
    // rating of 0 is a value, not the absence of one.
    if (const engine::Json* r = native.Raw("starRating"); r && r->is_null())
        n.starRating.reset();
    else if (r)
        n.starRating = NonNegative(native, "starRating", 0);
    // A count of images, with 0 as the lowest accepted value.
    n.images = native.Int("images", n.images, 0);
    n.icon = native.Bool("icon", n.icon);
    n.adChoicesLogo = native.Bool("adChoicesLogo", n.adChoicesLogo);
}

// Works in a fixed order, whatever the order of keys in the file, because the units depend on the
// finished default script.
void ReadSettings(const SettingsObject& root, AdsSdkSettings& s) {
    root.AllowOnly({"initialization", "device", "forceWorkerDelivery", "headlessCloseAfter", "default", "units"});
    const SettingsObject init = root.Object("initialization");
    init.AllowOnly({"answer", "latency", "adapters"});
    s.initAnswer = init.Choice<InitAnswer>("answer", s.initAnswer,
                                           {{"status", InitAnswer::Status},
                                            {"noStatus", InitAnswer::NoStatus},
                                            {"never", InitAnswer::Never}});
    s.initLatency = init.Seconds("latency", s.initLatency);
    // A given adapter list replaces the built-in one rather than adding to it, and an empty object
    // leaves no adapters. The keys are free adapter names, so there is no AllowOnly here.
    if (init.Has("adapters")) {
        const SettingsObject adapters = init.Object("adapters");
        s.adapters.clear();
        for (const auto& [name, value] : adapters.json().items())
            s.adapters.emplace_back(name, adapters.Choice<AdapterState>(
                                              name, AdapterState::Ready,
                                              {{"Ready", AdapterState::Ready}, {"NotReady", AdapterState::NotReady}}));
    }
    const SettingsObject device = root.Object("device");
    device.AllowOnly({"scale", "safeWidth"});
    s.deviceScale = static_cast<float>(NonNegative(device, "scale", s.deviceScale));
    s.deviceSafeWidth = static_cast<float>(NonNegative(device, "safeWidth", s.deviceSafeWidth));
    s.forceWorkerDelivery = root.Bool("forceWorkerDelivery", s.forceWorkerDelivery);
    s.headlessCloseAfter = root.Seconds("headlessCloseAfter", s.headlessCloseAfter);
    // Must come before the units, which copy s.defaults as it stands after this read.
    ReadUnit(root.Object("default"), s.defaults);
    const SettingsObject units = root.Object("units");
    for (const auto& [id, value] : units.json().items()) {
        // If the default sets a latency of 2 and a unit gives only an outcome, the unit keeps the
        // latency of 2. A unit with an empty object behaves just like the default.
        AdUnitScript unit = s.defaults;
        ReadUnit(units.Object(id), unit);
        s.units[id] = std::move(unit);
    }
}

}  // namespace

const char* AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

// The same words as ReadSteps accepts, so a new step kind needs adding in both places.
const char* ShowStepName(ShowStepKind step) {
    switch (step) {
        case ShowStepKind::Opened: return "opened";
        case ShowStepKind::Impression: return "impression";
        case ShowStepKind::Clicked: return "clicked";
        case ShowStepKind::Paid: return "paid";
        case ShowStepKind::Reward: return "reward";
        case ShowStepKind::Closed: return "closed";
    }
    return "opened";
}

// Needs the publisher prefix and then an exact match of the rest, so a listed number under another
// publisher, or one followed by extra characters, does not count.
bool IsPublishedTestAdUnit(std::string_view unitId) {
    static constexpr std::string_view kPublisher = "ca-app-pub-3940256099942544/";
    static constexpr std::string_view kIds[] = {
        // Android: app open, banner, adaptive banner, interstitial, interstitial video,
        // rewarded, rewarded interstitial, native, native video.
        "3419835294", "9257395921", "6300978111", "9214589741", "1033173712", "8691691433",
        "5224354917", "5354046379", "2247696110", "1044960115",
        // iOS.
        "5662855259", "5575463023", "2934735716", "2435281174", "4411468910", "5135589807",
        "1712485313", "6978759866", "3986624511", "2521693316"};
    if (!unitId.starts_with(kPublisher)) return false;
    const std::string_view rest = unitId.substr(kPublisher.size());
    return std::find(std::begin(kIds), std::end(kIds), rest) != std::end(kIds);
}

// Returns a copy that callers may keep or change without touching the settings. An id that is not
// listed gets the default script.
AdUnitScript AdsSdkSettings::For(std::string_view unitId) const {
    auto it = units.find(unitId);
    AdUnitScript script = it != units.end() ? it->second : defaults;
    // Overrides the outcome even if the file asks for an error or no answer for this id. The
    // latency, show steps and other fields still apply.
    if (IsPublishedTestAdUnit(unitId)) script.load = LoadOutcome::Fill;
    return script;
}

// ReadSettings works on a separate object that is taken over only on success, so an error in one
// unit also discards the values read before it.
AdsSdkSettings AdsSdkSettings::Load() {
    return LoadStandInSettings<AdsSdkSettings>("ads-sdk", ReadSettings);
}

}  // namespace sdk
