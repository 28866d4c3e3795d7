// Rendering a loaded native ad into the view's widgets, and taking it down again.
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "ads/placements/AdmobNativeUI.h"
#include "ads/placements/NativeAdText.h"
#include "data/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiTextureResample.h"
#include "sdk/ads/NativeAd.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {
namespace {

// A picture from the ad counts when it has pixels.
bool Usable(const std::shared_ptr<engine::UiTexture>& t) { return t && t->width > 0 && t->height > 0; }

// The whole texture as a sprite; made after any resize, so that it covers the new pixels.
std::shared_ptr<engine::Sprite> Whole(const std::shared_ptr<engine::UiTexture>& t) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = t->name;
    s->texture = t;
    s->pixelRect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    return s;
}

// Any resize must come before this call, because the sprite's rectangle is taken from the
// texture's width and height at that moment.
void ShowPicture(engine::Image& image, const std::shared_ptr<engine::UiTexture>& t) {
    image.SetSprite(Whole(t));
    image.preserveAspect = true;
}

std::string Size(const engine::UiTexture& t) { return std::to_string(t.width) + "x" + std::to_string(t.height); }

// A missing widget becomes a null object, so Render and Register can pass optional widgets without
// a test at each call.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

std::string AdmobNativeUI::Upper(const std::string& text) const { return native_text::Capitals(text); }

// Runs on the main thread, from HandleLoaded or from a LoadAd that finds an ad not yet rendered.
// The view and the remote switch are checked first, and failing either one lets the ad go. Past
// those checks the outcome is told through the status: ShowRequest, then Show, or ShowFailed when
// there is no ad or rendering throws.
void AdmobNativeUI::ShowAd() {
    if (!alive() || !gameObject() || !gameObject()->alive()) {
        AdsManager::LogWarning(TAG + "ShowAd BUT gameObject NULL or DESTROYED");
        DestroyAd();
        return;
    }
    if (!AdsManager::GameConfig()->adUseNative) {
        AdsManager::LogWarning(TAG + "ShowAd BUT adUseNative False");
        DestroyAd();
        if (containter) containter->SetActive(false);
        return;
    }
    SetStatus(AdEvent::ShowRequest);
    if (!nativeAd) {
        // SetStatus forwards each change, so the ads manager hears ShowRequest, Show and
        // ShowFailed in that order even though nothing was drawn.
        SetStatus(AdEvent::Show);
        SetStatus(AdEvent::ShowFailed);
        return;
    }
    try {
        AdsManager::Log(TAG + "ShowAd Start render native ad");
        // Showing the same ad again must not subscribe a second time, or one paid event would be
        // counted as two impressions.
        if (paidHeard_ != nativeAd) {
            // Once per ad: the paid event comes on the SDK's thread and is handed on.
            paidHeard_ = nativeAd;
            engine::Ref<AdmobNativeUI> self(this);
            // The ad's own event holds this handler, so a shared pointer in the capture would keep
            // the ad alive through itself. With a weak one, an ad released before the queue runs
            // arrives in HandlePaid as null and is dropped.
            std::weak_ptr<sdk::NativeAd> from = nativeAd;
            nativeAd->OnPaidEvent.Subscribe([self, from](const sdk::AdValue& value) {
                MainThreadDispatcher::Enqueue([self, from, value] {
                    if (AdmobNativeUI* ui = self.get(); ui && ui->alive()) ui->HandlePaid(from.lock(), value);
                });
            });
        }
        if (containter) containter->SetActive(true);
        Render();
        // Show means that the widgets are filled. ShowSuccess comes later, from HandlePaid, once
        // the SDK reports a paid impression.
        SetStatus(AdEvent::Show);
    } catch (const std::exception& ex) {
        AdsManager::LogError(TAG + Upper(placementName) + " " + Upper(itemName) + " " + ex.what() + "\n" +
                             "in AdmobNativeUI::ShowAd");
        SetStatus(AdEvent::ShowFailed);
    }
}

// The order matters: ShowIcon settles whether the icon is a placeholder before ShowImage reads
// that flag, and Register follows once the common widgets are filled. The store block comes last
// and registers its own widgets.
void AdmobNativeUI::Render() {
    sdk::NativeAd& ad = *nativeAd;
    ShowIcon();
    if (adHeadLine) {
        const std::string headline = native_text::Clean(ad.GetHeadlineText());
        // The text is cut before it is capitalised, so the limit applies to the cleaned headline.
        // An empty headline leaves the widget's earlier text standing, and the body does the same.
        if (!headline.empty()) adHeadLine->SetText(Upper(native_text::Cut(headline, adHeadLineMaxLenght)));
    }
    if (adBody) {
        const std::string body = native_text::Clean(ad.GetBodyText());
        if (!body.empty()) adBody->SetText(native_text::Cut(body, adBodyMaxLenght));
    }
    // Unlike the headline and body, this is set even when empty, so an earlier ad's advertiser
    // does not stay on the card.
    if (advertiser) advertiser->SetText(native_text::Clean(ad.GetAdvertiserText()));
    if (callToActionText) callToActionText->SetText(Upper(native_text::Clean(ad.GetCallToActionText())));
    if (adChoice) {
        auto logo = ad.GetAdChoicesLogoTexture();
        if (Usable(logo)) {
            logo->name = "adChoiceTexture_" + adUnitId();
            ShowPicture(*adChoice, logo);
            adChoice->gameObject()->SetActive(true);
        } else {
            adChoice->gameObject()->SetActive(false);
            AdsManager::Log(TAG + "AdChoice icon is null");
        }
    }
    ShowImage();
    Register();
    // Without this group the store, rating and price widgets are neither filled nor registered,
    // even if they are set.
    if (installGroup) {
        const std::string storeText = native_text::Clean(ad.GetStore());
        // The store name alone decides whether the group is visible. Rating and price are still
        // filled while it is hidden.
        installGroup->SetActive(!storeText.empty());
        if (!storeText.empty()) {
            if (store) store->SetText(storeText);
            if (!ad.RegisterStoreGameObject(ObjectOf(store.get())))
                AdsManager::LogWarning(TAG + "Failed to register store");
        }
        if (starRatingFill) {
            const double rating = ad.GetStarRating();
            // A rating out of five becomes a fill from 0 to 1: 4.5 gives 0.9, and anything above 5
            // stops at 1. A rating that is zero, negative or not finite shows the fixed fill of
            // 0.85.
            starRatingFill->SetFillAmount(std::isfinite(rating) && rating > 0
                                              ? static_cast<float>(std::min(rating * 0.2, 1.0))
                                              : 0.85f);
        }
        const std::string priceText = native_text::Clean(ad.GetPrice());
        if (price) price->SetText(priceText.empty() ? "FREE" : priceText);
        if (!ad.RegisterPriceGameObject(ObjectOf(price.get()))) AdsManager::LogWarning(TAG + "Failed to register price");
    }
}

void AdmobNativeUI::ShowIcon() {
    if (!adIcon) return;
    auto icon = nativeAd->GetIconTexture();
    if (Usable(icon)) {
        icon->name = "iconTexture_" + adUnitId();
        // This changes the texture itself, so it has to precede ShowPicture, which reads the new
        // size.
        engine::FitTextureInside(*icon, iconMaxSize);
        ShowPicture(*adIcon, icon);
        iconPlaceholder_ = false;
    } else {
        adIcon->SetSprite(adIconSprite);
        // Tells ShowImage that the main picture may stand in for the icon.
        iconPlaceholder_ = true;
    }
    // The icon's box starts square. ShowImage changes the ratio if it puts the main picture here.
    if (adIconAspectRatioFitter) adIconAspectRatioFitter->aspectRatio = 1;
}

void AdmobNativeUI::ShowImage() {
    if (!adImage) return;
    const auto images = nativeAd->GetImageTextures();
    if (images.empty()) {
        AdsManager::LogWarning(TAG + "AdImageTextures is null");
        return;
    }
    // Every usable picture gets a name with its original size, though only the first is displayed.
    for (const auto& t : images)
        if (Usable(t)) t->name = "adImageTexture_" + Size(*t) + "_" + adUnitId();
    const auto& first = images.front();
    if (Usable(first)) {
        // Taken before the fit below, so that whole-pixel sizes after shrinking cannot shift it. A
        // 1200x628 picture gives about 1.91.
        const float ratio = static_cast<float>(first->width) / static_cast<float>(first->height);
        char ratioText[32];
        std::snprintf(ratioText, sizeof ratioText, "%g", ratio);
        AdsManager::Log(TAG + first->name + " " + Size(*first) + "px ratio " + ratioText + " total " +
                        std::to_string(images.size()));
        engine::FitTextureInside(*first, adImageMaxSize);
        if (adImageAspectRatioFitter) adImageAspectRatioFitter->aspectRatio = ratio;
        ShowPicture(*adImage, first);
        // With no icon in the ad, the main picture fills both widgets. It is already fitted to
        // adImageMaxSize, not iconMaxSize, and the icon's box takes the picture's ratio in place
        // of 1.
        if (iconPlaceholder_ && adIcon) {
            ShowPicture(*adIcon, first);
            if (adIconAspectRatioFitter) adIconAspectRatioFitter->aspectRatio = ratio;
        }
    } else if (!adImageSprite.empty()) {
        adImage->SetSprite(adImageSprite);
        // The height test keeps the division away from zero when the placeholder's rectangle is
        // empty.
        if (const engine::Sprite* s = adImage->sprite(); s && s->pixelRect.height > 0 && adImageAspectRatioFitter)
            adImageAspectRatioFitter->aspectRatio = s->pixelRect.width / s->pixelRect.height;
    }
}

// A refused registration is only logged, and the remaining widgets are still registered.
void AdmobNativeUI::Register() {
    sdk::NativeAd& ad = *nativeAd;
    if (!ad.RegisterIconImageGameObject(ObjectOf(adIcon.get()))) AdsManager::LogWarning(TAG + "Failed to register Icon");
    if (!ad.RegisterHeadlineTextGameObject(ObjectOf(adHeadLine.get())))
        AdsManager::LogWarning(TAG + "Failed to register Headline");
    if (!ad.RegisterBodyTextGameObject(ObjectOf(adBody.get()))) AdsManager::LogWarning(TAG + "Failed to register Body");
    if (!ad.RegisterCallToActionGameObject(callToAction.get()))
        AdsManager::LogWarning(TAG + "Failed to register CallToAction");
    if (!ad.RegisterAdChoicesLogoGameObject(ObjectOf(adChoice.get())))
        AdsManager::LogWarning(TAG + "Failed to register AdChoice");
    if (!ad.RegisterAdvertiserTextGameObject(ObjectOf(advertiser.get())))
        AdsManager::LogWarning(TAG + "Failed to register Advertiser");
    if (!adImage) return;
    std::vector<engine::GameObject*> widgets{adImage->gameObject()};
    if (adImageCollider) {
        // A positive, finite remote height replaces the box's own and the width stays. With 0 the
        // box keeps the height it has.
        const float height = AdsManager::GameConfig()->adUseNativeBannerHeight;
        if (height > 0 && std::isfinite(height))
            adImageCollider->SetSizeDelta({adImageCollider->sizeDelta().x, height});
        // The touch box hears the player's presses as the image does.
        if (adImageCollider->gameObject() != adImage->gameObject()) widgets.push_back(adImageCollider->gameObject());
    }
    if (ad.RegisterImageGameObjects(widgets) == 0) AdsManager::LogWarning(TAG + "Failed to register ImageGameObjects");
}

// The flag goes back to true with the sprites, so it matches what the icon widget shows until the
// next ShowIcon.
void AdmobNativeUI::ShowPlaceholders() {
    if (adIcon) adIcon->SetSprite(adIconSprite);
    if (adImage) adImage->SetSprite(adImageSprite);
    iconPlaceholder_ = true;
}

// Can be called repeatedly, with or without an ad. It leaves status_ as it was, which is why
// LoadAd tests nativeAd or adLoader together with the status.
void AdmobNativeUI::DestroyAd() {
    refreshing_ = false;
    try {
        if (containter) containter->SetActive(false);
        CancelReloadAd();
        ShowPlaceholders();
        if (adChoice) adChoice->gameObject()->SetActive(false);
        // The SDK's events are not unsubscribed here: they may be raised on its thread right
        // now. Their handlers name the ad and loader they came from, and an answer for one
        // that was let go is released on the main thread.
        paidHeard_.reset();
        // From here an answer still under way no longer matches adLoader, so the handlers drop it.
        adLoader.reset();
        // The ad is moved to a local first, so the view no longer holds it even if Destroy throws.
        if (auto ad = std::move(nativeAd)) {
            nativeAd.reset();
            ad->Destroy();
        }
    } catch (const std::exception& ex) {
        AdsManager::LogError(TAG + "DestroyAd " + ex.what());
    }
}

}  // namespace Base::Ads
