#pragma once
// One MAX ad unit id per kind of ad.
#include <string>

namespace Base::Ads {

struct AdUnitIdBase {
    std::string bannerUnitId;
    std::string interUnitId;
    std::string rewaredUnitId;  // so spelled in the authored records
    std::string appOpenUnitId;
    std::string mrecUnitId;

    template <typename F>
    static void Reflect(F& f) {
        f("bannerUnitId", &AdUnitIdBase::bannerUnitId);
        f("interUnitId", &AdUnitIdBase::interUnitId);
        f("rewaredUnitId", &AdUnitIdBase::rewaredUnitId);
        f("appOpenUnitId", &AdUnitIdBase::appOpenUnitId);
        f("mrecUnitId", &AdUnitIdBase::mrecUnitId);
    }
};

}  // namespace Base::Ads
