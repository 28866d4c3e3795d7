// The rectangle hook on a panel: the panel's show takes an open rectangle request off the
// screen; a hook without the panel's animation says so, naming its object.
#include <gtest/gtest.h>

#include "ads/placements/AdsManagerMrecHelper.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/placements/PlacementWorld.h"
#include "ui/UIAnim.h"

namespace placement_test {
namespace mrec_helper {

using Base::Ads::AdsManagerMrecHelper;
using Base::Ads::BannerPos;

class AdsManagerMrecHelperTest : public PlacementWorld {
protected:
    // A fading popup with the hook, hidden as a popup starts.
    Base::UIAnim* Popup(bool withAnim) {
        engine::GameObject* go = engine::GameObject::Create("Not Enough Coins");
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        Base::UIAnim* anim = nullptr;
        if (withAnim) {
            anim = go->AddComponent<Base::UIAnim>();
            anim->animationIn = Base::AnimType::FadeIn;
            anim->animationOut = Base::AnimType::FadeOut;
            anim->navigation = Base::NavigationType::Popup;
        }
        go->AddComponent<AdsManagerMrecHelper>();
        go->SetActive(true);
        Frames(1);
        return anim;
    }
};

TEST_P(AdsManagerMrecHelperTest, ShowingThePanelHidesAnOpenRectangle) {
    Start("");
    Base::UIAnim* popup = Popup(true);
    ASSERT_FALSE(popup->gameObject()->activeSelf()) << "a popup starts hidden";
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    ASSERT_TRUE(AdsManager::IsShowMrecRequest);
    popup->Show();
    Frames(1);
    EXPECT_FALSE(AdsManager::IsShowMrecRequest);
    // Hidden again, the hook leaves a later rectangle alone.
    popup->Hide();
    Seconds(0.5);
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    Seconds(0.5);
    EXPECT_TRUE(AdsManager::IsShowMrecRequest);
}

TEST_P(AdsManagerMrecHelperTest, AHookWithoutTheAnimationNamesItsObject) {
    Start("");
    Popup(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "AdsManagerMrecHelper on Not Enough Coins: no UIAnim"));
}

INSTANTIATE_TEST_SUITE_P(Delivery, AdsManagerMrecHelperTest, testing::Values(true), DeliveryName);

}  // namespace mrec_helper
}  // namespace placement_test
