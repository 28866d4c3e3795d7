#include "services/FacebookSDKHelper.h"

#include "engine/core/Log.h"
#include "sdk/Facebook.h"

void FacebookSDKHelper::Start() {
    if (sdk::FB::IsInitialized()) return;
    sdk::FB::Init([] { engine::Log::Info("FACEBOOK SDK INIT COMPLETE"); });
}
