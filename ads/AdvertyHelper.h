#pragma once
// The in-game ads starter. In-game ads are switched off in this game: the starter registers
// itself and takes part in the ads manager's start without starting their SDK, so the start
// only waits for the save data. Without a registered starter that step ends at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

namespace Base::Ads {

class AdvertyHelper : public engine::Behaviour {
public:
    static constexpr const char* TAG = "[ADVERTY] ";
    static AdvertyHelper* instance;
    static bool IsInit;  // the SDK has started; never, in this game
    // Stands where the SDK's key would go; it opens no account.
    static const std::string apiKey;

    std::string androidKey;
    std::string iphoneKey;
    engine::Ref<engine::Camera> gameCamera;  // the camera in-game ads would be drawn for

    template <typename F>
    static void Reflect(F& f) {
        f("androidKey", &AdvertyHelper::androidKey)("iphoneKey", &AdvertyHelper::iphoneKey);
        f("gameCamera", &AdvertyHelper::gameCamera);
    }

    void Awake() override;
    void OnDestroy() override;

    // The ads manager's in-game ads step: waits for the save data, nothing more. It ends at
    // once without a registered starter, once the SDK has started, or, with a warning, when
    // there is no data manager to wait for.
    static engine::Routine DOInit();
    // The SDK would follow the ride's camera; with the SDK off there is nothing to follow.
    static void UpdateCamera(engine::Camera* camera);

private:
    // The SDK would pause its surfaces with the game and drop them for ad-free players; it
    // is never started, so the handlers have nothing to change.
    engine::EventToken stateToken_ = 0, removedAdsToken_ = 0, vipToken_ = 0;
};

}  // namespace Base::Ads
