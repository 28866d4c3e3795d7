/*
 * Ties the rectangle's removal to a UIAnim's status for as long as this component is enabled.
 * OnEnable subscribes and then passes the current status through OnStatus, the same path later
 * changes take; OnDisable ends the subscription. Nothing here brings the rectangle back when the
 * panel closes.
 */
#include "ads/placements/AdsManagerMrecHelper.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Base::Ads {

void AdsManagerMrecHelper::Awake() {
    if (!uiAnim) uiAnim = gameObject()->GetComponent<UIAnim>();
}

void AdsManagerMrecHelper::OnEnable() {
    if (!uiAnim) uiAnim = gameObject()->GetComponent<UIAnim>();
    if (!uiAnim) {
        engine::Log::Error("[AdsManager] AdsManagerMrecHelper on " + gameObject()->name +
                           ": no UIAnim to listen to");
        return;
    }
    // Kept apart from uiAnim, a public field that may be reassigned while enabled: the token must
    // go back to the object that issued it.
    listened_ = uiAnim;
    token_ = uiAnim->OnAnimStatusChanged.Subscribe([this](UIAnimStatus s) { OnStatus(s); });
    // A panel's show turns its object on after its status has moved: the hook hears it late.
    OnStatus(uiAnim->status());
}

void AdsManagerMrecHelper::OnDisable() {
    if (listened_ && token_) listened_->OnAnimStatusChanged.Unsubscribe(token_);
    listened_ = nullptr;
    token_ = 0;
}

void AdsManagerMrecHelper::OnStatus(UIAnimStatus status) {
    if (status == UIAnimStatus::IsShowing || status == UIAnimStatus::IsShow) AdsManager::HideMrec();
}

}  // namespace Base::Ads
