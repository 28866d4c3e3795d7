#pragma once
// The in-game ads starter. In-game ads are switched off in this game: the starter registers
// itself and takes part in the ads manager's start without starting their SDK, so the start
// only waits for the save data. Without a registered starter that step ends at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Base::Ads {

class AdvertyHelper : public engine::Behaviour {
public:
    static constexpr const char* TAG = "[ADVERTY] ";
    static AdvertyHelper* instance;
    static bool IsInit;  // the SDK has started; never, in this game

    std::string androidKey;
    std::string iphoneKey;

    template <typename F>
    static void Reflect(F& f) {
        f("androidKey", &AdvertyHelper::androidKey)("iphoneKey", &AdvertyHelper::iphoneKey);
    }

    void Awake() override;
    void OnDestroy() override;

    // The ads manager's in-game ads step.
    static engine::Routine DOInit();
};

}  // namespace Base::Ads
