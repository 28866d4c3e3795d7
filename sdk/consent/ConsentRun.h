#pragma once
// The consent stand-in's state for one engine run: its settings, the stored consent (shared
// with the answers that arrive on the worker thread, hence the lock) and the form on screen.
#include <functional>
#include <mutex>

#include "engine/core/Object.h"
#include "sdk/consent/ConsentSettings.h"
#include "sdk/consent/ConsentStore.h"

namespace sdk {

class ConsentFormView;

struct ConsentRun {
    ConsentSettings settings = ConsentSettings::Load();
    mutable std::mutex mutex;
    StoredConsent stored = ConsentStore::Read();
    bool hashedIdLogged = false;
    engine::Ref<ConsentFormView> form;  // main thread only

    StoredConsent Stored() const {
        std::lock_guard lock(mutex);
        return stored;
    }
    // Keeps the state and writes it through to the device.
    void Keep(const StoredConsent& state) {
        {
            std::lock_guard lock(mutex);
            stored = state;
        }
        ConsentStore::Write(state);
    }
};

// This run's consent state (made on first use; main thread).
ConsentRun& CurrentConsentRun();
// Hands an answer back the way the settings say: on the worker thread or the main thread,
// `latency` real seconds from now.
void DeliverConsentAnswer(ConsentRun& run, double latency, std::function<void()> answer);
// Hashed id of this device, as a test device list names it.
std::string ConsentDeviceHashedId();

}  // namespace sdk
