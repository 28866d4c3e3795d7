/*
 * Serves a native ad's assets from its script and turns widget registration into the paid event.
 * The constructor draws the pictures once, and the getters share them. The public Register methods
 * go through one private Register, which logs the attempt, stores the widget's id and, on the
 * first success, schedules the paid event. Destroy ends registration and silences a paid event
 * still waiting.
 */
#include "sdk/ads/NativeAd.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/UiTexture.h"
#include "sdk/SdkErrors.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk {
namespace {

// A plain picture with a lighter frame, enough for the widgets to show something sized.
std::shared_ptr<engine::UiTexture> Picture(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                                           std::uint8_t b) {
    auto t = std::make_shared<engine::UiTexture>(name, w, h);
    // A sixteenth of the shorter side, at least one pixel: 600 by 314 gives 19, and 24 by 24 gives
    // 1.
    const int frame = std::max(1, std::min(w, h) / 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
            std::uint8_t* p = t->pixel(x, y);
            p[0] = edge ? 250 : r;
            p[1] = edge ? 200 : g;
            p[2] = edge ? 40 : b;
            p[3] = 255;
        }
    return t;
}

}  // namespace

NativeAd::NativeAd(std::string unitId, AdUnitScript script, std::weak_ptr<AdLoader> loader)
    : unitId_(std::move(unitId)), script_(std::move(script)), loader_(std::move(loader)) {
    const NativeAssets& n = script_.native;
    // An asset the script leaves out keeps its pointer null, so callers of the texture getters
    // must check.
    if (n.icon) icon_ = Picture("stand-in native icon", 128, 128, 230, 120, 30);
    if (n.adChoicesLogo) adChoices_ = Picture("stand-in AdChoices logo", 24, 24, 60, 140, 220);
    for (int i = 0; i < n.images; ++i) images_.push_back(Picture("stand-in native image", 600, 314, 28, 92, 160));
}

double NativeAd::GetStarRating() const {
    // NaN is unequal even to itself, so callers need std::isnan to detect a missing rating.
    return script_.native.starRating ? *script_.native.starRating : std::numeric_limits<double>::quiet_NaN();
}

std::string NativeAd::GetResponseInfo() const {
    return "{ResponseId: stand-in-native, AdUnitId: " + unitId_ + ", Adapter: com.google.ads.mediation.admob.AdMobAdapter}";
}

// The call name serves only the log; which asset a widget shows is not stored. Refused attempts
// are logged too, with an empty name for a null widget.
bool NativeAd::Register(const char* call, engine::GameObject* widget) {
    AdsStandIn& ads = AdsStandIn::Current();
    const bool accepted = widget && !destroyed_;
    LogLine f;
    f["widget"] = widget ? widget->name : std::string();
    f["registered"] = accepted;
    ads.log().Call(std::string("NativeAd.") + call, unitId_, f);
    if (!accepted) return false;
    // An id is kept rather than a pointer, since the game may destroy the widget first. Repeats
    // are not filtered: registering a widget twice stores its id twice.
    registered_.push_back(widget->GetInstanceID());
    // The impression's paid event comes once the ad is shown in the game's widgets.
    if (!paidScheduled_) {
        // Set before the search, so the script is searched once per ad even if it has no paid
        // step.
        paidScheduled_ = true;
        for (const ShowStep& step : script_.steps) {
            if (step.step != ShowStepKind::Paid) continue;
            auto self = shared_from_this();
            // The offset counts from this first registration, not from the load. The captured self
            // keeps the ad alive until then.
            ads.Deliver(step.at, [self, &ads] {
                if (self->destroyed_) return;
                const AdValue value = self->script_.paid;
                LogLine p;
                p["micros"] = value.Value;
                p["currency"] = value.CurrencyCode;
                p["precision"] = AdValue::Name(value.Precision);
                ads.log().Callback("NativeAd.OnPaidEvent", self->unitId_, p);
                self->OnPaidEvent.Invoke(value);
            });
            // Only the first paid step counts, so an ad raises at most one paid event.
            break;
        }
    }
    return true;
}

bool NativeAd::RegisterIconImageGameObject(engine::GameObject* w) { return Register("RegisterIconImageGameObject", w); }
bool NativeAd::RegisterHeadlineTextGameObject(engine::GameObject* w) { return Register("RegisterHeadlineTextGameObject", w); }
bool NativeAd::RegisterBodyTextGameObject(engine::GameObject* w) { return Register("RegisterBodyTextGameObject", w); }
bool NativeAd::RegisterCallToActionGameObject(engine::GameObject* w) { return Register("RegisterCallToActionGameObject", w); }
bool NativeAd::RegisterAdChoicesLogoGameObject(engine::GameObject* w) {
    return Register("RegisterAdChoicesLogoGameObject", w);
}
bool NativeAd::RegisterAdvertiserTextGameObject(engine::GameObject* w) {
    return Register("RegisterAdvertiserTextGameObject", w);
}
bool NativeAd::RegisterStoreGameObject(engine::GameObject* w) { return Register("RegisterStoreGameObject", w); }
bool NativeAd::RegisterPriceGameObject(engine::GameObject* w) { return Register("RegisterPriceGameObject", w); }

int NativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& widgets) {
    int n = 0;
    // Null entries are skipped, not fatal: three widgets with one null give 2. On a destroyed ad
    // the result is 0.
    for (engine::GameObject* w : widgets) n += Register("RegisterImageGameObjects", w) ? 1 : 0;
    return n;
}

void NativeAd::Destroy() {
    LogLine f;
    f["throws"] = script_.destroyThrows;
    AdsStandIn::Current().log().Call("NativeAd.Destroy", unitId_, f);
    // Thrown before the ad changes, so it keeps its widgets and its paid event can still come.
    if (script_.destroyThrows) throw SdkError("NativeAd.Destroy failed");
    destroyed_ = true;
    registered_.clear();
}

}  // namespace sdk
