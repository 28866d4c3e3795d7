#pragma once
// What the AdMob adapter asks of the two placement components that live beside it: the
// medium rectangle (the ads manager's rectangle requests) and the app-open ad (the resume's
// opening ad). The components themselves sit above the ads core and implement these; the
// adapter holds each through a PlacementSlot, which a scene or template fills with the path
// of the object whose first component implementing the interface serves it. An empty slot
// makes the adapter's rectangle requests do nothing and its app-open show end at once.
//
// The routines here are run by the adapter on the placement component itself
// (StartCoroutine on it), so they stop with the component and never outlive it: a component
// implementing these is an engine::Behaviour.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "sdk/ads/BannerView.h"

namespace Base::Ads {

// The medium rectangle (300 × 250) placement.
class IAdmobMrec {
public:
    virtual ~IAdmobMrec() = default;

    // The outcome of one load: the view (none after a failure) and LoadAvaiable,
    // LoadNotAvaiable, LoadTimeOut or LoadRequest (a load already under way).
    using LoadResult = std::function<void(std::shared_ptr<sdk::BannerView>, AdEvent)>;

    // A rectangle has loaded into its view and can be shown now.
    virtual bool isCanShowAd() const = 0;
    // Places the view by a position and an offset in density-independent units and shows it.
    virtual void ShowAd(BannerPos adPosition, std::pair<int, int> adPositionOffset) = 0;
    // The unit ids to walk; the first one is taken when none is in use yet.
    virtual void InitAd(const std::vector<std::string>& list) = 0;
    // Loads a rectangle at the position and offset, waiting up to timeOut seconds; result
    // (may be empty) hears the outcome once. An empty adUnitId lets the id list decide.
    virtual engine::Routine IELoadAd(LoadResult result, BannerPos adPosition, std::pair<int, int> adPositionOffset,
                                     std::string adUnitId, std::string placementName, std::string itemName,
                                     float timeOut) = 0;
    virtual void HideAd() = 0;
};

// The app-open placement.
class IAdmobAppOpen {
public:
    virtual ~IAdmobAppOpen() = default;

    // Loads when needed, waits up to timeOut seconds for the load, shows the ad and ends when
    // it is gone; result (may be empty) hears each change of the ad's state.
    virtual engine::Routine WaitUntilShow(AdCallback result, std::string placementName, std::string itemName,
                                          float timeOut) = 0;
};

// A reference to the component serving a placement interface I: the first live component on
// the referenced object that implements I. Empty when the object is gone or has none.
template <typename I>
class PlacementSlot {
public:
    PlacementSlot() = default;
    PlacementSlot(std::nullptr_t) {}
    // A component that does not implement I leaves the slot empty.
    explicit PlacementSlot(engine::Component* component)
        : component_(dynamic_cast<I*>(component) ? component : nullptr) {}

    I* get() const { return dynamic_cast<I*>(component_.get()); }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The component itself, which runs the interface's routines.
    engine::Component* component() const { return get() ? component_.get() : nullptr; }

private:
    engine::Ref<engine::Component> component_;
};

}  // namespace Base::Ads

template <typename I>
struct engine::FieldCodec<Base::Ads::PlacementSlot<I>> {
    static bool Read(const Json& v, Base::Ads::PlacementSlot<I>& out, ReadContext& ctx) {
        out = nullptr;
        return ctx.DeferReference(
            v,
            [&out](GameObject* go) {
                for (const auto& c : go->components())
                    if (dynamic_cast<I*>(c.get()) && c->alive()) {
                        out = Base::Ads::PlacementSlot<I>(c.get());
                        return true;
                    }
                return false;
            },
            "a placement component");
    }
    static Json Write(const Base::Ads::PlacementSlot<I>& slot, const WriteContext& ctx) {
        const Component* c = slot.component();
        return c ? ctx.Reference(c->gameObject()) : Json(nullptr);
    }
};
