#include "ads/AdvertyHelper.h"

#include "data/DataManager.h"

namespace Base::Ads {

AdvertyHelper* AdvertyHelper::instance = nullptr;
bool AdvertyHelper::IsInit = false;

void AdvertyHelper::Awake() { instance = this; }

void AdvertyHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine AdvertyHelper::DOInit() {
    if (!instance || IsInit) co_return;
    while (!DataManager::IsLoaded()) co_await engine::NextFrame{};
}

}  // namespace Base::Ads
