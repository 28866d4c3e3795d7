// What a native ad looks like in the views' widgets: the texts cut and in capitals, the rating
// bar, the price, the AdChoices logo, the pictures fitted inside their maxima with their aspect
// kept, and the warnings for what is missing or refused.
#include <algorithm>
#include <cmath>

#include "ads/placements/NativeAdText.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/UiTexture.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"
#include "tests/ads/placements/NativeAdsFixture.h"

namespace nativetest {
namespace {

struct RenderRow {
    const char* name;
    const char* native;  // the ad's assets in the stand-in's settings
    const char* headline;
    float fill;
    const char* price;
    bool adChoices = true;
    bool images = true;
    bool dropBody = false;  // the view has no body widget: its registration is refused
    const char* warning = nullptr;
};

const RenderRow kRows[] = {
    {"a 30-character headline", R"({"headline": "abcdefghijklmnopqrstuvwxyz1234"})", "ABCDEFGHIJKLMNOPQRSTUVWX...",
     0.9f, "FREE"},
    {"a short headline whole", R"({"headline": "Ride on"})", "RIDE ON", 0.9f, "FREE"},
    {"multibyte characters cut whole", R"({"headline": "Ça très élevé: 🚀🚀🚀 über straße ñandú"})",
     "ÇA TRÈS ÉLEVÉ: 🚀🚀🚀 ÜBER ...", 0.9f, "FREE"},
    {"no rating", R"({"starRating": null, "price": "$1.99"})", nullptr, 0.85f, "$1.99"},
    {"a rating of 0", R"({"starRating": 0})", nullptr, 0.85f, "FREE"},
    {"a rating above 5", R"({"starRating": 7})", nullptr, 1.0f, "FREE"},
    {"no AdChoices logo", R"({"adChoicesLogo": false})", nullptr, 0.9f, "FREE", false, true, false,
     "ADMOB NATIVE AdChoice icon is null"},
    {"no images", R"({"images": 0})", nullptr, 0.9f, "FREE", true, false, false, "ADMOB NATIVE AdImageTextures is null"},
    {"a refused registration", R"({})", nullptr, 0.9f, "FREE", true, true, true, "ADMOB NATIVE Failed to register Body"},
};

class NativeRendering : public NativeAdsTest, public testing::WithParamInterface<RenderRow> {};

TEST_P(NativeRendering, TheWidgetsShowTheAdAsTheLayoutAsks) {
    const RenderRow& row = GetParam();
    Start(std::string(R"({"default": {"load": {"latency": 0.1}, "native": )") + row.native + "}}");
    if (row.dropBody) square->adBody = nullptr;
    square->LoadAd();
    Seconds(0.5);
    ASSERT_TRUE(square->shown());
    if (row.headline) {
        EXPECT_EQ(square->adHeadLine->text(), row.headline);
    }
    EXPECT_NEAR(square->starRatingFill->fillAmount, row.fill, 1e-5);
    EXPECT_EQ(square->price->text(), row.price);
    EXPECT_EQ(square->adChoice->gameObject()->activeSelf(), row.adChoices);
    EXPECT_EQ(square->callToActionText->text(), "INSTALL");
    EXPECT_EQ(square->advertiser->text(), "Test advertiser");
    EXPECT_TRUE(square->installGroup->activeSelf());
    EXPECT_EQ(square->store->text(), "Test store");
    const engine::UiTexture* image = Shown(square->adImage);
    EXPECT_EQ(image && image->name.starts_with("adImageTexture_"), row.images) << "else the placeholder";
    if (row.warning) {
        EXPECT_TRUE(log.Contains(row.warning)) << row.warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, NativeRendering, testing::ValuesIn(kRows), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(NativeAdsTest, PicturesOverTheirMaximaAreFittedInsideWithTheirAspectKept) {
    Start(R"({"default": {"load": {"latency": 0.1}}})");
    NativeBannerSingleton::instance->LoadNativeAds();
    Seconds(0.5);
    ASSERT_TRUE(square->shown() && full->shown());
    struct Case {
        AdmobNativeUI* view;
        int iconW, iconH, imageW, imageH;
    } cases[] = {
        // The stand-in's icon is 128 x 128 and its image 600 x 314.
        {square, 50, 50, 200, 104},
        {full, 100, 100, 200, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view->placementName);
        const engine::UiTexture* icon = Shown(c.view->adIcon);
        const engine::UiTexture* image = Shown(c.view->adImage);
        ASSERT_TRUE(icon && image);
        EXPECT_EQ(icon->width, c.iconW);
        EXPECT_EQ(icon->height, c.iconH);
        EXPECT_EQ(image->width, c.imageW);
        EXPECT_EQ(image->height, c.imageH);
        EXPECT_EQ(c.view->adImage->sprite()->pixelRect.width, c.imageW) << "the sprite covers the new pixels";
        EXPECT_NEAR(c.view->adImageAspectRatioFitter->aspectRatio, 600.0f / 314.0f, 1e-4);
        EXPECT_EQ(image->name, std::string("adImageTexture_600x314_") + c.view->adUnitId());
    }
    // The full strip's touch box spans the configured height.
    EXPECT_FLOAT_EQ(full->adImageCollider->sizeDelta().y, 140);
}

// Assets the stand-in's settings cannot carry (a negative rating, malformed bytes), from an ad
// handed to the loader's event as the SDK would.
TEST_F(NativeAdsTest, ARatingBelowZeroAndMalformedTextsShowSafely) {
    Start(R"({"default": {"load": {"outcome": "noAnswer"}}})");
    struct Case {
        double rating;
        std::string headline, body;
        float fill;
        std::string shownHeadline, shownBody;
    } cases[] = {
        {-1, "ok\xFFgo", "caf\xC3", 0.85f, "OK\xEF\xBF\xBDGO", "caf\xEF\xBF\xBD"},
        {4.5, "", "b", 0.9f, "", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        square->DestroyAd();
        square->adHeadLine->SetText("");
        square->LoadAd();
        auto loader = square->adLoader;
        ASSERT_TRUE(loader);
        sdk::AdUnitScript script;
        script.native.starRating = c.rating;
        script.native.headline = c.headline;
        script.native.body = c.body;
        auto ad = std::make_shared<sdk::NativeAd>(kSquareUnit, script, loader);
        FromWorker([loader, ad] { loader->OnNativeAdLoaded.Invoke(sdk::NativeAdEventArgs{ad}); });
        Frames(2);
        ASSERT_TRUE(square->shown());
        EXPECT_NEAR(square->starRatingFill->fillAmount, c.fill, 1e-5);
        EXPECT_EQ(square->adHeadLine->text(), c.shownHeadline) << "an empty headline leaves the label";
        EXPECT_EQ(square->adBody->text(), c.shownBody);
    }
}

// Pictures of any size from the network: fitted inside the maxima (never below a pixel a side),
// and one with a side of 0 counts as missing.
TEST_F(NativeAdsTest, PicturesOfAnySizeFitAndEmptyOnesCountAsMissing) {
    Start(R"({"default": {"load": {"outcome": "noAnswer"}}})");
    struct Case {
        const char* name;
        int iconW, iconH, imageW, imageH;
        bool iconShown;                // else the placeholder (or the image, see below)
        int shownImageW, shownImageH;  // 0: the placeholder
        float ratio;                   // the image's aspect fitter
    } cases[] = {
        {"a large download", 512, 512, 1200, 628, true, 200, 104, 1200.0f / 628.0f},
        {"a thin picture", 1000, 1, 1, 1000, true, 1, 200, 0.001f},
        {"pictures inside the maxima", 30, 20, 150, 100, true, 150, 100, 1.5f},
        {"an empty icon takes the image", 0, 64, 300, 100, false, 200, 66, 3.0f},
        {"an empty image shows the placeholder", 64, 64, 640, 0, true, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        square->DestroyAd();
        square->adImageAspectRatioFitter->aspectRatio = 1;
        square->LoadAd();
        auto loader = square->adLoader;
        ASSERT_TRUE(loader);
        auto ad = std::make_shared<sdk::NativeAd>(kSquareUnit, sdk::AdUnitScript{}, loader);
        *ad->GetIconTexture() = engine::UiTexture("icon", c.iconW, c.iconH);
        *ad->GetImageTextures().front() = engine::UiTexture("image", c.imageW, c.imageH);
        FromWorker([loader, ad] { loader->OnNativeAdLoaded.Invoke(sdk::NativeAdEventArgs{ad}); });
        Frames(2);
        ASSERT_TRUE(square->shown());
        const engine::UiTexture* icon = Shown(square->adIcon);
        const engine::UiTexture* image = Shown(square->adImage);
        if (c.iconShown) {
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->name, std::string("iconTexture_") + kSquareUnit);
            EXPECT_LE(icon->width, 50);
            EXPECT_LE(icon->height, 50);
            EXPECT_GE(std::min(icon->width, icon->height), 1);
        } else {
            EXPECT_EQ(icon, image) << "the icon shows the image instead of its placeholder";
        }
        ASSERT_TRUE(image);
        if (c.shownImageW) {
            EXPECT_EQ(image->width, c.shownImageW);
            EXPECT_EQ(image->height, c.shownImageH);
        } else {
            EXPECT_FALSE(image->name.starts_with("adImageTexture_")) << "the placeholder";
        }
        EXPECT_NEAR(square->adImageAspectRatioFitter->aspectRatio, c.ratio, 1e-4);
    }
}

TEST(NativeAdText, OutsideTextIsCleanedCutByCharactersAndCapitalised) {
    using namespace Base::Ads::native_text;
    struct Case {
        std::string in;
        int limit;
        std::string cut, capitals;
    } cases[] = {
        {"abc", 3, "abc", "ABC"},
        {"abcd", 3, "abc...", "ABCD"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9...", "\xC3\x89\xC3\x89\xC3\x89"},  // é é é
        {"a\xFF" "b", 5, "a\xEF\xBF\xBD" "b", "A\xEF\xBF\xBD" "B"},                            // a bad byte
        {"\xE2\x82", 5, "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a character cut short
        {"\xD0\xB4\xCE\xB1\xC5\x82", 9, "\xD0\xB4\xCE\xB1\xC5\x82", "\xD0\x94\xCE\x91\xC5\x81"},  // д α ł
        {"x", -4, "...", "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Cut(c.in, c.limit), c.cut);
        EXPECT_EQ(Capitals(c.in), c.capitals);
    }
}

}  // namespace
}  // namespace nativetest
