#include "ads/vocabulary/AdsSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"

namespace Base::Ads {
namespace {

constexpr const char* kResource = "settings/AdsSettingsAsset";

struct Cache {
    bool loaded = false;
    std::optional<AdsSettings> record;
};

Cache& Cached() {
    static Cache c;
    return c;
}

bool IsNetwork(AdMediation m) {
    return m == AdMediation::NONE || m == AdMediation::IRON || m == AdMediation::MAX ||
           m == AdMediation::ADMOB;
}

// What the field codecs cannot see: numbers out of their range and networks that are flag
// combinations rather than one network.
void Check(const AdsSettings& s, engine::ReadContext& ctx) {
    auto fault = [&](const char* field, const std::string& message) {
        ctx.field = field;
        ctx.Error(message);
    };
    for (std::size_t i = 0; i < s.adsNetWork.size(); ++i)
        if (!IsNetwork(s.adsNetWork[i]) || s.adsNetWork[i] == AdMediation::NONE) {
            ctx.field = "adsNetWork[" + std::to_string(i) + "]";
            ctx.Error(std::to_string(static_cast<int>(s.adsNetWork[i])) +
                      " is not one network (IRON, MAX or ADMOB)");
        }
    const int flags = static_cast<int>(s._flagsNetWork);
    if (flags != 0 && flags != 1 && flags != 2 && flags != 4 && flags != 5 && flags != 6)
        fault("_flagsNetWork", std::to_string(flags) + " is not a supported combination");
    if (!IsNetwork(s.useBanner))
        fault("useBanner", std::to_string(static_cast<int>(s.useBanner)) + " is not a network");
    if (!IsNetwork(s.useMRec))
        fault("useMRec", std::to_string(static_cast<int>(s.useMRec)) + " is not a network");
    const int pos = static_cast<int>(s.bannerPosition);
    if (pos < 0 || pos > static_cast<int>(BannerPos::RightCenter))
        fault("bannerPosition", std::to_string(pos) + " is not a banner position");
    if (s.customSafeBannerArea < 0)
        fault("customSafeBannerArea", "a negative area (" + std::to_string(s.customSafeBannerArea) + ")");
    if (s.autoReLoadMax < 0)
        fault("autoReLoadMax", "a negative count (" + std::to_string(s.autoReLoadMax) + ")");
    if (!std::isfinite(s.ratioInterPerReward)) fault("ratioInterPerReward", "not a finite number");
}

bool Contains(const std::vector<AdMediation>& list, AdMediation m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

}  // namespace

const AdUnitId& AdsSettings::AdmobIds() const {
    return engine::PlatformInfo::IsApple() ? ADMOB_iOS : ADMOB_Android;
}

const AdUnitIdBase& AdsSettings::MaxIds() const {
    return engine::PlatformInfo::IsApple() ? MAX_iOS : MAX_Android;
}

AdMediation AdsSettings::flagsNetWork() {
    if (_flagsNetWork != AdMediation::NONE) return _flagsNetWork;
    const bool admob = Contains(adsNetWork, AdMediation::ADMOB);
    int derived = 0;
    if (admob && Contains(adsNetWork, AdMediation::IRON)) derived = 5;
    else if (admob && Contains(adsNetWork, AdMediation::MAX)) derived = 6;
    else if (admob) derived = 4;
    else return AdMediation::NONE;  // nothing stored: a later change of the list still counts
    _flagsNetWork = static_cast<AdMediation>(derived);
    return _flagsNetWork;
}

void AdsSettings::flagsNetWork(AdMediation value) {
    if (value == _flagsNetWork) return;
    _flagsNetWork = value;
    using M = AdMediation;
    switch (static_cast<int>(_flagsNetWork)) {
        case 0:
            adsNetWork.clear();
            return;
        case 1:
            adsNetWork = {M::IRON};
            showIRON = true;
            engine::Log::Info("Use Mediation: IRON");
            return;
        case 2:
            adsNetWork = {M::MAX};
            engine::Log::Info("Use Mediation: MAX");
            return;
        case 4:
            adsNetWork = {M::ADMOB};
            engine::Log::Info("Use Mediation: ADMOB");
            return;
        case 5:
            adsNetWork = {M::IRON, M::ADMOB};
            showIRON = true;
            engine::Log::Info("Use Mediation: IRON + ADMOB");
            return;
        case 6:
            adsNetWork = {M::MAX, M::ADMOB};
            engine::Log::Info("Use Mediation: MAX + ADMOB");
            return;
        default:
            _flagsNetWork = M::NONE;
            adsNetWork.clear();
            engine::Log::Error("NOT SUPPORT");
    }
}

std::optional<AdsSettings> AdsSettings::ReadFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Error("AdsSettings: " + file + " not found: the ads settings record is missing");
        return std::nullopt;
    }
    std::string error;
    auto text = engine::Resources::ReadText(file, &error);
    if (!text) {
        engine::Log::Error("AdsSettings: " + file + ": " + error);
        return std::nullopt;
    }
    auto json = engine::Resources::ParseJson(*text, file);  // a malformed file is logged by name
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Log::Error("AdsSettings: " + file + " is not an object");
        return std::nullopt;
    }
    AdsSettings settings;
    engine::ReadContext ctx(file);
    engine::ReadFields(engine::FieldsOf<AdsSettings>(), &settings, *json, ctx);
    if (ctx.errors() == 0) Check(settings, ctx);  // a value already reported is not judged again
    // A record with a bad value is not used at all: half of it could send ads to wrong ids.
    if (ctx.errors() > 0) return std::nullopt;
    return settings;
}

engine::Json AdsSettings::ToJson() {
    engine::Json json = engine::WriteFields(engine::FieldsOf<AdsSettings>(), this, engine::WriteContext(nullptr));
    if (!AppsFlyerDevKey.empty())
        json["AppsFlyerDevKey"] = "(set, " + std::to_string(AppsFlyerDevKey.size()) + " characters)";
    const AdMediation flags = flagsNetWork();
    json["flagsNetWork"] = static_cast<int>(flags);
    return json;
}

AdsSettings* AdsSettings::Instance() {
    Cache& c = Cached();
    if (!c.loaded) {
        c.record = ReadFile(engine::Resources::root() + "/" + kResource + ".json");
        c.loaded = true;
    }
    return c.record ? &*c.record : nullptr;
}

void AdsSettings::ResetCache() { Cached() = Cache{}; }

}  // namespace Base::Ads
