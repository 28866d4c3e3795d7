/*
 * Runs the garage popup, where bikes are browsed, bought, selected or tried for a video. bikeIndex
 * ties it together: OnEnable loads it from the saved selection, Next and Prev move it, and the
 * other actions apply to the bike it names. ShowBike brings the models, details, prices and
 * buttons in line with it. Buying does not select the bike; SetBike does that and tells MainMenu.
 */
#include "menus/garage/PopupGarage.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "menus/garage/BikeShop.h"
#include "menus/home/MainMenu.h"
#include "services/FirebaseManager.h"

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;

namespace {
// An unassigned part is skipped, so callers need no test of their own.
void ShowPart(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <typename T>
void ShowOnly(std::vector<engine::Ref<T>>& list, int index) {
    // An index outside the list hides every entry, which lets lists shorter than the bike list be
    // passed.
    for (std::size_t i = 0; i < list.size(); ++i) ShowPart(list[i], static_cast<int>(i) == index);
}
}  // namespace

void PopupGarage::OnEnable() {
    ShowPart(bikePreviewCamera, true);
    bikeIndex = data::Progress::SelectedBike(bikeCount());
    ShowBike(bikeIndex);
    RefreshCoins();
}

void PopupGarage::OnDisable() { ShowPart(bikePreviewCamera, false); }

void PopupGarage::RefreshCoins() {
    if (Totalcoinstxt) Totalcoinstxt->SetText(std::to_string(GameConfiguration::SaveCoin()));
}

void PopupGarage::Click() {
    if (buttonsounds) buttonsounds->Play();
}

void PopupGarage::ShowBike(int index) {
    ShowOnly(bikemodels, index);
    ShowOnly(imgdetail, index);
    // Ownership is asked for bikeIndex while the lists use index, so callers set bikeIndex first
    // and pass the same value.
    const bool owned = BikeShop::Owned(bikeIndex);
    ShowPart(SetBtn, owned);
    ShowPart(tryBtn, !owned);
    if (owned) {
        for (auto& p : pricedetail) ShowPart(p, false);
        return;
    }
    ShowOnly(pricedetail, index);
    // The labels are a separate list, so the index is checked against its own size. Bike 3 shows
    // 22500.
    if (index >= 0 && index < static_cast<int>(Pricecoinstxt.size()) && Pricecoinstxt[static_cast<std::size_t>(index)])
        Pricecoinstxt[static_cast<std::size_t>(index)]->SetText(std::to_string(BikeShop::Price(index)));
}

void PopupGarage::Next() {
    Click();
    if (bikeCount() == 0) return;
    // Wraps at the end: with 8 bikes, 7 is followed by 0.
    bikeIndex = bikeIndex + 1 >= bikeCount() ? 0 : bikeIndex + 1;
    ShowBike(bikeIndex);
}

void PopupGarage::Prev() {
    Click();
    // With no bikes the wrap below would give an index of -1.
    if (bikeCount() == 0) return;
    bikeIndex = bikeIndex - 1 < 0 ? bikeCount() - 1 : bikeIndex - 1;
    ShowBike(bikeIndex);
}

void PopupGarage::BuyBike() {
    if (bikeIndex < 0 || bikeIndex >= bikeCount()) return;  // no bike shown: nothing to sell
    const int price = BikeShop::Price(bikeIndex);
    // An exact balance is enough: bike 2 costs 15000, so 15000 coins buy it and leave 0, while
    // 14999 bring up the coin offers.
    if (GameConfiguration::SaveCoin() < price) {
        // The message under the coin offers says why nothing was bought, and no earlier
        // purchase's words stay in it.
        if (iswhBuymoneytxt) iswhBuymoneytxt->SetText(kNotEnoughCoins);
        ShowPart(popupGetMoreCoin, true);
    } else {
        Base::FirebaseManager::LogEvent("UnlockBike", Base::EventParams{{"Bike", bikeIndex}});
        if (iswhBuymoneytxt) iswhBuymoneytxt->SetText("Unlocked a bike");
        data::Progress::GrantBike(bikeIndex);
        GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() - price);
        // Only the buttons and the price change with a sale, so they are set here without
        // redrawing the bike through ShowBike.
        ShowPart(SetBtn, true);
        ShowPart(tryBtn, false);
        if (bikeIndex >= 0 && bikeIndex < static_cast<int>(pricedetail.size()))
            ShowPart(pricedetail[static_cast<std::size_t>(bikeIndex)], false);
        RefreshCoins();
    }
    // Shown after a sale and a refusal alike.
    ShowPart(whBike, true);
    Click();
}

void PopupGarage::SetBike() {
    data::Progress::SelectBike(bikeIndex);
    // Set before OnBikeChanged, so that the menu finds the new bike when it is told of the change.
    MainMenu::CurrentBike = bikeIndex;
    Close();
    if (MainMenu::Instance) {
        MainMenu::Instance->buttonsargs("select");
        MainMenu::Instance->OnBikeChanged();
    }
}

void PopupGarage::Close() {
    for (auto& b : bikemodels) ShowPart(b, false);
    gameObject()->SetActive(false);
}

void PopupGarage::TryBike() {
    // The video's answer can come after the popup is gone, so the callback tests this Ref before
    // using it.
    engine::Ref<PopupGarage> self(this);
    AdsManager::ShowVideoReward(
        [self](AdEvent event, AdType) {
            if (self) self->OnTryBikeAd(event);
        },
        ads::placement::kTryBike, ads::item::Bike(bikeIndex));
}

void PopupGarage::OnTryBikeAd(AdEvent event) {
    if (event != AdEvent::ShowSuccess) return;
    Base::Ads::NativeBannerSingleton::ActiveMrecNativeIfPresent(false);
    // The trial is recorded apart from ownership: no bike is granted and no coins are taken.
    data::Progress::SetTrialBike(bikeIndex);
    MainMenu::CurrentBike = data::Progress::TrialBike(bikeCount());
    // A trial ride goes to the highest unlocked level, not the one currently chosen.
    if (MainMenu::Instance) MainMenu::Instance->LoadLevel(data::Progress::HighestUnlocked());
    Close();
}

void PopupGarage::WatchVideoTryBike() {
    engine::Ref<PopupGarage> self(this);
    AdsManager::ShowVideoReward(
        [self](AdEvent event, AdType) {
            if (self) self->OnWatchVideoTryBikeAd(event);
        },
        ads::placement::kTryBike, ads::item::RideLevel());
}

void PopupGarage::OnWatchVideoTryBikeAd(AdEvent event) {
    if (event != AdEvent::ShowSuccess) return;
    // Unlike OnTryBikeAd, this records no trial bike and loads the current level.
    MainMenu::CurrentBike = bikeIndex;
    if (MainMenu::Instance) MainMenu::Instance->LoadLevel(MainMenu::CurrentLevel);
}

void PopupGarage::ShowMrec() { Base::Ads::NativeBannerSingleton::ActiveMrecNativeIfPresent(true); }
