/*
 * Steps a hand-built toast through frames of simulated time and checks when it is up, what it says
 * and how full its bar is. The calls go through the static functions of AdsToast, which act on its
 * one instance, and the results are read from the objects the fixture wired to it. The engine's
 * time scale is shared state: some tests set it to 0 to tell game time from real time, and the
 * fixture puts it back to 1.
 */
#include <gtest/gtest.h>

#include "ads/AdsToast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Sprite.h"

namespace ads_toast_test {

using Base::Ads::AdsToast;

constexpr double kFrame = 1.0 / 60.0;

class AdsToastTest : public testing::Test {
protected:
    AdsToastTest() {
        auto* root = engine::GameObject::Create("AdsToast");
        // Kept off while its parts are wired, so the toast becomes active with its fields already
        // set. Content is created active, so finding it hidden in the first test means the toast
        // hid it.
        root->SetActive(false);
        toast = root->AddComponent<AdsToast>();
        content = engine::GameObject::Create("Content", root->transform());
        loading = engine::GameObject::Create("Loading", content->transform());
        toast->content = content;
        toast->loadingObject = loading;
        toast->message = content->AddComponent<engine::Text>();
        toast->loadingSlider = engine::GameObject::Create("Bar", content->transform())->AddComponent<engine::Slider>();
        root->SetActive(true);
    }
    ~AdsToastTest() override { engine::Time::SetTimeScale(1); }
    // Rounds to whole frames: 0.5 s gives 30. The added half keeps a quotient that lands just
    // under a whole number from losing a frame.
    void Seconds(double s) { e.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
    float Bar() const { return toast->loadingSlider->value(); }

    engine::Engine e;
    engine::LogCapture log;
    AdsToast* toast = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* loading = nullptr;
};

TEST_F(AdsToastTest, ANoticeStaysItsGameTimeAndWaitsWhileTheGameIsPaused) {
    EXPECT_FALSE(content->activeSelf());
    AdsToast::ShowNotice("Thanks for watching video...!", 1.5f);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(toast->message->text(), "Thanks for watching video...!");
    Seconds(0.5);
    engine::Time::SetTimeScale(0);  // an ad pauses the game
    Seconds(5);
    EXPECT_TRUE(content->activeSelf());
    engine::Time::SetTimeScale(1);
    // Game time is now 0.5 + 0.9 = 1.4 s, short of the 1.5 asked for; the 5 paused seconds do not
    // count. The next 0.2 s passes the end.
    Seconds(0.9);
    EXPECT_TRUE(content->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(content->activeSelf());  // the bar was full: hidden at once
    EXPECT_FLOAT_EQ(Bar(), 0.f);
}

TEST_F(AdsToastTest, HidingFillsTheRestOfTheBarInRealTime) {
    AdsToast::ShowLoading("", 1.f);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(toast->message->text(), AdsToast::messageDefault);
    Seconds(0.4);
    engine::Time::SetTimeScale(0);
    AdsToast::HideLoading();
    // Hidden 0.4 s into a 1 s loading with game time stopped, the bar still moves: past 0.8 after
    // 0.2 s, and the toast is gone by 0.3 s.
    Seconds(0.2);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_GT(Bar(), 0.8f);
    Seconds(0.1);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FLOAT_EQ(Bar(), 0.f);
}

TEST_F(AdsToastTest, ADurationOfZeroOrLessEndsAtOnce) {
    for (float d : {0.f, -3.f}) {
        AdsToast::ShowNotice("x", d);
        Seconds(kFrame);
        EXPECT_FALSE(content->activeSelf()) << d;
    }
}

TEST_F(AdsToastTest, TextsAndPicturesAreUsedInTurnAndAProgressStepStaysUp) {
    toast->messages = {"one", "two"};
    toast->isToUpperCase = true;
    AdsToast::ShowNotice("", 1);
    EXPECT_EQ(toast->message->text(), "ONE");
    AdsToast::ShowNotice("", 1);
    EXPECT_EQ(toast->message->text(), "TWO");
    AdsToast::ShowNotice("", 1);
    EXPECT_EQ(toast->message->text(), "ONE");
    // A step does not run out like a notice: three seconds later it is still up, with the bar at
    // 0.5. Upper-casing applies to a text passed in as well as to those from the list.
    AdsToast::SetUpdate("Loading ads", 0.5f, 0.5f, true);
    Seconds(3);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(toast->message->text(), "LOADING ADS");
}

TEST_F(AdsToastTest, TheLoadingPictureKeepsItsOwnProportions) {
    auto* picture = loading->AddComponent<engine::Image>();
    toast->loadingImage = picture;
    toast->aspectRatioFitter = loading->AddComponent<engine::AspectRatioFitter>();
    // A nine-sliced picture twice as wide as high, whose borders alone are square.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->pixelRect = engine::UiRect(0, 0, 200, 100);
    // The four borders alone make 16 by 16, a ratio of 1, while the whole picture gives 200 / 100
    // = 2, so the check below tells the two apart.
    sprite->border = {8, 8, 8, 8};
    picture->type = engine::Image::Type::Sliced;
    picture->SetSprite(sprite);
    AdsToast::ShowLoading("", 1);
    EXPECT_FLOAT_EQ(toast->aspectRatioFitter->aspectRatio, 2.f);
    // From the list, the listed picture's proportions.
    toast->loadingSpriteInReoucesFolder = {"star"};
    AdsToast::ShowLoading("", 1);
    EXPECT_FLOAT_EQ(toast->aspectRatioFitter->aspectRatio, 1.f);
}

TEST_F(AdsToastTest, ADestroyedToastIsForgottenAndCallsAreWarnedAbout) {
    engine::DestroyImmediate(toast->gameObject());
    EXPECT_EQ(AdsToast::instance, nullptr);
    AdsToast::ShowNotice("x", 1);
    AdsToast::HideLoading();
    AdsToast::SetUpdate("x", 1, 1, false);  // silent
    // One from ShowNotice and one from HideLoading.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AdsToast NULL"));
}

}  // namespace ads_toast_test
