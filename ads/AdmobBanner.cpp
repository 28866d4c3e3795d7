// The AdMob banner: one view at the top or bottom edge (or placed by a banner position inside
// the safe area), shown or hidden by the game's last banner request, retried with growing
// delay after a failed load and put back in its place when the app comes back.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "ads/AdmobHelper.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "sdk/ads/MobileAds.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {
namespace {

// Loads a banner, follows its events and works out where it goes. BannerShow shows an existing
// view, or goes through BannerInit and BannerLoad to make one, and OnBannerAdLoaded then shows or
// hides that view by AdsManager::IsShowBannerRequest. The event handlers pass through OnMain and
// drop answers from a view that is no longer bannerView. A failed load moves on to the next ad
// unit id and schedules BannerLoad again. PlaceBanner does the placement arithmetic, and
// SetAdCustomPosition applies it from the main-thread queue.
const char* BannerBool(bool b) { return b ? "True" : "False"; }

// A value without a registered name is logged as its number, so the text is not built from a null
// pointer.
std::string BannerPosName(BannerPos pos) {
    const char* name = engine::EnumName(pos);
    return name ? name : std::to_string(static_cast<int>(pos));
}

// %g keeps six significant digits and drops trailing zeros: 832 gives "832" and 666.6667 gives
// "666.667".
std::string BannerNumber(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

void AdmobHelper::BannerInit() {
    if (AdsManager::IsNotShowAds() || !isInit) return;
    // The id list is read again on each call, but the index is kept, so the load goes on from the
    // id that the last failure chose.
    if (AdsSettings* s = AdsManager::SettingsAds()) adBannerAdUnitIdList = s->AdmobIds().bannerIds;
    BannerLoad();
}

// Does nothing without a view; what names the caller in the log line if Destroy throws.
void AdmobHelper::DestroyView(const char* what) {
    if (!bannerView) return;
    try {
        bannerView->Destroy();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, TAG() + what + ": ");
    }
    // Runs after a failed Destroy too, so bannerView is empty afterwards and both flags agree with
    // that.
    bannerView.reset();
    bannerLoaded = bannerVisible = false;
}

void AdmobHelper::BannerLoad() {
    // Built outside the try so that the catch below can use it.
    const std::string tag = TAG();
    try {
        // The old view goes before any check, so each early return below leaves no banner at all.
        // Those returns also schedule no retry.
        DestroyView("BannerLoad");
        if (AdsManager::IsNotShowAds()) return;
        AdsSettings* settings = AdsManager::SettingsAds();
        if (!settings) return;
        bannerAdUnitId = PickId(adBannerAdUnitIdList, adBannerAdUnitIdIndex, admob_test_ids::kBanner, bannerAdUnitId);
        AdsManager::Log(tag + "BannerAd Load: " + bannerAdUnitId + " Settings.useAdmobTestAdUnitId: " +
                        BannerBool(settings->useAdmobTestAdUnitId));
        if (bannerAdUnitId.empty()) {
            AdsManager::LogWarning(tag + "BannerAd UnitId NULL or Empty --> return");
            return;
        }
        if (!CanRequestAds()) {
            engine::Log::Warning(tag + "BannerAd CanRequestAds: FALSE --> return");
            return;
        }
        const bool top = settings->bannerPosition == BannerPos::TopCenter;
        if (settings->fixBannerSmallSize) {
            bannerView = std::make_shared<sdk::BannerView>(bannerAdUnitId, sdk::AdSize::Banner(),
                                                           top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom);
        } else {
            const sdk::AdSize size =
                sdk::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(sdk::AdSize::FullWidth);
            bannerView = std::make_shared<sdk::BannerView>(bannerAdUnitId, size,
                                                           top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom);
            // Above a navigation bar or below a notch, the edge is not the safe area's edge.
            if (!top && engine::Screen::safeArea().height < static_cast<float>(engine::Screen::height()))
                SetAdCustomPosition(bannerView, BannerPos::None, {0, 0});
        }
        // Wraps a step so that it runs through OnMain on the adapter behind self_. The handle is
        // tested when the event arrives, and an event for an adapter that is gone is dropped.
        auto on = [ref = self_](std::function<void(AdmobHelper&)> step) {
            if (ref) ref->OnMain([a = ref.get(), step] { step(*a); });
        };
        // Weak, because the view's own event handlers hold this pointer: a shared one would make
        // the view keep itself alive.
        std::weak_ptr<sdk::BannerView> view = bannerView;
        // A destroyed or replaced view's late answers are not this banner's.
        auto current = [view](AdmobHelper& a) { return !view.expired() && a.bannerView == view.lock(); };
        bannerView->OnBannerAdLoaded.Subscribe([on, current] {
            on([current](AdmobHelper& a) {
                if (current(a)) a.OnBannerAdLoaded();
            });
        });
        bannerView->OnBannerAdLoadFailed.Subscribe([on, current](const sdk::LoadAdError& error) {
            // The step may run after this handler has returned, so the error is copied into shared
            // ownership instead of being captured by reference.
            auto shared = std::make_shared<sdk::LoadAdError>(error);
            on([current, shared](AdmobHelper& a) {
                if (current(a)) a.OnBannerAdLoadFailed(shared);
            });
        });
        bannerView->OnAdPaid.Subscribe([on, current](const sdk::AdValue& value) {
            on([current, value](AdmobHelper& a) {
                if (current(a)) a.OnBannerPaid(value);
            });
        });
        // The handlers are subscribed and the status is set before LoadAd, so an early answer
        // finds its handler and its status is not overwritten by LoadRequest.
        SetStatusBanner(AdEvent::LoadRequest);
        sdk::AdRequest request;
        if (useCollapsible) request.Extras["collapsible"] = "bottom";
        bannerView->LoadAd(request);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, tag + "BannerLoad: ");
    }
}

void AdmobHelper::OnBannerAdLoaded() {
    SetStatusBanner(AdEvent::LoadAvaiable);
    if (bannerView) {
        bannerLoaded = true;
        // The request may have changed while the ad was loading, so the flag is read now. This
        // also settles a BannerShow or BannerHide made before the load ended.
        bannerVisible = AdsManager::IsShowBannerRequest;
        if (bannerVisible) {
            bannerView->Show();
        } else {
            bannerView->Hide();
        }
    }
    const AdsSettings* s = AdsManager::SettingsAds();
    AdsManager::Log(TAG() + "OnBannerAdLoaded: IsShowBannerRequest: " + BannerBool(AdsManager::IsShowBannerRequest) +
                    " bannerPosition: " + BannerPosName(s ? s->bannerPosition : BannerPos::None));
}

void AdmobHelper::OnBannerAdLoadFailed(std::shared_ptr<sdk::LoadAdError> error) {
    if (error)
        engine::Log::Error(TAG() + "OnBannerAdLoadFailed Error: " + error->GetMessage() + " re-trying in " +
                           std::to_string(bannerReloadCount) + "/" + std::to_string(bannerReloadMax) + " index: " +
                           std::to_string(adBannerAdUnitIdIndex) + " " + bannerAdUnitId);
    SetStatusBanner(AdEvent::LoadNotAvaiable);
    // Goes up without a bound; PickId brings it back into the list's range at the next load.
    ++adBannerAdUnitIdIndex;
    if (bannerReloadCount < bannerReloadMax) {
        // n is the count before the increase, so the waits are 5, 10, 15 seconds and so on, until
        // bannerReloadMax retries have been scheduled. The retry is found by its name, so the
        // string must match the method's name.
        const int n = bannerReloadCount++;
        InvokeByName("BannerLoad", 5.f * n + 5.f);
    }
}

void AdmobHelper::OnBannerPaid(sdk::AdValue value) {
    SetStatusBanner(AdEvent::ShowSuccess);
    AdsManager::LogImpressionData(AdMediation::ADMOB, value, bannerAdUnitId);
    // A paid impression sends the next load back to the first id in the list.
    adBannerAdUnitIdIndex = 0;
}

void AdmobHelper::BannerShow() {
    const AdsSettings* s = AdsManager::SettingsAds();
    AdsManager::Log(TAG() + "BannerShow " + bannerAdUnitId + " bannerPosition: " +
                    BannerPosName(s ? s->bannerPosition : BannerPos::None));
    if (bannerView) {
        SetStatusBanner(AdEvent::ShowRequest);
        bannerView->Show();
        bannerVisible = true;
        SetStatusBanner(AdEvent::Show);
    } else {
        // With no view to show, this starts a load. The banner appears later, from
        // OnBannerAdLoaded, if the banner request still stands.
        BannerInit();
    }
}

void AdmobHelper::BannerHide() {
    const AdsSettings* s = AdsManager::SettingsAds();
    AdsManager::Log(TAG() + "BannerHide " + bannerAdUnitId + " bannerPosition: " +
                    BannerPosName(s ? s->bannerPosition : BannerPos::None));
    // The view is hidden, not destroyed, so the next BannerShow can show it without a new load.
    if (bannerView) bannerView->Hide();
    bannerVisible = false;
}

void AdmobHelper::BannerDestroy() { DestroyView("BannerDestroy"); }

// The size the banner takes up on screen now: zero when there is no view, when it is not loaded or
// hidden, or when the view throws on being asked.
std::optional<engine::Vector2> AdmobHelper::BannerPixels() const {
    if (!bannerView || !bannerLoaded || !bannerVisible) return engine::Vector2{0, 0};
    try {
        return engine::Vector2{bannerView->GetWidthInPixels(), bannerView->GetHeightInPixels()};
    } catch (const std::exception& e) {
        engine::Log::Exception(e, TAG() + "BannerPixels: ");
        return engine::Vector2{0, 0};
    }
}

void AdmobHelper::OnApplicationPause(bool paused) {
    // Acts on the return to the app, not on the way out.
    if (paused || !bannerView) return;
    const AdsSettings* s = AdsManager::SettingsAds();
    // Without settings the banner counts as a bottom one.
    const bool top = s && s->bannerPosition == BannerPos::TopCenter;
    if (s && s->fixBannerSmallSize) {
        if (top) bannerView->SetPosition(sdk::AdPosition::Top);
        else SetAdCustomPosition(bannerView, BannerPos::None, {0, 0});
    } else {
        bannerView->SetPosition(top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom);
    }
}

// ---- Placement ----

std::optional<AdmobHelper::Placement> AdmobHelper::PlaceBanner(float widthPixels, float heightPixels,
                                                               engine::Rect safe, engine::Vector2 screen,
                                                               BannerPos adPosition,
                                                               std::pair<int, int> adPositionOffset,
                                                               std::string* diagnostic) {
    // The scale is kept once it is known, and a value of zero or less is asked for again on the
    // next call.
    if (DeviceScale <= 0) DeviceScale = sdk::MobileAds::Utils::GetDeviceScale();
    // Any quotient that is not a number of units (a view of no size on a device of scale 0,
    // 0/0 included) is the standard banner's.
    float w = widthPixels / DeviceScale;
    if (!std::isfinite(w)) w = 320;
    float h = heightPixels / DeviceScale;
    if (!std::isfinite(h)) h = 50;
    // Set after both divisions: a scale of 0 gives this call the 320 by 50 fallback, while later
    // calls divide by 3.
    if (DeviceScale == 0) DeviceScale = 3;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    // It has to come before the divisions by the height and by the ratio.
    if (!(safe.width > 0) || !(safe.height > 0)) {
        engine::Log::Error("ADMOB SetAdCustomPosition: the safe area has no size (" + BannerNumber(safe.width) + "x" +
                           BannerNumber(safe.height) + ") --> the view stays where it is");
        return std::nullopt;
    }
    const float r = safe.width / safe.height;
    if (DeviceSafeWidth <= 0) DeviceSafeWidth = sdk::MobileAds::Utils::GetDeviceSafeWidth();
    // The fallback width is not stored, so the next call asks the device again.
    const float W = DeviceSafeWidth > 0 ? DeviceSafeWidth : 832.f;
    const float H = W / r;
    // Converts screen pixels to ad units. For a safe area of 1080x2000 at y 100 on a screen 2340
    // high, with W 360: r is 0.54, H about 666.7, k about 0.333, b about 33.3 and t about 80.
    const float k = H / safe.height;
    const float b = k * safe.y;
    const float screenH = screen.y;
    const float t = k * (screenH - safe.y - safe.height);
    // The largest offsets that keep the banner inside the safe area. Continuing the example with a
    // 320x50 banner: xMax 40, yMax 616, yMaxFull 649, xCenter 20 and yCenter 308.
    const int xMax = static_cast<int>(std::trunc(W - w));
    const int yMax = static_cast<int>(std::trunc(H - h));
    const int yMaxFull = static_cast<int>(std::trunc(b + yMax));
    const int xCenter = static_cast<int>(std::trunc(xMax * 0.5f));
    const int yCenter = static_cast<int>(std::trunc(yMax * 0.5f));
    if (diagnostic) {
        const float screenW = screen.x;
        *diagnostic = "fullArea: " + BannerNumber(screenW) + "x" + BannerNumber(screenH) + "\n" +
                      "safeArea: " + BannerNumber(safe.width) + "x" + BannerNumber(safe.height) + " top: " + BannerNumber(t) +
                      " bottom: " + BannerNumber(b) + "\n" + "ratio full: " +
                      BannerNumber(screenH > 0 ? screenW / screenH : 0) + " ratio safe: " + BannerNumber(r) + "\n" +
                      "adScreen: " + BannerNumber(W) + "x" + BannerNumber(H) + " navigation: " + BannerNumber(b) + "\n" +
                      "banner: " + BannerNumber(w) + "x" + BannerNumber(h) + "\n" + "xMax: " + std::to_string(xMax) +
                      " yMax: " + std::to_string(yMax) + " yMaxFull: " + std::to_string(yMaxFull) +
                      " xCenter: " + std::to_string(xCenter) + " yCenter: " + std::to_string(yCenter);
    }
    // Placement counts y downwards from the top, so oy is subtracted: a positive offset moves the
    // banner up, and a positive ox moves it right.
    const auto [ox, oy] = adPositionOffset;
    switch (adPosition) {
        case BannerPos::Center: return Placement{xCenter + ox, yCenter - oy};
        case BannerPos::TopCenter: return Placement{xCenter + ox, -oy};
        case BannerPos::BottomCenter: return Placement{xCenter + ox, yMax - oy};
        case BannerPos::LeftCenter: return Placement{ox, yCenter - oy};
        case BannerPos::RightCenter: return Placement{xMax + ox, yCenter - oy};
        // Other positions, None among them, go below the safe area by its bottom inset and ignore
        // the offset: y 649 in the example, against 616 for BottomCenter.
        default: return Placement{xCenter, yMaxFull};
    }
}

void AdmobHelper::SetAdCustomPosition(std::shared_ptr<sdk::BannerView> ad, BannerPos adPosition,
                                      std::pair<int, int> adPositionOffset) {
    // The closure holds the view by shared pointer, so it still exists when the queue gets to it.
    // The size and safe area are read at that moment, not when the move was asked for.
    MainThreadDispatcher::Enqueue([ad, adPosition, adPositionOffset] {
        try {
            // A null view ends up as a logged exception in the catch below, not as a crash in the
            // queue.
            if (!ad) throw std::runtime_error("Ad NULL");
            std::string diagnostic;
            const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height())};
            const auto place = PlaceBanner(ad->GetWidthInPixels(), ad->GetHeightInPixels(), engine::Screen::safeArea(),
                                           screen, adPosition, adPositionOffset, &diagnostic);
            if (!place) return;
            AdsManager::Log(diagnostic);
            ad->SetPosition(place->x, place->y);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "ADMOB SetAdCustomPosition: ");
        }
    });
}

}  // namespace Base::Ads
