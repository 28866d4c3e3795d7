// The stand-in's native ads: the loader's answers, the assets as scripted, the paid event once
// the game's widgets show the ad, and the player's press on a registered widget as a click.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTexture.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"
#include "tests/sdk/AdsStandInFixture.h"

namespace sdktest {
namespace {

// Runs ad loaders and the native ads they deliver against settings that each test scripts as JSON.
// Loader() wires a loader's callbacks to the fixture's record and keeps the delivered ad in a
// member; the tests then run frames and compare the recorded names in order. The script has to be
// handed to Ads() before anything loads, and enough frames must pass before the ad is used.
// Registering a widget on the ad is what starts its paid event and what makes a press on that
// widget count as a click.
class AdsSdkNative : public AdsStandInTest {
protected:
    std::shared_ptr<sdk::AdLoader> Loader(const std::string& unit) {
        auto loader = sdk::AdLoader::Builder(unit).ForNativeAd().Build();
        loader->OnNativeAdLoaded.Subscribe([this](const sdk::NativeAdEventArgs& e) {
            ad = e.nativeAd;
            Hear(e.nativeAd ? "loaded" : "loaded without an ad");
            // Subscribed inside the loaded handler, so each delivered ad gets its own listener
            // before a widget can be registered on it. The value becomes part of the recorded
            // name, as in "paid 1500".
            if (ad) ad->OnPaidEvent.Subscribe([this](const sdk::AdValue& v) { Hear("paid " + std::to_string(v.Value)); });
        });
        loader->OnAdFailedToLoad.Subscribe([this](const sdk::AdFailedToLoadEventArgs& e) {
            // A failure can arrive with no error object, which the "noAdNoError" outcome below
            // produces, so the pointer is tested before its message is read.
            Hear(e.loadAdError ? "failed " + e.loadAdError->GetMessage() : "failed without an error");
        });
        loader->OnNativeAdClicked.Subscribe([this] { Hear("clicked"); });
        return loader;
    }
    // Replaced on each loaded event and left alone by a failure, so after a failed load it still
    // holds the previous ad.
    std::shared_ptr<sdk::NativeAd> ad;
};

TEST_F(AdsSdkNative, TheLoaderAnswersAsScriptedWithTheScriptedAssets) {
    // "full" has no entry under units and so gets the default assets, while "plain" overrides them
    // with an empty price, a null rating, no images and no icon.
    Ads(R"({"default": {"load": {"latency": 0.2}},
            "units": {"plain": {"native": {"headline": "Ride", "price": "", "starRating": null, "images": 0,
                                           "icon": false}},
                      "bad": {"load": {"outcome": "error", "code": 3, "message": "No fill."}},
                      "empty": {"load": {"outcome": "noAdNoError"}}}})");
    auto full = Loader("full");
    full->LoadAd({});
    // Half a second is 30 frames, past the scripted latency of 0.2 s, which is 12.
    Seconds(0.5);
    ASSERT_TRUE(ad);
    EXPECT_DOUBLE_EQ(ad->GetStarRating(), 4.5);
    ASSERT_EQ(ad->GetImageTextures().size(), 1u);
    EXPECT_EQ(ad->GetImageTextures()[0]->width, 600);
    ASSERT_TRUE(ad->GetIconTexture());
    EXPECT_GT(ad->GetIconTexture()->width, 50) << "larger than the widgets keep, as real icons are";
    ASSERT_TRUE(ad->GetAdChoicesLogoTexture());

    auto plain = Loader("plain");
    plain->LoadAd({});
    Seconds(0.5);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetHeadlineText(), "Ride");
    EXPECT_EQ(ad->GetPrice(), "");
    // A null rating in the script arrives as NaN, which equals nothing, itself included, so it
    // takes isnan and not a comparison.
    EXPECT_TRUE(std::isnan(ad->GetStarRating()));
    EXPECT_TRUE(ad->GetImageTextures().empty());
    EXPECT_FALSE(ad->GetIconTexture());

    auto bad = Loader("bad");
    bad->LoadAd({});
    auto empty = Loader("empty");
    empty->LoadAd({});
    // Both loads are pending at once and share this wait; their failures are recorded in the order
    // the loads were started.
    Seconds(0.5);
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"loaded", "loaded", "failed No fill.", "failed without an error"}));
}

TEST_F(AdsSdkNative, APaidEventFollowsTheRegistrationAndADestroyedAdHearsNoMore) {
    Ads(R"({"default": {"load": {"latency": 0.1}, "show": {"steps": [{"step": "paid", "at": 0.5}]}}})");
    auto loader = Loader("n");
    loader->LoadAd({});
    // Far longer than the 0.1 s latency plus the 0.5 s paid step, so a paid event timed from the
    // load would already have been heard.
    Seconds(2);
    ASSERT_TRUE(ad);
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"loaded"})) << "no paid event before the ad is shown";
    engine::GameObject* headline = engine::GameObject::Create("Headline");
    EXPECT_FALSE(ad->RegisterHeadlineTextGameObject(nullptr));
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    // The result counts the objects accepted: the null entry is skipped, which leaves 1 of 2.
    EXPECT_EQ(ad->RegisterImageGameObjects({headline, nullptr}), 1);
    Seconds(1);
    // One payment, although the headline object was registered twice, as text and as image.
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"loaded", "paid 1500"}));

    HeardClear();
    loader->LoadAd({});
    Seconds(0.5);
    // This registration would bring a payment 0.5 s later. Destroy comes before any frame runs, so
    // the second of frames that follows must stay silent.
    ASSERT_TRUE(ad->RegisterBodyTextGameObject(headline));
    ad->Destroy();
    // The shared pointer still keeps the object alive, so a destroyed ad can be called and refuses
    // the registration.
    EXPECT_FALSE(ad->RegisterBodyTextGameObject(headline));
    Seconds(1);
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsSdkNative, APressOnARegisteredActiveWidgetIsAClick) {
    // With the injected source, the pointer events come from the InjectPointer calls below.
    Engine().AddSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
    Ads(R"({"default": {"load": {"latency": 0.1}}})");
    engine::RegisterUiComponents();
    engine::Screen::SetSize(800, 600);
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("CallToAction", canvasObject->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({0, 0});
    auto loader = Loader("n");
    loader->LoadAd({});
    Seconds(0.5);
    ASSERT_TRUE(ad);
    ASSERT_TRUE(ad->RegisterCallToActionGameObject(button));
    // Taken from the laid-out widget, so the press positions follow the real rectangle and not
    // fixed screen numbers.
    const engine::UiRect where = rect->worldRect();
    ASSERT_GT(where.width, 0);
    struct Case {
        const char* press;
        engine::Vector2 at;
        bool active, clicks;
    };
    // The point beside the widget lies 5 units outside its corner on both axes. The hidden case
    // presses the same centre as the first, so only the active flag differs.
    const Case cases[] = {
        {"on the widget", where.center(), true, true},
        {"beside it", {where.x - 5, where.y - 5}, true, false},
        {"on the widget while it is hidden", where.center(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        HeardClear();
        button->SetActive(c.active);
        // The press is held for two frames and then released for one, so each case starts with the
        // pointer up and makes a fresh press.
        engine::Input::InjectPointer(c.at, 0, true);
        Frames(2);
        engine::Input::InjectPointer(c.at, 0, false);
        Frames(1);
        EXPECT_EQ(HeardNames(), c.clicks ? std::vector<std::string>{"clicked"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace sdktest
