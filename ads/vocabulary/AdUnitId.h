#pragma once
// The AdMob app id and, per kind of ad, an ordered list of ad unit ids: the first is the
// preferred one, the later ones are backups the adapter moves to after a failed load.
#include <optional>
#include <string>
#include <vector>

namespace Base::Ads {

struct AdUnitId {
    using Ids = std::vector<std::string>;

    std::string appId;
    Ids bannerIds;
    Ids interIds;
    Ids rewardIds;
    Ids mrecIds;
    Ids appOpenIds;
    Ids interOpenIds;
    Ids mrecOpenIds;
    Ids rewardInterIds;
    Ids mrecInterIds;

    // The preferred id of each list; nothing (not "") when the list is empty.
    std::optional<std::string> bannerId() const { return First(bannerIds); }
    std::optional<std::string> interId() const { return First(interIds); }
    std::optional<std::string> rewardId() const { return First(rewardIds); }
    std::optional<std::string> mrecId() const { return First(mrecIds); }
    std::optional<std::string> appOpenId() const { return First(appOpenIds); }
    std::optional<std::string> interOpenId() const { return First(interOpenIds); }
    std::optional<std::string> mrecOpenId() const { return First(mrecOpenIds); }
    std::optional<std::string> rewardInterId() const { return First(rewardInterIds); }
    std::optional<std::string> mrecInterId() const { return First(mrecInterIds); }

    template <typename F>
    static void Reflect(F& f) {
        f("appId", &AdUnitId::appId);
        f("bannerIds", &AdUnitId::bannerIds);
        f("interIds", &AdUnitId::interIds);
        f("rewardIds", &AdUnitId::rewardIds);
        f("mrecIds", &AdUnitId::mrecIds);
        f("appOpenIds", &AdUnitId::appOpenIds);
        f("interOpenIds", &AdUnitId::interOpenIds);
        f("mrecOpenIds", &AdUnitId::mrecOpenIds);
        f("rewardInterIds", &AdUnitId::rewardInterIds);
        f("mrecInterIds", &AdUnitId::mrecInterIds);
    }

private:
    static std::optional<std::string> First(const Ids& ids) {
        if (ids.empty()) return std::nullopt;
        return ids.front();
    }
};

}  // namespace Base::Ads
