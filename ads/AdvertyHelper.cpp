#include "ads/AdvertyHelper.h"

#include <any>

#include "data/DataManager.h"
#include "data/UserDataBase.h"
#include "engine/core/Log.h"
#include "ui/GameStateManager.h"

namespace Base::Ads {

AdvertyHelper* AdvertyHelper::instance = nullptr;
bool AdvertyHelper::IsInit = false;
const std::string AdvertyHelper::apiKey = "no-key-in-game-ads-are-off";

void AdvertyHelper::Awake() {
    instance = this;
    stateToken_ = GameStateManager::OnGameStateChanged.Subscribe(
        [](GameState, GameState, const std::any&) {});
    removedAdsToken_ = UserDataBase::OnRemovedAdsChanged.Subscribe([](bool) {});
    vipToken_ = UserDataBase::OnVIPChanged.Subscribe([](bool) {});
}

void AdvertyHelper::OnDestroy() {
    GameStateManager::OnGameStateChanged.Unsubscribe(stateToken_);
    UserDataBase::OnRemovedAdsChanged.Unsubscribe(removedAdsToken_);
    UserDataBase::OnVIPChanged.Unsubscribe(vipToken_);
    if (instance == this) instance = nullptr;
}

engine::Routine AdvertyHelper::DOInit() {
    if (!instance || IsInit) co_return;
    while (!DataManager::IsLoaded()) {
        // Nothing would ever load the save data: waiting would hold the ads manager's start
        // forever.
        if (!DataManager::instance) {
            engine::Log::Warning(std::string(TAG) +
                                 "DOInit: no DataManager, the save data is not waited for");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void AdvertyHelper::UpdateCamera(engine::Camera*) {}

}  // namespace Base::Ads
